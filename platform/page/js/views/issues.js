import {command, toggleExpanded} from '../actions.js';
import {button, buttons, formatTime, h, heading, note, quietButton, section, tag} from '../dom.js';
import {callAsUser} from '../host.js';
import {findWorkUnit, state, update} from '../state.js';

function locate({id, location}) {
    const hitpoint = location.hitpoint?.map(point => ({datasetname: findWorkUnit(point.datasetid)?.name ?? '', ...point}));
    return command('定位', 'quilmarprobleminfo', {issueid: id, hitpoint, camerainfo: location.camerainfo});
}

async function togglePicture({id, screenshot}) {
    if (!state.pictures[screenshot])
        update({pictures: {[screenshot]: await callAsUser('picture', {address: screenshot})}});
    toggleExpanded(`issue-${id}`);
}

function card(issue) {
    const expanded = state.expanded === `issue-${issue.id}`;
    return h('div.card', {'data-issue': issue.id, 'data-name': issue.title},
        heading(issue.title, tag(`#${issue.id}`)),
        note(findWorkUnit(issue.datasetId)?.name, issue.author, formatTime(issue.created)),
        issue.description && note(issue.description),
        buttons(
            button('locate', '定位', () => locate(issue), {disabled: !state.openId}),
            h('span.grow'),
            issue.screenshot && quietButton('picture', expanded ? '收起' : '截图', () => togglePicture(issue))),
        expanded && h('img', {src: state.pictures[issue.screenshot]}));
}

export function issuesView() {
    const {issues} = state.project;
    return [
        note('在视图中选择一个构件，再执行“创建问题”。'),
        section(`共 ${issues.length} 个`, null, issues.map(card), '项目还没有问题'),
    ];
}
