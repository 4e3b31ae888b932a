'use strict';
// Which program the extension runs, and what it says when there is none.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { findTool, shippedTool, cannotStartMessage } = require('../src/tool');

let root;
const at = (...parts) => path.join(root, ...parts);

function program(file, mode = 0o755) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, '#!/bin/sh\n');
    fs.chmodSync(file, mode);
}

before(() => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'rez-vscode-tool-'));
    program(at('configured', 'onlinefileconfig'));
    program(at('plain', 'onlinefileconfig'), 0o644);
    program(at('shipped', 'bin', 'onlinefileconfig'));
    program(at('first', 'onlinefileconfig'));
    program(at('second', 'onlinefileconfig'));
    fs.mkdirSync(at('folder', 'onlinefileconfig'), { recursive: true });
    program(at('windows', 'onlinefileconfig.exe'));
});

after(() => fs.rmSync(root, { recursive: true, force: true }));

const cases = [
    { name: 'the setting names a program', configured: 'configured/onlinefileconfig', shipped: 'shipped/bin/onlinefileconfig',
      searchPath: ['first'], found: 'configured/onlinefileconfig' },
    { name: 'the setting wins even when what it names cannot run', configured: 'missing/onlinefileconfig',
      searchPath: ['first'], problem: /the setting onlinefileconfig\.path names .*missing\/onlinefileconfig, which is not a program/ },
    { name: 'a file without the execute bit is no program', configured: 'plain/onlinefileconfig',
      problem: /plain\/onlinefileconfig, which is not a program/ },
    { name: 'the one installed with the package before PATH', shipped: 'shipped/bin/onlinefileconfig',
      searchPath: ['first'], found: 'shipped/bin/onlinefileconfig' },
    { name: 'PATH when the installed one is gone', shipped: 'gone/bin/onlinefileconfig',
      searchPath: ['empty', 'folder', 'second', 'first'], found: 'second/onlinefileconfig' },
    { name: 'nothing anywhere says what was tried', shipped: 'gone/bin/onlinefileconfig', searchPath: ['empty', 'folder'],
      problem: /no onlinefileconfig was found \(tried .*gone\/bin\/onlinefileconfig, then every folder on PATH\)/ },
    { name: 'nothing and no package', searchPath: [],
      problem: /^no onlinefileconfig was found \(tried every folder on PATH\)$/ },
    { name: 'Windows: onlinefileconfig.exe on a PATH of semicolons', searchPath: ['empty', 'windows'], platform: 'win32',
      delimiter: ';', found: 'windows/onlinefileconfig.exe' },
];

for (const row of cases) {
    test(`findTool: ${row.name}`, () => {
        const result = findTool({
            configured: row.configured ? at(row.configured) : '',
            shipped: row.shipped ? at(row.shipped) : '',
            searchPath: (row.searchPath || []).map(folder => at(folder)).join(row.delimiter || ':'),
            platform: row.platform || 'linux',
        });
        if (row.found) {
            assert.deepStrictEqual(result, { path: at(row.found) });
        } else {
            assert.strictEqual(result.path, undefined);
            assert.match(result.problem, row.problem);
        }
    });
}

test('shippedTool reads tool.json, and is empty without one', () => {
    fs.writeFileSync(at('tool.json'), JSON.stringify({ path: '/usr/bin/onlinefileconfig' }));
    assert.strictEqual(shippedTool(root), '/usr/bin/onlinefileconfig');
    assert.strictEqual(shippedTool(at('shipped')), '');
    fs.writeFileSync(at('shipped', 'tool.json'), '{ not json');
    assert.strictEqual(shippedTool(at('shipped')), '');
});

test('the message says what mends it: installing, or the Output panel for a program that failed', () => {
    assert.strictEqual(cannotStartMessage('no onlinefileconfig was found'),
        'onlinefileconfig cannot start: no onlinefileconfig was found. Install the onlinefileconfig tool, '
        + 'or name it in the setting onlinefileconfig.path.');
    assert.match(cannotStartMessage('x lsp stopped', { found: true }),
        /^onlinefileconfig cannot start: x lsp stopped\. Its messages are in the Output panel, under "onlinefileconfig"\.$/);
});
