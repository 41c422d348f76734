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
// Ready for the load that brought the page, so that the page that it replaces cannot pass for it.
connect(onPush, onApplicationChanged, takeTransfers).then(async load => {
    if (load) {
        await track(start);
        document.body.dataset.ready = load;
    }
});
