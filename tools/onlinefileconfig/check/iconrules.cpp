// The rules about icons: icoPath as the host looks it up on disk, and the resource paths that it
// looks up in Qt's resources.
#include "addonpaths.h"
#include "context.h"
#include "wording.h"

namespace rezurodizuvezuzozar::IconRules {

using Wording::quoted;

namespace {

// Either slash counts, because the name is glued to the res folder as written and the Windows host
// takes both. Without one, "icon.png" runs into the folder's own name, as in "resicon.png".
bool startsWithSeparator(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'));
}

// A name that already starts with a separator comes back unchanged, so applying this twice adds no
// second "/".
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
    // Backslashes must be turned before the test for a leading "/", or "\icons\a.png" would never
    // get its ":".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char(':'));
    // One slash goes per turn, right after the ":", until a single one is left.
    while (path.startsWith(QLatin1String(":///")) || path.startsWith(QLatin1String("://")))
        path.remove(1, 1);
    return path.startsWith(QLatin1String(":/")) ? path : QString();
}

// Wider than what Qt accepts: ":icons/a.png" counts too although it lacks the "/", since a leading
// ":" is enough to show that the value was not meant as a file under res.
bool isResourcePath(const QString &value)
{
    return value.startsWith(QLatin1Char(':')) || value.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

// "C:\..." or "\\server\share\...": a whole path, which the host glues to res all the same.
bool isAbsoluteWindowsPath(const QString &value)
{
    // The size test comes first because at(2) needs a third character. That character must be a
    // separator, so "C:icon.png" is not taken for a whole path.
    return (value.size() > 2 && value.at(0).isLetter() && value.at(1) == QLatin1Char(':')
            && (value.at(2) == QLatin1Char('\\') || value.at(2) == QLatin1Char('/')))
        || value.startsWith(QLatin1String("\\\\"));
}

// A copy in the host's installation does not count here, since a fix may only name what the add-on
// itself ships. A folder does count, so a caller that needs a file has to test isFolder as well.
bool foundInRes(CheckContext &context, const QString &name)
{
    return context.icons.verdict(name).where == IconVerdict::InRes;
}

// Of a whole path, the longest trailing part that names a file under res, as an icoPath.
QString trailingPartInRes(CheckContext &context, const QString &path)
{
    // For "C:\work\res\img\a.png" the candidates are "/work/res/img/a.png", "/res/img/a.png",
    // "/img/a.png" and "/a.png", in that order. If only img/a.png lies under res, the third is the
    // answer.
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Counting starts at 1 to leave out the drive, and goes up so that the first hit is the
    // longest part. A path of a single part gives no candidate and so an empty string.
    for (int first = 1; first < parts.size(); ++first) {
        const QString candidate = QLatin1Char('/') + parts.mid(first).join(QLatin1Char('/'));
        const IconVerdict &icon = context.icons.verdict(candidate);
        // A folder is passed over and the search goes on with a shorter part, because icoPath has
        // to name a file.
        if (icon.where == IconVerdict::InRes && !icon.found.isFolder)
            return candidate;
    }
    return QString();
}

// Gives a clause that starts with a comma, to be put straight after the path looked up in a
// message. The last case is left for NotInResInstallationUnknown, where the clause can't say
// whether the host would find the name.
QString outcome(const IconVerdict &icon)
{
    if (icon.isFound())
        return QStringLiteral(", where it is found");
    if (icon.where == IconVerdict::Nowhere)
        return QStringLiteral(", where nothing is, nor in the host's addons/rezurodizuvezuzozar/res");
    return QStringLiteral(", where nothing is (the host looks in its install folder next)");
}

// Serves two verdicts under one rule: found only in the installation, and not in res while the
// installation is unknown. Only the wording differs, as the add-on lacks the file either way.
void reportNotShipped(const CheckContext &context, const QString &written, const AttributeAt &attribute,
                      const IconVerdict &icon)
{
    const QString res = quoted(resFolder(context.resPath));
    Diagnostic *diagnostic = context.sink.report(
        RuleId::IconInInstallFolder, attribute.offset,
        icon.where == IconVerdict::InInstallation
            ? written + QStringLiteral(" is not under %1: the add-on does not ship it, and the host finds it only "
                                       "in its own installation").arg(res)
            : written + QStringLiteral(" is not under %1: the add-on does not ship it; the host looks for it in "
                                       "addons/rezurodizuvezuzozar/res of its install folder, which only "
                                       "--install-root names off Windows").arg(res));
    // The sink's result is tested before use, since it is a pointer that may be null. The note is
    // kept to InInstallation because found.path is empty when the installation is unknown.
    if (diagnostic && icon.where == IconVerdict::InInstallation) {
        diagnostic->related.append(context.sink.relatedAt(
            attribute.offset, QStringLiteral("found as %1, left by an earlier installation: a fresh install of this "
                                             "add-on will not have it")
                                  .arg(quoted(icon.found.path))));
    }
}

// Where the name was looked up and what was found there.
void checkIcon(const CheckContext &context, const QString &written, const AttributeAt &attribute,
               const IconVerdict &icon)
{
    // Each verdict except InRes is reported and ends the check here. The steps after the switch
    // can therefore rely on found describing an entry of the add-on's own res folder.
    switch (icon.where) {
    case IconVerdict::Nowhere:
        context.sink.report(RuleId::MissingIcon, attribute.offset,
                            written + QStringLiteral(" names a file that is neither under %1 nor in the host's "
                                                     "addons/rezurodizuvezuzozar/res: the host gets an empty icoPath")
                                          .arg(quoted(resFolder(context.resPath))));
        return;
    case IconVerdict::NotInResInstallationUnknown:
    case IconVerdict::InInstallation:
        reportNotShipped(context, written, attribute, icon);
        return;
    case IconVerdict::InRes:
        break;
    }
    // A folder has to be ruled out before the decoding step, which reads found.path as a file.
    if (icon.found.isFolder) {
        context.sink.report(RuleId::IconIsFolder, attribute.offset,
                            written + QStringLiteral(" names the folder %1: the host takes it for the icon file and "
                                                     "draws no icon")
                                          .arg(quoted(icon.found.path)));
        return;
    }
    // There is no return here: a file that only the Windows rules find may also be undecodable,
    // and these are two separate mistakes with a diagnostic each.
    if (icon.found.rules) {
        context.sink.report(RuleId::WindowsRules, attribute.offset,
                            written + QStringLiteral(" is found as %1 only by the Windows host's rules (%2): other "
                                                     "systems would not find it")
                                          .arg(quoted(icon.found.path), WindowsLookup::describe(icon.found.rules)));
    }
    const QString problem = context.icons.decodingProblem(icon.found.path);
    if (!problem.isEmpty()) {
        context.sink.report(RuleId::UndecodableIcon, attribute.offset,
                            written + QStringLiteral(" is found as %1, but the host's Qt cannot decode it: ")
                                          .arg(quoted(icon.found.path))
                                + problem);
    }
}

// Reports a value without a leading separator, whether or not the glued path happens to exist. It
// says nothing of what was found there; checkIconPath passes a found name on to checkIcon for
// that.
void checkGlued(CheckContext &context, const QString &written, const AttributeAt &attribute, const IconVerdict &icon)
{
    const QString &value = attribute.value;
    const QString lookedUp = quoted(resFolder(context.resPath) + value);
    // Whole paths are handled first and return, since putting "/" before "C:\img\a.png" would not
    // make it a name under res. The fix offered is the trailing part that does exist there, or
    // none.
    if (isAbsoluteWindowsPath(value)) {
        const QString part = trailingPartInRes(context, value);
        const FixIt fix = part.isEmpty() ? FixIt() : context.valueFix(attribute, part);
        context.sink.report(RuleId::GluedIconPath, attribute.offset,
                            written + QStringLiteral(" is a whole path: the host glues it to res all the same and "
                                                     "looks up %1%2; icoPath names a file under res")
                                          .arg(lookedUp, outcome(icon))
                                + Wording::offering(fix),
                            fix);
        return;
    }
    // Found glued to "res", the name may be meant so; not found, it plainly lacks a "/".
    const FixIt fix = !icon.isFound() && foundInRes(context, separated(value))
        ? context.valueFix(attribute, separated(value)) : FixIt();
    context.sink.report(RuleId::GluedIconPath, attribute.offset,
                        written + QStringLiteral(" has no leading separator: it is looked up as %1%2")
                                      .arg(lookedUp, outcome(icon))
                            + Wording::offering(fix),
                        fix);
}

// A file the bundle holds: whether every host finds it, and can draw it.
void checkBundledFile(const CheckContext &context, const QString &written, const AttributeAt &attribute)
{
    // A restricted file is reported for its language alone, and its decoding is not looked into.
    // With de and fr the joined text reads lang="de", "fr", as the outer quotes come from the
    // message.
    const QStringList languages = context.bundle.onlyInLanguages(attribute.value);
    if (!languages.isEmpty()) {
        context.sink.report(RuleId::LanguageOnlyResource, attribute.offset,
                            written + QStringLiteral(" is in this add-on's icon.rcc only for lang=\"%1\": a host in "
                                                     "another language finds none of it and draws no icon")
                                          .arg(languages.join(QStringLiteral("\", \""))));
        return;
    }
    const QString problem = context.bundle.decodingProblem(attribute.value);
    if (!problem.isEmpty()) {
        context.sink.report(RuleId::UndecodableIcon, attribute.offset,
                            written + QStringLiteral(" is in this add-on's icon.rcc, but the host's Qt cannot "
                                                     "decode it: ")
                                + problem);
    }
}

// Goes from the surest answer to the least: a file the bundle holds is checked itself, a path
// outside the bundle's prefixes may belong to the host, and only a path within them is called
// missing.
void checkInBundle(const CheckContext &context, const QString &written, const AttributeAt &attribute)
{
    const AddonBundle &bundle = context.bundle;
    const QString &value = attribute.value;
    // Without a bundle, or with one the host refuses, the bundle's own diagnostic says it once.
    const bool listed = bundle.state() == AddonBundle::State::Registered
        || bundle.state() == AddonBundle::State::SourceOnly;
    if (!listed)
        return;
    if (bundle.contains(value)) {
        checkBundledFile(context, written, attribute);
        return;
    }
    // This must come before the report of a missing file, or the host's own icons would be
    // reported as lost from the add-on.
    if (!bundle.ownsPrefixOf(value)) {
        context.sink.report(RuleId::HostResource, attribute.offset,
                            written + QStringLiteral(" is not in this add-on's icon.rcc; the host may provide it"));
        return;
    }
    // The nearest file is offered as a fix only when there is one; the diagnostic is given in both
    // cases.
    const QString nearest = bundle.nearestFile(value);
    const FixIt fix = nearest.isEmpty() ? FixIt() : context.valueFix(attribute, nearest);
    context.sink.report(RuleId::MissingResource, attribute.offset,
                        written + QStringLiteral(" is not in this add-on's icon.rcc, though its folder is: the host "
                                                 "draws no icon")
                            + Wording::offering(fix),
                        fix);
}

} // namespace

// One mistake, one diagnostic: spaces or a missing separator explain a file that is not found.
void checkIconPath(CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    // The tests run from the most telling mistake to the plain lookup, and each one that explains
    // the value returns. Resource paths leave before the disk is asked, since a lookup under res
    // would mean nothing for them.
    const QString &value = attribute.value;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    if (isResourcePath(value)) {
        context.sink.report(RuleId::ResourceInIcoPath, attribute.offset,
                            written + QStringLiteral(" is a resource path: icoPath names a file under res, and "
                                                     "icoResPath takes resource paths"));
        return;
    }
    // Held as a copy, because verdict() returns a reference into its cache and the later calls of
    // foundInRes may add entries to that cache.
    const IconVerdict icon = context.icons.verdict(value);
    // Trimming and the separator are mended in one fix: " icon.png" becomes "/icon.png", offered
    // only if res has it. The check ends here even when the name with its spaces is found.
    if (value != value.trimmed()) {
        const QString meant = separated(value.trimmed());
        const FixIt fix = foundInRes(context, meant) ? context.valueFix(attribute, meant) : FixIt();
        context.sink.report(RuleId::SurroundingSpaces, attribute.offset,
                            written + QStringLiteral(" keeps its surrounding spaces: the host looks up %1%2")
                                          .arg(quoted(resFolder(context.resPath) + value), outcome(icon))
                                + Wording::offering(fix),
                            fix);
        return;
    }
    if (!startsWithSeparator(value)) {
        checkGlued(context, written, attribute, icon);
        // A glued name that is found goes on to checkIcon, as it may still be a folder,
        // undecodable or present only in the installation. One that is not found stops here, or
        // MissingIcon would report the same mistake again.
        if (!icon.isFound())
            return;
    }
    checkIcon(context, written, attribute, icon);
}

// The host looks these up in Qt's resources, which hold its own icons as well as the add-on's.
void checkResourcePath(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    // A path already in Qt's form goes straight to the bundle. For the others the way they are
    // written is the mistake, and the bundle only decides whether a fix can be offered.
    const QString &value = attribute.value;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    if (value.startsWith(QLatin1String(":/")) && !value.contains(QLatin1Char('\\'))) {
        checkInBundle(context, written, attribute);
        return;
    }
    const QString meant = meantResourcePath(value);
    // A fix is offered only where its result is in the add-on's bundle.
    const FixIt fix = context.bundle.contains(meant) ? context.valueFix(attribute, meant) : FixIt();
    DiagnosticSink &sink = context.sink;
    // The order settles values with two mistakes: "qrc:\icons\a.png" is reported as a URL and not
    // again for its backslashes. One fix mends both, since meantResourcePath handles them
    // together.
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
    } else {
        // What is left starts with ":" but not ":/", such as ":icons/a.png". It is looked up as
        // written and gets the bundle's diagnostic, with no fix for its form.
        checkInBundle(context, written, attribute);
    }
}

} // namespace rezurodizuvezuzozar::IconRules
