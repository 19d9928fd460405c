// The built page served as a player's browser meets it: a copy of its folder under
// `python3 -m http.server`, reached through a relay on the loopback that counts every byte the
// server sends, so that a test can say what a visit fetched.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

// A copy of the page's folder, so that a test may change it and a rebuild cannot change it
// under the test.
function stagePage(pageDir) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrow-page-'));
  fs.cpSync(pageDir, folder, { recursive: true });
  return folder;
}

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server.address().port));
  });
}

async function freePort() {
  const probe = net.createServer();
  const port = await listen(probe);
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// The request line's path of a connection's first bytes, without its query: python's server
// answers one request per connection.
function requestedPath(bytes) {
  const line = /^[A-Z]+ (\S+) HTTP/.exec(bytes.toString('latin1'));
  return line ? line[1].split('?')[0] : '';
}

// Serves `folder`; resolves to { url, bytesSent(), close(), pid }. The url ends in '/'; pid is
// the web server's process, a child of this one.
// Option stall: { file, after, times }: the first `times` answers for a path ending in `file`
// stop after `after` bytes, the connection left open, as a server or a line that hangs.
async function servePage(folder, { stall = null } = {}) {
  const serverPort = await freePort();
  const python = spawn('python3', ['-u', '-m', 'http.server', String(serverPort), '--bind', '127.0.0.1',
    '--directory', folder], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    python.stdout.on('data', (data) => { if (String(data).includes('Serving HTTP')) resolve(); });
    python.on('exit', () => reject(new Error('the web server did not start')));
  });
  let sent = 0;
  let stallsLeft = stall ? stall.times : 0;
  const sockets = new Set();
  const relay = net.createServer((client) => {
    const upstream = net.connect(serverPort, '127.0.0.1');
    sockets.add(client).add(upstream);
    let allowed = Infinity;  // bytes of the answer still passed on
    let cut = false;         // the answer stopped: the connection hangs open
    client.once('data', (request) => {
      if (stallsLeft > 0 && requestedPath(request).endsWith(`/${stall.file}`)) {
        stallsLeft -= 1;
        allowed = stall.after;
      }
    });
    upstream.on('data', (chunk) => {
      const passed = chunk.subarray(0, Math.max(0, Math.min(chunk.length, allowed)));
      allowed -= passed.length;
      cut ||= passed.length < chunk.length;
      sent += passed.length;
      if (passed.length > 0) client.write(passed);
    });
    client.pipe(upstream);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end).on('close', end);
    upstream.on('error', end).on('close', () => { if (!cut) end(); });
  });
  const port = await listen(relay);
  return {
    url: `http://127.0.0.1:${port}/`,
    pid: python.pid,
    bytesSent: () => sent,
    resetCount: () => { sent = 0; },
    close: async () => {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => relay.close(resolve));
      // Gone, not just told to go: a benchmark counts this process's children afterwards.
      if (python.exitCode === null && python.signalCode === null) {
        await new Promise((resolve) => {
          python.once('exit', resolve);
          python.kill();
        });
      }
    },
  };
}

module.exports = { stagePage, servePage, freePort };
