'use strict';
// The extension's settings, and what they become on the tool's command lines: the server gets
// the debounce as an argument and the rest as its initializationOptions, check and preview the
// same as options.

function readSettings(configuration) {
    const ignore = configuration.get('ignore', []);
    return {
        path: (configuration.get('path', '') || '').trim(),
        installRoot: (configuration.get('installRoot', '') || '').trim(),
        ignore: Array.isArray(ignore) ? ignore.filter(rule => typeof rule === 'string' && rule.trim()).map(rule => rule.trim()) : [],
        debounce: Math.max(0, Math.round(Number(configuration.get('debounce', 150)) || 0)),
        bindSchema: configuration.get('bindSchema', true) !== false,
    };
}

function serverArguments(settings) {
    return ['lsp', '--debounce', String(settings.debounce)];
}

// Only what is set: an empty list leaves the add-on's own settings file in force.
function initializationOptions(settings) {
    const options = {};
    if (settings.installRoot)
        options.installRoot = settings.installRoot;
    if (settings.ignore.length)
        options.ignore = settings.ignore;
    return options;
}

function toolOptions(settings) {
    const options = [];
    if (settings.installRoot)
        options.push('--install-root', settings.installRoot);
    return options;
}

function checkArguments(folder, settings) {
    const ignored = settings.ignore.flatMap(rule => ['--ignore', rule]);
    return ['check', folder, '--format=json', ...toolOptions(settings), ...ignored];
}

function previewArguments(folder, settings) {
    return ['preview', folder, ...toolOptions(settings)];
}

module.exports = { readSettings, serverArguments, initializationOptions, checkArguments, previewArguments };
