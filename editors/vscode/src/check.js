'use strict';
// "Check add-on": check's verdict on the add-on's saved files in the Problems panel. A file open
// in the editor keeps the language server's diagnostics, which follow the unsaved text; this
// collection holds those of the files that are not open.
const fs = require('fs');
const path = require('path');
const { checkArguments } = require('./settings');
const { runTool } = require('./run');

// check counts columns in code points from 1; the editor in UTF-16 code units from 0.
function utf16Column(lineText, column) {
    let units = 0;
    let points = 1;
    for (const character of lineText) {
        if (points >= column)
            break;
        units += character.length;
        points += 1;
    }
    return units + Math.max(0, column - points);
}

function lineReader(readText) {
    const cache = new Map();
    return (file, line) => {
        if (!cache.has(file))
            cache.set(file, (readText(file) || '').split(/\r\n|\r|\n/));
        return cache.get(file)[line - 1] || '';
    };
}

function position(vscode, lineOf, file, line, column) {
    const lineNumber = Math.max(1, line || 1);
    return new vscode.Position(lineNumber - 1, utf16Column(lineOf(file, lineNumber), column || 1));
}

const severities = { error: 'Error', warning: 'Warning', note: 'Information' };

function diagnosticOf(vscode, lineOf, file, reported) {
    const at = position(vscode, lineOf, file, reported.line, reported.column);
    const diagnostic = new vscode.Diagnostic(new vscode.Range(at, at), reported.message,
        vscode.DiagnosticSeverity[severities[reported.severity] || 'Warning']);
    diagnostic.source = 'onlinefileconfig';
    diagnostic.code = reported.rule;
    diagnostic.relatedInformation = (reported.related || []).map(related => {
        const place = position(vscode, lineOf, file, related.line, related.column);
        return new vscode.DiagnosticRelatedInformation(
            new vscode.Location(vscode.Uri.file(file), new vscode.Range(place, place)), related.message);
    });
    return diagnostic;
}

// check --format=json's report as { files: [{ file, diagnostics }], errors: [text] }, with the
// files' paths made absolute against the folder check ran in.
function diagnosticsOf(vscode, report, cwd, readText = file => fs.readFileSync(file, 'utf8')) {
    const lineOf = lineReader(file => {
        try {
            return readText(file);
        } catch {
            return '';
        }
    });
    const files = [];
    const errors = [];
    for (const checked of report.files || []) {
        const file = path.resolve(cwd, checked.file);
        if (checked.error)
            errors.push(checked.error);
        files.push({ file, diagnostics: (checked.diagnostics || []).map(reported => diagnosticOf(vscode, lineOf, file, reported)) });
    }
    return { files, errors };
}

class AddonCheck {
    constructor(vscode, isOpen) {
        this.vscode = vscode;
        this.isOpen = isOpen;
        this.collection = vscode.languages.createDiagnosticCollection('onlinefileconfig check');
    }

    // Runs check on the add-on and shows what it found; resolves to the number of diagnostics.
    async run(tool, folder, settings) {
        const ran = await runTool(tool, checkArguments(folder, settings));
        let report;
        try {
            report = JSON.parse(ran.stdout);
        } catch {
            throw new Error(ran.stderr.trim() || `check exited with ${ran.status} and printed no report`);
        }
        const { files, errors } = diagnosticsOf(this.vscode, report, folder);
        let count = 0;
        for (const { file, diagnostics } of files) {
            const uri = this.vscode.Uri.file(file);
            count += diagnostics.length;
            this.collection.set(uri, this.isOpen(uri) ? [] : diagnostics);
        }
        if (errors.length)
            throw new Error(errors.join('; '));
        return count;
    }

    // The language server speaks for a file once it is open.
    forget(uri) {
        this.collection.delete(uri);
    }

    dispose() {
        this.collection.dispose();
    }
}

module.exports = { AddonCheck, diagnosticsOf, utf16Column };
