// The saved records as a file on the page: Export save downloads the very
// text the page's storage holds; Import save opens the browser's file
// picker, and a file taken back after the records changed restores them
// once the question is answered, while a file the game cannot read is
// refused with a line and changes nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { readFile } from 'node:fs/promises';

import { Launch_Browser } from './browser.mjs';
import { Button, Open_Game, Reload_Game, Tap_Button, Wait_For_State } from './game_page.mjs';
import { Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const pageFolder = Page_Folder();
const kSlow = 60000;
const kKey = 'sortie:Saved_Data';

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

// A document as the game writes it, with a balance of its own.
function Document(points) {
  return JSON.stringify({
    Saved_Option_Data: null, Saved_Score_Record: { Total_Points: points }, Saved_Scene_Names: ['Mission_01'],
    Saved_Scene_Records: [{ Is_Locked: false, Is_Cleared: true }], Saved_Player_Names: [], Saved_Player_Records: [],
  });
}

function Line(state) {
  return state.ui.texts.find((t) => t.name === 'Save_Transfer_Text')?.text ?? '';
}

async function Open_Options(page) {
  await Tap_Button(page, 'Options_Button', kSlow);
  return Wait_For_State(page, (s) => s.options.isOpen && Button(s, 'Import_Save_Button'), 'the options window', kSlow);
}

// Taps Import save and hands the picker that opens the given file.
async function Import(page, file) {
  const chooser = page.waitForEvent('filechooser', { timeout: kSlow });
  await Tap_Button(page, 'Import_Save_Button', kSlow);
  await (await chooser).setFiles(file);
}

test('a save exported from the page comes back in place of changed records, and a bad file is refused', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, locale: 'en-US' });
  try {
    // Before the game reads the storage: the seeded records on the first
    // load, and whatever a test leaves under 'next' on a reload (the page
    // saves as it goes, so the text is put in on the far side of it).
    await context.addInitScript(([key, text]) => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem(key, text);
      }
      const next = sessionStorage.getItem('next');
      if (next) {
        sessionStorage.removeItem('next');
        localStorage.setItem(key, next);
      }
    }, [kKey, Document(4321)]);
    const page = await Open_Game(context, server.url);
    await Wait_For_State(page, (s) => s.scene === 'Menu' && s.records.Total_Points === 4321, 'the seeded records', kSlow);
    await Open_Options(page);

    const download = page.waitForEvent('download', { timeout: kSlow });
    await Tap_Button(page, 'Export_Save_Button', kSlow);
    const file = await download;
    assert.equal(file.suggestedFilename(), 'sortie-save.json');
    const exportedPath = await file.path();
    const exported = await readFile(exportedPath, 'utf8');
    const stored = await page.evaluate((key) => localStorage.getItem(key), kKey);
    assert.equal(exported, stored, 'the file is the stored text byte for byte');
    assert.match(exported, /"Total_Points":4321/);
    await Wait_For_State(page, (s) => Line(s).includes('Exported'), 'the line saying it went', kSlow);

    // The records move on (as a later sortie would move them).
    await page.evaluate((text) => sessionStorage.setItem('next', text), Document(5));
    await Reload_Game(page);
    await Wait_For_State(page, (s) => s.scene === 'Menu' && s.records.Total_Points === 5, 'the changed records', kSlow);
    await Open_Options(page);
    const before = await page.evaluate((key) => localStorage.getItem(key), kKey);

    // A file the game cannot read: one line, no question, nothing changed.
    await Import(page, { name: 'sortie-save.json', mimeType: 'application/json',
                         buffer: Buffer.from('{"Saved_Score_Record": {"Total_Points": "lots"}}') });
    let state = await Wait_For_State(page, (s) => Line(s).includes('Not imported'), 'the refusal', kSlow);
    assert.match(Line(state), /Total_Points' is not a whole number/);
    assert.equal(Button(state, 'Import_Confirm_Button'), undefined, 'no question for a bad file');
    assert.equal(state.records.Total_Points, 5);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), kKey), before, 'the storage is as it was');

    // The exported file back: asked first, then restored and saved at once.
    // (The download keeps it under a name of its own: the player's copy is
    // called as the download suggested.)
    await Import(page, { name: file.suggestedFilename(), mimeType: 'application/json', buffer: await readFile(exportedPath) });
    state = await Wait_For_State(page, (s) => Button(s, 'Import_Confirm_Button')?.interactable, 'the question', kSlow);
    assert.ok(state.ui.texts.some((t) => t.name === 'Import_Title_Text' && /Replace your records/.test(t.text)));
    assert.equal(state.records.Total_Points, 5, 'nothing changes before the answer');
    await Tap_Button(page, 'Import_Confirm_Button', kSlow);
    state = await Wait_For_State(page, (s) => Line(s).includes('Imported from sortie-save.json'), 'the import', kSlow);
    assert.equal(state.records.Total_Points, 4321);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), kKey), exported, 'saved at once');

    await Tap_Button(page, 'Close_Button', kSlow);
    state = await Wait_For_State(page, (s) => s.scene === 'Menu' && !s.options.isOpen && s.frame > 0, 'the menu again', kSlow);
    assert.equal(state.records.Total_Points, 4321);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});
