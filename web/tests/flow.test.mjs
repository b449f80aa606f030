// The whole game by touch in headless Chromium: from the menu into the first
// mission, a moment's flight, back to the menu through the options' warning,
// an option changed, and after a reload the option and the records are as
// they were left.
//
//   node --test web/tests/flow.test.mjs     (SORTIE_WEB_BUILD: the build tree, default build-web/)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Launch_Browser } from './browser.mjs';
import { Css_Point, Game_State, Open_Game, Reload_Game, Tap_Button, Wait_For_State, Wait_Frames } from './game_page.mjs';
import { Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const pageFolder = Page_Folder();

// A slow, busy machine loads a mission and draws it at a few frames a second.
const kSlow = 90000;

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

// What was saved, as the game has it in force (the window being open is not).
function Kept(state) {
  const { isOpen, ...options } = state.options;
  return { options, records: state.records };
}

function Errors(page) {
  return page.consoleLines.filter((l) => l.type === 'error').map((l) => l.text);
}

// A finger on the stick pushed up for a few frames: the aircraft climbs.
async function Fly_A_Moment(page) {
  let state = await Wait_For_State(page, (s) => s.player && s.sticks.length > 0, 'the aircraft and its stick', kSlow);
  const start = state.player.position;
  const stick = state.sticks[0];
  const centre = Css_Point(state, stick.center);
  const reach = stick.size[1] / state.screen.dpiScale / 2;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...centre, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: centre.x, y: centre.y - reach, id: 1 }] });
  await Wait_For_State(page, (s) => s.sticks[0].touched && s.sticks[0].value[1] > 0.5, 'the stick pushed', kSlow);
  state = await Wait_Frames(page, 30, kSlow);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await Wait_For_State(page, (s) => !s.sticks[0].touched, 'the stick let go', kSlow);
  const moved = Math.hypot(...state.player.position.map((p, i) => p - start[i]));
  assert.ok(moved > 1, `the aircraft moved ${moved} m while flown`);
}

test('taps lead from the menu into a mission and back; an option and the records outlast a reload',
     { timeout: 600000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, locale: 'en-US' });
  try {
    const page = await Open_Game(context, server.url);
    let state = await Wait_For_State(page, (s) => s.scene === 'Menu' && s.menu?.panel === 'missions', 'the menu', kSlow);
    const recordsBefore = state.records;

    await Tap_Button(page, 'Select_Button', kSlow);
    await Wait_For_State(page, (s) => s.menu?.panel === 'aircraft', 'the aircraft selector', kSlow);
    await Tap_Button(page, 'Select_Button', kSlow);
    await Wait_For_State(page, (s) => s.menu?.panel === 'start', 'the start dialog', kSlow);
    await Tap_Button(page, 'Play_Button', kSlow);
    await Wait_For_State(page, (s) => s.scene === 'Mission_01', 'the first mission', kSlow);
    await Fly_A_Moment(page);

    // The options window pauses the flight while it is open.
    await Tap_Button(page, 'Options_Button', kSlow);
    state = await Wait_For_State(page, (s) => s.options.isOpen, 'the options window in the mission', kSlow);
    const held = (await Wait_Frames(page, 2, kSlow)).player.position;
    assert.deepEqual((await Wait_Frames(page, 10, kSlow)).player.position, held, 'the aircraft flew on under the options');
    await Tap_Button(page, 'Warning_Button', kSlow);
    await Tap_Button(page, 'Back_To_Menu_Button', kSlow);
    state = await Wait_For_State(page, (s) => s.scene === 'Menu' && s.menu?.panel === 'missions', 'back in the menu', kSlow);
    assert.equal(state.records.Total_Points, recordsBefore.Total_Points, 'the sortie was refunded');

    // The frame counter switched in the menu's options, then the window closed.
    const fps = state.options.Enable_FPS;
    await Tap_Button(page, 'Options_Button', kSlow);
    await Wait_For_State(page, (s) => s.options.isOpen, 'the options window in the menu', kSlow);
    await Tap_Button(page, 'FPS_Toggle', kSlow);
    await Wait_For_State(page, (s) => s.options.Enable_FPS === !fps, 'the frame counter switched', kSlow);
    await Tap_Button(page, 'Close_Button', kSlow);
    state = await Wait_For_State(page, (s) => !s.options.isOpen, 'the options window closed', kSlow);
    const left = Kept(state);
    const saved = await page.evaluate(() => localStorage.getItem('sortie:Saved_Data'));
    assert.ok(saved, 'nothing saved in the page storage');

    await Reload_Game(page);
    state = await Wait_For_State(page, (s) => s.scene === 'Menu' && s.menu?.panel === 'missions', 'the menu after the reload', kSlow);
    assert.equal(state.options.Enable_FPS, !fps, 'the frame counter as left');
    assert.deepEqual(Kept(state), left);
    assert.deepEqual(page.pageErrors, []);
    assert.deepEqual(Errors(page), []);
  } finally {
    await context.close();
  }
});
