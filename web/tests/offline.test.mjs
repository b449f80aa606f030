// The page as an installed app: its manifest and icons, the worker that
// keeps a copy of its files so the game starts with the network off, and a
// new build that replaces the copy whole (never half of one, never a mix).
//
//   node --test web/tests/offline.test.mjs     (SORTIE_WEB_BUILD: the build tree, default build-web/)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Launch_Browser } from './browser.mjs';
import { Open_Game, Reload_Game, Tap_Button, Wait_For_State } from './game_page.mjs';
import { Decode_Png } from './png.mjs';
import { Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFolder = Page_Folder();
const kSlow = 90000;
const kViewport = { width: 1280, height: 720 };

let browser;

before(async () => {
  Check_Page_Built(pageFolder);
  browser = await Launch_Browser();
});

after(async () => browser?.close());

const In_Menu = (s) => s.scene === 'Menu' && s.menu?.panel === 'missions';

// Waits until the page's offline worker answers its requests.
async function Wait_For_Worker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null, { timeout: kSlow });
}

async function Cache_Names(page) {
  return page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('sortie-page-')).sort());
}

async function Cached_Files(page, cacheName) {
  return page.evaluate(async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  }, cacheName);
}

// The page's own files, as the build lists them for its worker.
async function Page_Files(folder) {
  const found = [];
  for (const entry of await fs.readdir(folder, { recursive: true, withFileTypes: true }))
    if (entry.isFile()) found.push(path.relative(folder, path.join(entry.parentPath ?? entry.path, entry.name)));
  return found.filter((f) => f !== 'service-worker.js').sort();
}

// Asks the worker's server for a newer worker and resolves to what became
// of it: 'installed' (waiting to take over) or 'redundant' (its install
// failed).
async function Look_For_Update(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return 'none';
    return new Promise((resolve) => {
      const settled = () => ['installed', 'redundant', 'activated'].includes(worker.state);
      if (settled()) return resolve(worker.state);
      worker.addEventListener('statechange', () => settled() && resolve(worker.state));
    });
  });
}

// A build made anew from the folder's files as they are now: the build's
// own step that lists them for the worker.
function Version_Page(folder) {
  execFileSync('cmake', [`-DPAGE_DIR=${folder}`, '-P', path.join(here, '..', 'page_version.cmake')], { stdio: 'pipe' });
}

// Waits until the page's copies are `names`. Chromium holds back a new
// worker's taking over for up to a minute after the first one registered.
async function Wait_For_Caches(page, names) {
  const end = Date.now() + 150000;
  let seen;
  while (Date.now() < end) {
    seen = await Cache_Names(page);
    if (JSON.stringify(seen) === JSON.stringify(names)) return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error(`timed out waiting for the copies ${names}; there are ${seen}`);
}

async function Build_Id(folder) {
  const worker = await fs.readFile(path.join(folder, 'service-worker.js'), 'utf8');
  return worker.match(/const kBuild = '([0-9a-f]+)'/)[1];
}

describe('the installable page', () => {
  let server;
  before(async () => {
    server = await Serve_Folder(pageFolder);
  });
  after(async () => server?.close());

  test('the manifest names the game and its icons, and every icon is a picture of its size', async () => {
    const context = await browser.newContext({ viewport: kViewport });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      const link = await page.evaluate(() => document.querySelector('link[rel=manifest]')?.href);
      assert.ok(link, 'the page links no manifest');
      const manifest = await (await context.request.get(link)).json();
      assert.equal(manifest.name, 'Sortie');
      assert.ok(manifest.short_name && manifest.short_name.length <= 12, `short name '${manifest.short_name}'`);
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      for (const colour of ['theme_color', 'background_color']) assert.match(manifest[colour] ?? '', /^#[0-9a-f]{6}$/i);
      const png = manifest.icons.filter((i) => i.type === 'image/png');
      const wanted = [{ sizes: '192x192', purpose: 'any' }, { sizes: '512x512', purpose: 'any' },
                      { sizes: '512x512', purpose: 'maskable' }];
      for (const w of wanted)
        assert.ok(png.some((i) => i.sizes === w.sizes && i.purpose === w.purpose), `no ${w.purpose} icon of ${w.sizes}`);
      // Every icon the page names, the manifest's and the page's own links.
      const linked = await page.evaluate(() =>
        [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')].map((l) => ({
          href: l.href, sizes: l.sizes.value, type: l.type || 'image/png' })));
      const icons = [...manifest.icons.map((i) => ({ href: new URL(i.src, link).href, sizes: i.sizes, type: i.type,
                                                      purpose: i.purpose })), ...linked];
      for (const icon of icons) {
        const response = await context.request.get(icon.href);
        assert.equal(response.status(), 200, icon.href);
        if (icon.type !== 'image/png') continue;
        const picture = Decode_Png(await response.body());
        if (icon.sizes) assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.href);
        // A full-bleed icon is cut to the device's shape: no see-through corner.
        if (icon.purpose === 'maskable') assert.equal(picture.rgba[3], 255, `${icon.href} has a transparent corner`);
      }
      assert.ok(linked.some((l) => l.sizes === '32x32'), 'no 32 pixel favicon');
    } finally {
      await context.close();
    }
  });

  test('after one visit the game starts and reaches the menu with the network off', { timeout: 300000 }, async () => {
    const context = await browser.newContext({ viewport: kViewport, hasTouch: true, locale: 'en-US' });
    try {
      const page = await Open_Game(context, server.url);
      await Wait_For_State(page, In_Menu, 'the menu', kSlow);
      await Wait_For_Worker(page);
      const caches = await Cache_Names(page);
      assert.deepEqual(caches, [`sortie-page-${await Build_Id(pageFolder)}`]);
      assert.deepEqual(await Cached_Files(page, caches[0]), await Page_Files(pageFolder));

      await context.setOffline(true);
      const asked = server.requests.length;
      await Reload_Game(page);
      await Wait_For_State(page, In_Menu, 'the menu, offline', kSlow);
      // The menu answers a tap, all from the copy.
      await Tap_Button(page, 'Select_Button', kSlow);
      await Wait_For_State(page, (s) => s.menu?.panel === 'aircraft', 'the aircraft selector, offline', kSlow);
      assert.deepEqual(server.requests.slice(asked), [], 'the offline page still asked the server');
      const reachable = await page.evaluate(() => fetch('not-a-page-file').then(() => true, () => false));
      assert.equal(reachable, false, 'the network was not off');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });
});

describe('a new build of the page', () => {
  let folder, server;
  before(async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'sortie-page-'));
    await fs.cp(pageFolder, folder, { recursive: true });
    server = await Serve_Folder(folder);
  });
  after(async () => {
    await server?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  // Another build of the game: a page that differs in one visible mark.
  async function Make_Build(mark) {
    const index = path.join(folder, 'index.html');
    const text = (await fs.readFile(index, 'utf8')).replace(/<meta name="test-build"[^>]*>\n|(?=<\/head>)/,
                                                             `<meta name="test-build" content="${mark}">\n`);
    await fs.writeFile(index, text);
    Version_Page(folder);
    return Build_Id(folder);
  }
  const Mark = (page) => page.evaluate(() => document.querySelector('meta[name=test-build]')?.content ?? '');

  test('replaces the copy of the old one whole, and a half-served one never takes over', { timeout: 400000 }, async () => {
    const context = await browser.newContext({ viewport: kViewport, hasTouch: true, locale: 'en-US' });
    try {
      const first = await Make_Build('1');
      const page = await Open_Game(context, server.url);
      await Wait_For_Worker(page);
      assert.deepEqual(await Cache_Names(page), [`sortie-page-${first}`]);

      // A server caught halfway through an upload: the new worker with an
      // old game script. Its install fails and leaves nothing behind.
      const second = await Make_Build('2');
      const script = path.join(folder, 'sortie.js');
      const good = await fs.readFile(script);
      await fs.writeFile(script, Buffer.concat([good, Buffer.from('\n// another build\n')]));
      assert.equal(await Look_For_Update(page), 'redundant');
      assert.deepEqual(await Cache_Names(page), [`sortie-page-${first}`]);

      // Whole now: it copies every file, and the running game, which has
      // all it needs, lets it take over; the old copy goes.
      await fs.writeFile(script, good);
      assert.equal(await Look_For_Update(page), 'installed');
      assert.deepEqual(await Cached_Files(page, `sortie-page-${second}`), await Page_Files(folder));
      await Wait_For_Caches(page, [`sortie-page-${second}`]);
      assert.equal(await Mark(page), '1', 'the running game was loaded afresh');

      // The next start is all of the new build.
      await Reload_Game(page);
      assert.equal(await Mark(page), '2');
      await Wait_For_State(page, In_Menu, 'the menu of the new build', kSlow);

      await context.setOffline(true);
      await Reload_Game(page);
      assert.equal(await Mark(page), '2', 'offline, the old build came back');
      await Wait_For_State(page, In_Menu, 'the menu of the new build, offline', kSlow);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });
});
