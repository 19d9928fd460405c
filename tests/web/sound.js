// The page's sound from the player's first gesture, in Debian's Chromium with its autoplay policy
// at its strictest (a user gesture required) and a touch screen: a single tap, on the game or on
// the lines under it, and the title song sounds. On an origin that is not secure (the page's
// server reached by a name that maps to 127.0.0.1) the browser has no audio worklet: the page
// plays the same sound through a script processor, and says once, quietly, that installing and
// offline play need https or localhost.
// The page is read through the DevTools protocol without a user gesture: Playwright's own
// evaluate counts as one, and would let the page start its sound before the tap.
// Usage: node sound.js PAGE_DIR   (NODE_PATH must reach playwright-core)
'use strict';

const { runOnPage, check, WAIT_MS } = require('./page_test');
const INSECURE_HOST = 'glintrow.test';
const SOUND_FRAMES = 22050;  // a second of the game's sound
const INSECURE_LINE = 'need the page served over https or from localhost';

// where: what the single tap lands on; secure: the origin; node: the audio node that plays.
const CASES = [
  { name: 'a tap on the game', where: 'game', secure: true, node: 'AudioWorkletNode' },
  { name: 'a tap on the lines under it', where: 'text', secure: true, node: 'AudioWorkletNode' },
  { name: 'a tap on an insecure origin', where: 'game', secure: false, node: 'ScriptProcessorNode' },
];

// `expression`'s value in the page, read as the page's own script would, without a gesture.
async function read(session, expression) {
  const { result, exceptionDetails } = await session.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}

// Waits, frame by frame, until `condition` (a function's source) gives a value in the page.
async function until(session, condition, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} after ${WAIT_MS} ms`)), WAIT_MS);
  });
  const seen = read(session, `new Promise((resolve) => { const look = () => { const value = (${condition})(); ` +
    'if (value) resolve(value); else requestAnimationFrame(look); }; look(); })');
  try {
    return await Promise.race([seen, late]);
  } finally {
    clearTimeout(timer);
  }
}

// The middle of the game, or of the first line under it brought into view.
function tapPoint(session, where) {
  const element = where === 'game' ? "document.getElementById('screen')" : "document.querySelector('p.about')";
  return read(session, `(() => { const element = ${element}; element.scrollIntoView({ block: 'center' }); ` +
    'const box = element.getBoundingClientRect(); return [box.x + box.width / 2, box.y + box.height / 2]; })()');
}

async function checkCase(browser, url, testCase) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await context.newCDPSession(page);
    await page.goto(`${url}index.html`);
    await until(session, '() => pageStats.firstFrameMs !== null && pageAudio.stream !== null', 'no first frame');
    const before = await read(session, `({ secure: window.isSecureContext, frames: pageStats.renderedFrames,
      activated: navigator.userActivation.hasBeenActive,
      notice: document.getElementById('insecure').hidden ? '' : document.getElementById('insecure').textContent })`);
    check(!before.activated, `${testCase.name}: the page counts a gesture before the tap`);
    check(before.secure === testCase.secure, `${testCase.name}: the origin is ${before.secure ? '' : 'not '}secure`);
    check(before.frames === 0, `${testCase.name}: sound before the tap`);
    check(before.notice.includes(INSECURE_LINE) === !testCase.secure,
      `${testCase.name}: the line on insecure origins is ${before.notice ? 'shown' : 'not shown'}`);
    const [x, y] = await tapPoint(session, testCase.where);
    await page.touchscreen.tap(x, y);
    await until(session, `() => pageStats.renderedFrames >= ${SOUND_FRAMES}`, `${testCase.name}: the sound did not start`);
    const heard = await read(session, `({ state: pageAudio.graph.context.state,
      node: pageAudio.graph.node.constructor.name, ...pageStats })`);
    check(heard.state === 'running', `${testCase.name}: the audio graph is ${heard.state}`);
    check(heard.node === testCase.node, `${testCase.name}: played by a ${heard.node}`);
    check(heard.soundingFrames > 0, `${testCase.name}: ${heard.renderedFrames} frames played, none sounding`);
    check(errors.length === 0, `${testCase.name}: page errors: ${errors.join('; ')}`);
    console.log(`  ${testCase.name.padEnd(28)} ${heard.node}: ${heard.soundingFrames} of ` +
      `${heard.renderedFrames} frames sounding`);
  } finally {
    await context.close();
  }
}

runOnPage(async (browser, url) => {
  const insecureUrl = url.replace('127.0.0.1', INSECURE_HOST);
  for (const testCase of CASES) await checkCase(browser, testCase.secure ? url : insecureUrl, testCase);
}, ['--autoplay-policy=user-gesture-required', `--host-resolver-rules=MAP ${INSECURE_HOST} 127.0.0.1`]);
