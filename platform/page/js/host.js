// The page's two lines to the application: requests to the add-in, and calls of the client's service.

let connection = null;
let service = null;
let lastCallId = 0;
const awaitedReplies = new Map();

/**
 * Resolves to the number of the page's load, which a page that replaces it has higher, or to false outside
 * the application, where there is nothing to connect to. `onChange` hears
 * that the application's document has changed, an undo say, which the add-in does not tell. `onTransfers`
 * gets the list of the service's operation "transfers" whenever it changes.
 */
export function connect(onPush, onChange = () => {}, onTransfers = () => {}) {
    if (!window.qt)
        return Promise.resolve(false);
    return new Promise(resolve => new QWebChannel(qt.webChannelTransport, channel => {
        ({connection, service} = channel.objects);
        connection.replied.connect((callId, reply) => {
            awaitedReplies.get(callId)?.(reply);
            awaitedReplies.delete(callId);
        });
        connection.pushed.connect(text => onPush(JSON.parse(text)));
        service.applicationChanged.connect(onChange);
        service.transfersChanged.connect(onTransfers);
        connection.start(resolve);
    }));
}

// A reply may be meant for the page that was here before a reload, so ids must not repeat.
const pageId = Math.random().toString(36).slice(2);

/** Sends a text to the listener and resolves to its reply, which may be empty. */
export function send(text) {
    const callId = `${pageId}-${++lastCallId}`;
    return new Promise(resolve => {
        awaitedReplies.set(callId, resolve);
        connection.request(callId, text);
    });
}

/** Resolves to {status, data}. The status of an empty reply is empty. */
export async function request(actionname, args) {
    const text = await send(JSON.stringify({actionname, arguments: args}));
    const reply = text ? JSON.parse(text) : {};
    // The replies about the session have no "response" level.
    const {status = '', data = {}} = reply.response ?? reply;
    return {status, data};
}

export class ServiceError extends Error {
    constructor({error, sessionExpired}) {
        super(error);
        this.sessionExpired = sessionExpired;
    }
}

/** Resolves to the operation's result, or rejects with a ServiceError. */
export async function call(operation, args = {}) {
    const answer = await new Promise(resolve => service.call(operation, args, resolve));
    if ('error' in answer)
        throw new ServiceError(answer);
    return answer.data;
}

/** Has the user log in again where the token cannot be renewed. */
export async function renewSession() {
    return (await request('getaccesstoken')).status === 'ok';
}

/** A call for something that the user has asked for, and would log in again for. */
export async function callAsUser(operation, args) {
    try {
        return await call(operation, args);
    } catch (error) {
        if (error.sessionExpired && await renewSession())
            return call(operation, args);
        throw error;
    }
}
