import {track} from './actions.js';
import {empty, fill} from './dom.js';
import {drawFrame} from './frame.js';
import {connect, request} from './host.js';
import {onApplicationChanged, onPush} from './pushes.js';
import {onChange, state, update} from './state.js';
import {fetchAll, takeTransfers, turnToProjectOf} from './sync.js';

async function start() {
    const login = await request('login');
    if (login.status !== 'ok') {
        fill(document.getElementById('view'), empty('请先登录'));
        return;
    }
    const {productname} = (await request('getproductname')).data;
    const {environment} = (await request('getenvironment')).data;
    update({session: {userName: login.data.username, productName: productname, environment}});

    await fetchAll();
    if (state.openId) {
        await turnToProjectOf(state.openId);
        if (!state.showSamples)
            update({view: 'workUnits'});
    }
}

onChange(drawFrame);
connect(onPush, onApplicationChanged, takeTransfers).then(async connected => {
    if (connected) {
        await track(start);
        document.body.toggleAttribute('data-ready', true);
    }
});
