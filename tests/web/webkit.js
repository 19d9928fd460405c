// Debian's WebKitGTK, Safari's engine, in its MiniBrowser on an X display, driven by WebKitWebDriver
// over classic WebDriver: one page of a given size for engines.js. Classic WebDriver has neither
// the console nor scripts run before the page's own, so `atStart` runs as soon as the page has
// loaded and says whether that was before the game's script: when not, the page is loaded again.
// Without a window manager no window has the keyboard's focus, which a player's browser window has:
// xdotool gives it to the browser's.
'use strict';

const { execFileSync, spawn } = require('child_process');
const { freePort } = require('./page_server');

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WAIT_MS = 60000;
const LOAD_TRIES = 5;

class WebKitDriver {
  static async launch({ env }) {
    const port = await freePort();
    const server = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
    const driver = new WebKitDriver(server, `http://127.0.0.1:${port}`);
    await driver.waitUntilReady();
    const session = await driver.call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      timeouts: { script: WAIT_MS * 2, pageLoad: WAIT_MS },
      // Back once the page has loaded, not at its DOMContentLoaded: a script sent while the page
      // is still loading waits for that event again, which has passed, so for the whole timeout.
      pageLoadStrategy: 'normal',
    } } });
    driver.session = `/session/${session.sessionId}`;
    execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'MiniBrowser', 'windowfocus', '--sync'],
      { env, stdio: 'ignore', timeout: WAIT_MS });
    return driver;
  }

  constructor(server, url) {
    this.server = server;
    this.url = url;
    this.session = null;
    this.chrome = null;  // the window's size less its page's, in CSS pixels
  }

  // The driver answers once it is listening.
  async waitUntilReady() {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
      if (this.server.exitCode !== null) throw new Error('WebKitWebDriver ended');
      const ready = await fetch(`${this.url}/status`).then((reply) => reply.ok, () => false);
      if (ready) return;
      if (Date.now() > deadline) throw new Error('WebKitWebDriver did not answer');
      await new Promise((resolve) => setTimeout(resolve, 50));  // the next look
    }
  }

  async call(method, path, body) {
    const reply = await fetch(`${this.url}${path}`, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await reply.json();
    if (!reply.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  async open(url, width, height, atStart) {
    await this.resize(width, height);
    for (let attempt = 1; ; ++attempt) {
      await this.call('POST', `${this.session}/url`, { url });
      if (await this.evaluate(atStart)) return;
      if (attempt === LOAD_TRIES) throw new Error('the game started before its log could be read');
    }
  }

  // The value of `fn(arg)` in the page, promises awaited; `fn` is a function or its source.
  async evaluate(fn, arg) {
    const script = `const done = arguments[1];
      Promise.resolve().then(() => (${fn})(arguments[0]))
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
    const result = await this.call('POST', `${this.session}/execute/async`, { script, args: [arg ?? null] });
    if (result.error) throw new Error(result.error);
    return result.value;
  }

  // The page made width × height CSS pixels by sizing the window around it.
  async resize(width, height) {
    if (!this.chrome) {
      const window = await this.call('GET', `${this.session}/window/rect`);
      const page = await this.evaluate(() => [innerWidth, innerHeight]);
      this.chrome = [window.width - page[0], window.height - page[1]];
    }
    await this.call('POST', `${this.session}/window/rect`,
      { x: 0, y: 0, width: width + this.chrome[0], height: height + this.chrome[1] });
  }

  actions(pointer, key = []) {
    return this.call('POST', `${this.session}/actions`, { actions: [
      { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: pointer },
      { type: 'key', id: 'keyboard', actions: key },
    ] });
  }

  move(x, y) {
    return this.actions([{ type: 'pointerMove', x, y, origin: 'viewport' }]);
  }

  press() {
    return this.actions([{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
  }

  key(name) {
    return this.actions([], [{ type: 'keyDown', value: name }, { type: 'keyUp', value: name }]);
  }

  async screenshot() {
    return Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64');
  }

  async close() {
    if (this.session) await this.call('DELETE', this.session).catch(() => {});
    this.server.kill();
  }
}

module.exports = { name: 'WebKit', launch: WebKitDriver.launch };
