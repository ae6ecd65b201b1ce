// zta-web as an operator runs it: the WebSocket's Origin check, a page whose sign-in is gone, the
// screen over TLS, and what /metrics counts of a session, in headless Chromium against the real
// programs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startDemo } from './processes.js';
import { programs, sharedBrowser, skip } from './suite.js';

let browser;

sharedBrowser((running) => ({ browser } = running));

// A demo of its own for one test, stopped after it.
async function demoFor(t, options) {
  const demo = await startDemo(programs, options);
  t.after(() => demo.stop());
  return demo;
}

async function signIn(page, demo, token = demo.token) {
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', token);
  await page.click('button[type=submit]');
}

// Types a branch into its box and waits for the screen's answer: the branch's name beside it.
async function pickBranch(page, code) {
  await page.locator('[data-name=medFilial]').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(code);
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => !['', 'Matriz - São Paulo'].includes(document.getElementById('edtFilial').value));
}

// The status of a WebSocket upgrade request sent with this Origin and cookie: 101 when accepted.
function upgradeStatus(url, origin, cookie) {
  const headers = {
    Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==', Cookie: cookie,
  };
  if (origin) headers.Origin = origin;
  return new Promise((resolve, reject) => {
    const request = http.request({ host: url.hostname, port: url.port, path: '/ws?tab=origin-test-tab', headers });
    request.on('upgrade', (response, socket) => {
      socket.destroy();
      resolve(response.statusCode);
    });
    request.on('response', (response) => {
      response.resume();
      resolve(response.statusCode);
    });
    request.on('error', reject);
    request.end();
  });
}

test('the WebSocket opens only for a signed-in page of its own address', { skip }, async (t) => {
  const demo = await demoFor(t);
  const context = await browser.newContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await signIn(page, demo);
  await page.locator('[data-name=medFilial]').waitFor();
  const cookie = (await context.cookies()).map(({ name, value }) => `${name}=${value}`).join('; ');
  const url = new URL(demo.url);
  const cases = [
    ["another site's Origin", 'http://elsewhere.example', cookie, 403],
    ['its own address over https, which it does not serve', `https://${url.host}`, cookie, 403],
    ['its own address under another name', `http://localhost:${url.port}`, cookie, 403],
    ['no Origin', undefined, cookie, 403],
    ['no sign-in', `http://${url.host}`, 'zta_session=0123456789abcdef', 403],
    ['its own address, signed in', `http://${url.host}`, cookie, 101],
  ];
  for (const [what, origin, sent, status] of cases)
    assert.equal(await upgradeStatus(url, origin, sent), status, what);
});

// Two ways a sign-in goes while a page shows its screen; either way the page goes to the sign-in
// page and says why, instead of trying to reconnect forever, and signing in again opens the screen.
const signInGone = [
  ['zta-web starts again', {}, (demo) => demo.restartWeb()],
  ['the sign-in stays idle past its time', { reconnectGrace: 1, webOptions: ['--session-idle=2'] }, () => {}],
];
for (const [what, options, cause] of signInGone) {
  test(`a page goes to the sign-in when ${what}`, { skip }, async (t) => {
    const demo = await demoFor(t, options);
    const page = await browser.newPage();
    t.after(() => page.close());
    await signIn(page, demo);
    await page.locator('[data-name=medFilial]').waitFor();
    await cause(demo);
    await page.waitForURL(/login\.html\?ended=1/, { timeout: 15000 });
    assert.ok(await page.locator('#ended').isVisible());
    await page.fill('input[name=name]', demo.user);
    await page.fill('input[name=token]', demo.token);
    await page.click('button[type=submit]');
    await assert.doesNotReject(() => page.locator('[data-name=medFilial]').waitFor());
  });
}

test('the screen works over TLS with a secure cookie, and plain HTTP gets no answer there', { skip }, async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'zta-web-tls-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const [certificate, key] = [path.join(folder, 'web.pem'), path.join(folder, 'web.key')];
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', key, '-out', certificate, '-days', '1', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
  const demo = await demoFor(t, { webOptions: [`--tls-certificate=${certificate}`, `--tls-key=${key}`] });
  assert.match(demo.url, /^https:/);

  // The certificate is the test's own: the browser is told to take it.
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  t.after(() => context.close());
  const page = await context.newPage();
  const sockets = [];
  page.on('websocket', (socket) => sockets.push(socket.url()));
  const first = await page.goto(demo.url);
  assert.equal(first.headers()['strict-transport-security'], 'max-age=31536000');
  await signIn(page, demo);
  await pickBranch(page, '2');
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/tls.png` });
  assert.ok(sockets.length > 0 && sockets.every((url) => url.startsWith('wss://')), sockets.join(' '));
  const [cookie] = await context.cookies();
  assert.equal(cookie.secure, true);
  assert.equal(cookie.httpOnly, true);

  const url = new URL(demo.url);
  await assert.rejects(() => new Promise((resolve, reject) => {
    http.get({ host: url.hostname, port: url.port, path: '/login.html', timeout: 5000 }, resolve)
      .on('error', reject).on('timeout', () => reject(new Error('no answer')));
  }));
});

// The samples of a scrape by name and labels: "zta_web_messages_total{direction=\"from_page\"}".
async function scrape(metricsUrl) {
  const text = await (await fetch(metricsUrl)).text();
  const samples = new Map();
  for (const line of text.split('\n')) {
    const match = line.match(/^([a-z_]+(?:\{[^}]*\})?) (\S+)$/);
    if (match) samples.set(match[1], Number(match[2]));
  }
  return samples;
}

test('/metrics counts sign-ins, the session, its worker and every message with its echo', { skip }, async (t) => {
  const demo = await demoFor(t, { webOptions: ['--metrics-port=0'] });
  const metricsUrl = demo.said().match(/metrics on (http:\/\/127\.0\.0\.1:\d+\/metrics)/)[1];
  const page = await browser.newPage();
  t.after(() => page.close());
  await signIn(page, demo, `${demo.token}x`);
  await page.waitForURL(/refused=1/);
  await signIn(page, demo);
  await pickBranch(page, '0002');
  // Every message the page sent was applied and answered once: none is waiting, none was sent again.
  await page.waitForFunction(() => JSON.parse(sessionStorage.getItem('zta.pending')).length === 0);
  const sent = await page.evaluate(() => JSON.parse(sessionStorage.getItem('zta.sent')));

  const counted = await scrape(metricsUrl);
  const expected = {
    'zta_web_sign_ins_total{outcome="ok"}': 1,
    'zta_web_sign_ins_total{outcome="refused"}': 1,
    zta_web_sessions: 1,
    zta_web_workers_running: 1,
    zta_web_workers_started_total: 1,
    'zta_web_messages_total{direction="from_page"}': sent,
    zta_web_echo_seconds_count: sent,
    'zta_web_echo_seconds_bucket{le="+Inf"}': sent,
  };
  for (const [sample, value] of Object.entries(expected)) assert.equal(counted.get(sample), value, sample);
  // One batch for each input, and the whole state first.
  assert.ok(counted.get('zta_web_messages_total{direction="to_page"}') >= sent + 1);
  assert.ok(counted.get('zta_web_echo_seconds_sum') > 0);

  process.kill(demo.newestWorker(), 'SIGKILL');
  await page.locator('#status', { hasText: 'A sessão terminou' }).waitFor();
  const after = await scrape(metricsUrl);
  assert.equal(after.get('zta_web_workers_running'), 0);
  assert.equal(after.get('zta_web_workers_ended_total{cause="worker_gone"}'), 1);

  // Only a loopback name, as zta-server's metrics port.
  const status = await new Promise((resolve, reject) => {
    const url = new URL(metricsUrl);
    http.get({ host: url.hostname, port: url.port, path: '/metrics', headers: { Host: 'metrics.example' } },
      (response) => resolve(response.statusCode)).on('error', reject);
  });
  assert.equal(status, 403);
});
