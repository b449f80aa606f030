// Frame time of the browser build in headless Chromium on the software
// renderer: the page at 1280x720 with animation frames unthrottled, timed
// with requestAnimationFrame over a few hundred frames after a warm-up.
//   node web/tests/frame_time.mjs [BUILD_FOLDER] [--scene NAME] [--frames N] [--render-scale F]
//                                 [--gl-compositing] [--llvmpipe]
// --llvmpipe draws WebGL with the system's Mesa instead of SwiftShader.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Launch_Browser } from './browser.mjs';
import { Game_State, Open_Game, Wait_Frames } from './game_page.mjs';
import { Serve_Folder } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args.splice(i, 2)[1] : fallback;
};
const scene = option('--scene', '');
const frames = Number(option('--frames', '300'));
const renderScale = option('--render-scale', '');
const glCompositing = args.includes('--gl-compositing');
if (glCompositing) args.splice(args.indexOf('--gl-compositing'), 1);
const llvmpipe = args.includes('--llvmpipe');
if (llvmpipe) args.splice(args.indexOf('--llvmpipe'), 1);
const buildFolder = path.resolve(args[0] || path.join(here, '..', '..', 'build-web'));

const server = await Serve_Folder(buildFolder);
const browser = await Launch_Browser({ unthrottled: true, softwareCompositing: !glCompositing, llvmpipe });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const query = new URLSearchParams();
  if (scene) query.set('scene', scene);
  if (renderScale) query.set('renderScale', renderScale);
  const page = await Open_Game(context, server.url, query.size ? `?${query}` : '');
  await Wait_Frames(page, 60, 120000);
  const intervals = await page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const out = [];
        let last = 0;
        // One pixel read back after the game's frame waits for its drawing to
        // finish, so a frame the browser would queue or drop still counts
        // in full.
        const gl = GL.currentContext.GLctx;
        const pixel = new Uint8Array(4);
        const step = (now) => {
          gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
          if (last) out.push(now - last);
          last = now;
          if (out.length < count) requestAnimationFrame(step);
          else resolve(out);
        };
        requestAnimationFrame(step);
      }),
    frames,
  );
  const state = await Game_State(page);
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  console.log(`scene ${state.scene}, ${state.screen.width}x${state.screen.height}, render scale ${renderScale || 1}, ` +
    `WebGL on ${llvmpipe ? 'llvmpipe' : 'SwiftShader'}, page composed ${glCompositing ? 'by software GL' : 'on the CPU'}, ` +
    `${intervals.length} frames`);
  console.log(
    `frame time: mean ${mean.toFixed(2)} ms (${(1000 / mean).toFixed(1)} fps), median ${at(0.5).toFixed(2)} ms, ` +
      `90th percentile ${at(0.9).toFixed(2)} ms`,
  );
  console.log(`game's own work per frame (engine and GL calls): ${state.frameWorkMs.toFixed(2)} ms`);
  console.log(`renderer: ${JSON.stringify(state.render)}`);
} finally {
  await browser.close();
  await server.close();
}
