// The form for a new issue. The add-in asks for it, so it is no view of its own.

import {announce, change, setMinimized} from './actions.js';
import {button, buttons, fill, h, note} from './dom.js';
import {callAsUser, request} from './host.js';
import {showSheet, textField} from './sheet.js';
import {findWorkUnit, state, update} from './state.js';
import {turnToProjectOf} from './sync.js';

/** The text, followed by the add-in's reason where it gave one, such as that of the disk. */
function withReason(text, {errormessage}) {
    return [text, errormessage].filter(Boolean).join('：');
}

/** The form for an issue on the element that the user has selected in the application. */
export async function showIssueForm({datasetid, datasetversion, elementid, elementname, categoryname, markcoordinate}) {
    let shot = null;
    const picture = h('div', {'data-role': 'screenshot'}, note('正在截图…'));

    async function takeScreenshot() {
        const {status, data} = await request('productproblemscreenshot');
        if (status === 'ok') {
            shot = data;
            fill(picture, h('img', {src: await callAsUser('picture', {address: shot.screenshoturl})}));
        } else if (shot) {
            await announce('error', withReason('截图失败，保留原来的截图', data));
        } else {
            fill(picture, h('p.error', withReason('截图失败，请重新截图', data)));
        }
    }

    async function submit({title, description}) {
        // The camera comes with the screenshot, and without one the issue could not be located.
        if (!shot) {
            await announce('warning', '请先截图');
            return false;
        }
        const hitpoint = [{datasetid, version: Number(datasetversion), elementid, elementname, markcoordinate}];
        await change('createIssue', {
            datasetId: datasetid,
            title,
            description,
            screenshot: shot.screenshoturl,
            location: {hitpoint, camerainfo: shot.camerainfo},
        });
        update({view: 'issues'});
        await request('productproblemcreatesuccess');
    }

    if (state.minimized)
        await setMinimized(false);
    await turnToProjectOf(datasetid);
    showSheet({
        name: 'issue',
        title: '创建问题',
        content: [
            h('div', {'data-role': 'element'}, note(findWorkUnit(datasetid)?.name, `V${datasetversion}`, `构件 ${elementid}`, categoryname ?? elementname)),
            textField('title', '标题'),
            h('label', '描述', h('textarea', {'data-field': 'description', rows: 4, maxlength: 500})),
            picture,
            buttons(button('screenshot', '重新截图', takeScreenshot)),
        ],
        submit,
        mayCancel: async () => (await request('productproblemcreatecancel')).status === 'ok',
    });
    await takeScreenshot();
}
