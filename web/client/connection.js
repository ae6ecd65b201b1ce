// The page's link to its tab's screen: numbered input messages one way, numbered batches of
// changes the other way, each side telling the other the last number it applied. Input stays in
// the tab's storage until the worker says it applied it, so that what was typed while the socket
// was down, or just before a reload, is sent again once the socket is back; the worker drops what
// it has applied already. The tab's id and its counters live in sessionStorage, which a reload
// keeps and a new tab does not.
const stored = (key, fallback) => JSON.parse(sessionStorage.getItem(`zta.${key}`) ?? 'null') ?? fallback;
const store = (key, value) => sessionStorage.setItem(`zta.${key}`, JSON.stringify(value));

export function forgetTab() {
  for (const key of ['tab', 'sent', 'pending', 'shown', 'busy']) sessionStorage.removeItem(`zta.${key}`);
}

export class Connection {
  // onBatch(ops, whole): `whole` batches hold the whole state; onDown(): the socket dropped and
  // the page is trying again; onQueued(): an input was kept to be sent once the socket is back;
  // onSignedOut(): the sign-in is gone (it ended, or zta-web started again), so no try can succeed.
  constructor({ onBatch, onDown, onQueued, onSignedOut }) {
    this.onBatch = onBatch;
    this.onDown = onDown;
    this.onQueued = onQueued;
    this.onSignedOut = onSignedOut;
    this.tab = stored('tab', '') || crypto.randomUUID();
    store('tab', this.tab);
    this.sent = stored('sent', 0);
    this.pending = stored('pending', []);
    this.received = 0;
    this.over = false;  // the session ended: no more tries
    this.retry = 0;
    // The browser says the network is gone: the socket is down now, not when its closing
    // handshake, which cannot cross a network that is gone, gives up.
    addEventListener('offline', () => {
      const { socket } = this;
      if (!socket || socket.readyState > WebSocket.OPEN) return;
      socket.close();
      this.lost(socket);
    });
    addEventListener('online', () => this.connect());
    this.connect();
  }

  connect() {
    if (this.over || (this.socket && this.socket.readyState <= WebSocket.OPEN)) return;
    clearTimeout(this.timer);
    this.synced = false;  // until the whole state came
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const resume = stored('shown', false) ? '&resume=1' : '';
    const socket = new WebSocket(`${scheme}//${location.host}/ws?tab=${this.tab}${resume}`);
    this.socket = socket;
    socket.addEventListener('message', (event) => this.receive(JSON.parse(event.data)));
    socket.addEventListener('close', () => this.lost(socket));
  }

  // The socket dropped: the page says so and tries again, unless the sign-in is gone.
  async lost(socket) {
    if (this.socket !== socket || socket.lost || this.over) return;
    socket.lost = true;
    this.synced = false;  // what is typed now waits for the next whole state
    this.onDown();
    if (await this.signedOut()) {
      this.end();
      this.onSignedOut();
      return;
    }
    this.retry += 1;
    this.timer = setTimeout(() => this.connect(), Math.min(250 * 2 ** this.retry, 5000));
  }

  // Whether zta-web answers that this page's sign-in is gone; not when it cannot be reached.
  async signedOut() {
    try {
      return (await fetch('/session', { cache: 'no-store' })).status === 401;
    } catch {
      return false;
    }
  }

  receive(batch) {
    if (!batch.whole && !this.synced) return;  // a batch meant for the page before the drop
    this.received = batch.s;
    this.pending = this.pending.filter((message) => message.s > batch.ack);
    this.sent = Math.max(this.sent, batch.ack);
    store('pending', this.pending);
    store('sent', this.sent);
    if (batch.whole) {
      this.retry = 0;
      store('shown', true);
    }
    this.onBatch(batch.ops, Boolean(batch.whole));
    // What the page sends while it rebuilds itself from the whole state (the tab rows it laid out)
    // waits behind the input kept from before, so that everything goes in the order it was numbered.
    if (batch.whole) {
      this.synced = true;
      for (const message of this.pending) this.transmit(message);
    }
  }

  // The session is over (the screen closed or ended): the tab starts anew when loaded again.
  end() {
    this.over = true;
    forgetTab();
  }

  send(message) {
    const numbered = { s: ++this.sent, ...message };
    this.pending.push(numbered);
    store('pending', this.pending);
    store('sent', this.sent);
    if (this.synced) this.transmit(numbered);
    else this.onQueued();
  }

  // The text typed or pasted that the worker has not yet said it applied.
  unconfirmedText() {
    return this.pending.filter((message) => message.t === 'text' || message.t === 'paste').map((message) => message.text).join('');
  }

  transmit(message) {
    if (this.socket.readyState === WebSocket.OPEN) this.socket.send(JSON.stringify({ ...message, ack: this.received }));
  }
}
