// The host's report designer window: the model file, its connect string and date-time, and the
// model's text, until the user closes it.
import { node, openFrame } from './frame.js';

export function showDesigner(op, reply) {
  const close = () => { frame.close(); reply({ button: 'close' }); };
  const frame = openFrame({ title: op.title, kind: 'designer', cancel: close });
  const details = node('dl', 'details');
  for (const [label, value] of op.details) details.append(node('dt', '', label), node('dd', '', value));
  const content = node('textarea', 'content');
  content.readOnly = true;
  content.value = op.content;
  content.setAttribute('aria-label', op.title);
  frame.body.append(details, content);
  frame.button(op.close, close, 'close').focus();
}
