// The page's offline copy. The build writes this file into the page folder
// with its build id and the name and SHA-256 of every file of the page, so a
// new build is a new worker. Its install fills a cache of its own with the
// new files, each checked against its hash (a server that hands out a file
// of another build fails the install, and the last good copy stays in use);
// only then may it take over, and taking over deletes every older copy.
// Every answer comes from the one copy in use, so a page never mixes files
// of two builds.
const kBuild = '@SORTIE_BUILD_ID@';
const kFiles = @SORTIE_PAGE_FILES@;
const kCache_Prefix = 'sortie-page-';
const kCache = kCache_Prefix + kBuild;
const kNames = new Set(kFiles.map(([name]) => name));

function Hex(bytes) {
  return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Asked of the server itself, past the browser's own cache (which may
// still hold a file of an older build); an unchanged file costs only the
// question.
async function Fetch_Checked(name, hash) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
  const body = await response.arrayBuffer();
  const got = Hex(await crypto.subtle.digest('SHA-256', body));
  if (got !== hash) throw new Error(`${name} is not the file of build ${kBuild}`);
  return new Response(body, { status: 200, headers: response.headers });
}

async function Cache_This_Build() {
  try {
    const answers = await Promise.all(kFiles.map(([name, hash]) => Fetch_Checked(name, hash)));
    const cache = await caches.open(kCache);
    await Promise.all(kFiles.map(([name], i) => cache.put(name, answers[i])));
  } catch (error) {
    // Half a copy is no copy: nothing of it may be found later.
    await caches.delete(kCache);
    throw error;
  }
}

async function Drop_Older_Builds() {
  for (const key of await caches.keys())
    if (key.startsWith(kCache_Prefix) && key !== kCache) await caches.delete(key);
  await self.clients.claim();
}

// The page's own name for a request, or '' for what is not the page's.
function Page_File(request) {
  if (request.method !== 'GET') return '';
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return '';
  let name = url.pathname.slice(scope.pathname.length);
  // The page is opened by its folder or by name, with or without its
  // settings (?scene=, ?lang=); they are read by the page, not the server.
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  return kNames.has(name) ? name : '';
}

async function Answer(name, request) {
  const cache = await caches.open(kCache);
  // A browser short of space may have dropped the copy: the network then.
  return (await cache.match(name)) || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(Cache_This_Build()));
self.addEventListener('activate', (event) => event.waitUntil(Drop_Older_Builds()));
// A page that has loaded all it needs lets a new build take over.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
});
self.addEventListener('fetch', (event) => {
  const name = Page_File(event.request);
  if (name) event.respondWith(Answer(name, event.request));
});
