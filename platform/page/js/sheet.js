// A form that covers the view. It is not drawn from the state, so no push disturbs the typing.

import {act} from './actions.js';
import {button, fill, h} from './dom.js';

export function closeSheet() {
    fill(document.getElementById('sheet'), []).hidden = true;
}

/** `submit` gets the values by their "data-field"; the form stays when it fails or answers false. */
export function showSheet({name, title, content, submit, mayCancel = async () => true}) {
    const confirm = h('button.primary', {'data-action': 'submit'}, '确定');
    const onsubmit = event => {
        event.preventDefault();
        const fields = [...form.querySelectorAll('[data-field]')];
        const values = Object.fromEntries(fields.map(field => [field.dataset.field, field.value.trim()]));
        confirm.disabled = true;
        act(async () => await submit(values) === false || closeSheet()).finally(() => confirm.disabled = false);
    };
    const cancel = button('cancel', '取消', async () => await mayCancel() && closeSheet());
    const form = h('form', {'data-form': name, onsubmit}, h('h1', title), content, h('div.buttons.end', cancel, confirm));

    fill(document.getElementById('sheet'), form).hidden = false;
    form.querySelector('[data-field]').focus();
}

export function textField(name, label) {
    return h('label', label, h('input', {'data-field': name, required: true, maxlength: 50}));
}

export function askForName(title, submit) {
    showSheet({name: 'name', title, content: textField('name', '名称'), submit: ({name}) => submit(name)});
}
