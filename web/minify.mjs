// Shrinks one script of the page with esbuild, at the version the lockfile
// pins: no comment, no indentation, short local names. Each script stays a
// file of its own, its imports as they are.
//
//   node minify.mjs <modules dir> <script.js> <web>/<script.js>
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [modules, input, output] = process.argv.slice(2);
const esbuild = createRequire(resolve(modules, 'node_modules') + '/')('esbuild');
esbuild.buildSync({ entryPoints: [input], outfile: output, minify: true, logLevel: 'warning' });
