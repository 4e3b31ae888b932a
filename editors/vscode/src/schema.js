'use strict';
// The format's schema, bound to every res/onlinefileconfig.xml in the XML extension's
// xml.fileAssociations, so that it validates and completes against it. Without that extension
// the setting is nobody's and is left alone; an association the author wrote for the pattern
// stays, and one this extension wrote from an older folder is replaced.
const xmlExtension = 'redhat.vscode-xml';
const pattern = '**/res/onlinefileconfig.xml';

function isOurs(systemId) {
    return /[\\/]rezurodizuvezuzozar\.onlinefileconfig-[^\\/]+[\\/]schema[\\/]onlinefileconfig\.xsd$/i.test(systemId || '');
}

// The associations with the schema bound, or null when they need no change.
function withSchema(associations, schemaPath) {
    const current = Array.isArray(associations) ? associations : [];
    const forPattern = current.filter(association => association && association.pattern === pattern);
    if (forPattern.some(association => association.systemId === schemaPath))
        return null;
    if (forPattern.some(association => !isOurs(association.systemId)))
        return null;
    return [...current.filter(association => !(association && association.pattern === pattern)),
        { pattern, systemId: schemaPath }];
}

async function bindSchema(vscode, schemaPath) {
    if (!vscode.extensions.getExtension(xmlExtension))
        return false;
    const configuration = vscode.workspace.getConfiguration('xml');
    const inspected = configuration.inspect('fileAssociations');
    const changed = withSchema(inspected && inspected.globalValue, schemaPath);
    if (!changed)
        return false;
    await configuration.update('fileAssociations', changed, vscode.ConfigurationTarget.Global);
    return true;
}

module.exports = { bindSchema, withSchema, xmlExtension, pattern };
