// Memory of idle sessions: the proportional set size of each worker (from /proc/PID/smaps_rollup)
// once 1, 10 and 100 sessions have their screen open and wait, and what all of zta-web's processes
// together cost per session. Usage: node memory.js [--counts=1,10,100]
import { setTimeout as sleep } from 'node:timers/promises';
import { startDemo } from './demo.js';
import { openSessions, memoryOf } from './sessions.js';
import { percentile } from './stats.js';

const counts = (process.argv.find((arg) => arg.startsWith('--counts='))?.split('=')[1] ?? '1,10,100').split(',').map(Number);
const mb = (kb) => +(kb / 1024).toFixed(2);

const demo = await startDemo({ maxWorkers: Math.max(...counts) + 10, maxWorkersPerUser: Math.max(...counts) + 10 });
const pages = [];
const results = [];
try {
  for (const count of counts) {
    pages.push(...(await openSessions(demo, count - pages.length)).pages);
    await sleep(2000);  // idle: the screens drawn, nothing typed
    const workers = demo.workers();
    if (workers.length !== count) throw new Error(`${workers.length} workers for ${count} sessions`);
    const each = workers.map(memoryOf);
    const starter = demo.starter();
    const all = [demo.webPid, starter, ...workers].map(memoryOf).reduce((sum, m) => sum + m.pss, 0);
    results.push({
      sessions: count,
      workerPssMB: { p50: mb(percentile(each.map((m) => m.pss), 50)), max: mb(Math.max(...each.map((m) => m.pss))) },
      workerRssMB: { p50: mb(percentile(each.map((m) => m.rss), 50)) },
      workerUnsharedMB: { p50: mb(percentile(each.map((m) => m.own), 50)) },
      preparedProcessPssMB: mb(memoryOf(starter).pss),
      zta_webPssMB: mb(memoryOf(demo.webPid).pss),
      allProcessesPssPerSessionMB: mb(all / count),
    });
  }
  console.log(JSON.stringify(results, null, 2));
} finally {
  for (const page of pages) page.close();
  demo.stop();
}
