// Frame time of the browser build in headless Chromium on the software
// renderer: the page at 1280x720 with animation frames unthrottled, timed by
// the game's own frames (the page's frame hook), not by animation frames, a
// few hundred after a warm-up. In the same browser a canvas that is only
// cleared is timed the same way: the floor of this path.
//   node web/tests/frame_time.mjs [BUILD_FOLDER] [--scene NAME] [--frames N] [--render-scale F]
//                                 [--uncapped] [--gl-compositing] [--llvmpipe] [--no-floor]
// It also gives the time from opening the page to the game's first frame.
// --uncapped runs a game frame on every animation frame even where the game
// asks for 60 a second (what a frame costs, beyond the cap); --llvmpipe draws
// WebGL with the system's Mesa instead of SwiftShader.
import { Launch_Browser } from './browser.mjs';
import { Game_State, Open_Game, Wait_Frames } from './game_page.mjs';
import { Build_Tree, Check_Page_Built, Page_Folder } from './page_folder.mjs';
import { Serve_Folder } from './static_server.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args.splice(i, 2)[1] : fallback;
};
const flag = (name) => {
  const i = args.indexOf(name);
  if (i >= 0) args.splice(i, 1);
  return i >= 0;
};
const scene = option('--scene', '');
const frames = Number(option('--frames', '300'));
const renderScale = option('--render-scale', '');
const glCompositing = flag('--gl-compositing');
const llvmpipe = flag('--llvmpipe');
const uncapped = flag('--uncapped');
const noFloor = flag('--no-floor');
// BUILD_FOLDER is the build tree (default build-web/); its page/ is served.
const pageFolder = Page_Folder(Build_Tree(args[0]));
Check_Page_Built(pageFolder);

// Times `count` calls of the page's frame hook. One pixel read back in each
// waits for its drawing to finish, so a frame the browser would queue or
// drop still counts in full.
function Time_Game_Frames(count) {
  return new Promise((resolve, reject) => {
    // A build without the frame hook would leave the measurement waiting.
    const guard = setTimeout(() => reject(new Error('no game frames reported: a build without onSortieFrame?')), 120000);
    const gl = GL.currentContext.GLctx;
    const pixel = new Uint8Array(4);
    const times = [];
    Module.onSortieFrame = () => {
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now());
      if (times.length > count) {
        Module.onSortieFrame = null;
        clearTimeout(guard);
        resolve(times);
      }
    };
  });
}

// The floor: a 1280x720 WebGL2 canvas cleared on every animation frame.
function Time_Clear_Only(count) {
  return new Promise((resolve) => {
    document.body.innerHTML = '<canvas width="1280" height="720" style="position:fixed;inset:0"></canvas>';
    const gl = document.querySelector('canvas').getContext('webgl2', { antialias: false, alpha: false });
    const pixel = new Uint8Array(4);
    const times = [];
    let warm = 60;
    const step = () => {
      gl.clearColor(0.4, 0.6, 0.8, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      if (warm > 0) --warm;
      else times.push(performance.now());
      if (times.length > count) resolve(times);
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

function Summary(times) {
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = (times[times.length - 1] - times[0]) / intervals.length;
  return { count: intervals.length, mean, fps: 1000 / mean, median: at(0.5), p90: at(0.9) };
}

const server = await Serve_Folder(pageFolder);
const browser = await Launch_Browser({ unthrottled: true, softwareCompositing: !glCompositing, llvmpipe });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const query = new URLSearchParams();
  if (scene) query.set('scene', scene);
  if (renderScale) query.set('renderScale', renderScale);
  if (uncapped) query.set('uncapped', '1');
  const opened = performance.now();
  const page = await Open_Game(context, server.url, query.size ? `?${query}` : '');
  const startMs = performance.now() - opened;  // page open to the first frame on the canvas
  await Wait_Frames(page, 60, 120000);
  const game = Summary(await page.evaluate(Time_Game_Frames, frames));
  const state = await Game_State(page);
  let floor = null;
  if (!noFloor) {
    const blank = await context.newPage();
    await page.close();
    floor = Summary(await blank.evaluate(Time_Clear_Only, frames));
  }
  // What the game drew with, read back from it: the asked scale only counts once applied.
  const applied = state.options && typeof state.options.renderScale === 'number' ? state.options.renderScale : NaN;
  const sea = state.options ? (state.options.Sea_Quality_Index === 0 ? 'high-quality sea' : 'simple sea') : 'sea unknown';
  console.log(`scene ${state.scene}, ${state.screen.width}x${state.screen.height}, render scale ${applied.toFixed(2)} ` +
    `(asked ${renderScale || 'none'}), ${sea}, ` +
    `WebGL on ${llvmpipe ? 'llvmpipe' : 'SwiftShader'}, page composed ${glCompositing ? 'by software GL' : 'on the CPU'}, ` +
    `${uncapped ? 'uncapped' : 'capped as the game asks'}, ${game.count} game frames`);
  console.log(
    `game frames: ${game.fps.toFixed(1)} a second (mean ${game.mean.toFixed(2)} ms), median ${game.median.toFixed(2)} ms, ` +
      `90th percentile ${game.p90.toFixed(2)} ms`,
  );
  console.log(`page open to first frame: ${startMs.toFixed(0)} ms`);
  console.log(`game's own work per frame (engine and GL calls): ${state.frameWorkMs.toFixed(2)} ms`);
  if (floor) {
    console.log(`clear-only canvas: mean ${floor.mean.toFixed(2)} ms, median ${floor.median.toFixed(2)} ms; ` +
      `game frame (mean) / floor: ${(game.mean / floor.mean).toFixed(2)}`);
  }
  console.log(`renderer: ${JSON.stringify(state.render)}`);
} finally {
  await browser.close();
  await server.close();
}
