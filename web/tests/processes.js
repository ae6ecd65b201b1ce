// The real processes the browser tests run against: zta-server on a fresh demo database with a
// users file, and zta-web signing in against that file.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// Starts a program (with `openFiles`, under that soft limit of open files) and waits for the line
// announcing its port.
function startListening(file, args, pattern, openFiles) {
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
        resolve({ child, port: Number(match[1]) });
      }
    };
    child.stdout.on('data', listen);
    child.stderr.on('data', (chunk) => { said += chunk; });
    child.on('exit', (code) => reject(new Error(`${file} ended (${code}): ${said}`)));
  });
}

export async function startDemo({ server, web }, { reconnectGrace = 600, maxWorkersPerUser = 2, openFiles } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'zta-web-'));
  const users = path.join(folder, 'users.txt');
  const database = `sqlite:${path.join(folder, 'demo.db')}`;
  const token = execFileSync(server, ['add-user', 'ana', '--users-file', users], { encoding: 'utf8' }).split('\n')[0];
  const app = await startListening(server, ['--port', '0', '--database', database, '--seed-demo', '--quiet',
    '--users-file', users], /listening on [^ ]*:(\d+)/);
  const host = await startListening(web, ['--port=0', `--users-file=${users}`, `--server-port=${app.port}`,
    `--database=${database}`, '--branch=0001', `--max-workers-per-user=${maxWorkersPerUser}`,
    `--reconnect-grace=${reconnectGrace}`], /listening on http:\/\/[^:]*:(\d+)/, openFiles);
  return {
    url: `http://127.0.0.1:${host.port}/`,
    database: path.join(folder, 'demo.db'),
    user: 'ana',
    maxWorkersPerUser,
    token,
    // The worker started last: zta-web's child starts the workers.
    newestWorker() {
      const starter = execFileSync('pgrep', ['-P', String(host.child.pid)], { encoding: 'utf8' }).trim();
      return Number(execFileSync('pgrep', ['-n', '-P', starter], { encoding: 'utf8' }).trim());
    },
    stop() {
      host.child.kill();
      app.child.kill();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
