// The real processes the browser tests run against: zta-server on a fresh demo database with a
// users file, and zta-web signing in against that file.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// Starts a program (with `openFiles`, under that soft limit of open files) and waits for the line
// announcing its port; `said()` is all it has written so far.
export function startListening(file, args, pattern, openFiles) {
  const command = openFiles ? ['sh', ['-c', `ulimit -Sn ${openFiles} && exec "$0" "$@"`, file, ...args]] : [file, args];
  const child = spawn(...command, { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${file} did not start: ${said}`)), 20000);
    const listen = (chunk) => {
      said += chunk;
      const match = said.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve({ child, port: Number(match[1]), said: () => said });
      }
    };
    child.stdout.on('data', listen);
    child.stderr.on('data', (chunk) => { said += chunk; });
    child.on('exit', (code) => reject(new Error(`${file} ended (${code}): ${said}`)));
  });
}

// `names` are the users of the users file; the first is `user`, and `tokens` holds each one's token.
// `webOptions`: more of zta-web's options.
export async function startDemo({ server, web }, { reconnectGrace = 600, reportDir, names = ['ana'], webOptions = [],
  maxWorkersPerUser = 2, openFiles } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'zta-web-'));
  const users = path.join(folder, 'users.txt');
  const database = `sqlite:${path.join(folder, 'demo.db')}`;
  const tokens = Object.fromEntries(names.map((name) =>
    [name, execFileSync(server, ['add-user', name, '--users-file', users], { encoding: 'utf8' }).split('\n')[0]]));
  const app = await startListening(server, ['--port', '0', '--database', database, '--seed-demo', '--quiet',
    '--users-file', users], /listening on [^ ]*:(\d+)/);
  const webArgs = (port) => [`--port=${port}`, `--users-file=${users}`, `--server-port=${app.port}`,
    `--database=${database}`, '--branch=0001', `--max-workers-per-user=${maxWorkersPerUser}`, `--reconnect-grace=${reconnectGrace}`,
    ...(reportDir ? [`--report-dir=${reportDir}`] : []), ...webOptions];
  const listening = /listening on https?:\/\/[^:]*:(\d+)/;
  let host = await startListening(web, webArgs(0), listening, openFiles);
  const scheme = webOptions.some((option) => option.startsWith('--tls-certificate=')) ? 'https' : 'http';
  return {
    url: `${scheme}://127.0.0.1:${host.port}/`,
    // What zta-web printed at its start.
    said: () => host.said(),
    // zta-web stopped and started again on the same port: every sign-in is gone.
    async restartWeb() {
      const ended = new Promise((resolve) => host.child.once('exit', resolve));
      host.child.kill();
      await ended;
      host = await startListening(web, webArgs(host.port), listening);
    },
    database: path.join(folder, 'demo.db'),
    user: names[0],
    maxWorkersPerUser,
    token: tokens[names[0]],
    tokens,
    serverPid: app.child.pid,
    // The worker started last: zta-web's child starts the workers.
    newestWorker() {
      const starter = execFileSync('pgrep', ['-P', String(host.child.pid)], { encoding: 'utf8' }).trim();
      return Number(execFileSync('pgrep', ['-n', '-P', starter], { encoding: 'utf8' }).trim());
    },
    // Once both programs ended, their folder goes.
    async stop() {
      await Promise.all([host.child, app.child].map((child) => new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) resolve();
        else child.once('exit', resolve).kill();
      })));
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
