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

// The page point over game pixel (x, y): its middle, so that it maps back to that pixel.
async function screenPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
}

module.exports = { launchChromium, launchChromiumProfile, canvasPng, screenPoint };
