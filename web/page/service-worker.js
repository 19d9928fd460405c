// The page's files kept for play without the network. The build writes its id and its files,
// each with its SHA-256, in place of the two lines below: a new build is a new service worker
// whose cache replaces the old one whole once it holds every file of the build.
'use strict';

const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE_PREFIX = 'glintrow-';
const CACHE = `${CACHE_PREFIX}${BUILD}`;

self.addEventListener('install', (event) => {
  // Each file as the server has it now: what the page fetched a moment ago comes from the
  // browser's cache once the server says it is unchanged. A file that is not this build's fails
  // its check, and the old cache stays.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map(([name, integrity]) =>
      new Request(name, { cache: 'no-cache', integrity }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache, the folder's address as its index.html; anything else
// from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!FILES.some(([file]) => file === name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(request)));
});
