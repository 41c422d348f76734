import {call, connect} from './host.js';

const form = document.getElementById('feedback');
const field = name => form.querySelector(`[data-field="${name}"]`);
const result = form.querySelector('[data-role="result"]');
// The dialog tells the page the theme of the application, as the panel does.
const connected = connect(({actionname, arguments: args}) => {
    if (actionname === 'themechanged')
        document.documentElement.dataset.theme = args.theme;
});

connected.then(load => document.body.setAttribute('data-ready', load || ''));

form.addEventListener('submit', async event => {
    event.preventDefault();
    try {
        if (!await connected)
            throw new Error('请在应用程序中打开此页');
        await call('sendFeedback', {text: field('text').value, contact: field('contact').value});
        form.reset();
        result.classList.remove('error');
        result.textContent = '已收到，感谢您的反馈！';
    } catch (error) {
        result.classList.add('error');
        result.textContent = `提交失败：${error.message}`;
    }
});
