// Brings the state up to date with the store and with the application.

import {call, request, ServiceError} from './host.js';
import {state, update} from './state.js';

let chosenProjectId = '';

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
        if (id === chosenProjectId)
            update({projects, project, rescuedCopies, failure: null});
    } catch (error) {
        if (!(error instanceof ServiceError))
            throw error;
        update({failure: {message: error.message, sessionExpired: error.sessionExpired}});
    }
}

/** Each request clears the result that the add-in keeps of an opening, so none is sent during one. */
export async function fetchOpenWorkUnit() {
    if (state.opening)
        return;
    const openId = (await request('getworkunit')).data.datasetid ?? '';
    if (state.opening)
        return;
    const links = openId ? (await request('getlinkedworkunits', {datasetid: openId})).data.linkedworkunits : [];
    update({openId, links: links ?? [], readOnly: state.readOnly && openId === state.openId});
}

/** Turns to the project of a work unit. One that was never saved has none. */
export async function turnToProjectOf(datasetId) {
    await chooseProject(await call('projectIdOf', {datasetId}).catch(() => chosenProjectId));
}

export async function fetchAll(ask) {
    await fetchLists(ask);
    await fetchOpenWorkUnit();
}
