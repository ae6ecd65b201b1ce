// Many sessions at the protocol level, each signed in with a session of its own and its screen open.
import { readFileSync } from 'node:fs';
import { signIn, ProtocolPage } from './protocol.js';

// Opens `count` sessions, `atOnce` at a time, each signed in as the next of the demo's people in
// turn; returns them with the time each took from sign-in to the drawn screen.
export async function openSessions(demo, count, { atOnce = 20, emailBox = false } = {}) {
  const pages = [];
  const openMs = [];
  let next = 0;
  const opener = async () => {
    while (next < count) {
      const { user, token } = demo.people[next % demo.people.length];
      next += 1;
      const started = performance.now();
      const page = new ProtocolPage(demo.url, await signIn(demo.url, user, token));
      await page.open();
      openMs.push(performance.now() - started);
      if (emailBox) page.box = await page.openEmailBox();
      pages.push(page);
    }
  };
  await Promise.all(Array.from({ length: Math.min(atOnce, count) }, opener));
  return { pages, openMs };
}

// Kilobytes of a process's memory from /proc/PID/smaps_rollup: proportional set size, resident, and
// the part of it no other process shares.
export function memoryOf(pid) {
  const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number(text.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))[1]);
  return { pss: field('Pss'), rss: field('Rss'), own: field('Private_Clean') + field('Private_Dirty') };
}
