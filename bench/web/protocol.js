// A page's session spoken at the protocol level, as the browser's page speaks it: sign in over
// HTTP, open the WebSocket with the cookie and the page's Origin, keep the elements the worker
// describes, and send numbered input. Enough of a page to drive hundreds of sessions at once.
import { randomUUID } from 'node:crypto';

export async function signIn(url, name, token) {
  const response = await fetch(new URL('/login', url), {
    method: 'POST',
    redirect: 'manual',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ name, token }),
  });
  const cookie = (response.headers.get('set-cookie') ?? '').split(';')[0];
  if (!cookie.startsWith('zta_session=')) throw new Error(`sign-in refused (${response.status})`);
  return cookie;
}

// A box's text after a change the worker sent as [from, removed, inserted], counted in characters.
function spliced(text, [from, removed, inserted]) {
  const characters = [...text];
  characters.splice(from, removed, ...inserted);
  return characters.join('');
}

export class ProtocolPage {
  constructor(url, cookie) {
    this.url = new URL(url);
    this.cookie = cookie;
    this.sent = 0;
    this.received = 0;
    this.acked = 0;
    this.bytesIn = 0;
    this.byName = new Map();  // element name -> { id, text, sel, ... }
    this.byId = new Map();
    this.faults = [];
    this.waiters = [];
  }

  // Opens the tab's socket and waits for the whole state.
  open() {
    const origin = `${this.url.protocol}//${this.url.host}`;
    this.socket = new WebSocket(`ws://${this.url.host}/ws?tab=${randomUUID()}`,
      { headers: { cookie: this.cookie, origin } });
    this.socket.addEventListener('message', (event) => this.receive(event.data));
    this.socket.addEventListener('close', () => {
      this.closed = true;
      if (!this.ending) this.faults.push('the socket closed');
      this.wake();
    });
    this.socket.addEventListener('error', () => this.faults.push('the socket failed'));
    return this.until(() => this.received > 0);
  }

  receive(data) {
    this.bytesIn += Buffer.byteLength(data);
    const batch = JSON.parse(data);
    this.received = batch.s;
    this.acked = Math.max(this.acked, batch.ack);
    for (const op of batch.ops) {
      if (op.op === 'new') {
        const item = { ...op };
        this.byId.set(op.id, item);
        if (op.name) this.byName.set(op.name, item);
      } else if (op.op === 'set') {
        const item = this.byId.get(op.id) ?? {};
        const { splice, ...rest } = op;
        if (splice && !('text' in op)) item.text = spliced(item.text ?? '', splice);
        Object.assign(item, rest);
      }
      else if (op.op === 'fault' || op.op === 'lost' || op.op === 'ended' || op.op === 'elsewhere' || op.op === 'message')
        this.faults.push(JSON.stringify(op));
    }
    this.wake();
  }

  wake() {
    const waiting = this.waiters;
    this.waiters = [];
    for (const waiter of waiting) if (!waiter()) this.waiters.push(waiter);
  }

  // Resolves once `condition` holds (checked on each batch), rejects on a fault or after `ms`.
  until(condition, ms = 20000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer in ${ms} ms; faults: ${this.faults.join(' ')}`)), ms);
      const check = () => {
        if (this.faults.length) {
          clearTimeout(timer);
          reject(new Error(this.faults.join(' ')));
          return true;
        }
        if (!condition()) return false;
        clearTimeout(timer);
        resolve();
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  element(name) {
    const item = this.byName.get(name);
    if (!item) throw new Error(`no element ${name}`);
    return item;
  }

  // Sends one input and waits until the worker says it applied it.
  async input(message) {
    const s = ++this.sent;
    this.socket.send(JSON.stringify({ s, ack: this.received, ...message }));
    await this.until(() => this.acked >= s);
  }

  // Shows the e-mail box of a branch's reanalysis page with the caret at its end, as a person
  // does: the branch typed into its box, the page's tab, a click after the box's text.
  async openEmailBox(branch = '2') {
    const branchBox = this.element('medFilial').id;
    await this.input({ t: 'clickAt', id: branchBox, pos: 0, shift: false });
    await this.input({ t: 'key', id: branchBox, key: 'a', ctrl: true, shift: false, alt: false });
    await this.input({ t: 'text', id: branchBox, text: branch });
    await this.input({ t: 'key', id: branchBox, key: 'Tab', ctrl: false, shift: false, alt: false });
    const pages = [...this.byId.values()].find((item) => item.kind === 'pages' && item.tabs?.some((tab) => tab.text === 'Reanálise'));
    await this.input({ t: 'page', id: pages.id, index: pages.tabs.findIndex((tab) => tab.text === 'Reanálise') });
    const box = this.element('dbeEmails');
    await this.input({ t: 'clickAt', id: box.id, pos: [...box.text].length, shift: false });
    return box;
  }

  close() {
    this.ending = true;
    this.socket.close();
  }
}
