import {change, command} from '../actions.js';
import {button, buttons, empty, expander, formatSize, formatTime, h, heading, note, quietButton, section, tag, versionRow} from '../dom.js';
import {request} from '../host.js';
import {askForName} from '../sheet.js';
import {findWorkUnit, state} from '../state.js';

function fetchFile(action, file, fileversion) {
    return command(action === 'openfile' ? '打开' : '下载', action,
        {projectid: state.project.id, fileuri: file.address, filename: file.name, fileversion});
}

/** Without a file, a new one; else a new version of it. */
function upload(folderid, file) {
    return command('上传', 'uplaodfile',
        {projectid: state.project.id, folderid, fileid: file?.id ?? '', filename: file?.name ?? ''});
}

function showDetails(file) {
    const versions = file.versions.map(({version, created}) =>
        ({fileversion: version, displayVersion: `V${version}`, creationTime: formatTime(created), fileuri: file.address}));
    versions.reverse(); // The dialog takes them oldest first.
    return request('filedetail',
        {projectid: state.project.id, folderid: file.folderId, fileid: file.id, filename: file.name, versions});
}

/** A drawing that goes into a work unit of its project is from then on related to it. */
async function importDrawing(file) {
    const {status} = await command('导入', 'importdwgfile', {fileuri: file.address, filename: file.name});
    if (status === 'ok' && findWorkUnit(state.openId) && !state.project.sample && !state.readOnly)
        await change('relateFile', {fileId: file.id, version: file.versions[0].version, datasetId: state.openId});
}

function createFolder() {
    askForName('新建文件夹', name => change('createFolder', {projectId: state.project.id, name}));
}

function card(file) {
    const [latest] = file.versions;
    const key = `file-${file.id}`;
    return h('div.card', {'data-file': file.id, 'data-name': file.name},
        heading(file.name, tag(`V${latest.version}`)),
        h('div.row', h('div.grow', note(formatSize(latest.size), formatTime(latest.created))), expander('versions', '版本', key)),
        buttons(
            button('open', '打开', () => fetchFile('openfile', file, latest.version)),
            button('download', '下载', () => fetchFile('downloadfile', file, latest.version)),
            /\.(dwg|dxf)$/i.test(file.name) && button('import', '导入', () => importDrawing(file), {disabled: !state.openId}),
            h('span.grow'),
            !state.project.sample && quietButton('upload-version', '更新', () => upload(file.folderId, file), {title: '上传新版本'}),
            quietButton('details', '详情', () => showDetails(file))),
        state.expanded === key && file.versions.map(version => versionRow(version, formatTime(version.created),
            quietButton('open-version', '打开', () => fetchFile('openfile', file, version.version)),
            quietButton('download-version', '下载', () => fetchFile('downloadfile', file, version.version)))));
}

export function filesView() {
    const {folders, files, sample} = state.project;
    const folderSection = folder => h('div', {'data-folder': folder.id, 'data-name': folder.name},
        section(folder.name, !sample && quietButton('upload', '上传文件', () => upload(folder.id)),
            files.filter(file => file.folderId === folder.id).map(card), '此文件夹是空的'));
    return [
        !sample && buttons(button('create-folder', '新建文件夹', createFolder)),
        folders.length ? folders.map(folderSection) : empty('项目还没有文件夹'),
    ];
}
