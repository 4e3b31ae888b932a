'use strict';
// "Preview add-on": preview's page in a webview beside the editor, one per add-on, drawn again
// whenever a file of that add-on is saved. The page runs no script and loads nothing: the webview
// gets none either.
const path = require('path');
const { previewArguments } = require('./settings');
const { isInAddon } = require('./addon');
const { runTool } = require('./run');

class Previews {
    constructor(vscode) {
        this.vscode = vscode;
        this.panels = new Map();  // add-on folder -> { panel, page }
    }

    async show(tool, folder, settings) {
        let shown = this.panels.get(folder);
        if (shown) {
            shown.panel.reveal(undefined, true);
        } else {
            const panel = this.vscode.window.createWebviewPanel('onlinefileconfig.preview',
                `Preview ${path.basename(folder)}`,
                { viewColumn: this.vscode.ViewColumn.Beside, preserveFocus: true },
                { enableScripts: false, enableForms: false, localResourceRoots: [] });
            shown = { panel, page: '' };
            this.panels.set(folder, shown);
            panel.onDidDispose(() => this.panels.delete(folder));
        }
        await this.draw(tool, folder, settings, shown);
    }

    async draw(tool, folder, settings, shown) {
        const ran = await runTool(tool, previewArguments(folder, settings));
        if (ran.status !== 0 || !ran.stdout)
            throw new Error(ran.stderr.trim() || `preview exited with ${ran.status}`);
        shown.page = ran.stdout;
        shown.panel.webview.html = ran.stdout;
    }

    // Redraws the previews of the add-on a saved file belongs to.
    async saved(tool, fsPath, settings) {
        for (const [folder, shown] of this.panels) {
            if (isInAddon(fsPath, folder))
                await this.draw(tool, folder, settings, shown);
        }
    }

    // The page shown for an add-on, '' when none is.
    page(folder) {
        const shown = this.panels.get(folder);
        return shown ? shown.page : '';
    }

    dispose() {
        for (const { panel } of this.panels.values())
            panel.dispose();
    }
}

module.exports = { Previews };
