// Brings the state up to date with the store and with the application.

import {call, request, ServiceError} from './host.js';
import {findWorkUnit, JobState, state, update} from './state.js';

let chosenProjectId = '';
let transfersKnown = false;

const transferKey = ({direction, path, createTime}) => `${direction} ${createTime} ${path}`;

/** For what has newly begun or ended. A download into the cache is the application's own: only its failure is told. */
function noticeOf(transfer) {
    const down = transfer.direction === 'down';
    if (transfer.state === JobState.failed)
        return {kind: 'bad', text: `${transfer.name} ${down ? '下载' : '上传'}失败：${transfer.error}`};
    if (!down || transfer.intoCache)
        return null;
    if (transfer.state === JobState.finished)
        return {kind: 'good', text: `${transfer.name} 已下载到 ${transfer.path}`};
    return {kind: '', text: `正在下载 ${transfer.name}，可在传输列表查看进度`};
}

/** The first list only tells what is there; later ones also what has begun or ended since. */
export function takeTransfers(transfers) {
    if (!transfersKnown) {
        transfersKnown = true;
        update({transfers});
        return;
    }
    const stateBefore = new Map(state.transfers.map(one => [transferKey(one), one.state]));
    const ended = value => value >= JobState.finished;
    const news = transfers.filter(one => {
        const before = stateBefore.get(transferKey(one));
        return ended(one.state) ? !ended(before) : before === undefined;
    });
    const notice = news.map(noticeOf).filter(Boolean).pop();
    update(notice ? {transfers, notice} : {transfers});
}

export function chooseProject(id) {
    chosenProjectId = id;
    return fetchLists();
}

/** A failure leaves the last lists in view, under a banner. */
export async function fetchLists(ask = call) {
    try {
        const projects = await ask('projects');
        const id = chosenProjectId;
        const project = projects.some(candidate => candidate.id === id) ? await ask('project', {projectId: id}) : null;
        const rescuedCopies = await ask('rescuedCopies');
        takeTransfers(await ask('transfers'));
        if (id === chosenProjectId)
            update({projects, project, rescuedCopies, failure: null});
    } catch (error) {
        if (!(error instanceof ServiceError))
            throw error;
        update({failure: {message: error.message, sessionExpired: error.sessionExpired}});
    }
}

/**
 * Each request clears the result that the add-in keeps of an opening, so none is sent during one. Whether the
 * work unit is read-only is asked too, since it may have been opened by the application, from the offline list say.
 */
export async function fetchOpenWorkUnit() {
    if (state.opening)
        return;
    const {datasetid: openId = '', readonly} = (await request('getworkunit')).data;
    if (state.opening)
        return;
    const links = openId ? (await request('getlinkedworkunits', {datasetid: openId})).data.linkedworkunits : [];
    update({openId, links: links ?? [], readOnly: Boolean(openId) && readonly === '1'});
}

/** Turns to the project of a work unit. One that was never saved has none. */
export async function turnToProjectOf(datasetId) {
    await chooseProject(await call('projectIdOf', {datasetId}).catch(() => chosenProjectId));
}

/**
 * Learns the names of the jobs' work units that the chosen project does not hold, a session's earlier ones say.
 * Each is asked for once: one that the service cannot name is not asked for again at every push.
 */
export async function fetchJobNames(jobs) {
    const unknown = new Set(jobs.map(job => job.datasetid).filter(id => !findWorkUnit(id) && !(id in state.jobNames)));
    if (!unknown.size)
        return;
    // Marked at once, since the next lists may come before the answers.
    update({jobNames: {...state.jobNames, ...Object.fromEntries([...unknown].map(id => [id, null]))}});
    const jobNames = {};
    for (const datasetId of unknown) {
        if (datasetId in jobNames)
            continue;
        try {
            const project = await call('project', {projectId: await call('projectIdOf', {datasetId})});
            project.workUnits.forEach(unit => jobNames[unit.id] = unit.name);
        } catch (error) {
            if (!(error instanceof ServiceError))
                throw error;
        }
    }
    update({jobNames: {...state.jobNames, ...jobNames}});
}

export async function fetchAll(ask) {
    await fetchLists(ask);
    await fetchOpenWorkUnit();
}
