// The frame every modal window of the screen shares: a veil over the page, a titled box, and a
// row of buttons at its foot. Escape presses the window's cancel button, as in the Qt window. The
// box is centred over the screen's form, as the Qt window centres its dialogs over the screen's
// window, and kept within the browser's window.
export function node(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

export function openFrame({ title, kind, cancel }) {
  const veil = node('div', `dialog ${kind}`);
  veil.setAttribute('role', 'dialog');
  veil.setAttribute('aria-modal', 'true');
  const box = node('div', 'window');
  const heading = node('strong', 'title', title);
  heading.id = `dialog-title-${kind}`;
  veil.setAttribute('aria-labelledby', heading.id);
  const body = node('div', 'body');
  const buttons = node('div', 'buttons');
  box.append(heading, body, buttons);
  veil.append(box);
  document.body.append(veil);
  keepCentred(box);
  veil.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !cancel) return;
    event.preventDefault();
    cancel();
  });
  return {
    body,
    close: () => veil.remove(),
    button(text, press, name) {
      const made = node('button', '', text);
      made.type = 'button';
      made.dataset.button = name;
      made.addEventListener('click', press);
      buttons.append(made);
      return made;
    },
  };
}

// The form the window belongs to: the one holding the focus, or else the first on the page.
const formOfWindow = () => document.querySelector('.el.focus')?.closest('.el.form') ?? document.querySelector('.el.form');

// Where a form is shown, its caption bar (above its client area) included.
function outline(form) {
  const { left, top, right, bottom } = form.getBoundingClientRect();
  const caption = form.querySelector(':scope > .caption')?.getBoundingClientRect();
  return { left, right, bottom, top: Math.min(top, caption?.top ?? top) };
}

// Places the box whenever its size or the browser window's changes (its content is added after
// it opens), until the window is gone.
function keepCentred(box) {
  const place = () => {
    if (!box.isConnected) {
      observer.disconnect();
      window.removeEventListener('resize', place);
      return;
    }
    const form = formOfWindow();
    const over = form ? outline(form) : { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    const { width, height } = box.getBoundingClientRect();
    const within = (start, size, room) => Math.round(Math.max(0, Math.min(start, room - size)));
    box.style.left = `${within((over.left + over.right - width) / 2, width, innerWidth)}px`;
    box.style.top = `${within((over.top + over.bottom - height) / 2, height, innerHeight)}px`;
  };
  const observer = new ResizeObserver(place);
  observer.observe(box);
  window.addEventListener('resize', place);
}

// A label tied to the box it names.
export function labelled(text, box) {
  const label = node('label', '', text);
  box.id ||= `box-${Math.random().toString(36).slice(2)}`;
  label.htmlFor = box.id;
  return label;
}
