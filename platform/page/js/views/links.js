import {command, confirm} from '../actions.js';
import {button, buttons, empty, expander, formatTime, h, heading, note, quietButton, section, tag, versionRow} from '../dom.js';
import {findWorkUnit, publishedVersions, state, update} from '../state.js';
import {fetchOpenWorkUnit} from '../sync.js';

/** Whatever the reply, the document is asked what it holds now. */
async function changeLinks(what, action, args) {
    await command(what, action, args);
    update({linkingId: ''});
    await fetchOpenWorkUnit();
}

function link(unit, version) {
    return changeLinks('参照', 'linkworkunit',
        {datasetid: unit.id, version, linkedtypename: unit.name, datacodes: ['all'], displayversion: `V${version}`});
}

function updateLink(datasetid, version) {
    return changeLinks('更新', 'updatelinkedworkunit', {datasetid, version});
}

function setVisible(datasetid, visible) {
    return changeLinks(visible ? '显示' : '隐藏', visible ? 'showlinkedworkunit' : 'hidelinkedworkunit', {datasetid});
}

async function unlink(datasetid, name) {
    if (await confirm('卸载参照', `是否卸载“${name}”？`, '此参照上的标注将一并删除。', '卸载'))
        await changeLinks('卸载', 'deletelinkedworkunit', {datasetid});
}

function versionRows(unit, control) {
    return state.expanded === `link-${unit?.id}` && publishedVersions(unit).map(
        version => versionRow(version, version.note || formatTime(version.created), control(version.version)));
}

function linkedCard({datasetid, version, linkedtypename, visible}) {
    const unit = findWorkUnit(datasetid);
    const name = unit?.name ?? linkedtypename;
    const latest = publishedVersions(unit)[0]?.version;
    return h('div.card', {'data-link': datasetid, 'data-name': name},
        heading(name, !visible && tag('已隐藏'), latest > version && tag('有新版本', 'warning'), tag(`V${version}`, 'good')),
        buttons(
            latest > version && button('update', `更新至V${latest}`, () => updateLink(datasetid, latest)),
            visible ? button('hide', '隐藏', () => setVisible(datasetid, false))
                : button('show', '显示', () => setVisible(datasetid, true)),
            h('span.grow'),
            latest && quietButton('relink', '筛选', () => link(unit, version), {title: '重新参照，并选择要显示的模型'}),
            quietButton('unlink', '卸载', () => unlink(datasetid, name)),
            latest && expander('versions', '版本', `link-${datasetid}`)),
        versionRows(unit, other =>
            quietButton('update-to', '使用', () => updateLink(datasetid, other), {disabled: other === version})));
}

function linkableCard(unit) {
    const latest = publishedVersions(unit)[0].version;
    const building = state.project.buildings.find(candidate => candidate.id === unit.buildingId);
    return h('div.card', {'data-linkable': unit.id, 'data-name': unit.name},
        heading(unit.name, state.linkingId === unit.id && tag('参照中…', 'accent'), tag(`V${latest}`, 'good')),
        note(unit.specialty, building?.name),
        buttons(button('link', '参照', () => link(unit, latest)), h('span.grow'), expander('versions', '版本', `link-${unit.id}`)),
        versionRows(unit, version => quietButton('link-version', '参照', () => link(unit, version))));
}

export function linksView() {
    if (!state.openId)
        return empty('打开工作单元后，可以参照其他工作单元');
    const isLinkable = unit => unit.id !== state.openId && publishedVersions(unit).length > 0
        && !state.links.some(linked => linked.datasetid === unit.id);
    return [
        section('已参照', null, state.links.map(linkedCard), '还没有参照'),
        section('可参照', null, state.project.workUnits.filter(isLinkable).map(linkableCard), '没有其他已提交的工作单元'),
    ];
}
