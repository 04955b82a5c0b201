// The headless runner built for the browser, run under node, prints exactly what the native
// runner prints for the same seed, clock and script: the game logic is the same program.
//
//   node --test tests/web/runner.test.mjs   (LANERUSH_SIM: the native runner, LANERUSH_WEB_SIM: its .js twin)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const source = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const nativeSim = process.env.LANERUSH_SIM ?? join(source, 'build/app/lanerush-sim');
const webSim = process.env.LANERUSH_WEB_SIM ?? join(source, 'build-web/app/lanerush-sim.js');

// A menu, a run by the bot with swipes of its own, a death or two and the panels after it.
const script = `pref set coins int 500
frames 3
dump
autoplay on
wait 40
dump
swipe left
tap
wait 2
dump
quit
`;

function run(command, args) {
  const dataDir = mkdtempSync(join(tmpdir(), 'lanerush-runner-'));
  try {
    const r = spawnSync(command, [...args, '--seed', '11', '--clock', '2026-03-14T09:30:00', '--data-dir', dataDir],
      { input: script, encoding: 'utf8', maxBuffer: 64 << 20 });
    assert.equal(r.status, 0, `${command} failed: ${r.stderr.slice(-400)}`);
    return r.stdout;
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

test('the runner under node prints what the native runner prints', () => {
  const native = run(nativeSim, ['--quick-start']);
  const web = run(process.execPath, ['--no-experimental-fetch', webSim, '--quick-start']);
  const lines = native.trim().split('\n');
  assert.equal(lines.length, 3, 'three dumps');
  assert.ok(JSON.parse(lines[1]).score > 0, 'the bot ran');
  // The first difference, briefly: a whole dump is too long to read in a failure.
  const webLines = web.trim().split('\n');
  for (let i = 0; i < Math.max(lines.length, webLines.length); ++i) {
    const a = lines[i] ?? '', b = webLines[i] ?? '';
    if (a === b) continue;
    let at = 0;
    while (at < a.length && a[at] === b[at]) ++at;
    assert.fail(`line ${i + 1} differs at character ${at}: native "${a.slice(Math.max(0, at - 60), at + 60)}" ` +
                `against node "${b.slice(Math.max(0, at - 60), at + 60)}"`);
  }
});
