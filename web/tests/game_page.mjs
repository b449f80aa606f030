// The game's page as the tests see it: open it, read the game's state, and
// turn the game's screen pixels (origin bottom-left) into the page's CSS
// pixels (origin top-left) to touch a control.

// Opens the page and waits for its first frame. Console lines and page
// errors are kept on the page object (page.consoleLines, page.pageErrors).
export async function Open_Game(context, baseUrl, query = '') {
  const page = await context.newPage();
  page.consoleLines = [];
  page.pageErrors = [];
  page.on('console', (m) => page.consoleLines.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => page.pageErrors.push(e.message));
  await page.goto(baseUrl + query);
  await page.waitForFunction(() => document.body.dataset.sortie, null, { timeout: 30000 });
  const outcome = await page.evaluate(() => document.body.dataset.sortie);
  if (outcome !== 'running') {
    const note = await page.evaluate(() => document.getElementById('note')?.textContent);
    throw new Error(`the game did not start: ${note}; console: ${JSON.stringify(page.consoleLines.slice(-10))}`);
  }
  return page;
}

export async function Game_State(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('sortie_state', 'string', [], [])));
}

// Waits until `test(state)` holds, reading the state once an animation
// frame; fails with the last state seen.
export async function Wait_For_State(page, test, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let state;
  while (Date.now() < end) {
    state = await Game_State(page);
    if (test(state)) return state;
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
  // The mission's long lists would bury what the test waited on.
  const shown = { ...state, log: undefined, enemies: undefined, radar: undefined, seaProps: undefined };
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(shown)}`);
}

// Waits until the game has run `frames` more frames.
export async function Wait_Frames(page, frames, timeoutMs = 10000) {
  const start = (await Game_State(page)).frame;
  return Wait_For_State(page, (s) => s.frame >= start + frames, `${frames} frames`, timeoutMs);
}

// A point in the game's screen pixels as CSS pixels of the page.
export function Css_Point(state, [x, y]) {
  const ratio = state.screen.dpiScale;
  return { x: x / ratio, y: (state.screen.height - y) / ratio };
}

export function Control(state, name) {
  const control = state.controls.find((c) => c.name === name);
  if (!control) throw new Error(`no control '${name}' in scene ${state.scene}`);
  return control;
}

// The button or toggle of that object name drawn on top now (names repeat
// across panels), or undefined.
export function Button(state, name) {
  return state.buttons.findLast((b) => b.name === name);
}

// Waits until the button of that name is shown and takes a touch, then taps
// its centre with a finger; resolves to the state it was tapped in.
export async function Tap_Button(page, name, timeoutMs = 30000) {
  const state = await Wait_For_State(page, (s) => Button(s, name)?.interactable, `'${name}' to take a touch`, timeoutMs);
  const { x, y } = Css_Point(state, Button(state, name).center);
  await page.touchscreen.tap(x, y);
  return state;
}

// Reloads the page and waits for the game's first frame again.
export async function Reload_Game(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.sortie, null, { timeout: 30000 });
  const outcome = await page.evaluate(() => document.body.dataset.sortie);
  if (outcome !== 'running') throw new Error(`the game did not start again after the reload: ${outcome}`);
}

// Hides or shows the page as another tab or a phone's home button would.
export async function Set_Page_Hidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Playwright runs page scripts as if the user had acted, which would let
// the browser start the page's sound without a touch. Before a test's first
// touch, the page is opened and read through the browser's protocol with no
// user action: resolves to { page, state } where state() reads the game.
export async function Open_Game_Untouched(context, baseUrl, query = '') {
  const page = await context.newPage();
  page.pageErrors = [];
  page.on('pageerror', (e) => page.pageErrors.push(e.message));
  const cdp = await context.newCDPSession(page);
  const read = async (expression) => {
    const reply = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (reply.exceptionDetails) throw new Error(`${expression}: ${reply.exceptionDetails.text}`);
    return reply.result.value;
  };
  await page.goto(baseUrl + query);
  const end = Date.now() + 30000;
  let outcome;
  while (!(outcome = await read('document.body.dataset.sortie')) && Date.now() < end)
    await new Promise((resolve) => setTimeout(resolve, 50));
  if (outcome !== 'running') throw new Error(`the game did not start: ${outcome}`);
  const state = async () => JSON.parse(await read("Module.ccall('sortie_state', 'string', [], [])"));
  return { page, state };
}
