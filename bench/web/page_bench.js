// What the game's web page costs: the download, the time to its first frame, Lighthouse's
// Performance score on a simulated phone, the passes it runs each second, and the CPU that
// headless Chromium spends on the board at rest, set against
// minimal.html (a bare canvas paced like the game) measured in the same browser right after,
// shown as large as the game is (the browser scales both alike) and at its own size.
// Usage: node page_bench.js DIST_WEB [--first-frame]   (NODE_PATH must reach playwright-core)
//   --first-frame: the download, the first frame and Lighthouse only, as make test-web prints them
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launchChromium, screenPoint } = require('../../tests/web/chromium');
const { stagePage, servePage } = require('../../tests/web/page_server');
const { reviewPage } = require('../../tests/web/lighthouse');

const DOWNLOAD_TARGET_BYTES = 3e6;   // gzipped, all files
const DOWNLOAD_TARGET_MIB = 3;       // the same, if MB is read as MiB
const FIRST_FRAME_TARGET_MS = 500;
const FIRST_FRAME_LOADS = 5;         // fresh page loads; the median counts
const SLOW_LINE_BITS = 3e6;          // a slow phone line: 3 Mbit/s down
const SLOW_LINE_LATENCY_MS = 40;     // and 40 ms to the server and back
const SLOW_FIRST_FRAME_TARGET_MS = 3000;
const SLOW_ALL_LOADED_TARGET_MS = 8000;  // the game's files in place, on the same line
const PASS_RATE_TARGET = 83;         // passes a second, give or take one: 1000 / 12 ms
const CPU_RATIO_TARGET = 1.5;        // the game against the minimal page
const MEASURE_MS = 10000;
// Each page is measured this often, the pages taking turns, and the medians count: the machine's
// speed wanders from round to round.
const CPU_ROUNDS = 5;
const SETTLE_MS = 2000;              // for the first board to fall into place
const PAGE_WAIT_MS = 20000;
const PLAY_POINT = [320, 100];       // a click here on the title screen starts play
const VIEWPORT = { width: 800, height: 600 };
const CLOCK_TICKS = Number(execFileSync('getconf', ['CLK_TCK']).toString());

function filesUnder(folder, prefix = '') {
  return fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))
    .flatMap((entry) => {
      const name = path.join(prefix, entry.name);
      return entry.isDirectory() ? filesUnder(path.join(folder, entry.name), name) : [name];
    });
}

// sources/ holds the sources shipped beside the page for its licences: the page never fetches them.
function downloadSizes(distWeb) {
  return filesUnder(distWeb).filter((name) => !name.startsWith(`sources${path.sep}`)).map((name) => {
    const bytes = fs.readFileSync(path.join(distWeb, name));
    return { name, size: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

// ---- CPU of the browser and every process under it, from /proc
function processStat(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name may hold spaces and parentheses: the fields start after the last ')'.
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return null;  // gone meanwhile
  }
}

function allProcesses() {
  const stats = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = processStat(name);
    if (stat) stats.set(Number(name), stat);
  }
  return stats;
}

// The launched browser: the process node started besides the web server. It may be Debian's
// launcher script, whose Chromium is then its child; the tree under it holds every process.
function browserPid(serverPid) {
  const children = [...allProcesses()].filter(([pid, stat]) => stat.ppid === process.pid && pid !== serverPid);
  if (children.length !== 1) throw new Error(`${children.length} browser processes under node`);
  return children[0][0];
}

// Chromium's kind of process, from its --type and --utility-sub-type flags: renderer, gpu-process,
// audio.mojom.AudioService...; the browser process has none. Chromium rewrites the command lines
// of its children into one string with spaces.
function processKind(pid) {
  try {
    const flags = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
    const value = (name) => flags.find((flag) => flag.startsWith(`--${name}=`))?.split('=')[1];
    return value('utility-sub-type') || value('type') || 'browser';
  } catch {
    return 'gone';
  }
}

// CPU ticks (utime + stime) and kind of each process in the tree under rootPid.
function treeTicks(rootPid) {
  const stats = allProcesses();
  const tree = new Map();
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop();
    if (!stats.has(pid) || tree.has(pid)) continue;
    tree.set(pid, { ticks: stats.get(pid).ticks, kind: processKind(pid) });
    for (const [child, stat] of stats) if (stat.ppid === pid) pending.push(child);
  }
  return tree;
}

// The browser's CPU while `during` runs, as % of one core: processes started meanwhile count
// from zero; those that ended meanwhile cannot be counted.
async function cpuPercent(rootPid, during) {
  const before = treeTicks(rootPid);
  const start = process.hrtime.bigint();
  const result = await during();
  const after = treeTicks(rootPid);
  const wallSeconds = Number(process.hrtime.bigint() - start) / 1e9;
  const percentOf = (ticks) => (100 * ticks) / CLOCK_TICKS / wallSeconds;
  const byKind = new Map();
  for (const [pid, { ticks, kind }] of after) {
    byKind.set(kind, (byKind.get(kind) || 0) + ticks - (before.get(pid)?.ticks || 0));
  }
  const total = [...byKind.values()].reduce((sum, ticks) => sum + ticks, 0);
  return { percent: percentOf(total), processes: after.size, result,
    byKind: [...byKind].filter(([, ticks]) => ticks > 0).sort((a, b) => b[1] - a[1])
      .map(([kind, ticks]) => `${kind} ${percentOf(ticks).toFixed(1)} %`).join(', ') };
}

// ---- the pages
async function firstFrameMs(browser, url) {
  const context = await browser.newContext({ viewport: VIEWPORT });  // an empty cache each time
  try {
    const page = await context.newPage();
    await page.goto(`${url}index.html`);
    await page.waitForFunction(() => pageStats.firstFrameMs !== null, null, { timeout: PAGE_WAIT_MS });
    return await page.evaluate(() => pageStats.firstFrameMs);
  } finally {
    await context.close();
  }
}

// The first frame, and the moment every late file of the game is in place, with the page's
// files coming down a slow line, from an empty cache.
async function slowLoadMs(browser, url) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false,
      latency: SLOW_LINE_LATENCY_MS, downloadThroughput: SLOW_LINE_BITS / 8, uploadThroughput: -1 });
    await page.goto(`${url}index.html`);
    await page.waitForFunction(() => pageStats.allLoadedMs !== null, null, { timeout: 10 * PAGE_WAIT_MS });
    return await page.evaluate(() => ({ firstFrame: pageStats.firstFrameMs, playLoaded: pageStats.playLoadedMs,
      allLoaded: pageStats.allLoadedMs }));
  } finally {
    await context.close();
  }
}

// Passes a second over `ms`, from a counter the page keeps.
async function passRate(page, readCount, ms) {
  const before = await page.evaluate(readCount);
  await page.waitForTimeout(ms);
  const after = await page.evaluate(readCount);
  return ((after.count - before.count) * 1000) / (after.now - before.now);
}

// How the page shows the game's canvas: its CSS transform (the fit to the screen) and whether
// that is a whole scale, drawn pixelated, or a smooth one.
const screenView = (page) => page.evaluate(() => {
  const screen = document.getElementById('screen');
  return { transform: screen.style.transform, whole: screen.classList.contains('whole'), scale: pageStats.scale };
});

// The game's board at rest after the click into play: its pass rate and the browser's CPU, and
// how the canvas was shown.
async function measureGame(browser, rootPid, url) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    let playing = false;
    page.on('console', (message) => { if (message.text().includes('Jewel (likely:')) playing = true; });
    await page.goto(`${url}index.html`);
    await page.waitForFunction(() => pageStats.firstFrameMs !== null, null, { timeout: PAGE_WAIT_MS });
    await page.waitForFunction(() => pageStats.allLoadedMs !== null, null, { timeout: PAGE_WAIT_MS });
    await page.waitForTimeout(SETTLE_MS);  // the title screen's assets settled before the click
    const [x, y] = await screenPoint(page, ...PLAY_POINT);
    await page.mouse.click(x, y);
    await page.waitForTimeout(SETTLE_MS);
    if (!playing) throw new Error('the click did not start play: no board was dealt');
    const gameCount = () => ({ count: Module._BrowserPassCount(), now: performance.now() });
    const measured = await cpuPercent(rootPid, () => passRate(page, gameCount, MEASURE_MS));
    return { ...measured, view: await screenView(page) };
  } finally {
    await context.close();
  }
}

// The bare canvas at its own size, or, given the game's view, shown as the game is: the browser
// then scales it to the screen as it scales the game's.
async function measureMinimal(browser, rootPid, url, view = null) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    await page.goto(`${url}minimal.html`);
    if (view) {
      await page.evaluate(({ transform, whole }) => {
        const screen = document.getElementById('screen');
        Object.assign(screen.style, { position: 'absolute', left: '0', top: '0', transformOrigin: '0 0', transform,
          imageRendering: whole ? 'pixelated' : 'auto' });
      }, view);
    }
    await page.waitForTimeout(SETTLE_MS);
    const minimalCount = () => ({ count: minimalStats.passes, now: performance.now() });
    return await cpuPercent(rootPid, () => passRate(page, minimalCount, MEASURE_MS));
  } finally {
    await context.close();
  }
}

// ---- the report
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// The round whose CPU figure is the median of all rounds'.
const medianMeasure = (rounds) => [...rounds].sort((a, b) => a.percent - b.percent)[Math.floor(rounds.length / 2)];
const kilobytes = (bytes) => `${(bytes / 1e3).toFixed(1)} kB`;

function printTable(title, rows) {
  const widths = rows[0].map((_, column) => Math.max(...rows.map((row) => row[column].length)));
  console.log(`\n${title}`);
  for (const row of rows) {
    console.log(`  ${row.map((cell, column) => (column === 0 ? cell.padEnd(widths[column])
      : cell.padStart(widths[column]))).join('   ')}`);
  }
}

const mark = (met) => (met ? 'met' : 'NOT met');

// "3 MB" read both ways: 3,000,000 bytes and 3 MiB.
function printDownload(sizes) {
  const total = (key) => sizes.reduce((sum, file) => sum + file[key], 0);
  const gzipped = total('gzipped');
  const within = (limit) => mark(gzipped <= limit);
  printTable('Download (dist/web)', [
    ['file', 'size', 'gzip -9'],
    ...sizes.map((file) => [file.name, kilobytes(file.size), kilobytes(file.gzipped)]),
    ['total', kilobytes(total('size')), kilobytes(gzipped)],
    [`total gzipped: ${gzipped} bytes = ${(gzipped / 2 ** 20).toFixed(3)} MiB`, '', ''],
    ['target: <= 3 MB  (3,000,000 bytes)', '', within(DOWNLOAD_TARGET_BYTES)],
    ['target: <= 3 MiB (3,145,728 bytes)', '', within(DOWNLOAD_TARGET_MIB * 2 ** 20)],
  ]);
}

function printFirstFrame(loads, slow) {
  const firstFrame = median(loads);
  const line = `${SLOW_LINE_BITS / 1e6} Mbit/s, ${SLOW_LINE_LATENCY_MS} ms`;
  printTable('First frame', [
    ['measure', 'figure', 'target', ''],
    [`first frame, median of ${loads.length} loads`, `${firstFrame.toFixed(0)} ms`,
      `<= ${FIRST_FRAME_TARGET_MS} ms`, mark(firstFrame <= FIRST_FRAME_TARGET_MS)],
    ['  each load', loads.map((ms) => ms.toFixed(0)).join(' '), '', ''],
    [`first frame at ${line}`, `${slow.firstFrame.toFixed(0)} ms`,
      `<= ${SLOW_FIRST_FRAME_TARGET_MS} ms`, mark(slow.firstFrame <= SLOW_FIRST_FRAME_TARGET_MS)],
    [`all that play needs loaded at ${line}`, `${slow.playLoaded.toFixed(0)} ms`,
      `<= ${SLOW_ALL_LOADED_TARGET_MS} ms`, mark(slow.playLoaded <= SLOW_ALL_LOADED_TARGET_MS)],
    ['  and the song never played too', `${slow.allLoaded.toFixed(0)} ms`,
      `<= ${SLOW_ALL_LOADED_TARGET_MS} ms`, mark(slow.allLoaded <= SLOW_ALL_LOADED_TARGET_MS)],
  ]);
}

// Lighthouse's Performance score on the mobile preset (a mid-range phone on a slow 4G line,
// simulated), and the metrics it is made of.
const LIGHTHOUSE_METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index'];

async function printLighthouse(distWeb) {
  // Lighthouse on a busy machine may give up on the browser; the other figures stand without it.
  const result = await reviewPage(distWeb, ['performance']).catch((error) => ({ failed: error.message }));
  if (result.failed || result.runtimeError) {
    printTable('Lighthouse, mobile', [['not measured', result.failed || result.runtimeError.message]]);
    return;
  }
  const score = result.categories.performance.score;
  printTable('Lighthouse, mobile', [
    ['measure', 'figure'],
    ['Performance score', score === null ? 'none' : `${Math.round(score * 100)}`],
    ...LIGHTHOUSE_METRICS.map((id) => [`  ${result.audits[id].title}`, result.audits[id].displayValue || 'none']),
  ]);
}

// The game against the bare canvas shown as large as the game (the target), and against the bare
// canvas at its own size, which the browser need not scale.
function printFigures(game, minimal, unscaled) {
  const ratio = game.percent / minimal.percent;
  const unscaledRatio = game.percent / unscaled.percent;
  const { scale, whole } = game.view;
  printTable('Board at rest', [
    ['measure', 'figure', 'target', ''],
    ['game passes per second', game.result.toFixed(2), '83 +- 1',
      mark(Math.abs(game.result - PASS_RATE_TARGET) <= 1)],
    ['minimal page passes per second', minimal.result.toFixed(2), '', ''],
    [`game shown at ${VIEWPORT.width}x${VIEWPORT.height}`, `${scale.toFixed(3)} x`, '', whole ? 'whole' : 'smooth'],
    [`CPU, game at rest (${game.processes} processes)`, `${game.percent.toFixed(1)} %`, '', ''],
    [`CPU, minimal page as large (${minimal.processes} processes)`, `${minimal.percent.toFixed(1)} %`, '', ''],
    [`CPU, minimal page at 1 x (${unscaled.processes} processes)`, `${unscaled.percent.toFixed(1)} %`, '', ''],
    ['CPU, game / minimal as large', `${ratio.toFixed(2)} x`, '<= 1.5 x', mark(ratio <= CPU_RATIO_TARGET)],
    ['CPU, game / minimal at 1 x', `${unscaledRatio.toFixed(2)} x`, '', ''],
  ]);
  console.log(`\n  CPU: utime + stime of Chromium's process tree over ${MEASURE_MS / 1000} s, % of one core,`);
  console.log(`  the median of ${CPU_ROUNDS} rounds for each page, the pages taking turns.`);
  console.log(`  game by process:            ${game.byKind}`);
  console.log(`  minimal as large by process: ${minimal.byKind}`);
  console.log(`  minimal at 1 x by process:   ${unscaled.byKind}`);
}

async function main() {
  const [distWeb, option] = process.argv.slice(2);
  const downloadAndFirstFrameOnly = option === '--first-frame';
  if (!distWeb || !fs.existsSync(path.join(distWeb, 'index.html'))) {
    throw new Error('usage: page_bench.js DIST_WEB [--first-frame] (the folder with the page\'s index.html)');
  }
  // The page's files copied, so that a rebuild cannot change them mid-run; minimal.html beside them.
  const folder = stagePage(distWeb);
  printDownload(downloadSizes(folder));
  fs.copyFileSync(path.join(__dirname, 'minimal.html'), path.join(folder, 'minimal.html'));
  const server = await servePage(folder);
  const { url } = server;
  const browser = await launchChromium();
  try {
    const loads = [];
    for (let load = 0; load < FIRST_FRAME_LOADS; ++load) loads.push(await firstFrameMs(browser, url));
    printFirstFrame(loads, await slowLoadMs(browser, url));
    await printLighthouse(distWeb);
    if (downloadAndFirstFrameOnly) return;
    const rootPid = browserPid(server.pid);
    // The two pages take turns, so that what else the machine does weighs on both alike.
    const games = [];
    const minimals = [];
    const unscaled = [];
    for (let round = 0; round < CPU_ROUNDS; ++round) {
      const game = await measureGame(browser, rootPid, url);
      games.push(game);
      minimals.push(await measureMinimal(browser, rootPid, url, game.view));
      unscaled.push(await measureMinimal(browser, rootPid, url));
    }
    printFigures(medianMeasure(games), medianMeasure(minimals), medianMeasure(unscaled));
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
