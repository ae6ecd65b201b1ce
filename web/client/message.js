// A message box of the screen, modal over the page until one of its buttons is pressed.
const captions = { warning: 'Aviso', error: 'Erro', information: 'Informação', confirmation: 'Confirmação', custom: '' };
const buttonTexts = { yes: 'Sim', no: 'Não', ok: 'OK', cancel: 'Cancelar', abort: 'Anular', retry: 'Repetir',
  ignore: 'Ignorar', all: 'Todos', noToAll: 'Não para todos', yesToAll: 'Sim para todos', help: 'Ajuda' };

export function showMessage({ text, type, caption, buttons }, answer) {
  const overlay = document.createElement('div');
  overlay.className = 'message';
  overlay.setAttribute('role', 'alertdialog');
  overlay.setAttribute('aria-modal', 'true');
  const box = document.createElement('div');
  const title = document.createElement('strong');
  title.id = 'message-caption';
  title.textContent = caption || captions[type] || '';
  const body = document.createElement('p');
  body.id = 'message-text';
  body.textContent = text;
  // Named by its caption, or by its text when it has none.
  overlay.setAttribute('aria-labelledby', title.textContent ? title.id : body.id);
  overlay.setAttribute('aria-describedby', body.id);
  box.append(title, body);
  for (const name of buttons) {
    const button = document.createElement('button');
    button.textContent = buttonTexts[name] || name;
    button.dataset.button = name;
    button.addEventListener('click', () => {
      overlay.remove();
      answer(name);
    });
    box.append(button);
  }
  // The keyboard stays in the box: Tab and Shift+Tab go round its buttons, Escape presses Cancelar,
  // else Não, else a box's only button, and Enter the button with the focus.
  const choices = [...box.querySelectorAll('button')];
  const named = (name) => choices.find((button) => button.dataset.button === name);
  const escape = named('cancel') ?? named('no') ?? (choices.length === 1 ? choices[0] : undefined);
  overlay.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' || event.key === 'Escape') event.stopPropagation();  // not the model's keys
    if (event.key === 'Tab') {
      event.preventDefault();
      const at = choices.indexOf(document.activeElement);
      choices[(at + (event.shiftKey ? choices.length - 1 : 1)) % choices.length]?.focus();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      escape?.click();
    }
  });
  overlay.append(box);
  document.body.append(overlay);
  choices[0]?.focus();
}
