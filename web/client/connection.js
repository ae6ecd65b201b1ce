// The page's link to its session's worker: numbered input messages one way, numbered batches of
// changes the other way, each side telling the other the last number it applied.
export class Connection {
  constructor(onBatch, onClosed) {
    this.sent = 0;
    this.received = 0;
    this.onBatch = onBatch;
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    this.socket = new WebSocket(`${scheme}//${location.host}/ws`);
    this.socket.addEventListener('message', (event) => {
      const batch = JSON.parse(event.data);
      this.received = batch.s;
      this.onBatch(batch.ops);
    });
    this.socket.addEventListener('close', onClosed);
  }

  send(message) {
    if (this.socket.readyState !== WebSocket.OPEN) return;
    this.socket.send(JSON.stringify({ s: ++this.sent, ack: this.received, ...message }));
  }
}
