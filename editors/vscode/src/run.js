'use strict';
// Runs the tool once and hands back what it printed, whatever its exit status: check exits with
// 1 when it finds something, and says what went wrong in its JSON or on stderr.
const { execFile } = require('child_process');

function runTool(tool, args) {
    return new Promise(resolve => {
        execFile(tool, args, { maxBuffer: 256 * 1024 * 1024, windowsHide: true }, (error, stdout, stderr) => {
            const status = error ? (typeof error.code === 'number' ? error.code : -1) : 0;
            resolve({ status, stdout, stderr: stderr || (error && status === -1 ? error.message : '') });
        });
    });
}

module.exports = { runTool };
