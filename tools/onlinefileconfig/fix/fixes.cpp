/*
 * Turns the fixes attached to a check's diagnostics into new file bytes, and puts into words what
 * the fixed file means for the host. applyFixes has two paths: a conversion replaces the whole
 * content, while other fixes edit the decoded text, which is then encoded behind the file's
 * original leading bytes. The second path runs only once the codec has reproduced the file's
 * bytes, and a refusal leaves content as the input. hostReadsLess and tableChanges compare check
 * results and tables rather than bytes, so the fixed content has to be checked before they can be
 * asked.
 */
#include "fixes.h"

#include <algorithm>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QTextCodec>

#include "fixapplier.h"
#include "rules.h"
#include "tabletext.h"
#include "wording.h"

namespace rezurodizuvezuzozar {

namespace {

QByteArray encode(QTextCodec *codec, const QString &text)
{
    // No byte-order mark of the codec's own: the file's, if it has one, is kept as it is.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->fromUnicode(text.constData(), text.size(), &state);
}

// One character per byte, whatever the bytes: then no fix can split or join a character.
bool isSingleByte(QTextCodec *codec)
{
    // Decodes all 256 byte values in one run and compares lengths: a codec that joins two bytes
    // into one character comes out shorter than 256.
    QByteArray everyByte(256, '\0');
    for (int i = 0; i < everyByte.size(); ++i)
        everyByte[i] = char(i);
    return codec->toUnicode(everyByte).size() == everyByte.size();
}

// The text without the byte-order mark that the checked text may start with.
QString body(const QString &text)
{
    // codecOfFile and applyFixes both encode the text through here, so a mark's bytes are counted
    // in the prefix and are not written a second time.
    return text.startsWith(QChar(QChar::ByteOrderMark)) ? text.mid(1) : text;
}

// The file's codec when it gives back exactly the file's bytes for the text, and the bytes
// before the text (a byte-order mark); null when it does not.
QTextCodec *codecOfFile(const QByteArray &content, const CheckResult &result, QByteArray *prefix)
{
    QTextCodec *codec = result.encoding.writingCodec;
    if (!codec)
        return nullptr;
    const QByteArray encoded = encode(codec, body(result.text));
    // At most 4 bytes may precede the text, the length of a UTF-32 byte-order mark. A UTF-8 file
    // of 13 bytes whose text encodes to 10 leaves a prefix of 3, its mark.
    if (!content.endsWith(encoded) || content.size() - encoded.size() > 4)
        return nullptr;
    *prefix = content.left(content.size() - encoded.size());
    // The leading bytes must decode to nothing but a mark. If they hold a real character, the text
    // is not the whole file and the codec is turned down.
    if (prefix->isEmpty() || codec->toUnicode(*prefix).remove(QChar(QChar::ByteOrderMark)).isEmpty())
        return codec;
    return nullptr;
}

QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return Wording::quoted(value.toString());
    if (value.isBool())
        return OnlineFileFormat::flagText(value.toBool());
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return QString::number(value.toDouble());
}

QHash<QString, QJsonObject> entriesByTag(const OnlineFileTable &table)
{
    QHash<QString, QJsonObject> entries;
    for (const QJsonValue &entry : tableAsJson(table)) {
        QJsonObject members = entry.toObject();
        // insert receives members by reference and copies them after take has run, so the stored
        // object no longer has its tag and only settings are compared. Of two entries with one
        // tag, the later replaces the earlier.
        entries.insert(members.take(QStringLiteral("tag")).toString(), members);
    }
    return entries;
}

QString entryCount(int count)
{
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

} // namespace

FixedFile applyFixes(const QByteArray &content, const CheckResult &result)
{
    FixedFile fixed;
    fixed.content = content;
    fixed.lines = result.lines;
    QVector<Diagnostic> fixable;
    for (const Diagnostic &diagnostic : result.diagnostics) {
        if (diagnostic.fix.isValid())
            fixable.append(diagnostic);
    }
    // Returning before the codec checks means a file with nothing to fix is not refused for its
    // encoding; both applied and refusal stay empty.
    if (fixable.isEmpty())
        return fixed;

    // A conversion rewrites every byte; the other fixes wait for the next round.
    const auto conversion = std::find_if(fixable.cbegin(), fixable.cend(),
                                         [](const Diagnostic &d) { return !d.fix.convertedText.isEmpty(); });
    // Only the first conversion is made. It needs none of the codec checks below, since its bytes
    // come from convertedText and not from an edit of content.
    if (conversion != fixable.cend()) {
        fixed.content = savedAsDeclared(conversion->fix.convertedText);
        fixed.applied.append(*conversion);
        fixed.replaced.append(result.text.mid(conversion->fix.offset, conversion->fix.length));
        return fixed;
    }

    QByteArray prefix;
    QTextCodec *codec = codecOfFile(content, result, &prefix);
    if (!codec) {
        fixed.refusal = QStringLiteral("its bytes do not read back as they are (some are not valid in its "
                                       "encoding), so an edit could change more than the fixes");
        return fixed;
    }
    if (!isUnicodeMib(codec->mibEnum()) && !isSingleByte(codec)) {
        fixed.refusal = QStringLiteral("it is in %1, which --fix does not edit: only UTF-8, UTF-16, UTF-32 "
                                       "and single-byte encodings")
                            .arg(QString::fromLatin1(codec->name()));
        return fixed;
    }

    // fixes runs parallel to fixable, so an index in made names the same entry in both.
    QVector<TextFix> fixes;
    for (const Diagnostic &diagnostic : qAsConst(fixable))
        fixes.append({diagnostic.fix.offset, diagnostic.fix.length, diagnostic.fix.replacement});
    const QVector<int> made = fixesToMake(fixes, result.text.size());
    const QString text = withFixes(result.text, fixes, made);
    for (int index : made) {
        // The replaced text is cut from result.text, not from the edited text, because the offsets
        // count in the former.
        fixed.replaced.append(result.text.mid(fixes.at(index).offset, fixes.at(index).length));
        fixed.applied.append(fixable.at(index));
    }

    const QByteArray edited = prefix + encode(codec, body(text));
    // A character the encoding lacks does not survive the round trip: an arrow put into a Latin-1
    // file is written as a question mark and reads back as one. The whole edit is then refused,
    // with applied and replaced emptied to match the untouched content.
    if (codec->toUnicode(edited.mid(prefix.size())) != body(text)) {
        fixed.applied.clear();
        fixed.replaced.clear();
        fixed.refusal = QStringLiteral("a fix holds characters that %1 cannot store").arg(QString::fromLatin1(codec->name()));
        return fixed;
    }
    fixed.content = edited;
    return fixed;
}

QString hostReadsLess(const CheckResult &original, const CheckResult &fixed)
{
    const int before = original.table.size();
    // A refused file counts as 0 entries, whatever its table holds.
    const int after = fixed.readByHost ? fixed.table.size() : 0;
    if (fixed.readByHost && after >= before)
        return QString();
    // before can be 0 here only when the host refuses the fixed file, since a readable one has
    // returned above. With 3 entries before and 1 after, the text says "1 entry instead of 3".
    QString loss = before == 0 ? QStringLiteral("with the fixes the host would still read no entries")
                               : QStringLiteral("with the fixes the host would read %1 instead of %2")
                                     .arg(entryCount(after)).arg(before);
    if (fixed.readByHost)
        return loss;
    // The first diagnostic of either rule supplies the reason in brackets; without one, a general
    // phrase stands in.
    const auto refusal = std::find_if(fixed.diagnostics.cbegin(), fixed.diagnostics.cend(), [](const Diagnostic &d) {
        return d.rule == QLatin1String(Rules::get(RuleId::RefusedFile).name)
            || d.rule == QLatin1String(Rules::get(RuleId::NotWellFormed).name);
    });
    return loss + QStringLiteral(" (%1)").arg(refusal != fixed.diagnostics.cend()
                                                  ? refusal->message
                                                  : QStringLiteral("it would refuse the file"));
}

QStringList tableChanges(const OnlineFileTable &before, const OnlineFileTable &after)
{
    const QHash<QString, QJsonObject> old = entriesByTag(before);
    const QHash<QString, QJsonObject> now = entriesByTag(after);
    // The union of both tag sets, sorted because a hash has no dependable order and the output
    // should not vary between runs.
    QStringList tags = (QSet<QString>(old.keyBegin(), old.keyEnd()) + QSet<QString>(now.keyBegin(), now.keyEnd())).values();
    std::sort(tags.begin(), tags.end());
    // A default entry under an empty tag goes through the same conversion to JSON, so its members
    // compare directly with those of real entries.
    const QJsonObject defaults =
        entriesByTag(OnlineFileTable{{QString(), VynOnlineFileInfoStruct()}}).value(QString());
    QStringList changes;
    for (const QString &tag : qAsConst(tags)) {
        const QString entry = QLatin1Char('<') + tag + QLatin1Char('>');
        if (!now.contains(tag)) {
            changes.append(entry + QStringLiteral(" leaves the table"));
            continue;
        }
        // A new entry is told by what it holds apart from the defaults.
        if (!old.contains(tag))
            changes.append(entry + QStringLiteral(" joins the table"));
        const QJsonObject was = old.contains(tag) ? old.value(tag) : defaults;
        const QJsonObject &is = now.value(tag);
        for (auto member = is.constBegin(); member != is.constEnd(); ++member) {
            if (was.value(member.key()) != member.value()) {
                // The arguments are filled in by a single arg call, so a "%1" inside a value is
                // not itself replaced.
                changes.append(QStringLiteral("%1 %2: %3 → %4")
                                   .arg(entry, member.key(), valueText(was.value(member.key())),
                                        valueText(member.value())));
            }
        }
    }
    return changes;
}

} // namespace rezurodizuvezuzozar
