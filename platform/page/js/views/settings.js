import {command} from '../actions.js';
import {button, h, heading, note, section} from '../dom.js';
import {state} from '../state.js';

const buildingUpdates = [
    {action: 'updatesubitemlevel', name: '标高', text: '取得子项最新的标高'},
    {action: 'updatesubitemgrid', name: '轴网', text: '取得子项最新的轴网'},
    {action: 'updatesubitemcoordinate', name: '定位', text: '取得子项及参照的最新位置'},
];

const projectUpdates = [
    {action: 'updateprojectsetting', name: '项目设置', text: '按项目设置刷新视图'},
    {action: 'updatemajorsetting', name: '专业设置', text: '载入专业设置与系统类型'},
];

function updateCard({action, name, text}) {
    return h('div.card', h('div.row', h('div.grow', heading(name), note(text)),
        button(action, '更新', () => command(`${name}更新`, action), {disabled: !state.openId})));
}

function idCard({id, name}) {
    return h('div.card', heading(name), h('p.id', id));
}

export function settingsView() {
    const {project} = state;
    return [
        !state.openId && note('打开工作单元后，可以在这里更新它。'),
        section('子项配置', null, buildingUpdates.map(updateCard)),
        section('项目配置', null, projectUpdates.map(updateCard)),
        project && [section('项目', null, [idCard(project)]), section('子项', null, project.buildings.map(idCard), '项目还没有子项')],
    ];
}
