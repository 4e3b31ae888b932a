'use strict';
// A stand-in for the `vscode` module and for vscode-languageclient's LanguageClient, enough for
// the extension's own logic to run under Node's test runner: it records what the extension
// shows, runs and starts.
const Module = require('module');
const path = require('path');

class Position {
    constructor(line, character) { this.line = line; this.character = character; }
}
class Range {
    constructor(start, end) { this.start = start; this.end = end; }
}
class Location {
    constructor(uri, range) { this.uri = uri; this.range = range; }
}
class Diagnostic {
    constructor(range, message, severity) { this.range = range; this.message = message; this.severity = severity; }
}
class DiagnosticRelatedInformation {
    constructor(location, message) { this.location = location; this.message = message; }
}
const Uri = {
    file: fsPath => ({ scheme: 'file', fsPath, toString: () => `file://${fsPath}` }),
};

function event(listeners) {
    return listener => {
        listeners.push(listener);
        return { dispose: () => listeners.splice(listeners.indexOf(listener), 1) };
    };
}

// A fresh VS Code: settings by section, the extensions installed, the files in the workspace.
function makeVscode({ settings = {}, extensions = [], workspaceFiles = [], answer } = {}) {
    const shown = [];
    const executed = [];
    const updated = [];
    const opened = [];
    const configurationChanged = [];
    const vscode = {
        shown, executed, updated, opened, configurationChanged, settings,
        Position, Range, Location, Diagnostic, DiagnosticRelatedInformation, Uri,
        DiagnosticSeverity: { Error: 0, Warning: 1, Information: 2, Hint: 3 },
        ConfigurationTarget: { Global: 1, Workspace: 2, WorkspaceFolder: 3 },
        ViewColumn: { One: 1, Beside: -2 },
        window: {
            showErrorMessage: (message, ...items) => {
                shown.push({ message, items });
                return Promise.resolve(answer);
            },
            showWarningMessage: (message, ...items) => {
                shown.push({ message, items });
                return Promise.resolve(undefined);
            },
            setStatusBarMessage: () => ({ dispose() {} }),
            activeTextEditor: undefined,
        },
        commands: {
            registerCommand: (name, run) => ({ name, run, dispose() {} }),
            executeCommand: (...args) => {
                executed.push(args);
                return Promise.resolve();
            },
        },
        workspace: {
            textDocuments: [],
            getConfiguration: section => ({
                get: (key, fallback) => {
                    const value = (settings[section] || {})[key];
                    return value === undefined ? fallback : value;
                },
                inspect: key => ({ globalValue: (settings[section] || {})[key] }),
                update: (key, value, target) => {
                    updated.push({ section, key, value, target });
                    return Promise.resolve();
                },
            }),
            findFiles: () => Promise.resolve(workspaceFiles.map(Uri.file)),
            onDidOpenTextDocument: event(opened),
            onDidSaveTextDocument: event([]),
            onDidChangeConfiguration: event(configurationChanged),
        },
        languages: {
            createDiagnosticCollection: () => new Map(),
        },
        extensions: {
            getExtension: id => (extensions.includes(id) ? { id } : undefined),
            onDidChange: event([]),
        },
    };
    return vscode;
}

// A LanguageClient that records how it was made; `start` fails with `startError` when given.
function makeLanguageClient({ startError } = {}) {
    const made = [];
    class LanguageClient {
        constructor(id, name, serverOptions, clientOptions) {
            Object.assign(this, { id, name, serverOptions, clientOptions, running: false });
            made.push(this);
        }
        start() {
            if (startError)
                return Promise.reject(startError);
            this.running = true;
            return Promise.resolve();
        }
        stop() {
            this.running = false;
            return Promise.resolve();
        }
        isRunning() { return this.running; }
    }
    return { made, module: { LanguageClient } };
}

// Loads the extension afresh with these stand-ins in place of the real modules.
function loadExtension(vscode, languageClient) {
    const source = path.join(__dirname, '..', 'src');
    for (const cached of Object.keys(require.cache)) {
        if (cached.startsWith(source))
            delete require.cache[cached];
    }
    const load = Module._load;
    Module._load = function (request, ...rest) {
        if (request === 'vscode')
            return vscode;
        if (request === 'vscode-languageclient/node')
            return languageClient.module;
        return load.call(this, request, ...rest);
    };
    try {
        return require(path.join(source, 'extension.js'));
    } finally {
        Module._load = load;
    }
}

function makeContext(extensionPath) {
    return {
        extensionPath,
        subscriptions: [],
        asAbsolutePath: relative => path.join(extensionPath, relative),
    };
}

module.exports = { makeVscode, makeLanguageClient, loadExtension, makeContext };
