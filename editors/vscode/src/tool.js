'use strict';
// Which onlinefileconfig program runs: the one the settings name, else the one installed with
// this extension's package (tool.json, written when the package is built, says where), else the
// first on PATH. When none can run, one message says which were tried and what to do.
const fs = require('fs');
const path = require('path');

function programName(platform) {
    return platform === 'win32' ? 'onlinefileconfig.exe' : 'onlinefileconfig';
}

function isProgram(file) {
    try {
        fs.accessSync(file, fs.constants.X_OK);
        return fs.statSync(file).isFile();
    } catch {
        return false;
    }
}

// The program installed with the package this extension came in, or '' when none is known.
function shippedTool(extensionPath) {
    try {
        const recorded = JSON.parse(fs.readFileSync(path.join(extensionPath, 'tool.json'), 'utf8'));
        return typeof recorded.path === 'string' ? recorded.path : '';
    } catch {
        return '';
    }
}

function onSearchPath(searchPath, platform) {
    const name = programName(platform);
    const delimiter = platform === 'win32' ? ';' : ':';
    for (const folder of (searchPath || '').split(delimiter)) {
        if (folder && isProgram(path.join(folder, name)))
            return path.join(folder, name);
    }
    return '';
}

// { path } of the program to run, or { problem } saying why there is none.
function findTool({ configured, shipped, searchPath, platform = process.platform }) {
    if (configured) {
        if (isProgram(configured))
            return { path: configured };
        return { problem: `the setting onlinefileconfig.path names ${configured}, which is not a program that can be run` };
    }
    if (shipped && isProgram(shipped))
        return { path: shipped };
    const found = onSearchPath(searchPath, platform);
    if (found)
        return { path: found };
    const tried = shipped ? `${shipped}, then ` : '';
    return { problem: `no ${programName(platform)} was found (tried ${tried}every folder on PATH)` };
}

// The notification's text: what went wrong and what mends it. A program that was found but
// failed has said why in the Output panel, where the client writes its standard error.
function cannotStartMessage(problem, { found = false } = {}) {
    const mend = found ? 'Its messages are in the Output panel, under "onlinefileconfig".'
        : 'Install the onlinefileconfig tool, or name it in the setting onlinefileconfig.path.';
    return `onlinefileconfig cannot start: ${problem}. ${mend}`;
}

const openSettings = 'Open Settings';

// The notification, with a button to the setting that mends it.
async function reportCannotStart(vscode, problem, found = false) {
    const chosen = await vscode.window.showErrorMessage(cannotStartMessage(problem, { found }), openSettings);
    if (chosen === openSettings)
        await vscode.commands.executeCommand('workbench.action.openSettings', 'onlinefileconfig.path');
}

module.exports = { findTool, shippedTool, cannotStartMessage, reportCannotStart, programName };
