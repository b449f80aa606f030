// The browser build in headless Chromium: the page loads and draws the
// scene; touches (several at once, on high-DPI screens too), the mouse, keys
// and a gamepad reach the game's controls; the page going out of sight
// pauses it; the browser's language is the device's; only web addresses
// open a new tab; without WebGL2 the page says so.
//
//   node --test web/tests/          (SORTIE_WEB_BUILD: the build, default build-web/)
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Launch_Browser } from './browser.mjs';
import { Control, Css_Point, Game_State, Open_Game, Wait_For_State, Wait_Frames } from './game_page.mjs';
import { Decode_Png } from './png.mjs';
import { Serve_Folder } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildFolder = path.resolve(process.env.SORTIE_WEB_BUILD || path.join(here, '..', '..', 'build-web'));

let server, browser;
// The flight controls live in a mission; the page alone opens the menu.
const kMission = '?scene=Mission_01';

before(async () => {
  for (const file of ['index.html', 'sortie.js', 'sortie.wasm', 'sortie.data'])
    assert.ok(existsSync(path.join(buildFolder, file)), `${buildFolder}/${file} is missing: run scripts/build-web`);
  server = await Serve_Folder(buildFolder);
  browser = await Launch_Browser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const kViewport = { width: 1280, height: 720 };

// What WebGL says when the renderer asks it for something it refuses.
function Gl_Errors(page) {
  return page.consoleLines.filter((l) => /GL_INVALID|GL ERROR|WebGL: INVALID/i.test(l.text)).map((l) => l.text);
}

// How much of the picture is its most common colour, and how many colours
// it has (each channel in steps of 8).
function Colour_Spread(picture) {
  const counts = new Map();
  for (let i = 0; i < picture.rgba.length; i += 4) {
    const key = ((picture.rgba[i] >> 3) << 10) | ((picture.rgba[i + 1] >> 3) << 5) | (picture.rgba[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { colours: counts.size, mostCommonShare: most / (picture.width * picture.height) };
}

function Pixel(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
}

describe('the game page', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext({ viewport: kViewport, hasTouch: true, locale: 'en-US' });
    page = await Open_Game(context, server.url, kMission);
  });
  after(async () => context?.close());

  test('loads a mission and draws it on the whole canvas', async () => {
    const state = await Wait_Frames(page, 20);
    assert.deepEqual([state.screen.width, state.screen.height], [kViewport.width, kViewport.height]);
    const picture = Decode_Png(await page.screenshot());
    const spread = Colour_Spread(picture);
    assert.ok(spread.colours > 200, `only ${spread.colours} colours on the canvas`);
    assert.ok(spread.mostCommonShare < 0.5, `one colour covers ${(spread.mostCommonShare * 100).toFixed(0)}%`);
    // The sky above differs from the sea below: the scene, not a clear colour.
    const sky = Pixel(picture, 640, 10), sea = Pixel(picture, 640, 700);
    assert.ok(sky.some((c, i) => Math.abs(c - sea[i]) > 40), `sky ${sky} and sea ${sea} look alike`);
    assert.deepEqual(Gl_Errors(page), []);
    assert.deepEqual(page.pageErrors, []);
    assert.deepEqual(state.log.filter((l) => l.level === 'error'), []);
  });

  test('a finger on the stick moves it, a second finger holds fire at the same time', async () => {
    const cdp = await context.newCDPSession(page);
    let state = await Game_State(page);
    const stick = state.sticks[0];
    assert.ok(stick, 'the scene has an on-screen stick');
    const centre = Css_Point(state, stick.center);
    const fire = Css_Point(state, Control(state, 'fire').center);
    const reach = stick.size[0] / state.screen.dpiScale / 2;
    // The finger goes right and up on the page: the stick reads right and up.
    const thumb = { x: centre.x + reach, y: centre.y - reach, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...centre, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [thumb] });
    state = await Wait_For_State(page, (s) => s.sticks[0].touched && s.sticks[0].value[0] > 0.5, 'the stick pushed');
    assert.ok(state.sticks[0].value[1] > 0.5, `pushed up reads ${state.sticks[0].value[1]}`);
    assert.equal(Control(state, 'fire').pressed, false);

    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [thumb, { ...fire, id: 2 }] });
    state = await Wait_For_State(page, (s) => Control(s, 'fire').pressed, 'fire held by the second finger');
    assert.equal(state.pointersDown, 2);
    assert.ok(state.sticks[0].touched && state.sticks[0].value[0] > 0.5, 'the stick stays pushed');

    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ ...fire, id: 2 }] });
    state = await Wait_For_State(page, (s) => !Control(s, 'fire').pressed, 'fire let go');
    assert.ok(state.sticks[0].touched, 'the thumb is still on the stick');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [thumb] });
    state = await Wait_For_State(page, (s) => !s.sticks[0].touched, 'the stick let go');
    assert.deepEqual(state.sticks[0].value, [0, 0]);
    assert.equal(state.pointersDown, 0);
    await cdp.detach();
  });

  test('the mouse presses a button and lets go of it outside the canvas', async () => {
    let state = await Game_State(page);
    const boost = Css_Point(state, Control(state, 'boost').center);
    await page.mouse.move(boost.x, boost.y);
    await page.mouse.down();
    await Wait_For_State(page, (s) => Control(s, 'boost').pressed, 'boost pressed by the mouse');
    await page.mouse.move(-50, -50);
    await page.mouse.up();
    state = await Wait_For_State(page, (s) => !Control(s, 'boost').pressed && s.pointersDown === 0, 'boost let go');
  });

  test('keys work the controls as a finger would', async () => {
    await page.keyboard.down('Space');
    await Wait_For_State(page, (s) => Control(s, 'fire').pressed, 'fire held by Space');
    await page.keyboard.up('Space');
    await Wait_For_State(page, (s) => !Control(s, 'fire').pressed, 'fire let go with Space');
    await page.keyboard.down('ArrowLeft');
    await Wait_For_State(page, (s) => s.sticks[0].value[0] < -0.5, 'the stick pushed left by the arrow key');
    await page.keyboard.up('ArrowLeft');
    await Wait_For_State(page, (s) => s.sticks[0].value[0] === 0, 'the stick centred');
  });

  test('a hidden page pauses; shown again it runs on, with what was held let go', async () => {
    const cdp = await context.newCDPSession(page);
    const state = await Game_State(page);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart', touchPoints: [{ ...Css_Point(state, Control(state, 'fire').center), id: 3 }] });
    await Wait_For_State(page, (s) => Control(s, 'fire').pressed, 'fire held');
    const Set_Hidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await Set_Hidden(true);
    const hidden = await Wait_For_State(page, (s) => s.hidden, 'the page seen as hidden');
    await page.waitForTimeout(300);
    const later = await Game_State(page);
    assert.ok(later.frame <= hidden.frame + 1, `frames ran while hidden: ${hidden.frame} -> ${later.frame}`);
    const shownAt = performance.now();
    await Set_Hidden(false);
    const shown = await Wait_For_State(page, (s) => !s.hidden && s.frame > later.frame + 5, 'frames again');
    const secondsShown = (performance.now() - shownAt) / 1000;
    // The finger's up never came: the game let go of it all the same.
    assert.equal(Control(shown, 'fire').pressed, false);
    assert.equal(shown.pointersDown, 0);
    // The time away (over 0.3 s) is not one long frame: the game's clock ran
    // only while the page was shown, however slowly a loaded machine draws.
    assert.ok(shown.time - later.time < secondsShown + 0.1,
      `game time jumped by ${shown.time - later.time} s in ${secondsShown} s shown`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  });

  test('opens only http and https addresses, in a tab that cannot reach the game', async () => {
    const Open = (url) => page.evaluate((u) => Module.ccall('sortie_open_url', 'number', ['string'], [u]), url);
    let popups = 0;
    context.on('page', () => ++popups);
    for (const refused of ['javascript:alert(1)', 'file:///etc/passwd', 'data:text/html,hi', 'ftp://127.0.0.1/', ''])
      assert.equal(await Open(refused), 0, refused);
    const address = `${server.url}elsewhere.html`;
    const [tab] = await Promise.all([context.waitForEvent('page'), Open(address).then((r) => assert.equal(r, 1))]);
    await tab.waitForURL(address, { waitUntil: 'commit' });
    assert.equal(await tab.evaluate(() => window.opener), null);
    assert.equal(popups, 1, 'only the web address opened a tab');
    await tab.close();
  });
});

describe('the browser around the game', () => {
  test('a high-DPI screen gets a canvas of device pixels, and touches land where they are', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 450 }, deviceScaleFactor: 2, hasTouch: true });
    try {
      const page = await Open_Game(context, server.url, kMission);
      const state = await Game_State(page);
      assert.deepEqual([state.screen.width, state.screen.height, state.screen.dpiScale], [1600, 900, 2]);
      const cdp = await context.newCDPSession(page);
      const fire = Css_Point(state, Control(state, 'fire').center);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...fire, id: 1 }] });
      await Wait_For_State(page, (s) => Control(s, 'fire').pressed, 'fire under the finger on a high-DPI screen');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ ...fire, id: 1 }] });
      await Wait_For_State(page, (s) => !Control(s, 'fire').pressed, 'fire let go');
    } finally {
      await context.close();
    }
  });

  test('a gamepad with the standard layout works the controls', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    try {
      // The page's gamepad list is made up here: the left stick pushed right
      // and the A button down, then the pad unplugged.
      await context.addInitScript(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
        window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                           axes: [0, 0, 0, 0], buttons };
        window.testPads = [window.testPad, null, null, null];
        navigator.getGamepads = () => window.testPads;
      });
      const page = await Open_Game(context, server.url, kMission);
      await page.evaluate(() => {
        testPad.axes[0] = 1;
        testPad.buttons[0] = { pressed: true, value: 1 };
      });
      await Wait_For_State(page, (s) => Control(s, 'fire').pressed && s.sticks[0].value[0] > 0.5, 'A and the left stick');
      await page.evaluate(() => { testPads = [null, null, null, null]; });
      await Wait_For_State(page, (s) => !Control(s, 'fire').pressed && s.sticks[0].value[0] === 0, 'the pad unplugged');
    } finally {
      await context.close();
    }
  });

  test('the page going away ends the game; a page the browser keeps to come back to does not', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    try {
      const page = await Open_Game(context, server.url);
      await page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
      await Wait_Frames(page, 3);
      assert.equal(await page.evaluate(() => document.body.dataset.sortie), 'running');
      await page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
      assert.equal(await page.evaluate(() => document.body.dataset.sortie), 'stopped');
      const frame = (await Game_State(page)).frame;
      await page.waitForTimeout(200);
      assert.equal((await Game_State(page)).frame, frame, 'no frames after the end');
    } finally {
      await context.close();
    }
  });

  test('without WebGL2 the page says why instead of showing a dead canvas', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    try {
      await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => document.body.dataset.sortie, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => document.body.dataset.sortie), 'stopped');
      assert.match(await page.evaluate(() => document.getElementById('note').textContent), /WebGL2/);
    } finally {
      await context.close();
    }
  });
});

describe('the page settings', () => {
  test('the browser language is the device language, and ?lang= overrides it', async () => {
    const japanese = await browser.newContext({ viewport: kViewport, locale: 'ja-JP' });
    try {
      let page = await Open_Game(japanese, server.url);
      assert.equal((await Game_State(page)).language, 'ja');
      page = await Open_Game(japanese, server.url, '?lang=en');
      assert.equal((await Game_State(page)).language, 'en');
    } finally {
      await japanese.close();
    }
  });

  test('?scene= opens that scene; an unknown one takes the default way into the menu with an error line', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    try {
      let page = await Open_Game(context, server.url, '?scene=Demo');
      assert.equal((await Game_State(page)).scene, 'Demo');
      page = await Open_Game(context, server.url, '?scene=No_Such_Scene');
      const state = await Wait_For_State(page, (s) => s.scene === 'Menu', 'the menu');
      assert.ok(page.consoleLines.some((l) => l.type === 'error' && l.text.includes("'No_Such_Scene'")));
      assert.deepEqual([state.screen.width, state.screen.height], [640, 360]);
    } finally {
      await context.close();
    }
  });

  test('?renderScale= holds over the saved step the mission applies as it starts, and is not saved', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    try {
      for (const asked of [0.25, 1]) {
        const page = await Open_Game(context, server.url, `?scene=Mission_01&renderScale=${asked}`);
        const state = await Wait_Frames(page, 10);
        assert.equal(state.options.renderScale, asked, `asked ${asked}`);
        assert.equal(state.options.Rendering_Index, 1, 'the option keeps its saved step (0.75 by default)');
      }
    } finally {
      await context.close();
    }
  });
});
