// The scripted game of same_game.py, played in the page in headless Chromium: the pointer, clicks
// and keys of the desktop's script at the same game coordinates, the canvas kept at the same
// moments, and the console's log. The sound effects decoded while the title shows. Then the
// sound: none before the first click or key, the title song from the first key on as the audio
// worklet plays it, sound in play, none while another window has the focus or the page is hidden;
// and no warning of a deprecated audio node.
// With --early-tap the page comes down a slow line and the click into play comes before the
// files play needs, which the line holds back until the page has held the click: the click must
// wait for them, the progress shown, and play then go on as after any click.
// Usage: node play.js PAGE_DIR OUTPUT_DIR [--early-tap]   (the page is served from a copy of
//   PAGE_DIR)
//   (writes title/board/hint/pause.png, log.txt; without --early-tap also title-2x.png at a
//   device pixel ratio of 2, and sound.raw: the first frames the worklet played, 16-bit stereo)
'use strict';

const fs = require('fs');
const path = require('path');
const { launchChromium, canvasPng, screenPoint } = require('./chromium');
const { stagePage, servePage } = require('./page_server');
const { check } = require('./page_test');

const WAIT_MS = 30000;       // for anything the game does: a log line, a picture, passes, sound
const SETTLE_PASSES = 5;    // passes a picture must stay the same over to count as settled
const RECORD_FRAMES = 33075;  // the start of the title song kept from the worklet: 1.5 s
const SOUND_FRAMES = 22050;   // a second of the game's sound, played by the worklet
const SLOW_LINE = { offline: false, latency: 40, downloadThroughput: 3e6 / 8, uploadThroughput: -1 };
const PLAY_FILES = '**/glintrow-play*';  // the data file with what play needs

class PageGame {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    this.warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'log') this.log.push(message.text());
      if (message.type() === 'error') this.errors.push(message.text());
      if (message.type() === 'warning') this.warnings.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // Waits until `count` lines of the log hold `text`, looking again at each line the console gets.
  async waitForLog(text, count = 1) {
    const deadline = Date.now() + WAIT_MS;
    while (this.log.filter((line) => line.includes(text)).length < count) {
      if (this.errors.length > 0) throw new Error(`page error: ${this.errors.join('; ')}`);
      const left = deadline - Date.now();
      if (left <= 0) throw new Error(`fewer than ${count} '${text}' in the log after ${WAIT_MS} ms`);
      await this.page.waitForEvent('console', { timeout: left }).catch(() => {});
    }
  }

  // Waits until the game has run `count` more passes.
  async waitForPasses(count) {
    const from = await this.page.evaluate(() => Module._BrowserPassCount());
    await this.page.waitForFunction((until) => Module._BrowserPassCount() >= until, from + count,
      { timeout: WAIT_MS, polling: 'raf' });
  }

  // Waits until the canvas holds a picture that stays the same over several passes and, when
  // `unlike` is given, is not that picture; returns it.
  async settledPicture(unlike = null) {
    const deadline = Date.now() + WAIT_MS;
    let last = null;
    for (;;) {
      await this.waitForPasses(SETTLE_PASSES);
      const picture = await canvasPng(this.page);
      if (last && picture.equals(last) && !(unlike && picture.equals(unlike))) return picture;
      if (Date.now() > deadline) throw new Error(`the picture did not settle in ${WAIT_MS} ms`);
      last = picture;
    }
  }

  async point(x, y) {
    const [pageX, pageY] = await screenPoint(this.page, x, y);
    await this.page.mouse.move(pageX, pageY);
  }

  // The game sees the pointer arrive before the press, and the click before what comes next.
  async click(x, y) {
    await this.point(x, y);
    await this.waitForPasses(2);
    await this.page.mouse.down();
    await this.page.mouse.up();
    await this.waitForPasses(2);
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  // The settled picture, other than `unlike`, kept in `file`.
  async shot(file, unlike = null) {
    const picture = await this.settledPicture(unlike);
    fs.writeFileSync(file, picture);
    return picture;
  }

  audio() {
    return this.page.evaluate(() => ({ ...pageStats }));
  }

  // Waits until the worklet has played `frames` more of the game's frames.
  async waitForSound(frames) {
    const from = (await this.audio()).renderedFrames;
    await this.page.waitForFunction((until) => pageStats.renderedFrames >= until, from + frames,
      { timeout: WAIT_MS });
  }
}

// Another window takes the focus from the page, as when the player clicks elsewhere, and gives
// it back. Playwright keeps every page focused unless told otherwise.
async function focusElsewhere(browserContext, page, work) {
  const session = await browserContext.newCDPSession(page);
  await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await browserContext.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => !document.hasFocus(), null, { timeout: 5000 });
  await work();
  await other.close();
  await page.bringToFront();
  await page.waitForFunction(() => document.hasFocus(), null, { timeout: 5000 });
}

// Headless Chromium has no windows to hide a page behind, so the page is told it is hidden as a
// browser tells it: visibilityState and hidden change and visibilitychange is fired.
function setHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
    Object.defineProperty(document, 'visibilityState',
      { value: isHidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function playScript(game, out) {
  await game.waitForLog('SDLAudio::SetGlobalVolume(0.8)');
  await game.point(400, 300);
  await game.shot(path.join(out, 'title.png'));
  check((await game.audio()).renderedFrames === 0, 'sound before the first click or key');
  await game.page.waitForFunction(() => Module._SoundsWaiting() === 0, null, { timeout: WAIT_MS })
    .catch(() => check(false, 'sound effects still waiting to be decoded on the title screen'));
  await recordTitleSong(game, path.join(out, 'sound.raw'));
  await game.click(60, 20);  // beside the board, as on the desktop
  await playBoard(game, out);
}

async function playBoard(game, out) {
  // The moves are counted once the first board has fallen into place.
  await game.waitForLog('AlgorithmHelper::CountAvailableMoves', 2);
  const board = await game.shot(path.join(out, 'board.png'));
  await game.point(91, 341);
  const hint = await game.shot(path.join(out, 'hint.png'), board);
  await game.key('p');
  const pause = await game.shot(path.join(out, 'pause.png'), hint);
  await game.key('p');
  await game.settledPicture(pause);

  // The left jewel of the second row goes right: three rubies in a row.
  await game.click(226, 94);
  await game.waitForLog('SDLAudio::PlaySound(Select)');
  await game.click(278, 94);
  await game.waitForLog('AlgorithmHelper::CountAvailableMoves', 4);  // as the desktop's script
  fs.writeFileSync(path.join(out, 'log.txt'), game.log.map((line) => `${line}\n`).join(''));
}

// A key the game has no use for starts the page's sound on the title: the title song from its
// start. The worklet keeps the first frames it plays; they go to `file` as 16-bit stereo.
async function recordTitleSong(game, file) {
  await game.page.evaluate((frames) => { pageAudio.recordFrames = frames; }, RECORD_FRAMES);
  await game.key('x');
  const recorded = await game.page.waitForFunction(() => pageAudio.recorded && Array.from(pageAudio.recorded),
    null, { timeout: WAIT_MS }).then((handle) => handle.jsonValue());
  const frames = recorded.length / 2;
  const samples = Buffer.alloc(frames * 4);
  for (let i = 0; i < frames; ++i) {
    samples.writeInt16LE(Math.round(recorded[i] * 32768), i * 4);
    samples.writeInt16LE(Math.round(recorded[frames + i] * 32768), i * 4 + 2);
  }
  fs.writeFileSync(file, samples);
}

// Frames played and sounding over a second of the game's sound.
async function soundOverASecond(game) {
  const before = await game.audio();
  await game.waitForSound(SOUND_FRAMES);
  const after = await game.audio();
  return {
    rendered: after.renderedFrames - before.renderedFrames,
    sounding: after.soundingFrames - before.soundingFrames,
  };
}

async function checkSound(game, browserContext) {
  check((await soundOverASecond(game)).sounding > 0, 'no sound after the first click');
  // The frames mixed before a volume change still to be played, and libmikmod's ramp to it.
  const mixedAhead = await game.page.evaluate(() => (BUFFERS_AHEAD + 1) * pageAudio.stream.frames);
  const latency = await game.page.evaluate(() => ({
    ahead: (1000 * BUFFERS_AHEAD * pageAudio.stream.frames) / pageAudio.stream.rate,
    graph: 1000 * (pageAudio.graph.context.baseLatency + (pageAudio.graph.context.outputLatency || 0)),
  }));
  console.log(`the page's sound: ${latency.ahead.toFixed(1)} ms mixed ahead, ` +
    `${latency.graph.toFixed(1)} ms in the audio graph`);

  await focusElsewhere(browserContext, game.page, async () => {
    await game.waitForLog('SDLAudio::SetGlobalVolume(0.0)');
    await game.waitForSound(mixedAhead);
    const unfocused = await soundOverASecond(game);
    check(unfocused.sounding === 0,
      `${unfocused.sounding} of ${unfocused.rendered} frames sounding without the focus`);
  });
  check((await soundOverASecond(game)).sounding > 0, 'no sound with the focus back');

  // Hidden, the audio graph stops: over a second of the game's passes nothing sounds.
  await setHidden(game.page, true);
  await game.page.waitForFunction(() => pageAudio.graph.context.state === 'suspended', null,
    { timeout: WAIT_MS });
  const before = await game.audio();
  await game.waitForPasses(83);
  const hidden = (await game.audio()).soundingFrames - before.soundingFrames;
  check(hidden === 0, `${hidden} frames sounding while the page was hidden`);
  await setHidden(game.page, false);
  check((await soundOverASecond(game)).sounding > 0, 'no sound once the page was shown again');
  const deprecated = game.warnings.filter((text) => text.includes('ScriptProcessorNode'));
  check(deprecated.length === 0, `warnings: ${deprecated.join('; ')}`);
}

// The title on a display of twice the pixel density: every game pixel two by two screen pixels,
// with no smoothing, from the page as the browser shows it. The window is one where twice the
// game's size is within a few per cent of the largest that fits, so that the page keeps it whole.
async function shootDoubledTitle(browser, url, file) {
  const browserContext = await browser.newContext({ viewport: { width: 660, height: 500 }, deviceScaleFactor: 2 });
  try {
    const game = new PageGame(await browserContext.newPage());
    await game.page.goto(url);
    await game.waitForLog('SDLAudio::SetGlobalVolume(0.8)');
    await game.point(400, 300);
    await game.settledPicture();
    await game.page.locator('#screen').screenshot({ path: file });
  } finally {
    await browserContext.close();
  }
}

// The click into play on the title before play's files are in: held, the progress shown, and
// then play as after any click.
async function playEarlyTap(browser, url, out) {
  const browserContext = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await browserContext.newPage();
  const session = await browserContext.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', SLOW_LINE);
  let releaseFiles;
  const clickHeld = new Promise((resolve) => { releaseFiles = resolve; });
  await page.route(PLAY_FILES, async (route) => {
    await clickHeld;
    await route.continue();
  });
  const game = new PageGame(page);
  await page.goto(url);
  await game.waitForLog('SDLAudio::SetGlobalVolume(0.8)');
  await game.point(400, 300);
  await game.shot(path.join(out, 'title.png'));
  await game.click(60, 20);
  const waiting = await page.evaluate(() => ({ ...pageStats, shown: !loadingBox.hidden }));
  releaseFiles();
  check(waiting.lateFilesIn === 0 && waiting.heldEvents > 0, 'the click was not held for play\'s files');
  check(waiting.shown, 'no progress shown while the click waited');
  check(!game.log.some((line) => line.includes('SetMusic(Music3)')), 'play started before its files were in');
  await playBoard(game, out);
  check(await page.evaluate(() => loadingBox.hidden), 'the progress stayed on the game');
  check(game.errors.length === 0, `page errors: ${game.errors.join('; ')}`);
  await browserContext.close();
}

// The whole script, its sound and the title at twice the pixel density.
async function playWhole(browser, url, out) {
  const browserContext = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const game = new PageGame(await browserContext.newPage());
  await game.page.goto(url);
  await playScript(game, out);
  await checkSound(game, browserContext);
  check(game.errors.length === 0, `page errors: ${game.errors.join('; ')}`);
  await shootDoubledTitle(browser, url, path.join(out, 'title-2x.png'));
}

async function main() {
  const [pageDir, out, option] = process.argv.slice(2);
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  const url = `${server.url}index.html`;
  const browser = await launchChromium();
  try {
    await (option === '--early-tap' ? playEarlyTap : playWhole)(browser, url, out);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
