// The pieces that views are made of. Texts become text nodes, never markup.

import {act, toggleExpanded} from './actions.js';
import {state} from './state.js';

/**
 * h('div.row.end', {attribute: value, onclick: listener}, ...children). The attributes may be left
 * out; children may be nested lists, and what is false or empty is skipped.
 */
export function h(selector, ...rest) {
    const [name, ...classes] = selector.split('.');
    const element = document.createElement(name);
    element.classList.add(...classes.filter(Boolean));
    const attributes = rest[0]?.constructor === Object ? rest.shift() : {};
    for (const [key, value] of Object.entries(attributes)) {
        if (key.startsWith('on'))
            element.addEventListener(key.slice(2), value);
        else if (value !== false && value !== undefined)
            element.setAttribute(key, value === true ? '' : value);
    }
    return fill(element, rest);
}

export function fill(element, children) {
    element.replaceChildren(...[children].flat(Infinity).filter(Boolean));
    return element;
}

/** `action` names the button for those who drive the page. A double click counts once. */
export function button(action, content, work, {kind = '', ...attributes} = {}) {
    const onclick = event => event.detail > 1 || act(work);
    return h(`button.${kind}`, {type: 'button', 'data-action': action, onclick, ...attributes}, content);
}

export function quietButton(action, text, work, attributes) {
    return button(action, text, work, {kind: 'quiet', ...attributes});
}

/** Shows and hides the details of the card that has the key. */
export function expander(action, text, key, attributes) {
    return quietButton(action, state.expanded === key ? '收起' : text, () => toggleExpanded(key), attributes);
}

export const tag = (text, kind = '') => h(`span.tag.${kind}`, text);
export const note = (...parts) => h('p.note', parts.filter(Boolean).join(' · '));
export const empty = text => h('p.empty', text);
export const buttons = (...children) => h('div.buttons', children);
export const heading = (name, ...tags) => h('div.row', h('h3.grow.line', {title: name}, name), tags);

export function section(title, controls, items, emptyText) {
    return h('section', h('div.row', h('h2.grow.line', title), controls), items.length ? items : empty(emptyText));
}

/** One line of a card's list of versions. */
export function versionRow(version, text, ...controls) {
    return h('div.row.version', {'data-version': version.version},
        tag(`V${version.version}`, version.published ? 'good' : ''), h('span.grow.note', text), controls);
}

export function formatTime(milliseconds) {
    const time = new Date(Number(milliseconds));
    const local = new Date(time.getTime() - time.getTimezoneOffset() * 60000);
    return local.toISOString().slice(0, 16).replace('T', ' ');
}

export function formatSize(bytes) {
    const units = ['B', 'KiB', 'MiB', 'GiB'];
    const power = Math.min(Math.floor(Math.log2(bytes || 1) / 10), units.length - 1);
    return `${(bytes / 1024 ** power).toFixed(power ? 1 : 0)} ${units[power]}`;
}
