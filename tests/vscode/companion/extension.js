'use strict';
// Drives the onlinefileconfig extension as an author would, in a real VS Code, and writes what
// it saw as JSON for vscode_session.py to compare with the tool's own output. The session is
// described by the JSON file that REZ_VSCODE_SESSION names: { addon, file, output, withoutTool }.
const fs = require('fs');
const vscode = require('vscode');

function sleep(milliseconds) {
    return new Promise(resolve => setTimeout(resolve, milliseconds));
}

async function waitFor(condition, what, milliseconds = 60000) {
    const until = Date.now() + milliseconds;
    for (;;) {
        const value = await condition();
        if (value)
            return value;
        if (Date.now() > until)
            throw new Error(`gave up waiting for ${what}`);
        await sleep(100);
    }
}

// A place as check counts it: line from 1, column in code points from 1.
function place(lines, position) {
    const before = (lines[position.line] || '').slice(0, position.character);
    return `${position.line + 1}:${[...before].length + 1}`;
}

const severities = ['error', 'warning', 'note', 'hint'];

function shown(uri) {
    const lines = fs.readFileSync(uri.fsPath, 'utf8').split(/\r\n|\r|\n/);
    const document = vscode.workspace.textDocuments.find(open => open.uri.toString() === uri.toString());
    const text = document ? document.getText().split(/\r\n|\r|\n/) : lines;
    return vscode.languages.getDiagnostics(uri).map(diagnostic => {
        const code = typeof diagnostic.code === 'object' ? diagnostic.code.value : diagnostic.code;
        return `${place(text, diagnostic.range.start)}: ${severities[diagnostic.severity]}: ${diagnostic.message} [${code}]`;
    }).sort();
}

function hoverText(hovers) {
    return (hovers || []).flatMap(hover => hover.contents)
        .map(content => (typeof content === 'string' ? content : content.value)).join('\n');
}

function cards(page) {
    return [...page.matchAll(/<article class="card" data-tag="([^"]*)"/g)].map(match => match[1]);
}

async function session(described) {
    const seen = {};
    const extension = vscode.extensions.getExtension('rezurodizuvezuzozar.onlinefileconfig');
    const api = await extension.activate();
    const uri = vscode.Uri.file(described.file);

    // Check add-on on the saved files, before the editor holds any.
    seen.checkCount = await vscode.commands.executeCommand('onlinefileconfig.check', vscode.Uri.file(described.addon));
    seen.checked = shown(uri);

    // Opened, the file is the language server's: check's own entries make way for its.
    const document = await vscode.workspace.openTextDocument(uri);
    const editor = await vscode.window.showTextDocument(document);
    await waitFor(() => api.client() && api.client().isRunning(), 'the language server');
    seen.shown = await waitFor(() => {
        const now = shown(uri);
        return now.length ? now : null;
    }, "the server's diagnostics");

    const offset = document.getText().indexOf('allowShare="no"');
    const at = document.positionAt(offset);
    const onValue = document.positionAt(offset + 'allowShare="'.length);
    seen.hover = hoverText(await vscode.commands.executeCommand('vscode.executeHoverProvider', uri, onValue));

    const actions = await vscode.commands.executeCommand('vscode.executeCodeActionProvider', uri,
        new vscode.Range(at, at));
    seen.actions = (actions || []).map(action => action.title);
    const fix = (actions || []).find(action => action.title === 'Replace "no" with "false"');
    seen.fix = fix ? fix.title : '';
    if (fix && fix.edit)
        await vscode.workspace.applyEdit(fix.edit);
    else if (fix && fix.command)
        await vscode.commands.executeCommand(fix.command.command, ...(fix.command.arguments || []));
    seen.line = editor.document.lineAt(at.line).text;
    seen.shownAfterFix = await waitFor(() => {
        const now = shown(uri);
        return now.length === seen.shown.length - 1 ? now : null;
    }, 'one diagnostic fewer after the fix', 20000).catch(() => shown(uri));

    // The preview of the saved file, then of the fixed one once saved.
    await vscode.commands.executeCommand('onlinefileconfig.preview', uri);
    const before = await waitFor(() => api.previewPage(described.addon), 'the preview');
    seen.cards = cards(before);
    await editor.document.save();
    seen.pageAfterSave = await waitFor(() => {
        const page = api.previewPage(described.addon);
        return page !== before ? page : null;
    }, 'the preview drawn again on save', 20000).catch(() => '');

    await vscode.window.showTextDocument(editor.document, vscode.ViewColumn.One);
    await vscode.commands.executeCommand('workbench.actions.view.problems');
    return seen;
}

// Without the tool: the extension comes up, starts no server and has said why (the test reads
// the notification in the workbench).
async function without(described) {
    const api = await vscode.extensions.getExtension('rezurodizuvezuzozar.onlinefileconfig').activate();
    await vscode.window.showTextDocument(await vscode.workspace.openTextDocument(vscode.Uri.file(described.file)));
    await sleep(1000);
    return { client: Boolean(api.client()) };
}

async function activate() {
    const described = JSON.parse(fs.readFileSync(process.env.REZ_VSCODE_SESSION, 'utf8'));
    let seen;
    try {
        seen = described.withoutTool ? await without(described) : await session(described);
    } catch (error) {
        seen = { error: String(error && error.stack ? error.stack : error) };
    }
    fs.writeFileSync(`${described.output}.part`, JSON.stringify(seen, null, 2));
    fs.renameSync(`${described.output}.part`, described.output);
}

module.exports = { activate };
