// What the page's test scripts share: the game's log as the console has it, and a script's run
// on the built page, served from a copy of its folder, in Debian's Chromium.
'use strict';

const fs = require('fs');
const { launchChromium } = require('./chromium');
const { stagePage, servePage } = require('./page_server');

const WAIT_MS = 30000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The console of `page`: the game's log lines, and the page's errors.
class PageLog {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (message) => {
      if (message.type() === 'log') this.log.push(message.text());
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  count(text) {
    return this.log.filter((line) => line.includes(text)).length;
  }

  // Whether `count` lines of the log hold `text` within `ms`; a page error fails at once.
  async waitForLog(text, count = 1, ms = WAIT_MS) {
    const deadline = Date.now() + ms;
    while (this.count(text) < count) {
      check(this.errors.length === 0, `page error: ${this.errors.join('; ')}`);
      if (Date.now() > deadline) return false;
      await this.page.waitForTimeout(20);
    }
    return true;
  }
}

// Runs `body(browser, url)` on the page folder named on the command line, in Chromium with
// `flags` of its own; prints PASS, or FAIL and why, and sets the exit status.
async function runOnPage(body, flags = []) {
  const [pageDir] = process.argv.slice(2);
  try {
    const folder = stagePage(pageDir);
    const server = await servePage(folder);
    const browser = await launchChromium(flags);
    try {
      await body(browser, server.url);
    } finally {
      await browser.close();
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
    console.log('PASS');
  } catch (error) {
    console.error(`FAIL: ${error.message}`);
    process.exitCode = 1;
  }
}

module.exports = { PageLog, runOnPage, check, WAIT_MS };
