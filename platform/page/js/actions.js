// What the controls of all views have in common.

import {callAsUser, request, ServiceError} from './host.js';
import {state, update} from './state.js';
import {fetchLists} from './sync.js';

let runningCount = 0;

/** Runs the work with the page marked as busy. A failed call of the service is announced. */
export async function track(work) {
    document.body.toggleAttribute('data-busy', ++runningCount > 0);
    try {
        await work();
    } catch (error) {
        if (!(error instanceof ServiceError))
            throw error;
        await announce('error', error.message);
    } finally {
        document.body.toggleAttribute('data-busy', --runningCount > 0);
    }
}

/** For what the user sets off. An opening that has failed may never have told of its end. */
export function act(work) {
    update({notice: null, opening: false});
    return track(work);
}

export function announce(type, content) {
    return request('message', {type, content});
}

/** Has the add-in do something. When it answers with a failure, the page says that `what` has failed. */
export async function command(what, action, args) {
    const reply = await request(action, args);
    if (reply.status === 'error')
        update({notice: {kind: 'bad', text: [`${what}失败`, reply.data.errormessage].filter(Boolean).join('：')}});
    return reply;
}

/** Changes something in the store, shows the new lists and resolves to the operation's result. */
export async function change(operation, args) {
    const result = await callAsUser(operation, args);
    await fetchLists();
    return result;
}

export async function confirm(title, content, info, okText) {
    const reply = await request('opendialogbox', {type: 'confirm', title, content, info, okText, cancelText: '取消'});
    return reply.status === 'ok';
}

export function toggleExpanded(key) {
    update({expanded: state.expanded === key ? '' : key});
}

const railWidth = 48;
let fullWidth = 360;

export function setMinimized(minimized) {
    if (!state.minimized && window.innerWidth > railWidth)
        fullWidth = window.innerWidth;
    update({minimized});
    return request('panelresize', {width: minimized ? railWidth : fullWidth, minimized: minimized ? '1' : '0'});
}
