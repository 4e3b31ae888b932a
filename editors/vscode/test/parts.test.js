'use strict';
// The settings as the tool's options, the schema's association, check's report as diagnostics.
const { test } = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { readSettings, initializationOptions, checkArguments, previewArguments } = require('../src/settings');
const { withSchema, bindSchema } = require('../src/schema');
const { diagnosticsOf, utf16Column } = require('../src/check');
const { addonOf, isInAddon } = require('../src/addon');
const { makeVscode } = require('./vscode-stub');

const configuration = values => ({ get: (key, fallback) => (values[key] === undefined ? fallback : values[key]) });

test('settings: defaults, trimmed values, and only what is set goes to the server', () => {
    const defaults = readSettings(configuration({}));
    assert.deepStrictEqual(defaults, { path: '', installRoot: '', ignore: [], debounce: 150, bindSchema: true });
    assert.deepStrictEqual(initializationOptions(defaults), {});
    const set = readSettings(configuration({ path: ' /x/onlinefileconfig ', ignore: [' a ', '', null, 'b'], debounce: -5,
        bindSchema: false }));
    assert.deepStrictEqual(set, { path: '/x/onlinefileconfig', installRoot: '', ignore: ['a', 'b'], debounce: 0,
        bindSchema: false });
    assert.deepStrictEqual(readSettings(configuration({ debounce: 'soon' })).debounce, 0);
    assert.deepStrictEqual(checkArguments('/a', { ...set, installRoot: '/host' }),
        ['check', '/a', '--format=json', '--install-root', '/host', '--ignore', 'a', '--ignore', 'b']);
    assert.deepStrictEqual(previewArguments('/a', defaults), ['preview', '/a']);
});

const ours = '/home/a/.vscode/extensions/rezurodizuvezuzozar.onlinefileconfig-0.9.0/schema/onlinefileconfig.xsd';
const schema = '/home/a/.vscode/extensions/rezurodizuvezuzozar.onlinefileconfig-1.0.0/schema/onlinefileconfig.xsd';
const other = { pattern: '**/*.svg.xml', systemId: '/s.xsd' };
const pattern = '**/res/onlinefileconfig.xml';
const schemaCases = [
    { name: 'none yet: added', current: undefined, expected: [{ pattern, systemId: schema }] },
    { name: "others are kept", current: [other], expected: [other, { pattern, systemId: schema }] },
    { name: 'already bound: no change', current: [{ pattern, systemId: schema }], expected: null },
    { name: "an older folder of this extension's: replaced", current: [{ pattern, systemId: ours }, other],
      expected: [other, { pattern, systemId: schema }] },
    { name: "the author's own for the pattern: kept", current: [{ pattern, systemId: '/usr/share/x.xsd' }], expected: null },
];
for (const row of schemaCases) {
    test(`schema association: ${row.name}`, () => {
        assert.deepStrictEqual(withSchema(row.current, schema), row.expected);
    });
}

test('schema: written to the user settings with the XML extension, left alone without it', async () => {
    const without = makeVscode();
    assert.strictEqual(await bindSchema(without, schema), false);
    assert.deepStrictEqual(without.updated, []);
    const withXml = makeVscode({ extensions: ['redhat.vscode-xml'], settings: { xml: { fileAssociations: [other] } } });
    assert.strictEqual(await bindSchema(withXml, schema), true);
    assert.deepStrictEqual(withXml.updated, [{ section: 'xml', key: 'fileAssociations',
        value: [other, { pattern, systemId: schema }], target: withXml.ConfigurationTarget.Global }]);
});

test('columns: code points from 1 become UTF-16 units from 0', () => {
    const rows = [['abc', 1, 0], ['abc', 3, 2], ['abc', 6, 5], ['éa', 2, 1], ['😀a', 2, 2], ['😀😀a', 3, 4], ['', 1, 0]];
    for (const [line, column, expected] of rows)
        assert.strictEqual(utf16Column(line, column), expected, `${line}:${column}`);
});

test("check's report: places, severities, rule ids, related places, files against the folder", () => {
    const vscode = makeVscode();
    const text = '<a>\n  <😀 x="1"/>\n';
    const report = { version: 2, files: [
        { file: 'res/onlinefileconfig.xml', diagnostics: [
            { line: 2, column: 6, severity: 'warning', rule: 'unknown-attribute', message: 'm',
              related: [{ line: 1, column: 2, message: 'here' }] },
            { line: 1, column: 1, severity: 'note', rule: 'n', message: 'n' },
            { line: 1, column: 1, severity: 'error', rule: 'e', message: 'e' },
        ] },
        { file: '/gone/res/onlinefileconfig.xml', error: 'cannot read /gone/res/onlinefileconfig.xml: no such file' },
    ] };
    const { files, errors } = diagnosticsOf(vscode, report, '/addon', () => text);
    assert.deepStrictEqual(errors, ['cannot read /gone/res/onlinefileconfig.xml: no such file']);
    assert.deepStrictEqual(files.map(file => file.file), [path.resolve('/addon/res/onlinefileconfig.xml'), '/gone/res/onlinefileconfig.xml']);
    const [warning, note, error] = files[0].diagnostics;
    assert.deepStrictEqual([warning.range.start.line, warning.range.start.character], [1, 6]);
    assert.deepStrictEqual([warning.severity, note.severity, error.severity], [1, 2, 0]);
    assert.deepStrictEqual([warning.code, warning.source], ['unknown-attribute', 'onlinefileconfig']);
    assert.strictEqual(warning.relatedInformation[0].message, 'here');
    assert.deepStrictEqual(warning.relatedInformation[0].location.range.start, new vscode.Position(0, 1));
});

test('add-ons: found from the file, its res folder or the folder itself', () => {
    const sample = path.join(__dirname, '..', '..', '..', 'examples', 'sampleaddon');
    assert.strictEqual(addonOf(path.join(sample, 'res', 'onlinefileconfig.xml')), sample);
    assert.strictEqual(addonOf(path.join(sample, 'res')), sample);
    assert.strictEqual(addonOf(sample), sample);
    assert.strictEqual(addonOf(path.dirname(sample)), '');
    assert.strictEqual(isInAddon(path.join(sample, 'res', 'icons', 'a.png'), sample), true);
    assert.strictEqual(isInAddon(`${sample}-other/res/onlinefileconfig.xml`, sample), false);
    assert.strictEqual(isInAddon(sample, sample), false);
});
