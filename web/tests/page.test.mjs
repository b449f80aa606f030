// The browser build in headless Chromium: the page loads and draws the
// scene; touches (several at once, on high-DPI screens too), the mouse, keys
// and a gamepad reach the game's controls, which keep out of a notch; the
// page going out of sight pauses it; a lost WebGL context comes back; held
// upright it asks to be turned; a tap starts the sound a phone's browser
// holds back; the browser's language is the device's; only web addresses
// open a new tab; without WebGL2 the page says so.
//
//   node --test web/tests/          (SORTIE_WEB_BUILD: the build tree, default build-web/)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Launch_Browser } from './browser.mjs';
import {
  Control, Css_Point, Game_State, Open_Game, Open_Game_Untouched, Set_Page_Hidden, Wait_For_State, Wait_Frames,
} from './game_page.mjs';
import { Decode_Png } from './png.mjs';
import { Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const pageFolder = Page_Folder();

let server, browser;
// The flight controls live in a mission; the page alone opens the menu.
const kMission = '?scene=Mission_01';

before(async () => {
  Check_Page_Built(pageFolder);
  server = await Serve_Folder(pageFolder);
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
    const Set_Hidden = (hidden) => Set_Page_Hidden(page, hidden);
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
  // A screen of three device pixels a CSS pixel gets a canvas of two: its
  // touches must still land on the controls under the finger.
  for (const { scale, canvasRatio } of [{ scale: 2, canvasRatio: 2 }, { scale: 3, canvasRatio: 2 }]) {
    test(`a screen of ${scale} device pixels a CSS pixel gets a canvas of ${canvasRatio}, and touches land where they are`, async () => {
      const context = await browser.newContext({ viewport: { width: 800, height: 450 }, deviceScaleFactor: scale, hasTouch: true });
      try {
        const page = await Open_Game(context, server.url, kMission);
        const state = await Game_State(page);
        assert.deepEqual([state.screen.width, state.screen.height, state.screen.dpiScale],
                         [800 * canvasRatio, 450 * canvasRatio, canvasRatio]);
        assert.deepEqual(await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; }), [800 * canvasRatio, 450 * canvasRatio]);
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
  }

  test('with a notch and a home bar, the stick, the buttons and the HUD keep inside the safe area', async () => {
    const viewport = { width: 844, height: 390 };
    const context = await browser.newContext({ viewport, hasTouch: true });
    try {
      const page = await Open_Game(context, server.url, kMission);
      const cdp = await context.newCDPSession(page);
      // A phone on its side: the notch on the left, rounded corners on
      // the right, the home bar below.
      const insets = { top: 0, left: 47, right: 47, bottom: 21 };
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      const safe = { left: insets.left, top: insets.top, right: viewport.width - insets.right,
                     bottom: viewport.height - insets.bottom };
      const state = await Wait_For_State(page, (s) => s.screen.width === safe.right - safe.left &&
                                                       s.screen.height === safe.bottom - safe.top, 'the canvas in the safe area');
      const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      assert.deepEqual([canvas.left, canvas.top, canvas.right, canvas.bottom], [safe.left, safe.top, safe.right, safe.bottom]);
      // Every control and gauge, as boxes of the page.
      const boxes = [...state.sticks, ...state.controls, ...state.buttons].map((b) => {
        const centre = Css_Point(state, b.center);
        const [w, h] = b.size.map((v) => v / state.screen.dpiScale / 2);
        return { name: b.name, left: canvas.left + centre.x - w, right: canvas.left + centre.x + w,
                 top: canvas.top + centre.y - h, bottom: canvas.top + centre.y + h };
      });
      assert.ok(boxes.some((b) => b.name === 'Boost_Gauge') && boxes.some((b) => b.name === 'Fire_Button'));
      for (const b of boxes)
        assert.ok(b.left >= safe.left && b.right <= safe.right && b.top >= safe.top && b.bottom <= safe.bottom,
                  `${b.name} reaches out of the safe area: ${JSON.stringify(b)}`);
      // A finger on the fire button as the player sees it presses it.
      const fire = boxes.find((b) => b.name === 'Fire_Button');
      const at = { x: (fire.left + fire.right) / 2, y: (fire.top + fire.bottom) / 2, id: 1 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
      await Wait_For_State(page, (s) => Control(s, 'fire').pressed, 'fire under the finger');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [at] });
      await Wait_For_State(page, (s) => !Control(s, 'fire').pressed, 'fire let go');
      await cdp.detach();
    } finally {
      await context.close();
    }
  });

  test('a gamepad works the controls, with the standard layout or one the browser does not know', async () => {
    // Each case plugs in pads by their layouts; the one marked `active` has
    // its left stick pushed right and its first button down.
    const cases = [
      { what: 'a standard pad', pads: [{ mapping: 'standard', active: true }] },
      { what: 'a pad of no known layout, read by the standard numbers', pads: [{ mapping: '', active: true, axes: 2, buttons: 12 }] },
      { what: 'a standard pad is taken before an unknown one', pads: [{ mapping: '' }, { mapping: 'standard', active: true }] },
    ];
    for (const { what, pads } of cases) {
      const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
      try {
        // The page's gamepad list is made up here, then the pads unplugged.
        await context.addInitScript((list) => {
          window.testPads = list.map((p, index) => ({
            id: `test pad ${index}`, index, connected: true, mapping: p.mapping, timestamp: 1,
            axes: new Array(p.axes ?? 4).fill(0),
            buttons: Array.from({ length: p.buttons ?? 17 }, () => ({ pressed: false, value: 0 })),
            active: !!p.active,
          }));
          while (testPads.length < 4) testPads.push(null);
          navigator.getGamepads = () => window.testPads;
        }, pads);
        const page = await Open_Game(context, server.url, kMission);
        await page.evaluate(() => {
          const pad = testPads.find((p) => p?.active);
          pad.axes[0] = 1;
          pad.buttons[0] = { pressed: true, value: 1 };
        });
        await Wait_For_State(page, (s) => Control(s, 'fire').pressed && s.sticks[0].value[0] > 0.5, `${what}: fire and the stick`);
        await page.evaluate(() => { testPads = [null, null, null, null]; });
        await Wait_For_State(page, (s) => !Control(s, 'fire').pressed && s.sticks[0].value[0] === 0, `${what}: unplugged`);
      } finally {
        await context.close();
      }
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

describe('a lost picture', () => {
  // The page's saves counted as they are written.
  const Watch_Saves = (context) => context.addInitScript(() => {
    window.saves = 0;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'sortie:Saved_Data') ++saves;
      return setItem.call(this, key, value);
    };
  });
  // What the browser does on a GPU reset, by the extension made for tests.
  // It leaves a mark that a reload of the page wipes.
  const Lose_Context = (page) => page.evaluate(() => {
    window.sameDocument = true;
    window.contextTaker = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    contextTaker.loseContext();
  });
  const Picture_Note = (page) => page.evaluate(() => document.getElementById('picture-note')?.textContent ?? null);

  test('the browser gives the WebGL context back: the picture is made again and the flight goes on', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 450 }, hasTouch: true, locale: 'en-US' });
    try {
      await Watch_Saves(context);
      const page = await Open_Game(context, server.url, kMission);
      await Wait_Frames(page, 20);
      const savesBefore = await page.evaluate(() => saves);
      await Lose_Context(page);
      await page.waitForFunction(() => document.getElementById('picture-note'));
      assert.match(await Picture_Note(page), /Waiting for the picture/);
      assert.ok(await page.evaluate(() => saves) > savesBefore, 'nothing saved as the picture went');
      const lost = await Game_State(page);
      await page.waitForTimeout(300);
      assert.ok((await Game_State(page)).frame <= lost.frame + 1, 'the game flew on without a picture');

      await page.evaluate(() => contextTaker.restoreContext());
      const back = await Wait_For_State(page, (s) => s.frame > lost.frame + 20, 'frames again with the context back');
      assert.equal(back.scene, 'Mission_01');
      assert.ok(back.time - lost.time < 2, `the game skipped ${back.time - lost.time} s`);
      assert.equal(await Picture_Note(page), null);
      assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page was loaded again');
      const spread = Colour_Spread(Decode_Png(await page.screenshot()));
      assert.ok(spread.colours > 200 && spread.mostCommonShare < 0.5, `the picture after: ${JSON.stringify(spread)}`);
      assert.deepEqual(Gl_Errors(page), []);
      assert.deepEqual(page.pageErrors, []);
      assert.deepEqual(back.log.filter((l) => l.level === 'error'), []);
    } finally {
      await context.close();
    }
  });

  test('a browser that keeps the context gets the page loaded afresh, with what was saved', { timeout: 60000 }, async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 450 }, hasTouch: true, locale: 'ja-JP' });
    try {
      await Watch_Saves(context);
      const page = await Open_Game(context, server.url, kMission);
      await Wait_Frames(page, 10);
      await Lose_Context(page);
      await page.waitForFunction(() => document.getElementById('picture-note'));
      assert.equal(await Picture_Note(page), '画面が戻るのを待っています…');
      const saved = await page.evaluate(() => localStorage.getItem('sortie:Saved_Data'));
      assert.ok(saved, 'nothing saved as the picture went');
      await page.waitForFunction(() => !window.sameDocument && document.body.dataset.sortie, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => document.body.dataset.sortie), 'running');
      const state = await Wait_Frames(page, 5);
      assert.equal(state.scene, 'Mission_01');
      assert.equal(await page.evaluate(() => localStorage.getItem('sortie:Saved_Data')), saved, 'the save changed over the reload');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });
});

describe('a screen held upright', () => {
  // Whether the page's turn-your-device note shows, is what a finger at the
  // middle of the screen meets, and what it says.
  const Turn_Note = (page) => page.evaluate(() => {
    const note = document.getElementById('turn');
    if (!note) return { shown: false, onTop: false, text: '' };
    const middle = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return { shown: getComputedStyle(note).display !== 'none', onTop: note.contains(middle), text: note.innerText.trim() };
  });

  test('too narrow for the controls, the page asks to turn the device and the game waits under the note', async () => {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, locale: 'en-US' });
    try {
      const page = await Open_Game(context, server.url, kMission);
      const cases = [
        { size: [390, 844], covered: true, what: 'a phone held upright' },
        { size: [900, 900], covered: true, what: 'a square window, where the menu\'s buttons overlap' },
        { size: [1024, 768], covered: false, what: 'a 4:3 tablet' },
        { size: [1280, 720], covered: false, what: 'a wide window' },
        { size: [844, 390], covered: false, what: 'the phone turned' },
      ];
      for (const { size: [width, height], covered, what } of cases) {
        await page.setViewportSize({ width, height });
        const state = await Wait_For_State(page, (s) => s.covered === covered, `${what}: covered ${covered}`);
        const note = await Turn_Note(page);
        assert.deepEqual([note.shown, note.onTop], [covered, covered], what);
        if (covered) {
          assert.equal(note.text, 'Turn your device', what);
          await page.waitForTimeout(300);
          const later = await Game_State(page);
          assert.ok(later.frame <= state.frame + 1, `${what}: frames ran under the note: ${state.frame} -> ${later.frame}`);
        } else {
          const later = await Wait_Frames(page, 5);
          assert.deepEqual([later.screen.width, later.screen.height], [width, height], what);
        }
      }
    } finally {
      await context.close();
    }
  });

  test('opened upright, the note is in the page\'s language and the game starts once the device is turned', async () => {
    const cases = [
      { locale: 'en-US', query: '', text: 'Turn your device' },
      { locale: 'ja-JP', query: '', text: '端末を横向きにしてください' },
      { locale: 'ja-JP', query: '?lang=en', text: 'Turn your device' },
      { locale: 'en-GB', query: '?lang=ja', text: '端末を横向きにしてください' },
    ];
    for (const { locale, query, text } of cases) {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, locale });
      try {
        const page = await context.newPage();
        await page.goto(server.url + query);
        await page.waitForFunction(() => document.getElementById('turn')?.innerText.trim(), null, { timeout: 30000 });
        const note = await Turn_Note(page);
        assert.deepEqual(note, { shown: true, onTop: true, text }, `${locale} ${query}`);
        await page.setViewportSize({ width: 844, height: 390 });
        await page.waitForFunction(() => document.body.dataset.sortie, null, { timeout: 30000 });
        assert.equal(await page.evaluate(() => document.body.dataset.sortie), 'running');
        assert.equal((await Turn_Note(page)).shown, false);
      } finally {
        await context.close();
      }
    }
  });
});

describe('sound on a touch screen', () => {
  // This browser, as phones do, keeps a page's sound stopped until the
  // player has acted on the page.
  let heldBack;
  before(async () => {
    heldBack = await Launch_Browser({ args: ['--autoplay-policy=document-user-activation-required'] });
  });
  after(async () => heldBack?.close());

  test('a tap starts the sound, and it starts again when the page is shown after the browser stopped it', async () => {
    const viewport = { width: 844, height: 390 };
    const context = await heldBack.newContext({ viewport, hasTouch: true });
    // A phone's browser only lets the sound start from inside the handler
    // of an event it counts as the player's (the end of a touch, not its
    // start); Chromium is kinder and starts it later by itself, so the
    // page's asks are noted with the event they came from.
    await context.addInitScript(() => {
      window.resumedIn = [];
      const resume = AudioContext.prototype.resume;
      AudioContext.prototype.resume = function () {
        resumedIn.push(window.event?.type ?? 'script');
        return resume.call(this);
      };
    });
    try {
      const { page, state } = await Open_Game_Untouched(context, server.url, kMission);
      assert.equal((await state()).audioContext, 'suspended', 'the sound ran before any touch: this browser does not hold it back');
      // Open sky, away from every control.
      await page.touchscreen.tap(viewport.width / 2, viewport.height / 3);
      await Wait_For_State(page, (s) => s.audioContext === 'running', 'the sound running after a tap');
      const asks = await page.evaluate(() => resumedIn);
      assert.ok(asks.includes('touchend') || asks.includes('pointerup'), `the sound was only asked to start in: ${asks}`);

      await Set_Page_Hidden(page, true);
      // What a phone's browser does to the sound of a page put away.
      await page.evaluate(() => Promise.all(Object.values(AL.contexts).map((c) => c.audioCtx.suspend())));
      await Wait_For_State(page, (s) => s.audioContext === 'suspended', 'the sound stopped while away');
      await Set_Page_Hidden(page, false);
      await Wait_For_State(page, (s) => s.audioContext === 'running', 'the sound running again once shown');
      assert.deepEqual(page.pageErrors, []);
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
