'use strict';
// The extension's start in a stand-in VS Code: the server it starts and with what, and the
// notification when it cannot.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { makeVscode, makeLanguageClient, loadExtension, makeContext } = require('./vscode-stub');

let root;
let tool;
let addonFile;
let savedPath;

before(() => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'rez-vscode-activate-'));
    tool = path.join(root, 'bin', 'onlinefileconfig');
    fs.mkdirSync(path.dirname(tool));
    fs.writeFileSync(tool, '#!/bin/sh\n');
    fs.chmodSync(tool, 0o755);
    addonFile = path.join(root, 'addon', 'res', 'onlinefileconfig.xml');
    fs.mkdirSync(path.dirname(addonFile), { recursive: true });
    fs.writeFileSync(addonFile, '<onlinefileconfig/>\n');
    fs.mkdirSync(path.join(root, 'extension'));
    savedPath = process.env.PATH;
});

after(() => {
    process.env.PATH = savedPath;
    fs.rmSync(root, { recursive: true, force: true });
});

async function activated({ settings = {}, searchPath = '', startError, workspaceFiles = [addonFile], answer } = {}) {
    process.env.PATH = searchPath;
    const vscode = makeVscode({ settings: { onlinefileconfig: settings }, workspaceFiles, answer });
    const client = makeLanguageClient({ startError });
    const extension = loadExtension(vscode, client);
    const api = await extension.activate(makeContext(path.join(root, 'extension')));
    await new Promise(resolve => setImmediate(resolve));
    return { vscode, client, api };
}

test('the tool on PATH runs as the server, with the settings as its options', async () => {
    const { vscode, client, api } = await activated({
        searchPath: path.dirname(tool),
        settings: { installRoot: ' /opt/host ', ignore: ['missing-bundle', ' ', 3], debounce: 300 },
    });
    assert.strictEqual(client.made.length, 1);
    const [started] = client.made;
    assert.deepStrictEqual(started.serverOptions, { command: tool, args: ['lsp', '--debounce', '300'] });
    assert.deepStrictEqual(started.clientOptions.initializationOptions,
        { installRoot: '/opt/host', ignore: ['missing-bundle'] });
    assert.deepStrictEqual(started.clientOptions.documentSelector,
        [{ scheme: 'file', language: 'xml', pattern: '**/res/onlinefileconfig.xml' }]);
    assert.strictEqual(api.client(), started);
    assert.deepStrictEqual(vscode.shown, []);
});

test('no tool: one notification that says so, whose button opens the setting', async () => {
    const { vscode, client } = await activated({ searchPath: path.join(root, 'empty'), answer: 'Open Settings' });
    assert.strictEqual(client.made.length, 0);
    assert.strictEqual(vscode.shown.length, 1);
    assert.match(vscode.shown[0].message,
        /^onlinefileconfig cannot start: no onlinefileconfig was found \(tried every folder on PATH\)\. Install/);
    assert.deepStrictEqual(vscode.shown[0].items, ['Open Settings']);
    assert.deepStrictEqual(vscode.executed, [['workbench.action.openSettings', 'onlinefileconfig.path']]);
});

test('a setting that names no program is what the notification names', async () => {
    const { vscode, client } = await activated({ searchPath: path.dirname(tool),
        settings: { path: path.join(root, 'nowhere') } });
    assert.strictEqual(client.made.length, 0);
    assert.strictEqual(vscode.shown.length, 1);
    assert.match(vscode.shown[0].message, /the setting onlinefileconfig\.path names .*nowhere, which is not a program/);
});

test('a server that stops at its start: the notification points to its messages', async () => {
    const { vscode, api } = await activated({ searchPath: path.dirname(tool),
        startError: new Error('Pending response rejected since connection got disposed') });
    assert.strictEqual(api.client(), undefined);
    assert.strictEqual(vscode.shown.length, 1);
    assert.match(vscode.shown[0].message, /lsp stopped at its start \(Pending response rejected since connection got disposed\)\. Its messages are in the Output panel/);
});

test('no add-on in the workspace: nothing starts and nothing is said until one opens', async () => {
    const { vscode, client } = await activated({ searchPath: path.join(root, 'empty'), workspaceFiles: [] });
    assert.strictEqual(client.made.length, 0);
    assert.deepStrictEqual(vscode.shown, []);
    for (const listener of [...vscode.opened])
        listener({ uri: vscode.Uri.file(path.join(root, 'other.xml')) });
    assert.deepStrictEqual(vscode.shown, []);
    for (const listener of [...vscode.opened])
        listener({ uri: vscode.Uri.file(addonFile) });
    await new Promise(resolve => setImmediate(resolve));
    assert.strictEqual(vscode.shown.length, 1);
    assert.match(vscode.shown[0].message, /no onlinefileconfig was found/);
});

test('a changed setting restarts the server with it', async () => {
    const { vscode, client } = await activated({ searchPath: path.dirname(tool), settings: { debounce: 100 } });
    vscode.settings.onlinefileconfig.debounce = 20;
    for (const listener of [...vscode.configurationChanged])
        await listener({ affectsConfiguration: section => 'onlinefileconfig.debounce'.startsWith(section) });
    assert.strictEqual(client.made.length, 2);
    assert.strictEqual(client.made[0].isRunning(), false);
    assert.deepStrictEqual(client.made[1].serverOptions.args, ['lsp', '--debounce', '20']);
    assert.strictEqual(client.made[1].isRunning(), true);
});
