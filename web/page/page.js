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
  renderedFrames: 0,     // sample frames the audio graph has played
  soundingFrames: 0,     // of those, the ones not silent
};

var Module = {
  canvas,
  // The game decodes its own pictures and sounds; the browser need not decode them on loading.
  noImageDecoding: true,
  noAudioDecoding: true,
  pageEvents: [],
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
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
    if (pageStats.firstFrameMs === null) pageStats.firstFrameMs = performance.now();
  },
  openAudio: (rate, channels, frames) => pageAudio.open(rate, channels, frames),
  closeAudio: () => pageAudio.close(),
};

// ---- the screen: whole screen pixels per game pixel at any device pixel ratio
function fitScreen() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(ratio));
  canvas.style.width = `${(SCREEN_WIDTH * scale) / ratio}px`;
  canvas.style.height = `${(SCREEN_HEIGHT * scale) / ratio}px`;
}
fitScreen();
window.addEventListener('resize', fitScreen);

// ---- the pointer, in game coordinates, as X11 reports it to SDL on the desktop
let lastPointer = null;
let buttonsHeld = 0;

function post(kind, a, b) {
  Module.pageEvents.push([kind, a, b, 0]);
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
  post(FOCUS, 1, MOUSE_FOCUS);
  movePointer(event);
});
canvas.addEventListener('mouseleave', () => {
  if (buttonsHeld === 0) post(FOCUS, 0, MOUSE_FOCUS);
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

// ---- keys, as SDL 1.2's key symbols
const NAMED_KEYS = {
  Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, ' ': 32, Delete: 127,
  ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278,
  End: 279, PageUp: 280, PageDown: 281,
};

function sdlKey(event) {
  if (event.key in NAMED_KEYS) return NAMED_KEYS[event.key];
  if (/^F([1-9]|1[0-5])$/.test(event.key)) return 281 + Number(event.key.slice(1));
  if (event.key.length === 1) {
    const code = event.key.toLowerCase().charCodeAt(0);
    if (code >= 33 && code < 127) return code;
  }
  return 0;
}

function onKey(event, pressed) {
  const sym = sdlKey(event);
  if (sym === 0 || event.ctrlKey || event.metaKey || event.altKey) return;
  event.preventDefault();
  if (!event.repeat) post(KEY, pressed ? 1 : 0, sym);  // as SDL 1.2 without key repeat
}
window.addEventListener('keydown', (event) => onKey(event, true));
window.addEventListener('keyup', (event) => onKey(event, false));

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
