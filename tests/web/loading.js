// The page as a player's browser fetches it from a plain static server (python's http.server),
// in headless Chromium: what a first visit fetches; the loading bar while the files come; a
// message that says what to do when a file is missing or damaged; the page installable, playing
// a second time with the network off, and replaced whole by a rebuilt page; the fullscreen button;
// and the zip for game portals, played inside an iframe.
// Usage: node loading.js PAGE_DIR ZIP_FILE   (NODE_PATH must reach playwright-core)
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const os = require('os');
const { launchChromium, launchChromiumProfile } = require('./chromium');
const { stagePage, servePage } = require('./page_server');

const FIRST_VISIT_LIMIT = 3.2e6;  // bytes
const WAIT_MS = 60000;
const PLAY_POINT = [60, 20];      // a click or tap here on the title starts play
const WORKER_TEMPLATE = path.join(__dirname, '../../web/page/service-worker.js');
const FINISH_PAGE = path.join(__dirname, '../../web/page/finish_page.py');
const ZIP_MAX_FILES = 1000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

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

async function clickToPlay(page, game, frame = page) {
  const box = await frame.locator('#screen').boundingBox();
  const [x, y] = [box.x + ((PLAY_POINT[0] + 0.5) * box.width) / 640, box.y + ((PLAY_POINT[1] + 0.5) * box.height) / 480];
  await page.mouse.click(x, y);
  await game.waitFor('finished dropping', 64);
}

// First visit, installability, a rebuild, then offline play: one browser profile throughout.
async function visitsAndOffline(pageDir) {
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

    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
    report('installability errors', '0');

    // A rebuilt page: another index.html, and the service worker the build writes for it.
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</footer>', '</footer>\n<!-- rebuilt -->'));
    execFileSync('python3', [FINISH_PAGE, '--worker', folder, WORKER_TEMPLATE]);
    const rebuilt = `glintrow-${workerBuild(folder)}`;
    check(rebuilt !== cache.name, 'the rebuilt page has the old build id');
    await page.reload();
    await until(page, async (name) => {
      const names = (await caches.keys()).filter((key) => key.startsWith('glintrow-'));
      return names.length === 1 && names[0] === name;
    }, rebuilt);
    await page.reload();
    await firstFrame(page);
    check((await page.content()).includes('<!-- rebuilt -->'), 'the rebuilt page is not the one shown');
    report('a rebuild replaces the cache', `${cache.name} -> ${rebuilt}`);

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
    await page.goto(`${server.url}index.html`);
    const shown = await (await page.waitForFunction(() => {
      const bar = document.getElementById('bar-fill');
      const share = bar.offsetWidth / bar.parentElement.clientWidth;
      const text = document.getElementById('loading-text').textContent;
      return share > 0.05 && share < 0.95 && /\d+ %/.test(text) && { share, text };
    }, null, { timeout: WAIT_MS, polling: 'raf' })).jsonValue();
    await firstFrame(page);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: WAIT_MS });
    report('loading bar drawn', `${(shown.share * 100).toFixed(0)} % full, "${shown.text}"`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Each broken page, and what its message must name.
const BROKEN_PAGES = [
  { name: 'the WebAssembly missing', file: 'glintrow.wasm.gz', damage: 'remove', says: /glintrow\.wasm\.gz could not be fetched \(404/ },
  { name: 'the data missing', file: 'glintrow.data.gz', damage: 'remove', says: /glintrow\.data\.gz could not be fetched \(404/ },
  { name: 'the data damaged', file: 'glintrow.data.gz', damage: 'cut', says: /glintrow\.data\.gz is damaged/ },
  { name: 'the WebAssembly damaged', file: 'glintrow.wasm.gz', damage: 'cut', says: /glintrow\.wasm\.gz is damaged/ },
  // A browser without them: the page's globals taken away before it runs.
  { name: 'no WebAssembly', lacks: 'WebAssembly', says: /cannot run WebAssembly/ },
  { name: 'no Web Audio', lacks: 'AudioContext', says: /has no Web Audio/ },
];

async function brokenPages(browser, pageDir) {
  for (const broken of BROKEN_PAGES) {
    const folder = stagePage(pageDir);
    const file = broken.file && path.join(folder, broken.file);
    if (broken.damage === 'remove') fs.rmSync(file);
    if (broken.damage === 'cut') fs.truncateSync(file, Math.floor(fs.statSync(file).size / 2));
    const server = await servePage(folder);
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      if (broken.lacks) await context.addInitScript(`delete window.${broken.lacks};`);
      const page = await context.newPage();
      await page.goto(`${server.url}index.html`);
      const message = await page.locator('#problem').innerText({ timeout: WAIT_MS });
      check(broken.says.test(message) && /Reload the page|Open the page in/.test(message),
        `with ${broken.name} the page says: ${message}`);
      check(await page.locator('#problem').isVisible(), `with ${broken.name} the message is hidden`);
      report(`message with ${broken.name}`, JSON.stringify(message.split('\n').find((line) => broken.says.test(line))));
    } finally {
      await context.close();
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}

// The fullscreen button: the stage fills the screen, the scale rule holds there, and a second
// press leaves.
async function fullscreen(browser, pageDir) {
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  const context = await browser.newContext({ viewport: { width: 700, height: 560 } });
  try {
    const page = await context.newPage();
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    const fit = () => page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      const fits = Math.min((innerWidth * ratio) / 640, (innerHeight * ratio) / 480);
      return { full: document.fullscreenElement === document.getElementById('stage'),
        width: box.width * ratio, expected: 640 * (fits >= 1 ? Math.floor(fits) : fits),
        inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
        screen: `${innerWidth}x${innerHeight}` };
    });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: WAIT_MS });
    const inside = await fit();
    check(inside.full && inside.inside && Math.abs(inside.width - inside.expected) <= 1,
      `fullscreen: ${JSON.stringify(inside)}`);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: WAIT_MS });
    const outside = await fit();
    check(!outside.full && outside.inside && Math.abs(outside.width - outside.expected) <= 1,
      `after fullscreen: ${JSON.stringify(outside)}`);
    report('fullscreen and back', `${inside.screen}, ${inside.width} px wide; ${outside.screen}, ${outside.width} px wide`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The zip unpacked into a folder of a portal's page, which shows it in an iframe.
async function portal(browser, zipFile) {
  const folder = stagePage(path.join(__dirname, 'portal'));
  const game = path.join(folder, 'game');
  execFileSync('python3', ['-m', 'zipfile', '-e', zipFile, game]);
  const files = execFileSync('python3', ['-m', 'zipfile', '-l', zipFile]).toString().trim().split('\n').length - 1;
  check(fs.existsSync(path.join(game, 'index.html')), 'the zip has no index.html at its root');
  check(files < ZIP_MAX_FILES, `the zip holds ${files} files`);
  for (const name of ['index.html', 'page.js', 'manifest.webmanifest']) {
    const text = fs.readFileSync(path.join(game, name), 'utf8');
    check(!/(src|href)\s*[=:]\s*["']\//.test(text) && !/"(src|start_url|scope)":\s*"\//.test(text),
      `${name} in the zip names a file by an absolute path`);
  }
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
    report('the zip in an iframe', `${files} files; the board fell in`);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  const [pageDir, zipFile] = process.argv.slice(2);
  const browser = await launchChromium();
  try {
    await visitsAndOffline(pageDir);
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
