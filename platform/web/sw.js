// The page's service worker: it keeps the page's files in a cache named
// after the build, so the game starts and plays without a network after the
// first visit. tools/web-build.sh writes the build's name (a hash of the
// files) and the list of files over the two placeholders below; a new build
// is a new worker, which fills a cache of its own, takes over, and drops the
// caches of older builds: the visit after it finds the new build.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'leapfin-' + BUILD;
const SCOPE = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  // Each file is asked of the server with the validator of the copy the
  // page has just loaded: a 304 costs a few hundred bytes, not the file
  // again, and a changed file comes whole, so the cache holds this build.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('leapfin-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  // The page under any address of its own (index.html?lang=ru, the folder
  // itself) is index.html; every other file is itself.
  const url = new URL(request.url);
  const name = url.href.slice(SCOPE.length).split(/[?#]/)[0];
  const file = request.mode === 'navigate' || name === '' ? 'index.html' : name;
  if (!FILES.includes(file)) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(file))
      .then((cached) => cached || fetch(request)),
  );
});
