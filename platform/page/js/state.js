// What the page knows. Views are drawn from it, and again whenever it changes.

/** The "jobstate" of a job and the "state" of a transfer, as the add-in and the client tell them. */
export const JobState = {queued: 0, running: 1, finished: 2, failed: 3};

/** The page is loaded anew for each session, so a job or transfer that began before it belongs to an earlier one. */
export const sessionStart = Date.now();

export const state = {
    session: null,       // {userName, productName, environment}, once somebody is logged in
    view: 'projects',
    showSamples: false,
    minimized: false,
    projects: [],
    project: null,       // the chosen project with all its lists
    openId: '',          // the work unit that is open in the application
    readOnly: false,
    opening: false,      // the application is opening a work unit of its own accord
    links: [],
    linkingId: '',
    workUnitJobs: [],
    jobNames: {},        // the names of the work units of jobs outside the chosen project, by id; null where none is known
    fileJobs: [],
    transfers: [],       // the project files that go up or down, with their bytes, as the client tells of them
    rescuedCopies: [],
    expanded: '',        // the key of the one card that shows its details
    pictures: {},        // by address
    failure: null,       // why the lists could not be fetched: {message, sessionExpired}
    notice: null,        // {kind, text}
};

let draw = () => {};

export function onChange(listener) {
    draw = listener;
}

/** Draws only on a real change, so that the regular job lists do not take a control from under the pointer. */
export function update(changes) {
    const differs = ([key, value]) => JSON.stringify(state[key]) !== JSON.stringify(value);
    if (Object.entries(changes).some(differs)) {
        Object.assign(state, changes);
        draw();
    }
}

export function findWorkUnit(id) {
    return state.project?.workUnits.find(unit => unit.id === id);
}

export function publishedVersions(unit) {
    return unit?.versions.filter(version => version.published) ?? [];
}
