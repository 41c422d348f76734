import {announce, change, command} from '../actions.js';
import {button, buttons, empty, expander, formatTime, h, heading, note, quietButton, section, tag, versionRow} from '../dom.js';
import {request} from '../host.js';
import {askForName} from '../sheet.js';
import {findWorkUnit, state, update} from '../state.js';
import {fetchAll} from '../sync.js';
import {lastJobOf, stateTag} from './transfers.js';

const siteBuildingType = 0;

async function open(unit) {
    const {status} = await command('打开', 'openworkunit',
        {datasetid: unit.id, version: unit.version, appversion: unit.versions[0]?.appVersion});
    if (status === 'ok' || status === 'readonly')
        update({readOnly: status === 'readonly'});
    await fetchAll();
}

/** What the add-in's three dialogs offer. The whole site is for those who may manage the project. */
function dialogLists(unit) {
    const {id, buildings, teams, templates, mayManage} = state.project;
    const own = buildings.filter(building => building.id === unit?.buildingId);
    const others = buildings.filter(building => !own.includes(building) && (mayManage || building.type !== siteBuildingType));
    return {
        projectid: id,
        planurl: new URL('buildings.html', location.href.replace(/^local-page:/, 'file:')).href, // for the desktop's browser
        // The dialogs list the buildings from the last to the first, and a clone starts in the last.
        configs: [...own, ...others].map(building => ({key: building.id, name: building.name})).reverse(),
        teams: teams.map(team => ({key: team.id, name: team.name, iscurrent: team.id === unit?.teamId})),
        templates: templates.map(item => ({id: item.id, name: item.name, iscurrent: item.id === unit?.templateId})),
    };
}

function enteredValues(data) {
    return {
        name: data.workunitname,
        teamId: data.teamid,
        templateId: data.templateid,
        description: data.description,
        buildingId: data.targetBuildingId,
    };
}

async function create() {
    const lists = dialogLists();
    if (!lists.teams.length || !lists.configs.length)
        return announce('warning', lists.teams.length ? '项目还没有子项，请联系管理员' : '请先新建一个分组');
    const {status, data} = await request('workunitcreate', lists);
    if (status === 'ok') {
        await change('createWorkUnit', {projectId: lists.projectid, ...enteredValues(data)});
        await announce('success', '工作单元创建成功');
    }
}

async function edit(unit) {
    const {status, data} = await request('workunitedit', {
        ...dialogLists(unit),
        workunitname: unit.name,
        workunitversion: unit.version,
        description: unit.description,
        targetBuildingId: unit.buildingId,
        subitemdisabled: Boolean(unit.buildingId && (unit.version > 0 || unit.holder)),
    });
    if (status === 'ok') {
        await change('editWorkUnit', {datasetId: unit.id, ...enteredValues(data)});
        await announce('success', '工作单元修改成功');
    }
}

async function clone(unit) {
    const {status, data} = await request('workunitclone', {...dialogLists(unit), workunitname: unit.name});
    if (status === 'ok') {
        await change('cloneWorkUnit', {
            datasetId: unit.id,
            name: data.targetDatasetName,
            teamId: data.targetDatasetTeamId,
            buildingId: data.targetBuildingId,
        });
        await announce('success', '工作单元复制成功');
    }
}

function createTeam() {
    askForName('新建分组', name => change('createTeam', {projectId: state.project.id, name}));
}

/** The open work unit may be of another project, or not yet of any. */
function openCard() {
    const unit = findWorkUnit(state.openId);
    const sample = unit && state.project.sample;
    const disabled = Boolean(state.readOnly || sample);
    const job = lastJobOf(state.openId);
    return h('div.card.current', {'data-role': 'open-work-unit'},
        heading(unit?.name ?? '当前工作单元', tag(state.readOnly ? '只读' : sample ? '示例' : '编辑中', disabled ? 'warning' : 'accent')),
        buttons(
            !state.readOnly && [
                button('save', '保存', () => request('saveworkunit'), {kind: 'primary', disabled}),
                button('publish', '提交', () => request('commitworkunit'), {disabled})],
            h('span.grow'),
            job && stateTag(job, job.isforpublished ? '提交' : '保存')));
}

function card(unit) {
    const {buildings, sample} = state.project;
    const isOpen = unit.id === state.openId;
    const key = `versions-${unit.id}`;
    return h('div.card', {'data-work-unit': unit.id, 'data-name': unit.name},
        heading(unit.name, unit.holder && tag(`${unit.holder}编辑中`, isOpen && !state.readOnly ? 'accent' : 'warning'),
            tag(unit.version ? `V${unit.version}` : '未保存', unit.versions[0]?.published ? 'good' : '')),
        note(unit.specialty, buildings.find(building => building.id === unit.buildingId)?.name ?? '未选择子项', unit.description),
        buttons(
            button('open', isOpen ? '重新打开' : '打开', () => open(unit)),
            h('span.grow'),
            !sample && [quietButton('edit', '编辑', () => edit(unit)), quietButton('clone', '复制', () => clone(unit))],
            expander('versions', '版本', key, {disabled: !unit.version})),
        state.expanded === key && unit.versions.map(version => versionRow(version,
            [`${version.author} ${version.published ? '提交' : '保存'}于 ${formatTime(version.created)}`, version.note].join('\n').trim())));
}

export function workUnitsView() {
    const {project} = state;
    if (!project)
        return [state.openId && openCard(), empty('请先选择一个项目')];
    const teamSection = team => h('div', {'data-team': team.id}, section(team.name, null,
        project.workUnits.filter(unit => unit.teamId === team.id).map(card), '此分组还没有工作单元'));
    return [
        state.openId && openCard(),
        !project.sample && buttons(button('create-work-unit', '新建工作单元', create), button('create-team', '新建分组', createTeam)),
        project.teams.length ? project.teams.map(teamSection) : empty('项目还没有分组'),
    ];
}
