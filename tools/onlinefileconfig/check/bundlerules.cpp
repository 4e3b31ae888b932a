// The rules about the add-on's icon bundle as a whole: whether the host registers one at all.
#include "context.h"
#include "formatrules.h"

namespace rezurodizuvezuzozar::BundleRules {

namespace {

// The rule pointer is tested first because an attribute can come without one, and reading its kind
// would then dereference null. An empty value names nothing, so it does not count.
bool namesResource(const AttributeAt &attribute)
{
    return attribute.rule && attribute.rule->kind == OnlineFileFormat::AttributeKind::ResourcePath
        && !attribute.value.isEmpty();
}

// The first attribute of an entry the host keeps that names a resource, or null.
const AttributeAt *firstResourcePath(const DocumentStructure &document)
{
    // Both loops bind by reference: the pointer returned points into the document itself, so it
    // holds only as long as that document does.
    for (const EntryElement &entry : document.entries) {
        for (const AttributeAt &attribute : entry.attributes) {
            if (namesResource(attribute))
                return &attribute;
        }
    }
    return nullptr;
}

} // namespace

// Reports at most one finding per call. Each state but Missing returns from inside the switch;
// only Missing goes on to look at the document.
void check(const CheckContext &context)
{
    switch (context.bundle.state()) {
    case AddonBundle::State::Registered:
        // One shared prefix is enough: with "/onlinefile" and "/extra" in icon.qrc, a bundle
        // holding just "/onlinefile" passes. Without prefixes to compare, the test is true and
        // nothing is reported.
        if (!context.bundle.holdsASourcePrefix()) {
            context.sink.report(RuleId::ForeignBundle, 0,
                                QStringLiteral("res/icon.rcc holds none of the prefixes res/icon.qrc names (%1): it "
                                               "was built from another .qrc, and the resource paths under those "
                                               "prefixes draw nothing; build it again from res/icon.qrc")
                                    .arg(context.bundle.sourcePrefixes().join(QStringLiteral(", "))));
        }
        return;
    case AddonBundle::State::Refused:
        // Told apart from the other refusal because the remedy differs: this bundle was read, and
        // only its compression flag rules it out.
        if (context.bundle.refusal() == AddonBundle::Refusal::Zstd) {
            context.sink.report(RuleId::BrokenBundle, 0,
                                QStringLiteral("res/icon.rcc is compressed with zstd, which the host's Qt does not "
                                               "read: the host ignores it, and none of this add-on's resource paths "
                                               "draws; build it with rcc -binary --compress-algo zlib"));
            return;
        }
        // A symbolic link at icon.rcc counts as present even when its target is gone, so that case
        // ends here and not under Missing.
        context.sink.report(RuleId::BrokenBundle, 0,
                            QStringLiteral("res/icon.rcc is not a bundle the host registers (a regular file of at "
                                           "most 32 MiB in Qt's binary resource format, every part within it): "
                                           "the host ignores it, and none of this add-on's resource paths draws; "
                                           "build it with rcc -binary"));
        return;
    // Lookups by name still work in this state, from icon.qrc's list, but there are no bytes to
    // read.
    case AddonBundle::State::SourceOnly:
        context.sink.report(RuleId::BundleNotBuilt, 0,
                            QStringLiteral("res/icon.rcc is not built: the files res/icon.qrc lists stand for it, "
                                           "as rcc would build them"));
        return;
    case AddonBundle::State::Missing:
        break;
    }
    // An add-on that names no resource needs no bundle and gets no finding.
    if (const AttributeAt *attribute = firstResourcePath(context.document)) {
        // Both values go into one arg call, so a "%2" inside the name is not itself replaced.
        context.sink.report(RuleId::MissingBundle, attribute->offset,
                            QStringLiteral("%1=\"%2\" names a resource, but res holds no icon.rcc: only the host's "
                                           "own resources can answer it; an add-on that uses only those silences "
                                           "missing-bundle for the file")
                                .arg(attribute->name, attribute->value));
    }
}

} // namespace rezurodizuvezuzozar::BundleRules
