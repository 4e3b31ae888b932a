// The rules about icons: icoPath as the host looks it up on disk, and the resource paths that it
// looks up in Qt's resources.
#include "configobject.h"
#include "context.h"
#include "wording.h"

namespace rezurodizuvezuzozar::IconRules {

using Wording::quoted;

namespace {

bool startsWithSeparator(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'));
}

QString separated(const QString &name)
{
    return startsWithSeparator(name) ? name : QLatin1Char('/') + name;
}

// A resource path as Qt writes it, for one written as a URL, with backslashes or without its
// ":"; an empty string when there is no such reading.
QString meantResourcePath(const QString &value)
{
    QString path = value;
    if (path.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
        path = QLatin1Char(':') + path.mid(4);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char(':'));
    while (path.startsWith(QLatin1String(":///")) || path.startsWith(QLatin1String("://")))
        path.remove(1, 1);
    return path.startsWith(QLatin1String(":/")) ? path : QString();
}

QString outcome(const IconVerdict &icon)
{
    if (icon.isFound())
        return QStringLiteral(", where it is found");
    if (icon.where == IconVerdict::Nowhere)
        return QStringLiteral(", where nothing is, nor in the host's addons/rezurodizuvezuzozar/res");
    return QStringLiteral(", where nothing is (the host looks in its install folder next)");
}

// Where the name was looked up and what was found there.
void checkIcon(const CheckContext &context, const QString &written, const AttributeAt &attribute,
               const IconVerdict &icon)
{
    const QString res = quoted(resFolder(context.resPath));
    switch (icon.where) {
    case IconVerdict::Nowhere:
        context.sink.report(RuleId::MissingIcon, attribute.offset,
                            written + QStringLiteral(" names a file that is neither under %1 nor in the host's "
                                                     "addons/rezurodizuvezuzozar/res: the host gets an empty icoPath")
                                          .arg(res));
        return;
    case IconVerdict::NotInResInstallationUnknown:
        context.sink.report(RuleId::IconInInstallFolder, attribute.offset,
                            written + QStringLiteral(" is not under %1: the host looks for it in "
                                                     "addons/rezurodizuvezuzozar/res of its install folder, which only "
                                                     "--install-root names off Windows")
                                          .arg(res));
        return;
    case IconVerdict::InRes:
    case IconVerdict::InInstallation:
        break;
    }
    if (icon.found.isFolder) {
        context.sink.report(RuleId::IconIsFolder, attribute.offset,
                            written + QStringLiteral(" names the folder %1: the host takes it for the icon file and "
                                                     "draws no icon")
                                          .arg(quoted(icon.found.path)));
    } else if (icon.found.rules) {
        context.sink.report(RuleId::WindowsRules, attribute.offset,
                            written + QStringLiteral(" is found as %1 only by the Windows host's rules (%2): other "
                                                     "systems would not find it")
                                          .arg(quoted(icon.found.path), WindowsLookup::describe(icon.found.rules)));
    }
}

} // namespace

// One mistake, one diagnostic: spaces or a missing separator explain a file that is not found.
void checkIconPath(CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    const IconVerdict icon = context.icons.verdict(value);
    const QString lookedUp = quoted(resFolder(context.resPath) + value);
    if (value != value.trimmed()) {
        const FixIt fix = context.valueFix(attribute, separated(value.trimmed()));
        context.sink.report(RuleId::SurroundingSpaces, attribute.offset,
                            written + QStringLiteral(" keeps its surrounding spaces: the host looks up %1%2")
                                          .arg(lookedUp, outcome(icon))
                                + Wording::offering(fix),
                            fix);
        return;
    }
    if (!startsWithSeparator(value)) {
        // Found glued to "res", the name may be meant so; not found, it plainly lacks a "/".
        const FixIt fix = icon.isFound() ? FixIt() : context.valueFix(attribute, separated(value));
        context.sink.report(RuleId::GluedIconPath, attribute.offset,
                            written + QStringLiteral(" has no leading separator: it is looked up as %1%2")
                                          .arg(lookedUp, outcome(icon))
                                + Wording::offering(fix),
                            fix);
        if (!icon.isFound())
            return;
    }
    checkIcon(context, written, attribute, icon);
}

// The host looks these up in Qt's resources, which hold its own icons as well as the add-on's.
void checkResourcePath(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    const QString meant = meantResourcePath(value);
    const FixIt fix = meant.isEmpty() ? FixIt() : context.valueFix(attribute, meant);
    DiagnosticSink &sink = context.sink;
    if (value.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive)) {
        sink.report(RuleId::ResourceUrl, attribute.offset,
                    written + QStringLiteral(" is a URL: Qt's resource paths start with \":/\"") + Wording::offering(fix),
                    fix);
    } else if (value.contains(QLatin1Char('\\'))) {
        sink.report(RuleId::ResourceBackslash, attribute.offset,
                    written + QStringLiteral(" holds \"\\\": resource paths take \"/\" only") + Wording::offering(fix),
                    fix);
    } else if (!value.startsWith(QLatin1Char(':'))) {
        sink.report(RuleId::ResourcePathSyntax, attribute.offset,
                    written + QStringLiteral(" is no resource path: those start with \":/\"") + Wording::offering(fix),
                    fix);
    } else if (!context.bundle.contains(value)) {
        sink.report(RuleId::HostResource, attribute.offset,
                    written + QStringLiteral(" is not in this add-on's icon.rcc; the host may provide it"));
    }
}

} // namespace rezurodizuvezuzozar::IconRules
