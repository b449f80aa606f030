// Headless Chromium from the system's package, driven by Playwright. The
// browser is never downloaded: Playwright only talks to this one.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function Chromium_Path() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('No chromium on PATH: run scripts/setup');
}

// WebGL2 on the software renderer, with no GPU, and nothing that reaches
// beyond this machine. `unthrottled` lets animation frames run as fast as
// the machine can draw them (frame-time measurements). `softwareCompositing`
// (the default, as with --disable-gpu) composes the page on the CPU, which
// reads every WebGL frame back; without it the page is composed by the same
// software GL that draws the canvas. `llvmpipe` draws WebGL with the
// system's Mesa (through EGL) instead of the browser's own SwiftShader.
// `args` adds switches of a test's own.
export async function Launch_Browser({ unthrottled = false, softwareCompositing = true, llvmpipe = false, args: more = [] } = {}) {
  const args = [
    ...(softwareCompositing ? ['--disable-gpu'] : []),
    ...(llvmpipe ? ['--use-angle=gl-egl'] : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']),
    '--ignore-gpu-blocklist',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (unthrottled) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  args.push(...more);
  return chromium.launch({ executablePath: Chromium_Path(), headless: true, args });
}
