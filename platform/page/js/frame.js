// The rail, the header, the banners and the footer around the current view.

import {setMinimized} from './actions.js';
import {button, empty, fill, h, quietButton} from './dom.js';
import {callAsUser, renewSession, request} from './host.js';
import {icon} from './icons.js';
import {state, update} from './state.js';
import {fetchAll} from './sync.js';
import {filesView} from './views/files.js';
import {issuesView} from './views/issues.js';
import {linksView} from './views/links.js';
import {projectsView} from './views/projects.js';
import {settingsView} from './views/settings.js';
import {templatesView} from './views/templates.js';
import {jobCount, transfersView} from './views/transfers.js';
import {workUnitsView} from './views/workUnits.js';

const views = {
    projects: {title: '项目', draw: projectsView},
    workUnits: {title: '工作单元', draw: workUnitsView},
    links: {title: '参照', draw: linksView, needsProject: true},
    files: {title: '项目文件', draw: filesView, needsProject: true},
    templates: {title: '样板', draw: templatesView, needsProject: true},
    issues: {title: '问题', draw: issuesView, needsProject: true},
    settings: {title: '设置', draw: settingsView},
    transfers: {title: '传输列表', draw: transfersView, badge: jobCount},
};

let tooltipShown = false;

// The application draws the tip, since it has to reach beyond a minimised panel. It points at the button's
// row across the whole panel, so that it stands beside the panel and covers none of its content.
function showTooltip(element, tooltip) {
    if (state.opening)
        return;
    const {x, y, height} = element.getBoundingClientRect();
    const width = document.documentElement.clientWidth - x;
    const rectangle = {x: Math.round(x), y: Math.round(y), width: Math.round(width), height: Math.round(height)};
    tooltipShown = true;
    request('showtooltip', {tooltip, placement: 'right', rectangle});
}

function hideTooltip() {
    if (tooltipShown)
        request('hidetooltip');
    tooltipShown = false;
}

function railButton(action, iconName, title, work, {badge, ...attributes} = {}) {
    const onmouseenter = event => showTooltip(event.target, title);
    return button(action, [icon(iconName), badge], () => (hideTooltip(), work()),
        {kind: 'icon', 'aria-label': title, onmouseenter, onmouseleave: hideTooltip, ...attributes});
}

async function showView(view) {
    update({view});
    if (state.minimized)
        await setMinimized(false);
    await fetchAll();
}

function rail() {
    const {minimized} = state;
    return [
        Object.entries(views).map(([name, view]) => railButton('view', name, view.title, () => showView(name),
            {'data-view': name, 'aria-current': !minimized && name === state.view, badge: view.badge?.()})),
        h('div.grow'),
        railButton('logout', 'logout', '退出登录', () => request('logout')),
        minimized ? railButton('expand', 'expand', '展开面板', () => setMinimized(false))
            : railButton('minimize', 'collapse', '收起面板', () => setMinimized(true)),
    ];
}

function header() {
    return [
        h('div.grow', h('h1.line', views[state.view].title),
            h('p.line.note', {'data-role': 'project'}, state.project?.name ?? '尚未选择项目')),
        button('refresh', icon('refresh'), () => fetchAll(callAsUser), {kind: 'icon', title: '刷新'}),
    ];
}

function banners() {
    const banner = (role, kind, text, control) => h(`div.banner.${kind}`, {'data-role': role}, h('span.grow', text), control);
    const {failure, notice} = state;
    return [
        failure && banner('failure', 'warning', failure.message, failure.sessionExpired
            ? quietButton('login', '重新登录', async () => await renewSession() && fetchAll())
            : quietButton('reload', '重试', () => fetchAll())),
        state.opening && banner('opening', '', '正在打开工作单元…'),
        notice && banner('notice', notice.kind, notice.text, quietButton('dismiss', '关闭', () => update({notice: null}))),
    ];
}

function footer() {
    const {userName, productName, environment} = state.session;
    return [
        h('span.grow.line', {'data-role': 'user'}, userName),
        h('span', {'data-role': 'product'}, productName),
        h('span.tag', {'data-role': 'environment'}, environment),
    ];
}

function currentView() {
    const view = views[state.view];
    return view.needsProject && !state.project ? empty('请先选择一个项目') : view.draw();
}

/** The parts that do not scroll stay as they are while they look the same, and so keep pointer and focus. */
function drawFixedPart(id, children) {
    const part = document.getElementById(id);
    const drawn = fill(h('div'), children);
    if (drawn.innerHTML !== part.innerHTML)
        fill(part, [...drawn.childNodes]);
}

export function drawFrame() {
    if (!state.session)
        return;
    document.body.classList.toggle('minimized', state.minimized);
    for (const [id, draw] of Object.entries({rail, header, banners, footer}))
        drawFixedPart(id, draw());

    const view = document.getElementById('view');
    const scrollTop = view.dataset.shown === state.view ? view.scrollTop : 0;
    fill(view, currentView()).dataset.shown = state.view;
    view.scrollTop = scrollTop;
}
