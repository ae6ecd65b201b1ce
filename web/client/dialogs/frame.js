// The frame every modal window of the screen shares: a veil over the page, a titled box, and a
// row of buttons at its foot. Escape presses the window's cancel button, as in the Qt window.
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

// A label tied to the box it names.
export function labelled(text, box) {
  const label = node('label', '', text);
  box.id ||= `box-${Math.random().toString(36).slice(2)}`;
  label.htmlFor = box.id;
  return label;
}
