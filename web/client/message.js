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
  overlay.append(box);
  document.body.append(overlay);
  box.querySelector('button')?.focus();
}
