// The page around the game: the canvas the game's screen is put on, the pointer, keys and focus
// handed to the game's SDL in the form it knows from the desktop, and the sound it mixes played
// through the page's audio graph. The game itself is glintrow.js with its WebAssembly.
'use strict';

const SCREEN_WIDTH = 640;
const SCREEN_HEIGHT = 480;

// What the game's SDL reads from Module.pageEvents: [kind, a, b, 0].
const POINTER_MOVED = 1;
const BUTTON = 2;
const KEY = 3;
const FOCUS = 4;
// SDL 1.2's application-state bits.
const MOUSE_FOCUS = 0x01;
const INPUT_FOCUS = 0x02;
const ACTIVE = 0x04;

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });

// The page's measurements, read by its tests and benchmarks.
const pageStats = {
  firstFrameMs: null,    // since navigation, when the first frame was on the canvas
  scale: null,           // device pixels per game pixel as the screen is now
  loaded: 0,             // bytes of the game's files fetched, and their total when known
  total: 0,
  problem: null,         // what stopped the game from loading, as the page told the player
  renderedFrames: 0,     // sample frames the audio graph has played
  soundingFrames: 0,     // of those, the ones not silent
  lateFilesIn: 0,        // data files of the game's late files in place (see loadLateFiles)
  playLoadedMs: null,    // since navigation, when the first, with all that play needs, was
  allLoadedMs: null,     // and when the last was
  heldEvents: 0,         // presses, keys and what followed them held until play's files were in
};

let lastGameError = '';  // the last line of the game's error output, for a message if it stops

// The game's log, a console line for each line it writes, in order. The lines go out as soon as
// the game hands the page its thread back (a microtask), from the page's own short stack: with
// the browser's developer tools attached, a line written from deep in the game's WebAssembly
// costs most of a millisecond in the stack trace the console keeps of it.
const gameLines = [];

function writeGameLines() {
  for (const [kind, line] of gameLines) console[kind](line);
  gameLines.length = 0;
}

function queueGameLine(kind, line) {
  if (gameLines.push([kind, line]) === 1) queueMicrotask(writeGameLines);
}

var Module = {
  canvas,
  // The game decodes its own pictures and sounds; the browser need not decode them on loading.
  noImageDecoding: true,
  noAudioDecoding: true,
  pageEvents: [],
  print: (line) => queueGameLine('log', line),
  printErr: (line) => {
    if (line.trim()) lastGameError = line.trim();
    queueGameLine('error', line);
  },
  // The screen's bytes in the game's memory, put on the canvas without a copy of their own. The
  // view on them is made again only when the screen moves or the game's memory grows.
  screenImage: null,
  putScreen(rgba, width, height) {
    const image = this.screenImage;
    if (!image || image.data.buffer !== rgba.buffer || image.data.byteOffset !== rgba.byteOffset ||
        image.width !== width || image.height !== height) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      this.screenImage = new ImageData(pixels, width, height);
    }
    context.putImageData(this.screenImage, 0, 0);
    if (pageStats.firstFrameMs === null) firstFrameShown();
  },
  openAudio: (rate, channels, frames) => pageAudio.open(rate, channels, frames),
  closeAudio: () => pageAudio.close(),
};

// ---- the screen: as large as fits, aspect kept, centred and on whole device pixels. A whole
// number of device pixels per game pixel keeps every pixel sharp; it is kept where it comes within
// WHOLE_SHARE of the largest size that fits, and otherwise the game is scaled smoothly to fit.
const stage = document.getElementById('stage');
const turnHint = document.getElementById('turn');
const WHOLE_SHARE = 0.95;
// The fullscreen button's size and its room from the stage's edges, in CSS pixels, as the style
// sheet has them.
const FULLSCREEN_BUTTON = 36;
const FULLSCREEN_MARGIN = 6;

// The game's size and place in device pixels for a stage of width × height device pixels.
function screenFit(width, height) {
  const fits = Math.min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT);
  const whole = Math.floor(fits) >= 1 && Math.floor(fits) >= WHOLE_SHARE * fits;
  const scale = whole ? Math.floor(fits) : fits;
  const gameWidth = Math.floor(SCREEN_WIDTH * scale);
  const gameHeight = Math.floor(SCREEN_HEIGHT * scale);
  return { scale, whole, width: gameWidth, height: gameHeight,
    left: Math.floor((width - gameWidth) / 2), top: Math.floor((height - gameHeight) / 2) };
}

function fitScreen() {
  const ratio = window.devicePixelRatio || 1;
  const viewWidth = document.documentElement.clientWidth || window.innerWidth;
  const viewHeight = window.innerHeight;
  const full = document.fullscreenElement === stage;
  // The lines under the game stay on the screen when the game is as large without their room.
  const below = full ? 0 : Array.from(document.querySelectorAll('.about'))
    .reduce((sum, element) => sum + element.offsetHeight, 0);
  const devicePixels = (cssPixels) => Math.floor(cssPixels * ratio);
  let fit = screenFit(devicePixels(viewWidth), devicePixels(viewHeight));
  let stageHeight = viewHeight;
  const withRoom = screenFit(devicePixels(viewWidth), devicePixels(viewHeight - below));
  if (below > 0 && withRoom.width === fit.width) {
    fit = withRoom;
    stageHeight = viewHeight - below;
  }
  if (!full) stage.style.height = `${stageHeight}px`;
  // A transform, not a size and place in layout: layout rounds to 64ths of a CSS pixel, which
  // at most ratios is not a whole device pixel, and the picture would be resampled.
  canvas.style.transform = `translate(${fit.left / ratio}px, ${fit.top / ratio}px) ` +
    `scale(${fit.width / ratio / SCREEN_WIDTH}, ${fit.height / ratio / SCREEN_HEIGHT})`;
  canvas.classList.toggle('whole', fit.whole);
  pageStats.scale = fit.scale;
  // In portrait the game fills the width; sideways it would be larger, but there is no need to
  // say so to a player who sees the whole board already as wide as the screen.
  turnHint.hidden = !(viewHeight > viewWidth && fit.width < WHOLE_SHARE * devicePixels(viewWidth));
  placeFullscreenButton(fit, viewWidth, ratio);
}

// The fullscreen button in the stage's top right corner where that corner is clear of the game,
// else in the line under the game: it never covers a pixel of the game.
function placeFullscreenButton(fit, stageWidth, ratio) {
  const button = document.getElementById('fullscreen');
  const reach = FULLSCREEN_BUTTON + 2 * FULLSCREEN_MARGIN;
  const clear = fit.top / ratio >= reach || stageWidth - (fit.left + fit.width) / ratio >= reach;
  const home = clear ? stage : document.getElementById('page-tools');
  if (button.parentElement !== home) home.append(button);
  button.classList.toggle('corner', clear);
}

fitScreen();
window.addEventListener('resize', fitScreen);
document.addEventListener('fullscreenchange', fitScreen);
if (window.matchMedia) {
  // A move to a screen of another pixel density changes the ratio without a resize.
  const followRatio = () => {
    fitScreen();
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', followRatio, { once: true });
  };
  followRatio();
}

// ---- fullscreen: the stage alone, where the browser allows it
const fullscreenButton = document.getElementById('fullscreen');
if (stage.requestFullscreen && document.fullscreenEnabled) {
  fullscreenButton.hidden = false;
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else stage.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    const full = document.fullscreenElement === stage;
    fullscreenButton.title = full ? 'Leave full screen' : 'Full screen';
    fullscreenButton.setAttribute('aria-label', fullscreenButton.title);
    canvas.focus({ preventScroll: true });
  });
}

// ---- the pointer, in game coordinates, as X11 reports it to SDL on the desktop
let lastPointer = null;
let buttonsHeld = 0;
let pointerInside = false;  // the game has the mouse focus

function post(kind, a, b) {
  deliver([kind, a, b, 0]);
}

function pointerAt(event) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * SCREEN_WIDTH) / box.width);
  const y = Math.floor(((event.clientY - box.top) * SCREEN_HEIGHT) / box.height);
  return [x, y];
}

function movePointer(event) {
  const [x, y] = pointerAt(event);
  if (lastPointer && lastPointer[0] === x && lastPointer[1] === y) return;
  lastPointer = [x, y];
  post(POINTER_MOVED, x, y);
}

// The buttons as X11 numbers them for SDL: left, middle, right, then back and forward after the
// wheel's 4 and 5.
const sdlButton = (event) => [1, 2, 3, 8, 9][event.button] || event.button + 5;

canvas.addEventListener('mousemove', movePointer);
canvas.addEventListener('mouseenter', (event) => {
  pointerInside = true;
  post(FOCUS, 1, MOUSE_FOCUS);
  movePointer(event);
});
canvas.addEventListener('mouseleave', () => {
  if (buttonsHeld === 0) post(FOCUS, 0, MOUSE_FOCUS);
  if (buttonsHeld === 0) pointerInside = false;
});
canvas.addEventListener('mousedown', (event) => {
  movePointer(event);
  buttonsHeld |= 1 << event.button;
  post(BUTTON, 1, sdlButton(event));
});
// A press on the game keeps the pointer its own until the release, wherever that happens.
window.addEventListener('mousemove', (event) => {
  if (buttonsHeld !== 0 && event.target !== canvas) movePointer(event);
});
window.addEventListener('mouseup', (event) => {
  if ((buttonsHeld & (1 << event.button)) === 0) return;
  buttonsHeld &= ~(1 << event.button);
  movePointer(event);
  post(BUTTON, 0, sdlButton(event));
  if (buttonsHeld === 0 && event.target !== canvas) post(FOCUS, 0, MOUSE_FOCUS);
  if (buttonsHeld === 0 && event.target !== canvas) pointerInside = false;
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
// The wheel is buttons 4 (up) and 5 (down): a press and a release for each turn.
canvas.addEventListener('wheel', (event) => {
  event.preventDefault();
  if (event.deltaY === 0) return;
  movePointer(event);
  const button = event.deltaY < 0 ? 4 : 5;
  post(BUTTON, 1, button);
  post(BUTTON, 0, button);
}, { passive: false });

// ---- touch: a finger on the game is the pointer with the left button held, a tap a press and
// a release at that point. The page neither scrolls nor zooms under it, and the browser's own
// mouse events for the tap are not sent after it.
let touchId = null;

function touchOf(event) {
  return Array.from(event.changedTouches).find((touch) => touch.identifier === touchId);
}

canvas.addEventListener('touchstart', (event) => {
  event.preventDefault();
  if (touchId !== null) return;  // one finger plays; a second is ignored
  const touch = event.changedTouches[0];
  touchId = touch.identifier;
  if (!pointerInside) post(FOCUS, 1, MOUSE_FOCUS);
  pointerInside = true;
  movePointer(touch);
  buttonsHeld |= 1;
  post(BUTTON, 1, 1);
  canvas.focus({ preventScroll: true });
}, { passive: false });
canvas.addEventListener('touchmove', (event) => {
  event.preventDefault();
  const touch = touchOf(event);
  if (touch) movePointer(touch);
}, { passive: false });
function endTouch(event) {
  event.preventDefault();
  const touch = touchOf(event);
  if (!touch) return;
  touchId = null;
  movePointer(touch);
  buttonsHeld &= ~1;
  post(BUTTON, 0, 1);
}
canvas.addEventListener('touchend', endTouch, { passive: false });
canvas.addEventListener('touchcancel', endTouch, { passive: false });
// No double-tap zoom or pinch anywhere on the page (Safari's gestures).
document.addEventListener('gesturestart', (event) => event.preventDefault());

// ---- keys: the game's own keys go to the game while it has the focus, as SDL 1.2's key
// symbols; every other key, and every combination with Ctrl, Alt or Cmd, does what it does on any
// page (Tab moves on, F5 reloads, Space and the arrows scroll).
const GAME_KEYS = new Set(['b', 'h', 'p', 'n', 'm', 'c', 'r']);
const keysHeld = new Set();  // the game's keys pressed on the game and not yet released

function gameKey(event) {
  const key = event.key.length === 1 ? event.key.toLowerCase() : '';
  return GAME_KEYS.has(key) ? key : null;
}

canvas.addEventListener('keydown', (event) => {
  if (pageStats.problem) return;  // the game has stopped; the keys are the message's
  const key = gameKey(event);
  if (!key || event.ctrlKey || event.metaKey || event.altKey) return;
  event.preventDefault();
  if (event.repeat || keysHeld.has(key)) return;  // as SDL 1.2 without key repeat
  keysHeld.add(key);
  post(KEY, 1, key.charCodeAt(0));
});
// A key pressed on the game is released to it wherever the focus went meanwhile.
window.addEventListener('keyup', (event) => {
  const key = gameKey(event);
  if (!key || !keysHeld.delete(key)) return;
  event.preventDefault();
  post(KEY, 0, key.charCodeAt(0));
});
// The page opens with the game's keys at hand, as the desktop's window does.
canvas.focus({ preventScroll: true });

// ---- focus: the page losing focus or being hidden is the window losing keyboard focus
let hadFocus = true;  // SDL starts with every focus bit set
let wasVisible = true;

function followFocus() {
  const visible = !document.hidden;
  const focused = visible && document.hasFocus();
  if (visible !== wasVisible) post(FOCUS, visible ? 1 : 0, ACTIVE);
  if (focused !== hadFocus) post(FOCUS, focused ? 1 : 0, INPUT_FOCUS);
  wasVisible = visible;
  hadFocus = focused;
  pageAudio.follow(visible);
}
window.addEventListener('focus', followFocus);
window.addEventListener('blur', followFocus);
document.addEventListener('visibilitychange', followFocus);

// A page opened behind another window starts without the focus that SDL assumes.
followFocus();

// ---- loading: the game's WebAssembly and its pictures and sounds, fetched compressed with the
// share fetched on a bar, unpacked by the browser; the game's script run as soon as it is in, and
// the game started once the rest is. The box stays over the canvas until the game has drawn its
// first frame.
const loadingBox = document.getElementById('loading');
const loadingBar = document.getElementById('bar');
const loadingShare = document.getElementById('loading-share');
const GAME_FILES = { wasm: 'glintrow.wasm.gz', data: 'glintrow.data.gz', script: 'glintrow.js.gz' };

function firstFrameShown() {
  pageStats.firstFrameMs = performance.now();
  if (!pageStats.problem) loadingBox.hidden = true;
}

// What stopped the game, and what the player can do about it, in place of the bar or over the
// game: never a black or frozen canvas with nothing to press.
function showProblem(what, todo, canReload = true) {
  if (pageStats.problem) return;
  pageStats.problem = what;
  loadingBox.hidden = false;
  loadingBox.id = 'problem';
  loadingBox.setAttribute('role', 'alert');
  loadingBox.replaceChildren();
  const title = document.createElement('h1');
  title.textContent = pageStats.firstFrameMs === null ? 'The game could not start' : 'The game has stopped';
  const said = document.createElement('p');
  said.textContent = what;
  const advice = document.createElement('p');
  advice.textContent = todo;
  loadingBox.append(title, said, advice);
  if (canReload) {
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.id = 'reload';
    reload.textContent = 'Reload';
    reload.addEventListener('click', () => window.location.reload());
    loadingBox.append(reload);
    reload.focus({ preventScroll: true });
  }
  console.error(`page: ${what}`);
}

const RELOAD = 'Reload the page to try again. If it happens again, the page on the server is ' +
  'incomplete: all the files of the game belong in the folder of index.html.';
const PLAY_AGAIN = 'Reload the page to play again.';

class LoadProblem extends Error {}

// The bar's value changes with every chunk; the status line that screen readers announce says
// only that the game is loading, once.
function showProgress() {
  const known = pageStats.total > 0;
  const share = known ? Math.min(1, pageStats.loaded / pageStats.total) : 0;
  if (known) loadingBar.value = share;
  else loadingBar.removeAttribute('value');
  loadingShare.textContent = known
    ? `${Math.floor(share * 100)} %` : `${(pageStats.loaded / 1e6).toFixed(1)} MB`;
}

// ---- downloads that stall: a file of which no byte has come for STALL_MS is asked for again
// from where it stopped, once; a second stall is reported. Tests shorten the wait with ?stall-ms=.
const STALL_MS = Number(new URLSearchParams(window.location.search).get('stall-ms')) || 15000;

class Stalled extends Error {}

// `promise`, or a Stalled error and `aborter` aborted when it has not settled within STALL_MS.
function withinStallTime(promise, aborter) {
  let timer;
  const stalled = new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      reject(new Stalled());  // before the abort, which fails the request at once
      aborter.abort();
    }, STALL_MS);
  });
  return Promise.race([promise, stalled]).finally(() => clearTimeout(timer));
}

// One request for `name` from byte `from` on: the response, its reader, and the bytes at its
// start already read before, which a server that ignores the range sends again.
async function requestFrom(name, from) {
  const aborter = new AbortController();
  const headers = from > 0 ? { Range: `bytes=${from}-` } : {};
  let response;
  try {
    response = await withinStallTime(fetch(name, { signal: aborter.signal, headers }), aborter);
  } catch (error) {
    if (error instanceof Stalled) throw error;
    throw new LoadProblem(`${name} could not be fetched: the network or the server did not answer.`);
  }
  if (!response.ok) throw new LoadProblem(`${name} could not be fetched (${response.status} ${response.statusText}).`);
  const repeated = from > 0 && response.status !== 206 ? from : 0;
  return { response, reader: response.body.getReader(), aborter, repeated };
}

// What stopped each download, by file: unpacking passes on an error of its own instead.
const downloadProblems = new Map();

function downloadProblem(name, what) {
  const problem = new LoadProblem(`${name} ${what}`);
  downloadProblems.set(name, problem);
  return problem;
}

// A file's bytes as they come, each chunk counted onto the bar as it is read. The total counts
// each file's length once the server has said it; a download that breaks off or stalls twice
// says so.
async function fetchCounted(name) {
  let received = 0;
  let stalls = 0;
  let request = null;
  const stalledOnce = () => {
    if (++stalls > 1) throw downloadProblem(name, `stopped coming: no byte of it came for ${STALL_MS / 1000} s, twice.`);
    console.warn(`page: ${name} stalled; asked for again`);
  };
  const restart = async () => {
    for (;;) {
      try {
        request = await requestFrom(name, received);
        return;
      } catch (error) {
        if (!(error instanceof Stalled)) throw error;
        stalledOnce();
      }
    }
  };
  await restart();
  pageStats.total += Number(request.response.headers.get('Content-Length')) || 0;
  return async () => {
    for (;;) {
      let chunk;
      try {
        chunk = await withinStallTime(request.reader.read(), request.aborter);
      } catch (error) {
        if (!(error instanceof Stalled)) throw downloadProblem(name, 'could not be fetched: the download broke off.');
        stalledOnce();
        await restart();
        continue;
      }
      if (chunk.done) return chunk;
      const skipped = Math.min(request.repeated, chunk.value.length);
      request.repeated -= skipped;
      if (skipped === chunk.value.length) continue;
      const value = chunk.value.subarray(skipped);
      received += value.length;
      pageStats.loaded += value.length;
      showProgress();
      return { done: false, value };
    }
  };
}

// A file packed with gzip at build time, unpacked as it is read, from once `readAfter` has
// settled; a server that sends it unpacked already (as some do for .gz files) is fine too: the
// first chunk shows which. A file read after the game has started is read a chunk a task: most
// of it has come by then, and read at once it would hold the page for the whole file.
async function fetchUnpacked(name, readAfter) {
  const read = await fetchCounted(name);
  await readAfter;
  const first = await read();
  const stream = new ReadableStream({
    start(controller) { if (!first.done) controller.enqueue(first.value); },
    async pull(controller) {
      if (readAfter) await nextTask();
      const { done, value } = await read();
      if (done) controller.close();
      else controller.enqueue(value);
    },
  });
  const packed = !first.done && first.value[0] === 0x1f && first.value[1] === 0x8b;
  return packed ? stream.pipeThrough(new DecompressionStream('gzip')) : stream;
}

// What went wrong with a file as the player can act on it: a download that broke off as such,
// anything else as a damaged file.
function damaged(name, error, detail = 'it could not be unpacked') {
  if (error instanceof LoadProblem) return error;
  if (downloadProblems.has(name)) return downloadProblems.get(name);
  return new LoadProblem(`${name} is damaged: ${detail}.`);
}

// The game's WebAssembly, compiled while it is still coming in and being unpacked.
async function compiledWasm(name) {
  const unpacked = new Response(await fetchUnpacked(name), { headers: { 'Content-Type': 'application/wasm' } });
  try {
    if (typeof WebAssembly.compileStreaming === 'function') return await WebAssembly.compileStreaming(unpacked);
    return await WebAssembly.compile(await unpacked.arrayBuffer());
  } catch (error) {
    throw damaged(name, error, error instanceof WebAssembly.CompileError ? error.message : undefined);
  }
}

async function unpackedData(name, readAfter) {
  const unpacked = await fetchUnpacked(name, readAfter);
  try {
    return await new Response(unpacked).arrayBuffer();
  } catch (error) {
    throw damaged(name, error);
  }
}

// The game's script, packed with gzip like the rest and unpacked as it arrives: its address
// in the page's memory.
async function fetchScript(name) {
  const unpacked = await fetchUnpacked(name);
  try {
    const script = await new Response(unpacked).blob();
    return URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
  } catch (error) {
    throw damaged(name, error);
  }
}

// The game's script, once fetched with the rest, run from the page's memory.
function loadScript(name, address) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = address;
    script.onload = resolve;
    script.onerror = () => reject(new LoadProblem(`${name} could not be run.`));
    document.body.append(script);
  });
}

async function loadGame() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem('This browser cannot run WebAssembly, which the game is made of.',
      'Open the page in a current Firefox, Chrome, Edge or Safari, with WebAssembly allowed.', false);
    return;
  }
  if (typeof AudioContext !== 'function') {
    showProblem('This browser has no Web Audio, which the game plays its music and sounds with.',
      'Open the page in a current Firefox, Chrome, Edge or Safari.', false);
    return;
  }
  if (typeof DecompressionStream !== 'function') {
    showProblem('This browser cannot unpack the game\u2019s files (it has no DecompressionStream).',
      'Update the browser, or open the page in a current Firefox, Chrome, Edge or Safari.', false);
    return;
  }
  showProgress();
  const script = fetchScript(GAME_FILES.script);
  const wasm = compiledWasm(GAME_FILES.wasm);
  const data = unpackedData(GAME_FILES.data);
  Promise.all([wasm, data, script]).then(() => loadLateFiles().catch(reportLoadProblem), reportLoadProblem);
  startGame(wasm, data, script).catch(reportLoadProblem);
}

// The game's script is run as soon as it is in, while the WebAssembly and the data still come,
// so that it is read and set up meanwhile. It takes its data file from a buffer of the size it
// asks for, filled once the data is in, and it starts once it has its WebAssembly, which it is
// handed once both are in. A file that does not come is reported with the others.
async function startGame(wasm, data, script) {
  let dataFile = null;
  Module.getPreloadedPackage = (name, size) => {
    dataFile = new Uint8Array(size);
    return dataFile.buffer;
  };
  Module.instantiateWasm = (imports, receive) => {
    Promise.all([wasm, data]).then(([wasmModule, dataBuffer]) => {
      if (dataBuffer.byteLength !== dataFile.length) {
        reportLoadProblem(new LoadProblem(`${GAME_FILES.data} is damaged: ${dataBuffer.byteLength} bytes, not ${dataFile.length}.`));
        return;
      }
      dataFile.set(new Uint8Array(dataBuffer));
      WebAssembly.instantiate(wasmModule, imports)
        .then((instance) => receive(instance, wasmModule))
        .catch((error) => showProblem(`${GAME_FILES.wasm} does not fit ${GAME_FILES.script}: ${error.message}`, RELOAD));
    }, () => {});
    return {};
  };
  await loadScript(GAME_FILES.script, await script);
}

// A fault of the game's WebAssembly while it takes in its files is the game stopping, not a file.
function reportLoadProblem(error) {
  if (error instanceof LoadProblem) showProblem(error.message, RELOAD);
  else if (typeof WebAssembly === 'object' && error instanceof WebAssembly.RuntimeError) stoppedBy(error, `${error}`);
  else showProblem(`The game's files could not be loaded: ${error.message}`, RELOAD);
}

// ---- the game stopping, before its first frame or after: its own end (a resource it cannot do
// without), an abort, a trap of its WebAssembly, or any error before the first frame.
const whatNow = () => (pageStats.firstFrameMs === null ? RELOAD : PLAY_AGAIN);
function stoppedBy(error, message) {
  const trapped = typeof WebAssembly === 'object' && error instanceof WebAssembly.RuntimeError;
  if (trapped || pageStats.firstFrameMs === null) showProblem(`The game stopped: ${message}`, whatNow());
}
// main() returns once it has set the main loop going, and the runtime passes that on as an
// exit with its status: that one is not the game ending.
let mainReturning = false;
Module.onRuntimeInitialized = () => {
  padStandIns();
  const main = Module._main;
  Module._main = (...args) => {
    const status = main(...args);
    mainReturning = true;
    return status;
  };
};
// The game's exit(), and any error thrown out of its start-up or a pass of its main loop, which
// then runs no more, end here: the runtime's onExit is not called while the runtime is kept
// alive for the main loop.
Module.quit = (status, thrown) => {
  if (mainReturning) {
    mainReturning = false;
  } else if (thrown && thrown.name === 'ExitStatus') {
    const when = pageStats.firstFrameMs === null ? ' as it started' : '';
    const said = lastGameError ? `: ${lastGameError}` : '.';
    showProblem(status === 0 ? 'The game has ended.' : `The game stopped${when} (exit status ${status})${said}`, whatNow());
  } else {
    showProblem(`The game stopped: ${thrown}`, whatNow());
  }
  throw thrown;
};
Module.onAbort = (what) => showProblem(`The game stopped: ${what}`, whatNow());
window.addEventListener('error', (event) => stoppedBy(event.error, event.message));
window.addEventListener('unhandledrejection', (event) => stoppedBy(event.reason, String(event.reason)));

// ---- an origin that is not secure (http other than localhost) plays, but the browser neither
// installs the page nor lets it keep its files: a quiet line under the game says so.
document.getElementById('insecure').hidden = window.isSecureContext;

// ---- the game's late files: what the title screen does not draw (the jewels, the window, the
// songs) comes while the title shows. Until then the game holds stand-ins,
// loaded at its start as on the desktop and made again from the real files when they arrive.
// /late-files in the game's file system names them, "DATA_FILE SIZE PATH" a line, in the order
// of each data file, which is their bytes one after another. The first data file holds all
// that play needs: a press or key that comes before it waits, with all that follows it and the
// progress shown, and reaches the game once the files are in place.
const LATE_DATA_FILES = ['glintrow-play.data.gz', 'glintrow-unplayed.data.gz'];
// The events held while there are any. A var: the page posts focus changes from its first
// lines, before this one has run.
var heldEvents;

function deliver(event) {
  const holds = pageStats.lateFilesIn === 0 && (event[0] === BUTTON || event[0] === KEY);
  if (!heldEvents && holds) {
    heldEvents = [];
    loadingBox.hidden = false;
    showProgress();
  }
  if (!heldEvents) {
    Module.pageEvents.push(event);
  } else {
    heldEvents.push(event);
    pageStats.heldEvents += 1;
  }
}

function releaseHeldEvents() {
  if (!heldEvents) return;
  Module.pageEvents.push(...heldEvents);
  heldEvents = undefined;
  loadingBox.hidden = true;
}

// Resolves once the game has put its first frame on the canvas, so that neither the download
// nor the files' arrival delays it.
function untilFirstFrame() {
  return new Promise((resolve) => {
    const look = () => (pageStats.firstFrameMs !== null ? resolve() : requestAnimationFrame(look));
    look();
  });
}

// Each late data file's files as /late-files lists them: [[{ line, size, path, spans }, ...],
// ...], with the spans of a song's samples that travel packed as [[offset, bytes], ...].
function lateListing() {
  const lines = new TextDecoder().decode(Module.FS.readFile('/late-files')).split('\n');
  const dataFiles = new Map();
  for (const [line, text] of lines.filter((listed) => listed.length > 0).entries()) {
    const [dataFile, size, path, packed] = text.split(' ');
    const spans = packed ? packed.split(',').map((span) => span.split(':').map(Number)) : [];
    if (!dataFiles.has(dataFile)) dataFiles.set(dataFile, []);
    dataFiles.get(dataFile).push({ line, size: Number(size), path: `/${path}`, spans });
  }
  return [...dataFiles.values()];
}

// A song's 16-bit samples, which travel as the differences between neighbours, low bytes then
// high bytes (gzip packs them far smaller), added up again in place.
function unpackSamples(file, spans) {
  for (const [offset, size] of spans) {
    const count = size / 2;
    const packed = file.slice(offset, offset + size);
    let sample = 0;
    for (let at = 0; at < count; ++at) {
      sample = (sample + packed[at] + (packed[count + at] << 8)) & 0xffff;
      file[offset + 2 * at] = sample & 0xff;
      file[offset + 2 * at + 1] = sample >> 8;
    }
  }
}

// Each late sound's stand-in, which came empty, made zeros as long as its file before the game's
// start-up loads it. The file system keeps the array it is given: fresh memory is slow to touch,
// and its zeros are never copied.
function padStandIns() {
  for (const file of lateListing().flat()) {
    if (Module.FS.stat(file.path).size > 0) continue;
    Module.FS.writeFile(file.path, new Uint8Array(file.size), { canOwn: true });
  }
}

// A task of its own, after what waits already; a message, as a hidden page's timers are slowed.
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// The data file's files written in place of their stand-ins, one a task: what the game makes
// again of each (a picture decoded, the title's song loaded) never holds the page for long. The
// file system keeps each file's part of the data file's bytes, uncopied.
async function placeLateFiles(index, bytes) {
  const files = lateListing()[index];
  const size = files.reduce((sum, file) => sum + file.size, 0);
  if (size !== bytes.length) {
    throw new LoadProblem(`${LATE_DATA_FILES[index]} is damaged: ${bytes.length} bytes, not ${size}.`);
  }
  let at = 0;
  for (const file of files) {
    const content = bytes.subarray(at, at + file.size);
    unpackSamples(content, file.spans);
    Module.FS.writeFile(file.path, content, { canOwn: true });
    Module._LateFileArrived(file.line);
    at += file.size;
    await nextTask();
  }
  pageStats.lateFilesIn = index + 1;
}

// Asked for one after the other, from when the first files are in; read, unpacked and put in
// place only after the first frame, so that the game's start has the page to itself while the
// browser takes in what comes. The service worker comes after them: it takes the files from the
// browser's cache.
async function loadLateFiles() {
  const gameShown = untilFirstFrame();
  let previous = Promise.resolve();
  const downloads = LATE_DATA_FILES.map((name) => (previous = previous.then(() => unpackedData(name, gameShown))));
  downloads.forEach((download) => download.catch(() => {}));  // reported in turn below
  for (const [index, download] of downloads.entries()) {
    const bytes = new Uint8Array(await download);  // read only once the game is shown
    await placeLateFiles(index, bytes);
    releaseHeldEvents();
    if (pageStats.playLoadedMs === null) pageStats.playLoadedMs = performance.now();
  }
  pageStats.allLoadedMs = performance.now();
  keepForOffline();
}

// ---- offline: the service worker keeps this build's files for the next visit. It is
// registered once the game's files are in, and takes them from the browser's cache. It lives
// beside index.html; the page's own files are in its game folder, which <base> names.
const WORKER_ADDRESS = new URL('service-worker.js', window.location.href).href;
const GAME_FOLDER = new URL('.', document.baseURI).pathname.split('/').slice(-2)[0];

function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  askWaitingWorker();
  navigator.serviceWorker.register(WORKER_ADDRESS).catch((error) => {
    console.warn(`page: no offline play: ${error.message}`);
  });
}

// A worker of this page's build waiting to take over does so now, the page's files all in, unless
// a page of the old build is open.
function askWaitingWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.getRegistration(WORKER_ADDRESS).then((registration) => {
    if (registration && registration.waiting) registration.waiting.postMessage({ takeOver: GAME_FOLDER });
  }).catch(() => {});
}

loadGame();
