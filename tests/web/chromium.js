// Debian's Chromium, headless, for the page's tests and benchmarks. Without the background
// networking flags Chromium keeps knocking on the closed network; as root it needs --no-sandbox.
'use strict';

const { chromium } = require('playwright-core');

const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// `flags`: Chromium's own, on top of those above, as a test needs the browser set up.
function launchChromium(flags = []) {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: [...CHROMIUM_FLAGS, ...flags] });
}

// Chromium with a profile of its own in `folder`, as a player's browser is: not incognito, so that
// it can install pages. Resolves to the browser context.
function launchChromiumProfile(folder, options = {}) {
  return chromium.launchPersistentContext(folder, {
    executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_FLAGS, ...options,
  });
}

// The game's canvas, exactly as drawn, as a PNG file's bytes.
async function canvasPng(page) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// The page point over game pixel (x, y), so that it maps back to that pixel: a whole CSS pixel
// inside it where there is one (a browser may round a point to whole pixels, and at a smooth
// scale the middle of a game pixel is rounded into its neighbour), else its middle.
async function screenPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  const inside = (start, size, pixel, pixels) => {
    const [from, to] = [start + (pixel * size) / pixels, start + ((pixel + 1) * size) / pixels];
    const whole = Math.round((from + to) / 2);
    return whole > from && whole < to ? whole : (from + to) / 2;
  };
  return [inside(box.x, box.width, x, 640), inside(box.y, box.height, y, 480)];
}

module.exports = { launchChromium, launchChromiumProfile, canvasPng, screenPoint };
