// The page's service worker: the game's files kept by the browser, so that a
// later visit starts and plays with no network, and a new build replaces
// them whole.
//
// Each build keeps its files in a cache of its own, named by the build: a hash
// of every file's SHA-256, written in below when the page is built
// (app/web/write_service_worker.cmake). A file is cached only once it matches
// its hash, so a host caught halfway through a deploy, or a stale proxy, fails
// the install (the old build stays) instead of leaving a mix. Every page is
// pinned to the build that served it: what it fetches later (data loaded on
// demand) comes from that build's cache even after a newer build took over,
// and a build's cache is dropped once no page of it is open.
'use strict';

const build = '@QUILLMERE_BUILD@';
// Every file of the page's folder, by its name there, and its SHA-256.
const files = @QUILLMERE_FILES@;
// What the title needs, cached before the build takes over. The rest is
// fetched in the background once a page is up.
const firstFiles = @QUILLMERE_FIRST_FILES@;

const scope = self.registration.scope;
// Several copies of the game (folders) may share a host and its caches.
const cachePrefix = 'quillmere ' + scope + ' ';
const pinsCacheName = cachePrefix + 'pages';
// Where a build's cache keeps its list of files, for workers of later builds.
const filesKey = new URL('.build-files', scope).href;
// A page is counted as open for this long after it was pinned, while the
// browser may not list it yet.
const pinGraceMs = 10 * 1000;

function cacheName(ofBuild) { return cachePrefix + ofBuild; }
function fileUrl(name) { return new URL(name, scope).href; }
function pinUrl(clientId) { return new URL('.pages/' + encodeURIComponent(clientId), scope).href; }

// The file's name in the page's folder (the folder itself is index.html), or
// null for what lies outside the folder.
function nameInScope(url) {
  const u = new URL(url);
  const path = u.origin + u.pathname;
  if (u.origin !== self.location.origin || !path.startsWith(scope)) return null;
  return decodeURIComponent(path.slice(scope.length)) || 'index.html';
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A response to keep, from its checked body (a fresh response: a redirected
// one cannot answer a page's own request).
function keepable(response, body) {
  return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
}

// The file as this build has it, from a cache of another build that holds the
// same bytes, or else from the host; it fails when the host has another build's.
async function fetchChecked(name, hash) {
  for (const other of await caches.keys()) {
    if (!other.startsWith(cachePrefix) || other === pinsCacheName) continue;
    const kept = await (await caches.open(other)).match(fileUrl(name));
    if (!kept) continue;
    const body = await kept.arrayBuffer();
    if ((await sha256(body)) === hash) return keepable(kept, body);
  }
  const response = await fetch(fileUrl(name), { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== hash) throw new Error(name + ' on the host is not of build ' + build);
  return keepable(response, body);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const fetched = await Promise.all(firstFiles.map((name) => fetchChecked(name, files[name])));
      const cache = await caches.open(cacheName(build));
      await Promise.all(fetched.map((response, i) => cache.put(fileUrl(firstFiles[i]), response)));
      await cache.put(filesKey, new Response(JSON.stringify(files)));
    } catch (error) {
      await caches.delete(cacheName(build));
      throw error;
    }
    // Safe at once: the pages already open keep their own build's cache.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(tidy()));

// --- Pages and their builds -------------------------------------------------

const pinned = new Map();  // client id -> build, as read or written here

async function pin(clientId, ofBuild) {
  if (!clientId) return;
  pinned.set(clientId, ofBuild);
  const pins = await caches.open(pinsCacheName);
  await pins.put(pinUrl(clientId), new Response(JSON.stringify({ build: ofBuild, at: Date.now() })));
}

async function buildOfPage(clientId) {
  if (!clientId) return null;
  if (pinned.has(clientId)) return pinned.get(clientId);
  const kept = await (await caches.open(pinsCacheName)).match(pinUrl(clientId));
  if (!kept) return null;
  const ofBuild = (await kept.json()).build;
  pinned.set(clientId, ofBuild);
  return ofBuild;
}

// Drops the caches of builds no open page runs, and the pins of closed
// pages. Left for later while a newer build installs: its cache is not one
// this worker knows.
async function tidy() {
  if (self.registration.installing || self.registration.waiting) return;
  const open = new Set((await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map((c) => c.id));
  const pins = await caches.open(pinsCacheName);
  const kept = new Set([build]);
  for (const request of await pins.keys()) {
    const clientId = decodeURIComponent(request.url.slice(pinUrl('').length));
    const page = await (await pins.match(request)).json();
    // A page missing from the list is asked after by its id as well before
    // its pin goes: a pin dropped while its page is open would send that
    // page's later fetches to whatever build the host has now.
    if (open.has(clientId) || Date.now() - page.at < pinGraceMs || (await self.clients.get(clientId))) {
      kept.add(page.build);
    } else {
      await pins.delete(request);
      pinned.delete(clientId);
    }
  }
  for (const name of await caches.keys())
    if (name.startsWith(cachePrefix) && name !== pinsCacheName && !kept.has(name.slice(cachePrefix.length)))
      await caches.delete(name);
}

// Caches the rest of this build's files, one at a time; what fails is fetched
// again the next time a page is up.
async function fillIn() {
  const cache = await caches.open(cacheName(build));
  for (const name of Object.keys(files)) {
    if (await cache.match(fileUrl(name))) continue;
    try {
      await cache.put(fileUrl(name), await fetchChecked(name, files[name]));
    } catch (error) {
      console.warn('offline copy: ' + error.message);
      return false;
    }
  }
  return true;
}

// A page says it is up (app/web/offline.js): the time to tidy and to fill in,
// after which it is told how that went.
self.addEventListener('message', (event) => {
  if (event.data !== 'page-up') return;
  event.waitUntil((async () => {
    await tidy();
    const complete = await fillIn();
    const pageBuild = event.source ? await buildOfPage(event.source.id) : null;
    if (event.ports[0]) event.ports[0].postMessage({ build, pageBuild, complete });
  })());
});

// --- Answers ----------------------------------------------------------------

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = nameInScope(event.request.url);
  if (name !== null) event.respondWith(answer(event, name));
});

async function answer(event, name) {
  const request = event.request;
  let pageBuild = build;
  if (request.mode === 'navigate') await pin(event.resultingClientId, build);
  else pageBuild = await buildOfPage(event.clientId);
  // A page that no worker served (loaded before there was one): the network's.
  if (pageBuild === null) return fetch(request);
  const cache = await caches.open(cacheName(pageBuild));
  const buildFiles = pageBuild === build ? files : await cache.match(filesKey).then((r) => (r ? r.json() : {}));
  if (Object.prototype.hasOwnProperty.call(buildFiles, name)) {
    const kept = await cache.match(fileUrl(name));
    if (kept) return kept;
    try {
      const fetched = await fetchChecked(name, buildFiles[name]);
      event.waitUntil(cache.put(fileUrl(name), fetched.clone()));
      return fetched;
    } catch (error) {
      console.warn('offline copy: ' + error.message);
      return Response.error();
    }
  }
  // Anything else of the folder: the network's, kept for when there is none.
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') event.waitUntil(cache.put(request, response.clone()));
    return response;
  } catch (error) {
    return (await cache.match(request)) || Response.error();
  }
}
