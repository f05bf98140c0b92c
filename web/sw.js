// The offline worker: every file of the page, kept under a name that changes whenever any file does
// (the lists below are written by the build, with each file's hash). Filled from what the page has
// downloaded already, so the first visit downloads nothing twice. A world's archives are not part of
// the first visit: each is kept once the game has fetched it, when the player first entered the world.
'use strict';
const FILES = @FILES@;
const LATER = new Set(@LATER@);
const CACHE = 'cragmoor-@HASH@';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The worlds' archives the page fetched before the worker was there are kept too, from the
    // browser's cache alone: one never fetched stays for when its world is entered.
    const kept = Array.from(LATER).map(function (f) {
      return cache.add(new Request(f, { cache: 'only-if-cached', mode: 'same-origin' })).catch(function () {});
    });
    return Promise.all(FILES.map(function (f) {
      return cache.add(new Request(f, { cache: 'force-cache' }));
    }).concat(kept));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('cragmoor-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  const scope = self.registration.scope;
  const url = event.request.url.split('?')[0];
  const later = url.startsWith(scope) && LATER.has(url.slice(scope.length));
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (answer) {
        if (later && answer.ok) return cache.put(url, answer.clone()).then(function () { return answer; }, function () { return answer; });
        return answer;
      });
    });
  }));
});
