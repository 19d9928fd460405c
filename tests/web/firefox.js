// Debian's Firefox ESR, headless, driven over WebDriver BiDi by Puppeteer's client: one page of a
// given size for engines.js. The script `atStart` runs in the page before any of its own.
'use strict';

const puppeteer = require('puppeteer-core');

class FirefoxDriver {
  static async launch({ env }) {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, env,
      protocolTimeout: 120000,
    });
    return new FirefoxDriver(browser);
  }

  constructor(browser) {
    this.browser = browser;
    this.page = null;
  }

  async open(url, width, height, atStart) {
    this.page = await this.browser.newPage();
    await this.page.setViewport({ width, height });
    await this.page.evaluateOnNewDocument(atStart);
    await this.page.goto(url);
  }

  // The value of `fn(arg)` in the page, promises awaited; `fn` is a function or its source.
  evaluate(fn, arg) {
    return this.page.evaluate(`(${fn})(${JSON.stringify(arg ?? null)})`);
  }

  resize(width, height) {
    return this.page.setViewport({ width, height });
  }

  move(x, y) {
    return this.page.mouse.move(x, y);
  }

  async press() {
    await this.page.mouse.down();
    await this.page.mouse.up();
  }

  key(name) {
    return this.page.keyboard.press(name);
  }

  // The page's viewport as a PNG file's bytes.
  async screenshot() {
    return Buffer.from(await this.page.screenshot());
  }

  close() {
    return this.browser.close();
  }
}

module.exports = { name: 'Firefox ESR', launch: FirefoxDriver.launch };
