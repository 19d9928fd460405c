// The page as a player's browser fetches it from a plain static server (python's http.server),
// in headless Chromium: what a first visit fetches; the loading bar while the files come; a
// message with a Reload button when a file is missing, damaged or stalls, or the game stops; the
// page installable, a new build on the server met whole, with or without the service worker,
// while a page of the old build plays on; playing a second time with the network off; the
// fullscreen button; and the zip for game portals, its links all inside it, played in an iframe.
// Every file that came late is then the desktop's, byte for byte, in the game's file system.
// Usage: node loading.js PAGE_DIR ZIP_FILE RESOURCES   (NODE_PATH must reach playwright-core;
//   RESOURCES: the desktop build's Resources)
'use strict';

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const os = require('os');
const zlib = require('zlib');
const { launchChromium, launchChromiumProfile } = require('./chromium');
const { stagePage, servePage } = require('./page_server');
const { check } = require('./page_test');

const FIRST_VISIT_LIMIT = 3.0e6;  // bytes
const WAIT_MS = 60000;
const PLAY_POINT = [60, 20];      // a click or tap here on the title starts play
const WORKER_TEMPLATE = path.join(__dirname, '../../web/page/service-worker.js');
const FINISH_PAGE = path.join(__dirname, '../../web/page/finish_page.py');
const ZIP_MAX_FILES = 1000;

function report(name, figure) {
  console.log(`  ${name.padEnd(44)} ${figure}`);
}

// The game's log as the page's console has it, frames included.
function followLog(page) {
  const log = [];
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  return {
    log,
    async waitFor(text, count = 1) {
      const deadline = Date.now() + WAIT_MS;
      while (log.filter((line) => line.includes(text)).length < count) {
        check(Date.now() < deadline, `fewer than ${count} '${text}' in the log:\n${log.slice(-10).join('\n')}`);
        await page.waitForTimeout(20);
      }
    },
  };
}

// Waits until `test`, an async function run in the page, gives a value, and resolves to it.
async function until(page, test, arg) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const value = await page.evaluate(test, arg);
    if (value) return value;
    check(Date.now() < deadline, `still waiting for ${test.toString().slice(0, 200)}`);
    await page.waitForTimeout(100);
  }
}

const firstFrame = (page) => page.waitForFunction(() => pageStats.firstFrameMs !== null, null, { timeout: WAIT_MS });

// This build's files in the service worker's cache, all of them: the cache's name and size.
async function waitForOfflineCache(page) {
  return until(page, async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active || registration.installing || registration.waiting) return null;
    const names = (await caches.keys()).filter((name) => name.startsWith('glintrow-'));
    if (names.length !== 1) return null;
    const cached = await (await caches.open(names[0])).keys();
    return { name: names[0], files: cached.length };
  });
}

function workerBuild(folder) {
  return fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8').match(/^const BUILD = "(\w+)";/m)[1];
}

// The folder of a finished page that holds its game's files, named after their content.
function gameFolder(folder) {
  return fs.readdirSync(folder).find((name) => /^game-[0-9a-f]{12}$/.test(name));
}

// The page of `folder` rebuilt with another picture, its icon, and finished again: build B.
function rebuiltWithAnotherPicture(folder) {
  const rebuilt = stagePage(folder);
  const game = path.join(rebuilt, gameFolder(rebuilt));
  fs.copyFileSync(path.join(game, 'glintrow-192.png'), path.join(game, 'glintrow.png'));
  execFileSync('python3', [FINISH_PAGE, '--worker', rebuilt, WORKER_TEMPLATE]);
  check(gameFolder(rebuilt) !== gameFolder(folder), 'a changed picture left the game folder\'s name');
  return rebuilt;
}

// The server's folder made build B's: its files copied over A's, A's game folder kept or not.
function deploy(served, build, keepOld) {
  if (!keepOld) fs.rmSync(path.join(served, gameFolder(served)), { recursive: true });
  fs.cpSync(build, served, { recursive: true });
}

// Every address the page asks the server for, from now on.
function followRequests(page, server) {
  const asked = [];
  page.on('request', (request) => {
    if (request.url().startsWith(server.url)) asked.push(new URL(request.url()).pathname.slice(1));
  });
  return asked;
}

// The files beside index.html that keep their names; every other file is in a game folder.
const STAYING = ['', 'index.html', 'service-worker.js', 'manifest.webmanifest', 'licences.html'];

function checkAllOf(asked, game, when) {
  const strangers = asked.filter((name) => !STAYING.includes(name) && !name.startsWith(`${game}/`));
  check(strangers.length === 0, `${when}, the page asked for files not of ${game}: ${strangers.join(', ')}`);
}

async function clickToPlay(page, game, frame = page) {
  const box = await frame.locator('#screen').boundingBox();
  const [x, y] = [box.x + ((PLAY_POINT[0] + 0.5) * box.width) / 640, box.y + ((PLAY_POINT[1] + 0.5) * box.height) / 480];
  await page.mouse.click(x, y);
  await game.waitFor('finished dropping', 64);
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// Each late file as the game reads it once all have come, set against the desktop's: the songs'
// samples travel packed, and the page unpacks them.
async function checkLateFiles(page, resources) {
  await page.waitForFunction(() => pageStats.allLoadedMs !== null, null, { timeout: WAIT_MS });
  const late = await page.evaluate(() => Promise.all(new TextDecoder()
    .decode(Module.FS.readFile('/late-files')).split('\n').filter((line) => line.length > 0)
    .map((line) => line.split(' ')[2])
    .map(async (name) => [name, Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256',
      Module.FS.readFile(`/${name}`)))).map((byte) => byte.toString(16).padStart(2, '0')).join('')])));
  for (const [name, digest] of late) {
    const desktop = fs.readFileSync(path.join(resources, path.basename(name)));
    check(digest === sha256(desktop), `${name} in the page is not the desktop's`);
  }
  report('late files, once in', `${late.length}, each the desktop's`);
}

// First visit, installability, a rebuild, then offline play: one browser profile throughout.
async function visitsAndOffline(pageDir, resources) {
  const folder = stagePage(pageDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrow-profile-'));
  let server = await servePage(folder);
  const context = await launchChromiumProfile(profile, { viewport: { width: 1024, height: 768 } });
  try {
    const page = context.pages()[0] || await context.newPage();
    const game = followLog(page);
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    const cache = await waitForOfflineCache(page);
    const fetched = server.bytesSent();
    report('first visit: bytes fetched (with the headers)', `${fetched} (limit ${FIRST_VISIT_LIMIT})`);
    check(fetched <= FIRST_VISIT_LIMIT, `a first visit fetched ${fetched} bytes`);
    check(cache.name === `glintrow-${workerBuild(folder)}`, `the offline cache is ${cache.name}`);
    await checkLateFiles(page, resources);

    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
    report('installability errors', '0');

    await updateWhole(page, game, server, folder, { worker: true });

    // The network off and the server gone: the page starts from the cache and plays.
    await server.close();
    server = null;
    await context.setOffline(true);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const before = game.log.length;
    await page.reload();
    await firstFrame(page);
    await game.waitFor('SDLAudio::SetGlobalVolume(0.8)', 1 + game.log.slice(0, before).filter((line) => line.includes('SetGlobalVolume(0.8)')).length);
    const landed = game.log.filter((line) => line.includes('finished dropping')).length;
    await clickToPlay(page, game);
    await game.waitFor('finished dropping', landed + 64);
    report('offline: reload, click into play', 'the board fell in');
    const problems = game.log.filter((line) => line.startsWith('pageerror') || line.startsWith('error'));
    check(problems.length === 0, `page errors: ${problems.join('; ')}`);
  } finally {
    await context.close();
    if (server) await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A new build put on the server while a page of the old one plays: that page plays on with the
// old build's files, and a reload shows the new build, every file of it, and no other. Without
// a service worker the new build is copied over the old one; with one, the old build's folder is
// gone from the server, and the old build's worker keeps it until the new one takes over.
async function updateWhole(page, game, server, served, { worker }) {
  const before = gameFolder(served);
  const rebuilt = rebuiltWithAnotherPicture(served);
  const after = gameFolder(rebuilt);
  try {
    const asked = followRequests(page, server);
    deploy(served, rebuilt, !worker);
    if (worker) {
      // The old page's worker finds the new one, which waits for the old page to go.
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().then(() => true));
      await until(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    }
    await clickToPlay(page, game);
    checkAllOf(asked, before, 'playing on after a new build was put on the server');
    report(`old build plays on (worker: ${worker})`, `${before}, the board fell in`);

    asked.length = 0;
    await page.reload();
    await firstFrame(page);
    checkAllOf(asked, after, 'after a reload');
    check(asked.includes(`${after}/glintrow.js.gz`), `after a reload the page did not ask for ${after}/glintrow.js.gz`);
    const picture = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href))
      .arrayBuffer().then((bytes) => bytes.byteLength));
    check(picture === fs.statSync(path.join(rebuilt, after, 'glintrow.png')).size, 'the icon is not the new build\'s');
    if (worker) {
      // The new build's worker took over as the page started, and its cache replaced the old.
      await until(page, async (name) => {
        const names = (await caches.keys()).filter((key) => key.startsWith('glintrow-'));
        return names.length === 1 && names[0] === name && navigator.serviceWorker.controller !== null;
      }, `glintrow-${workerBuild(rebuilt)}`);
    }
    report(`reload after a new build (worker: ${worker})`, `${asked.length} requests, all of ${after}`);
  } finally {
    fs.rmSync(rebuilt, { recursive: true, force: true });
  }
}

// The same without a service worker: only the browser's HTTP cache between the builds.
async function updateWithoutWorker(browser, pageDir) {
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const game = followLog(page);
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    await updateWhole(page, game, server, folder, { worker: false });
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The bar while the files come down a slow line: drawn, part full, then gone with the game. The
// line is slow enough that the first files, the title's only, take a few seconds.
async function progressBar(browser, pageDir) {
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 2e6 / 8, uploadThroughput: -1 });
    // What screen readers are told: every change to a live region while the page loads.
    await page.addInitScript(() => {
      window.announced = [];
      new MutationObserver(() => {
        for (const region of document.querySelectorAll('[role=status]')) window.announced.push(region.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(`${server.url}index.html`);
    const shown = await (await page.waitForFunction(() => {
      const bar = document.querySelector('progress#bar');
      const text = document.getElementById('loading').innerText.replace(/\s+/g, ' ');
      return bar.position > 0.05 && bar.position < 0.95 && /\d+ %/.test(text) && { share: bar.position, text };
    }, null, { timeout: WAIT_MS, polling: 'raf' })).jsonValue();
    await firstFrame(page);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: WAIT_MS });
    const announced = [...new Set(await page.evaluate(() => window.announced))];
    check(announced.length <= 1, `screen readers were told: ${JSON.stringify(announced)}`);
    report('loading bar drawn', `${(shown.share * 100).toFixed(0)} % full, "${shown.text}"; announced ${JSON.stringify(announced)}`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Each broken page or game, and what its message must name. A stall is cut to a second for the
// test (?stall-ms=): a file that stalls once is asked for again and the game starts.
const STALL_MS = 1000;
const STALLED = { file: 'glintrow.data.gz', after: 65536 };
const BROKEN_PAGES = [
  { name: 'the WebAssembly missing', file: 'glintrow.wasm.gz', damage: 'remove', says: /glintrow\.wasm\.gz could not be fetched \(404/ },
  { name: 'the data missing', file: 'glintrow.data.gz', damage: 'remove', says: /glintrow\.data\.gz could not be fetched \(404/ },
  { name: 'the data damaged', file: 'glintrow.data.gz', damage: 'cut', says: /glintrow\.data\.gz is damaged/ },
  { name: 'the WebAssembly damaged', file: 'glintrow.wasm.gz', damage: 'cut', says: /glintrow\.wasm\.gz is damaged/ },
  // Every answer stalls: the page asks once more, then says so. (Chromium itself may ask again
  // for what the page asked for, its cache holding the start of it: two stalled answers alone
  // could let a third through.)
  { name: 'the data stalling every time', stall: { ...STALLED, times: Infinity }, says: /glintrow\.data\.gz stopped coming: no byte of it came for 1 s, twice/ },
  { name: 'the data stalling once', stall: { ...STALLED, times: 1 }, says: null },
  // A page built without the game's font, which it cannot start without.
  { name: 'no font in the data', file: 'glintrow.js.gz', damage: 'drop-font', says: /The game stopped as it started \(exit status 1\): Check resources folder!/ },
  // The game's WebAssembly trapping after its first frame: its table of functions emptied.
  { name: 'a trap after the first frame', trap: true, says: /The game stopped: .*RuntimeError/ },
  // A browser without them: the page's globals taken away before it runs.
  { name: 'no WebAssembly', lacks: 'WebAssembly', says: /cannot run WebAssembly/ },
  { name: 'no Web Audio', lacks: 'AudioContext', says: /has no Web Audio/ },
];

const DAMAGES = {
  remove: (file) => fs.rmSync(file),
  cut: (file) => fs.truncateSync(file, Math.floor(fs.statSync(file).size / 2)),
  'drop-font': (file) => {
    const script = zlib.gunzipSync(fs.readFileSync(file)).toString('utf8');
    const dropped = script.replace(/\{"filename": ?"\/Resources\/SIPLDB__\.TTF"[^}]*\}, ?/, '');
    check(dropped !== script, 'the font is not in the data\'s file list');
    fs.writeFileSync(file, zlib.gzipSync(dropped));
  },
};

async function trapAfterFirstFrame(page) {
  await firstFrame(page);
  await page.evaluate(() => {
    const table = Object.values(Module.asm).find((value) => value instanceof WebAssembly.Table);
    for (let index = 1; index < table.length; index += 1) table.set(index, null);
  });
}

async function brokenPages(browser, pageDir) {
  for (const broken of BROKEN_PAGES) {
    const folder = stagePage(pageDir);
    if (broken.damage) DAMAGES[broken.damage](path.join(folder, gameFolder(folder), broken.file));
    const server = await servePage(folder, { stall: broken.stall });
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      if (broken.lacks) await context.addInitScript(`delete window.${broken.lacks};`);
      const page = await context.newPage();
      const log = followLog(page);
      await page.goto(`${server.url}index.html?stall-ms=${STALL_MS}`);
      if (broken.trap) await trapAfterFirstFrame(page);
      if (!broken.says) {
        await firstFrame(page);
        await log.waitFor(`page: ${STALLED.file} stalled; asked for again`);
        check(await page.locator('#loading').isHidden(), `with ${broken.name} the loading box stays`);
        report(`with ${broken.name}`, 'asked for again, the game started');
        continue;
      }
      const message = await page.locator('#problem').innerText({ timeout: WAIT_MS });
      check(broken.says.test(message) && /Reload the page|Open the page in/.test(message),
        `with ${broken.name} the page says: ${message}`);
      check(await page.locator('#problem').isVisible(), `with ${broken.name} the message is hidden`);
      if (!broken.lacks) {
        await Promise.all([page.waitForEvent('load', { timeout: WAIT_MS }), page.click('#reload')]);
        await page.locator('#screen').waitFor({ timeout: WAIT_MS });
      }
      report(`message with ${broken.name}`, JSON.stringify(message.split('\n').find((line) => broken.says.test(line))));
    } finally {
      await context.close();
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}

// The fullscreen button: the stage fills the screen, the game is at least 95 % of the largest size
// that fits there, the button stays clear of it, and a second press leaves. The screen is wider
// than the game, so that the button has a corner beside it (on a screen of the game's shape it
// has none, and in fullscreen Esc or Back leaves).
async function fullscreen(browser, pageDir) {
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
  try {
    const page = await context.newPage();
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    const fit = () => page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const button = document.getElementById('fullscreen').getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      const fits = Math.min((innerWidth * ratio) / 640, (innerHeight * ratio) / 480);
      return { full: document.fullscreenElement === document.getElementById('stage'),
        width: box.width * ratio, largest: 640 * fits,
        inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
        clear: button.right <= box.left || button.left >= box.right || button.bottom <= box.top || button.top >= box.bottom,
        screen: `${innerWidth}x${innerHeight}` };
    });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: WAIT_MS });
    const inside = await fit();
    check(inside.full && inside.inside && inside.clear && inside.width >= 0.95 * inside.largest && inside.width <= inside.largest,
      `fullscreen: ${JSON.stringify(inside)}`);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: WAIT_MS });
    const outside = await fit();
    check(!outside.full && outside.inside && outside.clear && outside.width >= 0.95 * outside.largest && outside.width <= outside.largest,
      `after fullscreen: ${JSON.stringify(outside)}`);
    report('fullscreen and back', `${inside.screen}, ${inside.width} px wide; ${outside.screen}, ${outside.width} px wide`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Every relative address in the unpacked zip's pages and manifest leads to a file in it:
// index.html's through its <base>, the licences page's to the licence texts and sources.
function checkLinksInside(game) {
  let checked = 0;
  for (const name of ['index.html', 'licences.html', 'manifest.webmanifest']) {
    const text = fs.readFileSync(path.join(game, name), 'utf8');
    const base = new URL((/<base href="([^"]*)">/.exec(text) || [null, ''])[1], `file://${game}/`);
    const links = [...text.replace(/<base [^>]*>/, '').matchAll(/(?:href|src)"?\s*[=:]\s*"([^"#:]+)"/g)];
    for (const [, link] of links) {
      const target = decodeURIComponent(new URL(link, base).pathname);
      check(target.startsWith(`${game}/`) && fs.existsSync(target), `${name} in the zip links to ${link}, not in the zip`);
      checked += 1;
    }
  }
  return checked;
}

// The zip unpacked into a folder of a portal's page, which shows it in an iframe.
async function portal(browser, zipFile) {
  const folder = stagePage(path.join(__dirname, 'portal'));
  const game = path.join(folder, 'game');
  execFileSync('python3', ['-m', 'zipfile', '-e', zipFile, game]);
  const files = execFileSync('python3', ['-m', 'zipfile', '-l', zipFile]).toString().trim().split('\n').length - 1;
  check(fs.existsSync(path.join(game, 'index.html')), 'the zip has no index.html at its root');
  check(files < ZIP_MAX_FILES, `the zip holds ${files} files`);
  for (const name of ['index.html', `${gameFolder(game)}/page.js`, 'manifest.webmanifest']) {
    const text = fs.readFileSync(path.join(game, name), 'utf8');
    check(!/(src|href)\s*[=:]\s*["']\//.test(text) && !/"(src|start_url|scope)":\s*"\//.test(text),
      `${name} in the zip names a file by an absolute path`);
  }
  const links = checkLinksInside(game);
  check(fs.existsSync(path.join(game, 'sources', 'glintrow-source.tar.gz')), 'the zip has no sources');
  const server = await servePage(folder);
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  try {
    const page = await context.newPage();
    const log = followLog(page);
    await page.goto(`${server.url}portal.html`);
    // Inside the portal's page the game starts without the keyboard's focus: its first frame,
    // then a click into play.
    const frame = await (await page.waitForSelector('#game')).contentFrame();
    await frame.waitForFunction(() => typeof pageStats === 'object' && pageStats.firstFrameMs !== null,
      null, { timeout: WAIT_MS });
    await clickToPlay(page, log, page.frameLocator('#game'));
    report('the zip in an iframe', `${files} files, ${links} links inside it; the board fell in`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  const [pageDir, zipFile, resources] = process.argv.slice(2);
  const browser = await launchChromium();
  try {
    await visitsAndOffline(pageDir, resources);
    await updateWithoutWorker(browser, pageDir);
    await progressBar(browser, pageDir);
    await brokenPages(browser, pageDir);
    await fullscreen(browser, pageDir);
    await portal(browser, zipFile);
  } finally {
    await browser.close();
  }
  console.log('PASS');
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
