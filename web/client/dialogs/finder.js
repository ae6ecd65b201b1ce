// The record finder: a field chosen by its label and a value; the worker finds the row and closes
// the window, or asks again with its note when no row matches.
import { labelled, node, openFrame } from './frame.js';

export function showFinder(op, reply) {
  const close = () => { frame.close(); reply({ button: 'close' }); };
  const frame = openFrame({ title: op.title, kind: 'find', cancel: close });
  const field = node('select', 'field');
  for (const choice of op.choices) {
    const option = node('option', '', choice.label);
    option.value = choice.field;
    field.append(option);
  }
  field.value = op.field;
  const value = node('input', 'value');
  value.spellcheck = false;
  value.value = op.value;
  const find = () => { frame.close(); reply({ button: 'find', field: field.value, value: value.value }); };
  value.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    find();
  });
  const form = node('div', 'fields');
  form.append(labelled(op.fieldLabel, field), field, labelled(op.valueLabel, value), value);
  frame.body.append(form, node('p', 'note', op.note));
  frame.button(op.find, find, 'find');
  frame.button(op.close, close, 'close');
  value.focus();
  value.select();
}
