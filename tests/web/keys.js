// The page's keys in headless Chromium: the game's own keys (b, h, p, n, m, c, r) go to the game
// and are taken from the page only while the game has the focus; every other key, and the game's
// keys with Ctrl, Alt or Cmd, do what they do on any page: Tab moves the focus on, Space and the
// arrows scroll. The game's r deals a new board and logs 'Reset!!', so a key that reached the
// game shows in its log; a key that did not is followed by an r on the game as a marker, and
// the log must then hold exactly one more reset.
// Usage: node keys.js PAGE_DIR   (NODE_PATH must reach playwright-core)
'use strict';

const { screenPoint } = require('./chromium');
const { PageLog, runOnPage, check, WAIT_MS } = require('./page_test');
// A window shorter than the page: the lines under the game are below it, so the page scrolls.
const VIEWPORT = { width: 800, height: 600 };
const RESET = 'Reset!!';
const GAME_KEYS = ['b', 'h', 'p', 'n', 'm', 'c'];  // r is the marker, checked on its own

// key: what is pressed; focus: where the focus is first; taken: whether the page keeps the key
// from the browser; resets: the resets the key itself logs; then: what the browser must have
// done with it.
const CASES = [
  ...GAME_KEYS.map((key) => ({ key, focus: 'game', taken: true, resets: 0 })),
  { key: 'r', focus: 'game', taken: true, resets: 1 },
  { key: 'Shift+R', focus: 'game', taken: true, resets: 1 },
  { key: 'r', focus: 'link', taken: false, resets: 0 },
  { key: 'p', focus: 'link', taken: false, resets: 0 },
  { key: 'Control+r', focus: 'game', taken: false, resets: 0 },
  { key: 'Alt+r', focus: 'game', taken: false, resets: 0 },
  { key: 'Meta+c', focus: 'game', taken: false, resets: 0 },
  { key: 'x', focus: 'game', taken: false, resets: 0 },
  { key: 'F5', focus: 'game', taken: false, resets: 0 },
  { key: 'Tab', focus: 'game', taken: false, resets: 0, then: 'focus moved on' },
  { key: 'Space', focus: 'game', taken: false, resets: 0, then: 'scrolled' },
  { key: 'ArrowDown', focus: 'game', taken: false, resets: 0, then: 'scrolled' },
  { key: 'PageDown', focus: 'game', taken: false, resets: 0, then: 'scrolled' },
];

class KeyPage extends PageLog {
  async focus(where) {
    await this.page.evaluate((target) => {
      window.scrollTo(0, 0);
      const element = target === 'game' ? document.getElementById('screen') : document.querySelector('footer a');
      element.focus({ preventScroll: true });
    }, where);
  }

  // Whether the page kept the last key press from the browser, seen after the page's own handlers.
  lastKeyTaken() {
    return this.page.evaluate(() => window.keysSeen[window.keysSeen.length - 1]);
  }
}

async function checkCase(game, testCase) {
  const name = `${testCase.key} with the focus on the ${testCase.focus}`;
  await game.focus(testCase.focus);
  const resets = game.count(RESET);
  await game.page.keyboard.press(testCase.key);
  const seen = await game.lastKeyTaken();
  check(seen.taken === testCase.taken, `${name}: ${seen.taken ? 'taken from' : 'left to'} the page`);
  if (testCase.then === 'focus moved on') {
    const moved = await game.page.evaluate(() => document.activeElement !== document.getElementById('screen'));
    check(moved, `${name}: the focus stayed on the game`);
  }
  if (testCase.then === 'scrolled') {
    await game.page.waitForFunction(() => window.scrollY > 0, null, { timeout: WAIT_MS })
      .catch(() => check(false, `${name}: the page did not scroll`));
  }
  // The marker: one r on the game, after the key, in the same queue of the game's events.
  await game.focus('game');
  await game.page.keyboard.press('r');
  check(await game.waitForLog(RESET, resets + testCase.resets + 1), `${name}: the marker did not reach the game`);
  const logged = game.count(RESET) - resets - 1;
  check(logged === testCase.resets, `${name}: the game logged ${logged} resets, not ${testCase.resets}`);
}

runOnPage(async (browser, url) => {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const game = new KeyPage(await context.newPage());
  await game.page.goto(`${url}index.html`);
  await game.page.waitForFunction(() => pageStats.firstFrameMs !== null, null, { timeout: WAIT_MS });
  // The page opens with the focus on the game, as the desktop's window has it.
  check(await game.page.evaluate(() => document.activeElement === document.getElementById('screen')),
    'the game does not have the focus when the page opens');
  // Into play, beside the board, where the game's keys act on the board.
  const [x, y] = await screenPoint(game.page, 60, 20);
  await game.page.mouse.click(x, y);
  check(await game.waitForLog('finished dropping', 64), 'the board did not fall in');
  await game.page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => window.keysSeen.push({ key: event.key, taken: event.defaultPrevented }));
  });
  for (const testCase of CASES) await checkCase(game, testCase);
  check(game.errors.length === 0, `page errors: ${game.errors.join('; ')}`);
  console.log(`  ${CASES.length} key cases: ${CASES.filter((c) => c.taken).length} taken by the game, ` +
    `${CASES.filter((c) => !c.taken).length} left to the page`);
});
