// The page's files kept for play without the network. The build writes its id, its game folder
// and its files, each with its SHA-256, in place of the three lines below. The game's files are
// in a folder named after their content, so a name always means the same bytes: they come from
// the cache. index.html and the few files beside it are asked of the network first, so that a
// new build is seen at once, and come from the cache when the network does not answer.
//
// A new build's worker waits: it takes over once no page of the old one is open, or when a page
// of its own build asks it to, its files in, and no page of the old build is open. Until then
// the old worker keeps the old build's files for a game of it still running, and a page of the
// new build, controlled by the old worker, fetches its own files from the network.
'use strict';

const BUILD = '@BUILD@';
const GAME_FOLDER = '@GAME_FOLDER@';
const FILES = @FILES@;
const CACHE_PREFIX = 'glintrow-';
const CACHE = `${CACHE_PREFIX}${BUILD}`;

self.addEventListener('install', (event) => {
  // Each file as the server has it now: what the page fetched a moment ago comes from the
  // browser's cache once the server says it is unchanged. A file that is not this build's fails
  // its check, and the old cache stays.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map(([name, integrity]) =>
      new Request(name, { cache: 'no-cache', integrity })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A page of this build, its files in, asks this worker to serve it. It takes over once every
// open page is of its build: a page of the old build playing on keeps the old worker, and the
// page a reload replaces may stay listed for a moment after the new one asks.
const pagesOfThisBuild = new Set();
const TAKE_OVER_TRIES = 40;
const TAKE_OVER_WAIT_MS = 250;

async function onlyPagesOfThisBuild() {
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  return windows.filter((client) => client.url.startsWith(self.registration.scope))
    .every((client) => pagesOfThisBuild.has(client.id));
}

async function takeOverWhenAlone() {
  for (let tries = 0; tries < TAKE_OVER_TRIES; tries += 1) {
    // Not waited for: the worker it replaces finishes what it is doing first.
    if (await onlyPagesOfThisBuild()) {
      self.skipWaiting();
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, TAKE_OVER_WAIT_MS));
  }
}

self.addEventListener('message', (event) => {
  if (event.data?.takeOver !== GAME_FOLDER) return;
  pagesOfThisBuild.add(event.source.id);
  event.waitUntil(takeOverWhenAlone());
});

function fromNetworkFirst(request, name) {
  return fetch(request, { cache: 'no-cache' })
    .then((response) => (response.ok ? response : Promise.reject(new Error(response.statusText))))
    .catch(() => caches.open(CACHE).then((cache) => cache.match(name)))
    .then((response) => response || fetch(request));
}

function fromCacheFirst(request, name) {
  return caches.open(CACHE).then((cache) => cache.match(name)).then((cached) => cached || fetch(request));
}

// The page's own files, the folder's address as its index.html; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!FILES.some(([file]) => file === name)) return;
  const inGameFolder = name.startsWith(`${GAME_FOLDER}/`);
  event.respondWith(inGameFolder ? fromCacheFirst(request, name) : fromNetworkFirst(request, name));
});
