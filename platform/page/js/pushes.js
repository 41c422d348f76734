// What the page does with the messages that the add-in sends of its own accord.

import {track} from './actions.js';
import {showIssueForm} from './issueForm.js';
import {JobState, state, update} from './state.js';
import {fetchAll, fetchJobNames, fetchLists, fetchOpenWorkUnit, turnToProjectOf} from './sync.js';

async function followOpenWorkUnit(datasetId) {
    await turnToProjectOf(datasetId);
    await fetchOpenWorkUnit();
}

/** A job that has newly finished has changed the project. */
async function takeJobs(key, jobs) {
    const finishedCount = list => list.filter(job => job.jobstate === JobState.finished).length;
    const changed = finishedCount(jobs) !== finishedCount(state[key]);
    update({[key]: jobs});
    if (changed)
        await fetchLists();
    if (key === 'workUnitJobs')
        await fetchJobNames(jobs);
}

// Whether a job has succeeded is told by the job lists alone: "ok" only means that none is running.
// "cancel" only means that nothing was sent: why, the add-in has told in its own window, or there was nothing to send.
// The reason may lie elsewhere, a colleague may have taken the permission, so the open work unit is asked for too.
async function takeOutcome(status, notSentText) {
    if (status !== 'cancel')
        return fetchLists();
    update({notice: {kind: '', text: notSentText}});
    await fetchAll();
}

const handlers = {
    // Whether it is open read-only is asked of the add-in.
    openworkunit({datasetid}) {
        update({openId: datasetid, links: [], view: 'workUnits'});
        return followOpenWorkUnit(datasetid);
    },
    workunitclosed({datasetid}) {
        if (!datasetid || datasetid === state.openId)
            update({openId: '', links: []});
        return fetchAll();
    },
    openinglatelyworkunit: () => update({opening: true}),
    openedlatelyworkunit({datasetid, status}) {
        update({opening: false});
        if (status === 'error')
            update({notice: {kind: 'bad', text: '打开失败'}});
        if (status !== 'success' && status !== 'readonly')
            return fetchOpenWorkUnit();
        update({openId: datasetid, readOnly: status === 'readonly', view: 'workUnits'});
        return followOpenWorkUnit(datasetid);
    },
    workunitprogresslist: ({progresslist}) => takeJobs('workUnitJobs', progresslist),
    uploadprogresslist: ({progresslist}) => takeJobs('fileJobs', progresslist),
    workunitsaved: ({status}) => takeOutcome(status, '未保存'),
    workunitcommitted: ({status}) => takeOutcome(status, '未提交'),
    startlinkworkunit: ({datasetid}) => update({linkingId: datasetid}),
    // Also sent when a link is replaced, so the list is asked for instead of dropping the row.
    linkedworkunitdeleted: () => fetchOpenWorkUnit(),
    productprobleminfo: showIssueForm,
    checknetwork: () => fetchLists(),
    refreshcollaborationpanel: () => fetchAll(),
    themechanged({theme}) {
        document.documentElement.dataset.theme = theme;
    },
    panelresized({minimized, content}) {
        update({minimized: minimized === '1'});
        if (content !== undefined)
            update({view: 'projects', showSamples: content === 'samples'});
    },
};

export function onPush({actionname, arguments: args = {}}) {
    track(() => handlers[actionname]?.(args));
}

/** The document has changed in the application, by an undo or a menu as well as by the page. */
export function onApplicationChanged() {
    if (state.session)
        track(fetchOpenWorkUnit);
}
