// Where the tests find the page: the build tree comes from SORTIE_WEB_BUILD
// (default build-web/ at the top of the source tree) and the page is its
// page/ folder, the only part a web server hands out.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export function Build_Tree(given = process.env.SORTIE_WEB_BUILD) {
  return path.resolve(given || path.join(here, '..', '..', 'build-web'));
}

export function Page_Folder(buildTree = Build_Tree()) {
  return path.join(buildTree, 'page');
}

// Fails with what to run when the build has not made the page.
export function Check_Page_Built(folder) {
  for (const file of ['index.html', 'sortie.js', 'sortie.wasm', 'sortie.data', 'manifest.webmanifest', 'service-worker.js'])
    if (!existsSync(path.join(folder, file))) throw new Error(`${folder}/${file} is missing: run scripts/build-web`);
}
