import {change} from '../actions.js';
import {button, buttons, h, heading, note, quietButton, section, tag} from '../dom.js';
import {askForName} from '../sheet.js';
import {state, update} from '../state.js';
import {chooseProject} from '../sync.js';

async function enter(projectId) {
    await chooseProject(projectId);
    update({view: 'workUnits'});
}

function create() {
    askForName('新建项目', async name => enter(await change('createProject', {name})));
}

function card(project) {
    const current = project.id === state.project?.id;
    return h(`div.card.${current ? 'current' : ''}`, {'data-project': project.id},
        heading(project.name, current && tag('当前', 'accent')),
        h('div.row', h('div.grow', note(project.owner, `${project.workUnitCount} 个工作单元`)),
            button('enter', '进入', () => enter(project.id))));
}

export function projectsView() {
    const {showSamples} = state;
    const tab = (action, text, samples) =>
        button(action, text, () => update({showSamples: samples}), {kind: samples === showSamples ? 'primary' : ''});
    const cards = state.projects.filter(project => Boolean(project.sample) === showSamples).map(card);
    return [
        buttons(tab('show-own', '我的项目', false), tab('show-samples', '示例项目', true)),
        section(`共 ${cards.length} 个`, !showSamples && quietButton('create-project', '新建项目', create), cards, '还没有项目'),
    ];
}
