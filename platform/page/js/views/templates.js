import {button, buttons, formatSize, formatTime, h, heading, note, section} from '../dom.js';
import {request} from '../host.js';
import {state} from '../state.js';

function card(template) {
    return h('div.card', {'data-template': template.id, 'data-name': template.name},
        heading(template.name), note(formatSize(template.size), formatTime(template.created)));
}

export function templatesView() {
    const {id, templates, sample} = state.project;
    return [
        !sample && buttons(button('add-template', '将当前文档提交为样板', () => request('addtemplatefile', {projectid: id}))),
        section('新建工作单元时可选用', null, templates.map(card), '项目还没有样板'),
    ];
}
