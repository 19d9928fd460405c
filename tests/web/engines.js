// The same short game in Safari's engine (WebKitGTK's MiniBrowser in Xvfb, webkit.js) and in
// Firefox ESR (firefox.js), both with a PulseAudio server that plays into a null sink: the title
// drawn; the game as large as fits at two window sizes, whole device pixels per game pixel, the
// screen showing the game's frame exactly; no sound before the first click and sound after it; a
// click into play and the board drawn; the pause key; a swap named in the log. The title, the
// board and the pause screen must be the same pictures in every engine.
// Usage: node engines.js PAGE_DIR   (NODE_PATH must reach puppeteer-core)
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { stagePage, servePage } = require('./page_server');
const { check } = require('./page_test');

const ENGINES = [require('./webkit'), require('./firefox')];
const WAIT_MS = 60000;  // for anything the game or a browser does
// CSS pixels at a device pixel ratio of 1, each a little larger than a whole scale of the game
// (1.03 and 2.06 times), so that the page keeps that scale, pixel for pixel, rather than a
// smooth one.
const SIZES = [
  { width: 660, height: 500 },
  { width: 1320, height: 1000 },
];
const TITLE_LINE = 'SDLAudio::SetGlobalVolume(0.8)';
const SETTLE_PASSES = 5;    // passes a picture must stay the same over to count as settled
const SOUND_FRAMES = 22050;  // a second of the game's sound that must not be silent
const CELL = 52;
const BOARD_LEFT = 200;
const BOARD_TOP = 16;
const SWAP = [[0, 1], [1, 1]];  // column, row: the left jewel of the second row goes right

// Runs in the page before the game does: the console's lines kept where a script can read them.
// Says whether the game was still to start (the runtime's calledRun), and so had written no line.
function keepConsole() {
  if (!window.consoleLines) {
    window.consoleLines = [];
    window.consoleErrors = [];
    const [log, error] = [console.log, console.error];
    console.log = (...words) => { window.consoleLines.push(words.join(' ')); log.apply(console, words); };
    console.error = (...words) => { window.consoleErrors.push(words.join(' ')); error.apply(console, words); };
    window.addEventListener('error', (event) => window.consoleErrors.push(event.message));
  }
  return typeof Module === 'undefined' || !Module.calledRun;
}

// The game's canvas as a number that changes with any of its pixels.
function pictureFingerprint() {
  const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
  let hash = 0x811c9dc5;
  for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 0x01000193);
  return hash >>> 0;
}

class Game {
  constructor(driver) {
    this.driver = driver;
  }

  // Waits in the page until `test(arg)` holds, looking again at each browser frame; its value.
  async until(test, arg, what) {
    const value = await this.driver.evaluate(`async ({ arg, ms }) => {
      const test = ${test};
      const deadline = performance.now() + ms;
      for (let value = test(arg); ; value = test(arg)) {
        if (window.consoleErrors.length > 0) return { error: window.consoleErrors.join('; ') };
        if (value) return { value };
        if (performance.now() > deadline) return {};
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }`, { arg, ms: WAIT_MS });
    check(!value.error, `page error: ${value.error}`);
    check(value.value, `${what} not seen in ${WAIT_MS} ms`);
    return value.value;
  }

  // The log line holding `text`, once `count` of them are there.
  waitForLog(text, count = 1) {
    return this.until(({ text, count }) => window.consoleLines.filter((line) => line.includes(text))[count - 1],
      { text, count }, `${count} log lines with '${text}'`);
  }

  waitForPasses(count) {
    return this.driver.evaluate(async (count) => {
      const until = Module._BrowserPassCount() + count;
      while (Module._BrowserPassCount() < until) await new Promise((resolve) => requestAnimationFrame(resolve));
    }, count);
  }

  // The fingerprint of a canvas that stays the same over several passes and is not `unlike`.
  async settledPicture(unlike = null) {
    const deadline = Date.now() + WAIT_MS;
    for (let last = null; ;) {
      await this.waitForPasses(SETTLE_PASSES);
      const picture = await this.driver.evaluate(pictureFingerprint);
      if (picture === last && picture !== unlike) return picture;
      check(Date.now() < deadline, `the picture did not settle in ${WAIT_MS} ms`);
      last = picture;
    }
  }

  // The pointer over game pixel (x, y), at the whole CSS pixel that holds its middle: engines
  // round a pointer between pixels differently.
  async point(x, y) {
    const box = await this.driver.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    await this.driver.move(Math.floor(box.x + ((x + 0.5) * box.width) / 640),
      Math.floor(box.y + ((y + 0.5) * box.height) / 480));
  }

  // The game sees the pointer arrive before the press, and the click before what comes next.
  async click(x, y) {
    await this.point(x, y);
    await this.waitForPasses(2);
    await this.driver.press();
    await this.waitForPasses(2);
  }

  async key(name) {
    await this.driver.key(name);
    await this.waitForPasses(2);
  }

  stats() {
    return this.driver.evaluate(() => ({ ...pageStats }));
  }
}

// The page made `size`; once the game has followed, where the canvas is, in device pixels.
async function resize(game, size) {
  await game.driver.resize(size.width, size.height);
  return game.until(({ width, height }) => {
    if (innerWidth !== width || innerHeight !== height) return null;
    const box = document.getElementById('screen').getBoundingClientRect();
    const ratio = devicePixelRatio;
    const fits = Math.floor(Math.min((innerWidth * ratio) / 640, (innerHeight * ratio) / 480));
    if (pageStats.scale !== fits) return null;
    return { ratio, fits, left: box.left * ratio, top: box.top * ratio, width: box.width * ratio,
      height: box.height * ratio, right: box.right, bottom: box.bottom,
      scrolls: document.documentElement.scrollWidth > innerWidth,
      pixelated: getComputedStyle(document.getElementById('screen')).imageRendering === 'pixelated' };
  }, size, `the game fitted to ${size.width}x${size.height}`);
}

// The game as large as fits in a page of `size`: all of it on the screen, on whole device pixels,
// as many per game pixel as fit; and the screen, as the engine shows it, the canvas's frame with
// each pixel made a square of that many.
async function checkFit(game, size, scratch) {
  const where = `at ${size.width}x${size.height}`;
  const seen = await resize(game, size);
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.1;
  check(seen.left >= 0 && seen.top >= 0 && seen.right <= size.width && seen.bottom <= size.height,
    `${where}: the game is not all on the screen: ${JSON.stringify(seen)}`);
  check(!seen.scrolls, `${where}: the page scrolls sideways`);
  check([seen.left, seen.top, seen.width, seen.height].every(whole), `${where}: not on whole device pixels`);
  check(Math.round(seen.width) === 640 * seen.fits && Math.round(seen.height) === 480 * seen.fits,
    `${where}: ${seen.width / 640} device pixels per game pixel where ${seen.fits} fit`);
  check(seen.pixelated, `${where}: the game is smoothed`);

  await game.point(400, 300);  // the title's picture comes to rest with the pointer there
  await game.settledPicture();
  const [shot, frame] = ['shown.png', 'frame.png'].map((name) => path.join(scratch, name));
  fs.writeFileSync(shot, await game.driver.screenshot());
  const url = await game.driver.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(frame, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  const crop = `${640 * seen.fits}x${480 * seen.fits}+${Math.round(seen.left)}+${Math.round(seen.top)}`;
  execFileSync('convert', [shot, '-crop', crop, '+repage', shot]);
  execFileSync('convert', [frame, '-sample', `${seen.fits * 100}%`, frame]);
  const differ = execFileSync('sh', ['-c', 'compare -metric AE "$0" "$1" null: 2>&1 || true', shot, frame])
    .toString().trim();
  check(differ === '0', `${where}: the screen differs from the game's frame at ${seen.fits}x in ${differ} pixels`);
  return `${seen.fits}x at ${size.width}x${size.height}`;
}

// The short game; what it saw, for the report and for comparing the engines.
async function play(game, scratch) {
  await game.waitForLog(TITLE_LINE);
  const firstFrameMs = await game.until(() => pageStats.firstFrameMs, null, 'the first frame');
  const quiet = await game.stats();
  check(quiet.renderedFrames === 0, `${quiet.renderedFrames} frames of sound before the first click or key`);
  const fits = [];
  for (const size of SIZES) fits.push(await checkFit(game, size, scratch));
  await resize(game, SIZES[0]);
  await game.point(400, 300);
  const title = await game.settledPicture();

  await game.click(60, 20);  // into play, beside the board
  await game.waitForLog('AlgorithmHelper::CountAvailableMoves', 2);
  const board = await game.settledPicture(title);
  const sounding = await game.until((frames) => pageStats.soundingFrames >= frames && pageStats.soundingFrames,
    SOUND_FRAMES, 'a second of sound after the click');
  await game.key('p');
  const pause = await game.settledPicture(board);
  await game.key('p');
  await game.settledPicture(pause);

  const swapped = await swap(game);
  return { firstFrameMs, fits, sounding, swapped, pictures: { title, board, pause } };
}

// The two jewels of SWAP clicked one after the other: the game names their corners and then their
// cells in its log. The line that names the cells.
async function swap(game) {
  const [first, second] = SWAP.map(([column, row]) => [BOARD_LEFT + CELL * column, BOARD_TOP + CELL * row]);
  await game.click(first[0] + CELL / 2, first[1] + CELL / 2);
  await game.waitForLog('SDLAudio::PlaySound(Select)');
  await game.click(second[0] + CELL / 2, second[1] + CELL / 2);
  const attempt = await game.waitForLog('Attempting swap');
  check(attempt === `**Attempting swap of jewels at (${first}) and (${second})!**`,
    `the swap was logged as '${attempt}'`);
  const swapped = await game.waitForLog('swapped');
  const cells = SWAP.map(([column, row]) => `[${column}][${row}]`);
  const named = [cells.join(' and '), [...cells].reverse().join(' and ')];
  check(named.some((pair) => swapped.endsWith(`swapped ${pair}`)),
    `the swap of ${named[0]} was logged as '${swapped}'`);
  return swapped;
}

async function playIn(engine, url, env, scratch) {
  const driver = await engine.launch({ env });
  try {
    await driver.open(`${url}index.html`, SIZES[0].width, SIZES[0].height, keepConsole);
    return await play(new Game(driver), scratch);
  } catch (error) {
    error.message = `${engine.name}: ${error.message}`;
    throw error;
  } finally {
    await driver.close();
  }
}

// Resolves once `ready()` holds, looking again every 20th of a second; fails if the process ends
// first.
async function started(child, ready, what) {
  const deadline = Date.now() + WAIT_MS;
  while (!ready()) {
    check(child.exitCode === null, `${what} ended`);
    check(Date.now() < deadline, `${what} did not start`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// An X server for the engines that need a display: Xvfb picks a free display and names it when
// it is ready; -noreset keeps it from resetting when its last client goes.
async function startDisplay(services) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  services.push(xvfb);
  let named = '';
  xvfb.stdio[3].on('data', (data) => { named += data; });
  await started(xvfb, () => named.includes('\n'), 'Xvfb');
  return `:${named.trim()}`;
}

// A sound server of the engines' own, playing into a null sink, in `runtime`.
async function startSound(services, runtime) {
  const pulse = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '-L', 'module-null-sink',
    '-L', 'module-native-protocol-unix'], { env: { ...process.env, XDG_RUNTIME_DIR: runtime }, stdio: 'ignore' });
  services.push(pulse);
  await started(pulse, () => fs.existsSync(path.join(runtime, 'pulse', 'native')), 'PulseAudio');
}

async function main() {
  const [pageDir] = process.argv.slice(2);
  const folder = stagePage(pageDir);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrow-engines-'));
  const [home, runtime] = ['home', 'runtime'].map((name) => path.join(scratch, name));
  fs.mkdirSync(home);
  fs.mkdirSync(runtime, { mode: 0o700 });
  const services = [];
  const server = await servePage(folder);
  try {
    const env = { ...process.env, HOME: home, XDG_RUNTIME_DIR: runtime, DISPLAY: await startDisplay(services) };
    await startSound(services, runtime);
    const seen = [];
    for (const engine of ENGINES) {
      const result = await playIn(engine, server.url, env, scratch);
      console.log(`  ${engine.name.padEnd(12)} first frame ${result.firstFrameMs.toFixed(0)} ms, ` +
        `${result.fits.join(', ')} (pixel-exact), ${result.sounding} frames sounding, '${result.swapped}'`);
      seen.push({ engine, result });
    }
    for (const name of Object.keys(seen[0].result.pictures)) {
      check(seen.every(({ result }) => result.pictures[name] === seen[0].result.pictures[name]),
        `the ${name} differs between ${seen.map(({ engine }) => engine.name).join(' and ')}`);
    }
  } finally {
    await server.close();
    for (const service of services.reverse()) service.kill();
    fs.rmSync(folder, { recursive: true, force: true });
    if (!process.env.KEEP) fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().then(() => console.log('PASS'), (error) => {
  console.error(`FAIL: ${error.message}`);
  process.exitCode = 1;
});
