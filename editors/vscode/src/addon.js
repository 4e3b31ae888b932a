'use strict';
// An add-on is the folder that holds res/onlinefileconfig.xml.
const fs = require('fs');
const path = require('path');

const filePattern = '**/res/onlinefileconfig.xml';

function isAddonFile(fsPath) {
    return path.basename(fsPath) === 'onlinefileconfig.xml' && path.basename(path.dirname(fsPath)) === 'res';
}

// The add-on of a file or folder: the file's, the folder itself, or the one whose res it is.
function addonOf(fsPath) {
    if (isAddonFile(fsPath))
        return path.dirname(path.dirname(fsPath));
    if (path.basename(fsPath) === 'res' && fs.existsSync(path.join(fsPath, 'onlinefileconfig.xml')))
        return path.dirname(fsPath);
    if (fs.existsSync(path.join(fsPath, 'res', 'onlinefileconfig.xml')))
        return fsPath;
    return '';
}

function addonFile(folder) {
    return path.join(folder, 'res', 'onlinefileconfig.xml');
}

// Whether a saved file belongs to the add-on (its configuration, an icon, the bundle).
function isInAddon(fsPath, folder) {
    const relative = path.relative(folder, fsPath);
    return relative !== '' && !relative.startsWith('..') && !path.isAbsolute(relative);
}

// The add-on a command is for: the one it was run on, the active editor's, else the workspace's
// (the author picks when there are several). '' when there is none.
async function chooseAddon(vscode, uri) {
    if (uri && uri.scheme === 'file')
        return addonOf(uri.fsPath);
    const editor = vscode.window.activeTextEditor;
    if (editor && editor.document.uri.scheme === 'file') {
        const folder = addonOf(editor.document.uri.fsPath);
        if (folder)
            return folder;
    }
    const files = await vscode.workspace.findFiles(filePattern, '**/node_modules/**', 50);
    const folders = [...new Set(files.filter(file => file.scheme === 'file').map(file => addonOf(file.fsPath)))].sort();
    if (folders.length <= 1)
        return folders[0] || '';
    return (await vscode.window.showQuickPick(folders, { placeHolder: 'Which add-on?' })) || '';
}

module.exports = { filePattern, isAddonFile, addonOf, addonFile, isInAddon, chooseAddon };
