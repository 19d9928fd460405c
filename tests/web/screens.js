// The page on the screens players bring, in headless Chromium with touch: the whole game on the
// screen with nothing to scroll, never smaller than 95 % of the largest size that fits; a whole
// number of device pixels per game pixel where one comes that close (the canvas then shows the
// game's frame exactly, each pixel a square of that many), scaled smoothly otherwise, on whole
// device pixels at every pixel ratio; the landscape hint only where the game is narrower than a
// portrait screen; the fullscreen button clear of the game; and a tap on each of the 64 cells
// naming that cell in the game's log, as a click there names it on the desktop.
// Usage: node screens.js PAGE_DIR   (NODE_PATH must reach playwright-core)
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchChromium, canvasPng, screenPoint } = require('./chromium');
const { stagePage, servePage } = require('./page_server');
const { PageLog, check } = require('./page_test');

const SCREENS = [
  // name, CSS pixels, device pixel ratio, whether the full tap grid is played there
  { name: 'phone portrait', width: 390, height: 844, ratio: 3, taps: true },
  { name: 'phone landscape', width: 844, height: 390, ratio: 3, taps: true },
  { name: 'narrow phone', width: 360, height: 780, ratio: 3 },
  { name: 'small phone', width: 320, height: 480, ratio: 1, taps: true },
  { name: 'small phone at 2', width: 320, height: 480, ratio: 2, taps: true },
  { name: 'tablet', width: 768, height: 1024, ratio: 2 },
  { name: 'small window', width: 1000, height: 800, ratio: 2 },
  { name: 'laptop', width: 1366, height: 768, ratio: 1 },
  { name: 'laptop at 125 %', width: 1366, height: 768, ratio: 1.25 },
  { name: 'laptop at 150 %', width: 1280, height: 720, ratio: 1.5 },
  { name: 'desktop', width: 1920, height: 1080, ratio: 1 },
  { name: '4K monitor', width: 3840, height: 2160, ratio: 2 },
];
const WAIT_MS = 30000;
const LARGEST_SHARE = 0.95;  // of the largest size that fits, the least the game is shown at
const TAP_TRIES = 40;
const SWAP_WAIT_MS = 1500;  // for a swap line after the second tap, before the pair is tapped again
const CELL = 52;
const BOARD_LEFT = 200;
const BOARD_TOP = 16;

class Screen extends PageLog {
  async tap(x, y) {
    const [pageX, pageY] = await screenPoint(this.page, x, y);
    await this.page.touchscreen.tap(pageX, pageY);
  }
}

function overlap(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
    b.top < a.top + a.height;
}

async function checkFit(screen, game, scratch) {
  const page = game.page;
  const seen = await page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const button = document.getElementById('fullscreen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height,
      scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth,
      clientWidth: document.documentElement.clientWidth,
      innerHeight: window.innerHeight, smooth: getComputedStyle(document.getElementById('screen')).imageRendering,
      hint: !document.getElementById('turn').hidden,
      button: { left: button.left, top: button.top, width: button.width, height: button.height } };
  });
  const where = `${screen.name} (${screen.width}x${screen.height} at ${screen.ratio})`;
  const device = (css) => css * screen.ratio;
  // Chromium lays out in 64ths of a CSS pixel: a whole device pixel may come back a little off.
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.1;
  check(seen.left >= 0 && seen.top >= 0 && seen.left + seen.width <= seen.innerWidth + 0.01 &&
    seen.top + seen.height <= seen.innerHeight + 0.01, `${where}: the game is not all on the screen`);
  check(seen.scrollWidth <= seen.innerWidth, `${where}: the page scrolls sideways`);
  check([seen.left, seen.top, seen.width, seen.height].every((value) => whole(device(value))),
    `${where}: the canvas is not on whole device pixels: ${JSON.stringify(seen)}`);
  // The largest size that fits the page's width (less any scroll bar) and the screen's height.
  const fits = Math.min(device(seen.clientWidth) / 640, device(seen.innerHeight) / 480);
  const shown = Math.round(device(seen.width)) / 640;
  const portrait = screen.height > screen.width;
  check(shown >= LARGEST_SHARE * fits && shown <= fits,
    `${where}: ${shown} device pixels per game pixel where ${fits.toFixed(3)} fit`);
  check(Math.abs(device(seen.height) - (480 * device(seen.width)) / 640) <= 1,
    `${where}: the game's aspect is lost: ${seen.width}x${seen.height}`);
  check(seen.hint === (portrait && device(seen.width) < LARGEST_SHARE * device(seen.clientWidth)),
    `${where}: the landscape hint is ${seen.hint ? 'shown' : 'not shown'}`);
  check(seen.button.width === 0 || !overlap(seen, seen.button),
    `${where}: the fullscreen button covers the game: ${JSON.stringify(seen)}`);
  const scale = Math.floor(fits);
  if (scale < 1 || scale < LARGEST_SHARE * fits) {
    check(Math.abs(shown - fits) * 640 <= 1 && seen.smooth !== 'pixelated',
      `${where}: ${shown} device pixels per game pixel, smooth ${seen.smooth}, where ${fits} fits`);
    return `scale ${shown.toFixed(3)} (smooth)`;
  }
  check(shown === scale && Math.round(device(seen.height)) === 480 * scale,
    `${where}: ${shown} device pixels per game pixel where ${scale} fit`);
  // The screen as the browser shows it, against the canvas's own frame with each pixel made a
  // square of `scale` device pixels. The canvas's frame is the desktop's, as same_game.py shows.
  const shot = path.join(scratch, 'shown.png');
  const frame = path.join(scratch, 'frame.png');
  for (let attempt = 0; ; ++attempt) {
    // The whole screen, cut at the canvas's device pixels: a clip in CSS pixels may lose one.
    const [x, y] = [seen.left, seen.top].map((value) => Math.round(device(value)));
    await page.screenshot({ path: shot });
    execFileSync('convert', [shot, '-crop', `${640 * scale}x${480 * scale}+${x}+${y}`, '+repage', shot]);
    fs.writeFileSync(frame, await canvasPng(page));
    execFileSync('convert', [frame, '-sample', `${scale * 100}%`, frame]);
    const differ = execFileSync('sh', ['-c', 'compare -metric AE "$0" "$1" null: 2>&1 || true', shot, frame]).toString().trim();
    if (differ === '0') break;
    // The title may have moved between the two captures: the next pair is taken at once.
    check(attempt < 3, `${where}: the screen differs from the game's frame at ${scale}x in ${differ} pixels`);
  }
  return `scale ${scale} (pixel-exact)`;
}

// Every cell tapped at its middle, in neighbouring pairs: the second tap of a pair asks the game
// to swap the two, and its log line names both cells by their corners. A pair tapped while the
// board is still busy from the last swap goes nowhere and is tapped again.
async function checkTapGrid(screen, game) {
  const named = new Set();
  const corner = (column, row) => `(${BOARD_LEFT + CELL * column},${BOARD_TOP + CELL * row})`;
  const middle = (column, row) => [BOARD_LEFT + CELL * column + CELL / 2, BOARD_TOP + CELL * row + CELL / 2];
  for (let row = 0; row < 8; ++row) {
    for (let column = 0; column < 8; column += 2) {
      const first = corner(column, row);
      const second = corner(column + 1, row);
      let line = null;
      for (let attempt = 0; !line; ++attempt) {
        check(attempt < TAP_TRIES, `${screen.name}: no swap for the taps on ${first} and ${second}`);
        const before = game.count('Attempting swap');
        await game.tap(...middle(column, row));
        await game.tap(...middle(column + 1, row));
        if (await game.waitForLog('Attempting swap', before + 1, SWAP_WAIT_MS)) {
          line = game.log.filter((text) => text.includes('Attempting swap'))[before];
        }
      }
      const expected = [`**Attempting swap of jewels at ${first} and ${second}!**`,
        `**Attempting swap of jewels at ${second} and ${first}!**`];
      check(expected.includes(line), `${screen.name}: taps on ${first} and ${second} logged '${line}'`);
      named.add(first).add(second);
    }
  }
  check(named.size === 64, `${screen.name}: ${named.size} cells named`);
}

async function visit(browser, url, screen, scratch) {
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.ratio,
    hasTouch: true, isMobile: screen.ratio > 1 && Math.min(screen.width, screen.height) < 800,
  });
  try {
    const game = new Screen(await context.newPage());
    await game.page.goto(`${url}index.html`);
    check(await game.waitForLog('SDLAudio::SetGlobalVolume(0.8)'), `${screen.name}: no title`);
    await game.page.waitForFunction(() => pageStats.firstFrameMs !== null, null, { timeout: WAIT_MS });
    const figure = await checkFit(screen, game, scratch);
    if (screen.taps) {
      await game.tap(60, 20);  // into play, beside the board
      check(await game.waitForLog('finished dropping', 64), `${screen.name}: the board did not fall in`);
      await checkTapGrid(screen, game);
    }
    check(game.errors.length === 0, `${screen.name}: page errors: ${game.errors.join('; ')}`);
    console.log(`  ${screen.name.padEnd(16)} ${`${screen.width}x${screen.height}`.padEnd(10)} ratio ${String(screen.ratio).padEnd(5)} ${figure}${screen.taps ? ', 64 cells tapped' : ''}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const [pageDir] = process.argv.slice(2);
  const folder = stagePage(pageDir);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrow-screens-'));
  const server = await servePage(folder);
  const browser = await launchChromium();
  try {
    for (const screen of SCREENS) await visit(browser, server.url, screen, scratch);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
    if (!process.env.KEEP) fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log('PASS');
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
