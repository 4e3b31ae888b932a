'use strict';
// onlinefileconfig in VS Code: its language server for every res/onlinefileconfig.xml, the
// commands "Check add-on" and "Preview add-on", and the schema for the XML extension.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const { findTool, shippedTool, reportCannotStart } = require('./tool');
const { readSettings, serverArguments, initializationOptions } = require('./settings');
const { filePattern, isAddonFile, chooseAddon } = require('./addon');
const { AddonCheck } = require('./check');
const { Previews } = require('./preview');
const { bindSchema } = require('./schema');

const documentSelector = [{ scheme: 'file', language: 'xml', pattern: filePattern }];

let client;
let addonCheck;
let previews;

function settings() {
    return readSettings(vscode.workspace.getConfiguration('onlinefileconfig'));
}

// The program, or undefined after the notification that says why there is none.
function tool(context) {
    const found = findTool({ configured: settings().path, shipped: shippedTool(context.extensionPath),
        searchPath: process.env.PATH });
    if (found.problem) {
        reportCannotStart(vscode, found.problem);
        return undefined;
    }
    return found.path;
}

async function startServer(context) {
    const program = tool(context);
    if (!program)
        return;
    const current = settings();
    const started = new LanguageClient('onlinefileconfig', 'onlinefileconfig',
        { command: program, args: serverArguments(current) },
        { documentSelector, initializationOptions: initializationOptions(current),
          initializationFailedHandler: () => false });
    client = started;
    try {
        await started.start();
    } catch (error) {
        if (client === started)
            client = undefined;
        reportCannotStart(vscode, `${program} lsp stopped at its start (${error && error.message ? error.message : error})`, true);
    }
}

// Any XML file activates the extension: the server starts only once an add-on is at hand, so
// that an author without the tool hears of it only then.
async function startServerWhenNeeded(context) {
    const opened = vscode.workspace.textDocuments.some(document => isAddonFile(document.uri.fsPath));
    if (opened || (await vscode.workspace.findFiles(filePattern, '**/node_modules/**', 1)).length) {
        await startServer(context);
        return;
    }
    const waiting = vscode.workspace.onDidOpenTextDocument(document => {
        if (isAddonFile(document.uri.fsPath) && !client) {
            waiting.dispose();
            startServer(context);
        }
    });
    context.subscriptions.push(waiting);
}

async function stopServer() {
    const stopping = client;
    client = undefined;
    if (stopping)
        await stopping.stop().catch(() => undefined);
}

async function withAddon(uri, action) {
    const folder = await chooseAddon(vscode, uri);
    if (!folder) {
        vscode.window.showWarningMessage('onlinefileconfig: no add-on here (a folder holding res/onlinefileconfig.xml).');
        return undefined;
    }
    try {
        return await action(folder);
    } catch (error) {
        vscode.window.showErrorMessage(`onlinefileconfig: ${error.message}`);
        return undefined;
    }
}

function checkCommand(context) {
    return uri => withAddon(uri, async folder => {
        const program = tool(context);
        if (!program)
            return undefined;
        const count = await addonCheck.run(program, folder, settings());
        await vscode.commands.executeCommand('workbench.actions.view.problems');
        vscode.window.setStatusBarMessage(`onlinefileconfig: ${count} found in ${folder}`, 10000);
        return count;
    });
}

function previewCommand(context) {
    return uri => withAddon(uri, async folder => {
        const program = tool(context);
        if (program)
            await previews.show(program, folder, settings());
        return folder;
    });
}

function isOpen(uri) {
    return vscode.workspace.textDocuments.some(document => document.uri.toString() === uri.toString());
}

function bindSchemaWhenWanted(context) {
    if (settings().bindSchema)
        bindSchema(vscode, context.asAbsolutePath('schema/onlinefileconfig.xsd')).catch(() => undefined);
}

async function activate(context) {
    addonCheck = new AddonCheck(vscode, isOpen);
    previews = new Previews(vscode);
    context.subscriptions.push(addonCheck, previews,
        vscode.commands.registerCommand('onlinefileconfig.check', checkCommand(context)),
        vscode.commands.registerCommand('onlinefileconfig.preview', previewCommand(context)),
        vscode.workspace.onDidOpenTextDocument(document => {
            if (isAddonFile(document.uri.fsPath))
                addonCheck.forget(document.uri);
        }),
        vscode.workspace.onDidSaveTextDocument(document => {
            if (previews.panels.size === 0 || document.uri.scheme !== 'file')
                return;
            const program = tool(context);
            if (program) {
                previews.saved(program, document.uri.fsPath, settings())
                    .catch(error => vscode.window.showErrorMessage(`onlinefileconfig: ${error.message}`));
            }
        }),
        vscode.workspace.onDidChangeConfiguration(async event => {
            if (event.affectsConfiguration('onlinefileconfig')) {
                await stopServer();
                await startServerWhenNeeded(context);
            }
            if (event.affectsConfiguration('onlinefileconfig.bindSchema'))
                bindSchemaWhenWanted(context);
        }),
        vscode.extensions.onDidChange(() => bindSchemaWhenWanted(context)));
    bindSchemaWhenWanted(context);
    await startServerWhenNeeded(context);
    // For the author's own scripts and the tests: what runs and what is shown.
    return {
        client: () => client,
        previewPage: folder => previews.page(folder),
    };
}

function deactivate() {
    return stopServer();
}

module.exports = { activate, deactivate };
