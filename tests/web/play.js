// The scripted game of same_game.sh, played in the page in headless Chromium: the pointer, clicks
// and keys of the desktop's script at the same game coordinates, the canvas kept at the same
// moments, and the console's log. The sound effects decoded while the title shows. Then the
// sound: none before the first click, some after it, none while another window has the focus or
// the page is hidden.
// Usage: node play.js URL OUTPUT_DIR
//   (writes title/board/hint/pause.png, log.txt, and title-2x.png at a device pixel ratio of 2)
'use strict';

const fs = require('fs');
const path = require('path');
const { launchChromium, canvasPng, screenPoint } = require('./chromium');

const SETTLE_MS = 300;      // for the pointer's picture and the hover to be drawn
const FALL_MS = 2000;       // for the first board to fall into place
const LOG_WAIT_MS = 20000;
const FADE_MS = 250;        // libmikmod ramps a volume change over a few milliseconds
const DECODE_WAIT_MS = 10000;

class PageGame {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (message) => {
      if (message.type() === 'log') this.log.push(message.text());
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // Waits until `count` lines of the log hold `text`.
  async waitForLog(text, count = 1) {
    const deadline = Date.now() + LOG_WAIT_MS;
    while (this.log.filter((line) => line.includes(text)).length < count) {
      if (this.errors.length > 0) throw new Error(`page error: ${this.errors.join('; ')}`);
      if (Date.now() > deadline) throw new Error(`fewer than ${count} '${text}' in the log after ${LOG_WAIT_MS} ms`);
      await this.page.waitForTimeout(50);
    }
  }

  async point(x, y) {
    const [pageX, pageY] = await screenPoint(this.page, x, y);
    await this.page.mouse.move(pageX, pageY);
  }

  async click(x, y) {
    await this.point(x, y);
    await this.page.waitForTimeout(100);
    await this.page.mouse.down();
    await this.page.mouse.up();
    await this.page.waitForTimeout(100);
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  async shot(file) {
    await this.page.waitForTimeout(SETTLE_MS);
    fs.writeFileSync(file, await canvasPng(this.page));
  }

  audio() {
    return this.page.evaluate(() => ({ ...pageStats }));
  }
}

function check(condition, message) {
  if (!condition) throw new Error(message);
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
  await game.page.waitForFunction(() => Module._SoundsWaiting() === 0, null, { timeout: DECODE_WAIT_MS })
    .catch(() => check(false, 'sound effects still waiting to be decoded on the title screen'));

  await game.click(60, 20);  // beside the board, as on the desktop
  await game.waitForLog('Jewel (likely:');
  await game.page.waitForTimeout(FALL_MS);
  await game.shot(path.join(out, 'board.png'));
  await game.point(91, 341);
  await game.shot(path.join(out, 'hint.png'));
  await game.key('p');
  await game.shot(path.join(out, 'pause.png'));
  await game.key('p');
  await game.page.waitForTimeout(SETTLE_MS);

  // The left jewel of the second row goes right: three rubies in a row.
  await game.click(226, 94);
  await game.waitForLog('SDLAudio::PlaySound(Select)');
  await game.click(278, 94);
  await game.waitForLog('AlgorithmHelper::CountAvailableMoves', 4);  // as the desktop's script
  await game.page.waitForTimeout(SETTLE_MS);
  fs.writeFileSync(path.join(out, 'log.txt'), game.log.map((line) => `${line}\n`).join(''));
}

// Sound frames played and sounding over a second.
async function soundOverASecond(game) {
  const before = await game.audio();
  await game.page.waitForTimeout(1000);
  const after = await game.audio();
  return {
    rendered: after.renderedFrames - before.renderedFrames,
    sounding: after.soundingFrames - before.soundingFrames,
  };
}

async function checkSound(game, browserContext) {
  check((await soundOverASecond(game)).sounding > 0, 'no sound after the first click');

  await focusElsewhere(browserContext, game.page, async () => {
    await game.waitForLog('SDLAudio::SetGlobalVolume(0.0)');
    await game.page.waitForTimeout(FADE_MS);
    const unfocused = await soundOverASecond(game);
    check(unfocused.rendered > 0 && unfocused.sounding === 0,
      `${unfocused.sounding} of ${unfocused.rendered} frames sounding without the focus`);
  });
  check((await soundOverASecond(game)).sounding > 0, 'no sound with the focus back');

  await setHidden(game.page, true);
  const hidden = await soundOverASecond(game);
  check(hidden.sounding === 0, `${hidden.sounding} frames sounding while the page was hidden`);
  await setHidden(game.page, false);
  check((await soundOverASecond(game)).sounding > 0, 'no sound once the page was shown again');
}

// The title on a display of twice the pixel density: every game pixel two by two screen pixels,
// with no smoothing, from the page as the browser shows it.
async function shootDoubledTitle(browser, url, file) {
  const browserContext = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: 2 });
  try {
    const game = new PageGame(await browserContext.newPage());
    await game.page.goto(url);
    await game.waitForLog('SDLAudio::SetGlobalVolume(0.8)');
    await game.point(400, 300);
    await game.page.waitForTimeout(SETTLE_MS);
    await game.page.locator('#screen').screenshot({ path: file });
  } finally {
    await browserContext.close();
  }
}

async function main() {
  const [url, out] = process.argv.slice(2);
  const browser = await launchChromium();
  try {
    const browserContext = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = new PageGame(await browserContext.newPage());
    await game.page.goto(url);
    await playScript(game, out);
    await checkSound(game, browserContext);
    check(game.errors.length === 0, `page errors: ${game.errors.join('; ')}`);
    await shootDoubledTitle(browser, url, path.join(out, 'title-2x.png'));
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
