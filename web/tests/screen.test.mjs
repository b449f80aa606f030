// The page and the device's screen and storage: the full-screen buttons of
// the menu and the options (only where the browser has the call), the screen
// kept awake while a sortie is flown and let go on pause, out of sight and
// back in the menu, and the browser asked once, after the first sortie that
// reached its result, to keep the saves for good.
//
//   node --test web/tests/screen.test.mjs     (SORTIE_WEB_BUILD: the build tree, default build-web/)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Launch_Browser } from './browser.mjs';
import {
  Button, Css_Point, Game_State, Open_Game, Reload_Game, Set_Page_Hidden, Tap_Button, Wait_For_State, Wait_Frames,
} from './game_page.mjs';
import { Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const pageFolder = Page_Folder();
const kSlow = 90000;
const kViewport = { width: 1280, height: 720 };

let server, browser;

before(async () => {
  Check_Page_Built(pageFolder);
  server = await Serve_Folder(pageFolder);
  browser = await Launch_Browser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const In_Menu = (s) => s.scene === 'Menu' && s.menu?.panel === 'missions';

async function New_Context(initScript) {
  const context = await browser.newContext({ viewport: kViewport, hasTouch: true, locale: 'en-US' });
  if (initScript) await context.addInitScript(initScript);
  return context;
}

const Page_Fullscreen = (page) => page.evaluate(() => document.fullscreenElement === document.documentElement);

describe('full screen', () => {
  test('the menu\'s button and the options\' button switch the page to full screen and back', { timeout: 300000 }, async () => {
    const context = await New_Context();
    try {
      const page = await Open_Game(context, server.url);
      const state = await Wait_For_State(page, In_Menu, 'the menu', kSlow);
      assert.equal(state.screen.canToggleFullscreen, true);
      for (const [opens, button] of [[[], 'Menu_Fullscreen_Button'], [['Options_Button'], 'Fullscreen_Button']]) {
        for (const name of opens) await Tap_Button(page, name, kSlow);
        await Tap_Button(page, button, kSlow);
        await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 10000 });
        await Tap_Button(page, button, kSlow);
        await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 10000 });
      }
      assert.equal(await Page_Fullscreen(page), false);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });

  // As an iPhone's browser is (no full screen for a page), and as a page
  // opened from the home screen is (in full screen from the start, with no
  // browser window to go back to).
  const kNo_Switch = [
    { what: 'a browser without the call', stub: () => {
      for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
        Object.defineProperty(Document.prototype, name, { configurable: true, get: () => false });
      for (const name of ['requestFullscreen', 'webkitRequestFullscreen'])
        Object.defineProperty(Element.prototype, name, { configurable: true, value: undefined });
    } },
    { what: 'a page opened from the home screen in full screen', stub: () => {
      const matchMedia = window.matchMedia.bind(window);
      window.matchMedia = (query) => (query === '(display-mode: fullscreen)'
        ? { matches: true, media: query, addEventListener() {}, removeEventListener() {} } : matchMedia(query));
    } },
  ];
  for (const { what, stub } of kNo_Switch) {
    test(`${what} shows neither button`, { timeout: 300000 }, async () => {
      const context = await New_Context(stub);
      try {
        const page = await Open_Game(context, server.url);
        let state = await Wait_For_State(page, In_Menu, 'the menu', kSlow);
        assert.equal(state.screen.canToggleFullscreen, false);
        assert.ok(Button(state, 'Options_Button'), 'the menu is drawn');
        assert.equal(Button(state, 'Menu_Fullscreen_Button'), undefined);
        await Tap_Button(page, 'Options_Button', kSlow);
        state = await Wait_For_State(page, (s) => Button(s, 'Close_Button')?.interactable, 'the options window', kSlow);
        assert.ok(Button(state, 'FPS_Toggle'), 'the options window is drawn');
        assert.equal(Button(state, 'Fullscreen_Button'), undefined);
      } finally {
        await context.close();
      }
    });
  }
});

// A wake lock that writes down what the page asks of it (a headless browser
// has no screen to keep awake). The page's locks are `wakeLocks`, each with
// its `released`.
function Record_Wake_Locks() {
  window.wakeLocks = [];
  const lockType = { request: async (type) => {
    const lock = new EventTarget();
    Object.assign(lock, { type, released: false });
    lock.release = async () => {
      if (lock.released) return;
      lock.released = true;
      lock.dispatchEvent(new Event('release'));
    };
    window.wakeLocks.push(lock);
    return lock;
  } };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => lockType });
}

// How many locks were asked for, and whether one is held now.
async function Wake_Locks(page) {
  return page.evaluate(() => ({
    asked: window.wakeLocks.length,
    held: window.wakeLocks.filter((l) => !l.released && l.type === 'screen').length,
  }));
}

async function Wait_For_Locks(page, test, what) {
  const end = Date.now() + kSlow;
  let locks;
  while (Date.now() < end) {
    locks = await Wake_Locks(page);
    if (test(locks)) return locks;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; locks: ${JSON.stringify(locks)}`);
}

describe('the screen kept awake', () => {
  test('while a sortie is flown; let go while paused, out of sight and in the menu', { timeout: 300000 }, async () => {
    const context = await New_Context(Record_Wake_Locks);
    try {
      const page = await Open_Game(context, server.url, '?scene=Mission_01');
      const Held = (n) => (l) => l.held === 1 && l.asked === n;
      const Let_Go = (l) => l.held === 0;
      await Wait_For_State(page, (s) => s.player && s.screen.keptOn, 'the sortie under way', kSlow);
      await Wait_For_Locks(page, Held(1), 'the lock for the sortie');
      await Wait_Frames(page, 30, kSlow);
      assert.equal((await Wake_Locks(page)).asked, 1, 'the lock was asked for again while held');

      await Tap_Button(page, 'Options_Button', kSlow);
      await Wait_For_State(page, (s) => s.options.isOpen && !s.screen.keptOn, 'the sortie paused', kSlow);
      await Wait_For_Locks(page, Let_Go, 'the lock let go under the options');
      await Tap_Button(page, 'Close_Button', kSlow);
      await Wait_For_Locks(page, Held(2), 'the lock again once the options closed');

      await Set_Page_Hidden(page, true);
      await Wait_For_Locks(page, Let_Go, 'the lock let go out of sight');
      await Set_Page_Hidden(page, false);
      await Wait_For_Locks(page, Held(3), 'the lock again once the page is shown');

      await Tap_Button(page, 'Options_Button', kSlow);
      await Tap_Button(page, 'Warning_Button', kSlow);
      await Tap_Button(page, 'Back_To_Menu_Button', kSlow);
      const state = await Wait_For_State(page, In_Menu, 'the menu', kSlow);
      assert.equal(state.screen.keptOn, false);
      const locks = await Wait_For_Locks(page, Let_Go, 'the lock let go in the menu');
      assert.equal(locks.asked, 3, 'the menu asked for a lock');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });
});

// The browser's answer to keeping the saves, counted (a headless browser
// keeps nothing for good).
function Count_Persist_Requests() {
  window.persistRequests = 0;
  Object.defineProperty(StorageManager.prototype, 'persist', { configurable: true, value: async () => {
    window.persistRequests += 1;
    return true;
  } });
}

// Flies the aircraft into the sea, gives up the sortie and waits for its
// result: the quickest sortie that ends.
async function Lose_A_Sortie(page) {
  let state = await Wait_For_State(page, (s) => s.player && s.sticks.length > 0, 'the aircraft and its stick', kSlow);
  const stick = state.sticks[0];
  const centre = Css_Point(state, stick.center);
  const reach = stick.size[1] / state.screen.dpiScale / 2;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...centre, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: centre.x, y: centre.y - reach, id: 1 }] });
  await Wait_For_State(page, (s) => s.continueWindow === 'continue', 'the aircraft lost at sea', kSlow);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  assert.equal(await page.evaluate(() => window.persistRequests), 0, 'asked before the sortie ended');
  await Tap_Button(page, 'Give_Up_Button', kSlow);
  await Tap_Button(page, 'Give_Up_Confirm_Button', kSlow);
  state = await Wait_For_State(page, (s) => s.result && s.result.phase !== 'hidden', 'the result', kSlow);
  // The sortie is over: the screen may dim while its result is read.
  await Wait_For_State(page, (s) => !s.screen.keptOn, 'the screen let go at the result', kSlow);
  return state;
}

describe('the saves kept for good', () => {
  test('the browser is asked once, after the first sortie that reached its result', { timeout: 400000 }, async () => {
    const context = await New_Context(Count_Persist_Requests);
    try {
      const page = await Open_Game(context, server.url, '?scene=Mission_01');
      await Lose_A_Sortie(page);
      await page.waitForFunction(() => window.persistRequests === 1, null, { timeout: 10000 });
      assert.ok(await page.evaluate(() => localStorage.getItem('sortie:storagePersistAsked')), 'the question is not remembered');
      await Wait_Frames(page, 30, kSlow);
      assert.equal(await page.evaluate(() => window.persistRequests), 1, 'asked again in the same result');

      // Another visit, another sortie to its end: not asked again.
      await Reload_Game(page);
      await Lose_A_Sortie(page);
      await Wait_Frames(page, 30, kSlow);
      assert.equal(await page.evaluate(() => window.persistRequests), 0, 'asked again on a later visit');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  });
});
