// The busy animation: a veil with its caption and a moving bar over a form (or the whole page)
// while the worker waits for the server. The worker cannot answer a reloaded page until the wait
// is over, so what is shown is also kept in the tab's storage and shown again at once after a
// reload; the whole state the worker sends later says what is still shown.
const key = 'zta.busy';

export class Busy {
  constructor(elements) {
    this.elements = elements;
    this.shown = new Map();  // form element (0: the page) -> [change, veil]
    for (const change of JSON.parse(sessionStorage.getItem(key) ?? '[]')) this.show(change);
  }

  show(change) {
    this.hide(change.form);
    if (change.done) return this.keep();
    const veil = document.createElement('div');
    veil.className = `busy ${change.kind}`;
    veil.setAttribute('role', 'progressbar');
    veil.setAttribute('aria-label', change.caption);
    const box = document.createElement('div');
    const caption = document.createElement('span');
    caption.textContent = change.caption;
    box.append(caption, document.createElement('i'));
    veil.append(box);
    const over = this.elements.byId.get(change.form)?.node;
    (over ?? document.body).append(veil);
    if (!over) veil.classList.add('page');
    this.shown.set(change.form, [change, veil]);
    this.keep();
  }

  hide(form) {
    this.shown.get(form)?.[1].remove();
    this.shown.delete(form);
  }

  // A new whole state: nothing is shown until it says so.
  clear() {
    for (const form of [...this.shown.keys()]) this.hide(form);
    this.keep();
  }

  keep() {
    sessionStorage.setItem(key, JSON.stringify([...this.shown.values()].map(([change]) => change)));
  }
}
