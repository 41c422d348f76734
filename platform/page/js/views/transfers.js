import {button, buttons, formatSize, formatTime, h, heading, note, section, tag} from '../dom.js';
import {request} from '../host.js';
import {findWorkUnit, JobState, sessionStart, state} from '../state.js';

// The lists only ever grow.
const mostJobsShown = 100;

export function stateTag(job, operation) {
    const [text, kind] = [[`等待${operation}`, ''], [`正在${operation}`, 'accent'], [`已${operation}`, 'good'],
        [`${operation}失败`, 'bad']][job.jobstate];
    return tag(text, kind);
}

export function lastJobOf(datasetId) {
    return state.workUnitJobs.filter(job => job.datasetid === datasetId).pop();
}

/** For the rail: the failures that no later job has made good, or else the jobs that are under way, of this session. */
export function jobCount() {
    const ofThisSession = time => Number(time) >= sessionStart;
    const workUnitJobs = state.workUnitJobs.filter(job => ofThisSession(job.createjobtime));
    const fileJobs = state.fileJobs.filter(job => ofThisSession(job.createjobtime));
    const lastByTarget = new Map([
        ...workUnitJobs.map(job => [job.datasetid, job]),
        ...fileJobs.map(job => [`${job.projectid}/${job.filename}`, job]),
    ]);
    const failed = [...lastByTarget.values()].filter(job => job.jobstate === JobState.failed).length;
    const unfinished = [...workUnitJobs, ...fileJobs].filter(job => job.jobstate < JobState.finished).length
        + downloads().filter(download => ofThisSession(download.createTime) && download.state < JobState.finished).length;
    return (failed || unfinished) && h(`span.count.${failed ? 'bad' : ''}`, String(failed || unfinished));
}

// The reply is "error" also for a retry that was accepted; the next list tells the outcome.
function retry({jobid, createjobtime}) {
    return request('retryjob', {jobid, createjobtime});
}

function workUnitCard(job) {
    return h('div.card', {'data-job': job.jobid, 'data-state': job.jobstate},
        heading(findWorkUnit(job.datasetid)?.name ?? state.jobNames[job.datasetid] ?? '工作单元', stateTag(job, job.isforpublished ? '提交' : '保存')),
        note(`V${job.datasetver}`, formatTime(job.createjobtime)),
        job.errormessage && h('p.error', job.errormessage),
        job.iscanretry && buttons(button('retry', '重试', () => retry(job))));
}

const downloads = () => state.transfers.filter(transfer => transfer.direction === 'down');

/** The client's account of a file job, which tells its bytes and why it failed. */
function uploadOf(job) {
    return state.transfers.find(transfer => transfer.direction === 'up' && transfer.projectId === job.projectid
        && transfer.name === job.filename && String(transfer.createTime) === job.createjobtime);
}

function progress({moved, total}) {
    const share = total > 0 ? Math.floor(moved * 100 / total) : 100;
    return [h('progress', {max: 100, value: share}),
        h('p.note', {'data-role': 'progress'}, `${formatSize(moved)} / ${formatSize(total)} · ${share}%`)];
}

/** The client's account is told more often than the job list, so it gives the state when it has one. */
function fileCard(job) {
    const upload = uploadOf(job);
    const jobstate = upload?.state ?? job.jobstate;
    return h('div.card', {'data-file-job': job.filename, 'data-state': job.jobstate},
        heading(job.filename, stateTag({jobstate}, '上传')),
        note(job.filetype === 'template' ? '样板' : '项目文件', formatTime(job.createjobtime)),
        upload && jobstate === JobState.running && progress(upload),
        jobstate === JobState.failed && upload?.error && h('p.error', upload.error));
}

function downloadCard(download) {
    return h('div.card', {'data-download': download.name, 'data-state': download.state},
        heading(download.name, stateTag({jobstate: download.state}, '下载')),
        note(formatTime(download.createTime)),
        download.state === JobState.running && progress(download),
        download.state === JobState.finished && h('p.id', {'data-role': 'path'}, download.path),
        download.state === JobState.failed && h('p.error', download.error));
}

/** Each copy tells why it could not be uploaded; one kept before copies did so tells nothing. */
function rescuedSection() {
    const cards = state.rescuedCopies.map(({path, reason}) => h('div.card', {'data-rescued': true},
        h('p.id', path), reason && h('p.note', {'data-role': 'reason'}, `${reason}，这些修改未能上传`)));
    return section('未能上传的修改', null, [note('这些修改另存为本地文件，可以作为本地文档打开。'), cards]);
}

export function transfersView() {
    const newest = jobs => jobs.slice(-mostJobsShown).reverse();
    return [
        section('工作单元', null, newest(state.workUnitJobs).map(workUnitCard), '没有保存或提交的任务'),
        section('文件', null, newest(state.fileJobs).map(fileCard), '没有上传的任务'),
        section('下载', null, newest(downloads()).map(downloadCard), '没有下载的任务'),
        state.rescuedCopies.length > 0 && rescuedSection(),
    ];
}
