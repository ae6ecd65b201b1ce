// The real processes a benchmark runs against: zta-server on a fresh demo database with a users
// file, and zta-web signing in against that file, with the caps a benchmark needs.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startListening } from '../../web/tests/processes.js';

const built = path.resolve(import.meta.dirname, '../../build');
export const programs = {
  server: process.env.ZTA_SERVER_EXE ?? path.join(built, 'server/zta-server'),
  web: process.env.ZTA_WEB_EXE ?? path.join(built, 'web/zta-web'),
};

function childrenOf(parent) {
  try {
    return execFileSync('pgrep', ['-P', String(parent)], { encoding: 'utf8' }).split('\n').filter(Boolean).map(Number);
  } catch {
    return [];  // pgrep found none
  }
}

// `users` people in the users file, each with a token of their own: ana, then user2, user3, ...
export async function startDemo({ maxWorkers = 100, maxWorkersPerUser = 4, users: count = 1 } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'zta-web-bench-'));
  const users = path.join(folder, 'users.txt');
  const database = path.join(folder, 'demo.db');
  const people = Array.from({ length: count }, (_, i) => {
    const user = i ? `user${i + 1}` : 'ana';
    const token = execFileSync(programs.server, ['add-user', user, '--users-file', users],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split('\n')[0];
    return { user, token };
  });
  const app = await startListening(programs.server, ['--port', '0', '--database', `sqlite:${database}`, '--seed-demo',
    '--quiet', '--users-file', users], /listening on [^ ]*:(\d+)/);
  const host = await startListening(programs.web, ['--port=0', `--users-file=${users}`, `--server-port=${app.port}`,
    `--database=sqlite:${database}`, '--branch=0001', `--max-workers=${maxWorkers}`,
    `--max-workers-per-user=${maxWorkersPerUser}`], /listening on http:\/\/[^:]*:(\d+)/);
  return {
    url: `http://127.0.0.1:${host.port}/`,
    port: host.port,
    database,
    ...people[0],
    people,
    webPid: host.child.pid,
    // What zta-web wrote to its error output: a worker that failed says why there.
    webSaid: host.said,
    // zta-web's worker starter (the prepared process), and the running workers: its children.
    starter() {
      return childrenOf(host.child.pid)[0];
    },
    workers() {
      return childrenOf(host.child.pid).flatMap(childrenOf);
    },
    stop() {
      host.child.kill();
      app.child.kill();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
