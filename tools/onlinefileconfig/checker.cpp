/*
 * Checks one configuration file as the Windows host would read it, and returns the diagnostics
 * with the table of records the host would build. The Checker's constructor decodes the bytes and
 * takes the verdict on the limits; run stops at a refused or ill-formed text, else walk parses it
 * again with a Walker, which follows the depth of the elements and hands each entry to readEntry.
 * Diagnostics are added in report alone, where ignored rules are dropped. Places are offsets in
 * the decoded text, turned into lines and columns at the end.
 */
#include "checker.h"

// QXmlSimpleReader is deprecated in Qt 5.15, but it is the parser QDomDocument runs: only it
// sees the file exactly as the library does.
#include <QtCore/qglobal.h>
// The macro comes from qglobal.h, which is why that header is included ahead of the rest. It
// stands before the QtXml headers so that it covers them and all code below.
QT_WARNING_DISABLE_DEPRECATED

#include <algorithm>

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextCodec>
#include <QtXml/QDomDocument>
#include <QtXml/QXmlDefaultHandler>
#include <QtXml/QXmlSimpleReader>

#include "addonbundle.h"
#include "configobject.h"
#include "formatrules.h"
#include "installlocation.h"
#include "parserlimits.h"
#include "windowscodecs.h"
#include "windowslookup.h"

namespace rezurodizuvezuzozar {

using OnlineFileFormat::Attribute;
using OnlineFileFormat::AttributeKind;

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Line breaks and tabs made visible, for values quoted in a one-line message.
QString visible(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return shown;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Line and column (both from 1) of an offset in the text; columns count Unicode code points,
// so a character beyond the BMP (two UTF-16 units) is one column, as editors count them.
class LineIndex
{
public:
    explicit LineIndex(const QString &text)
    {
        // The first line starts at 0 even in an empty text, so there is at least one line to find.
        // Both lists are filled in ascending order, which the binary searches below rely on.
        m_starts.append(0);
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\n'))
                m_starts.append(i + 1);
            else if (text.at(i).isHighSurrogate())
                m_pairs.append(i);
        }
    }

    // Takes the last line start that is not past the offset. In "ab\ncd" the starts are 0 and 3:
    // offset 4 lies past both, so the line is 2 and the column 4 - 3 + 1 = 2. The offset must not
    // be negative, or no line would be found before it.
    void locate(int offset, Diagnostic *diagnostic) const
    {
        const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset);
        const int line = int(next - m_starts.cbegin());
        const int lineStart = m_starts.at(line - 1);
        diagnostic->line = line;
        diagnostic->column = offset - lineStart + 1 - pairsBetween(lineStart, offset);
    }

    int offsetOf(int line, int column, int size) const
    {
        if (line < 1 || line > m_starts.size())
            return size;
        return std::min(size, m_starts.at(line - 1) + std::max(0, column - 1));
    }

private:
    // Counts pairs that start at from or later and before to. With a pair at 0 and a letter at 2,
    // the letter's column is 2 - 0 + 1 - 1 = 2, while the pair itself stays in column 1.
    int pairsBetween(int from, int to) const
    {
        return int(std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), to)
                   - std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), from));
    }

    QVector<int> m_starts;
    QVector<int> m_pairs;  // where the surrogate pairs start
};

// The number of single characters to insert, delete or replace to turn a into b, worked out with
// two rows instead of a whole table. previous holds the distances from the first i - 1 characters
// of a to each beginning of b, and current those for i characters.
int editDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap put the finished row into previous. With an empty a the loop never ran, and
    // the first row already gives the length of b.
    return previous[b.size()];
}

// The known attribute a misspelt name most likely meant: an empty string when none is close,
// or when two are equally close, since a guess between them would be no fix.
QString closestAttribute(const QString &name)
{
    QString best;
    bool tied = false;
    // One more than the largest distance accepted, since the comparison below is strict. A name of
    // 6 letters gives max(2, 2) + 1 = 3 and so allows 2 edits; one of 12 letters gives 5 and
    // allows 4.
    int bestDistance = std::max(2, name.size() / 3) + 1;
    for (const Attribute &attribute : OnlineFileFormat::entryAttributes()) {
        // Compared in lower case, so a name that is wrong in letter case alone has distance 0.
        const int distance = editDistance(name.toLower(), attribute.name.toLower());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = attribute.name;
            tied = false;
        } else if (distance == bestDistance && !best.isEmpty()) {
            // A tie is not final: a later name that is strictly closer clears it. Until there is a
            // best name, reaching the starting bound does not count as a tie.
            tied = true;
        }
    }
    return tied ? QString() : best;
}

// The flag text the author plainly meant by one the host misreads, or an empty string.
QString meantFlag(const QString &value)
{
    const QString word = value.trimmed().toLower();
    static const QStringList plain = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"),
                                      QStringLiteral("0")};
    // checkFlag has already let the plain words pass, so from there a value gets here because of
    // the spaces around it. The author's letter case is kept: " True " becomes "True".
    if (plain.contains(word))
        return value.trimmed();
    if (word == QLatin1String("no") || word == QLatin1String("off") || word == QLatin1String("n"))
        return QStringLiteral("false");
    if (word == QLatin1String("yes") || word == QLatin1String("on") || word == QLatin1String("y"))
        return QStringLiteral("true");
    return QString();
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

// Where each attribute's name starts inside a start tag, by a walk over its text: for a name
// given more than once, every place in order.
QHash<QString, QVector<int>> attributeOffsets(const QString &text, int tagStart, int tagEnd)
{
    // Counts on the form of a tag that the parser has accepted, each name followed by "=" and a
    // quoted value. For "<a b="1" c="2">" starting at 0, it gives 3 for b and 9 for c.
    QHash<QString, QVector<int>> offsets;
    int at = tagStart + 1;
    while (at < tagEnd && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>')
           && text.at(at) != QLatin1Char('/'))
        ++at;
    while (at < tagEnd) {
        while (at < tagEnd && (text.at(at).isSpace() || text.at(at) == QLatin1Char('/')))
            ++at;
        const int nameStart = at;
        while (at < tagEnd && !text.at(at).isSpace() && text.at(at) != QLatin1Char('=')
               && text.at(at) != QLatin1Char('>'))
            ++at;
        // No name here means that the end was reached or a character that starts none; stopping
        // keeps the loop from standing still.
        if (at == nameStart)
            break;
        offsets[text.mid(nameStart, at - nameStart)].append(nameStart);
        while (at < tagEnd && text.at(at) != QLatin1Char('"') && text.at(at) != QLatin1Char('\''))
            ++at;
        if (at >= tagEnd)
            break;
        // The opening quote is remembered, because a value in one kind of quote may hold the other
        // kind.
        const QChar quote = text.at(at++);
        while (at < tagEnd && text.at(at) != quote)
            ++at;
        ++at;
    }
    return offsets;
}

// The rules a comment such as "onlinefileconfig-ignore: flag-text, unknown-attribute" names;
// empty for any other comment.
QStringList ignoredRulesIn(const QString &comment)
{
    // The dot matches line breaks too, so the list of rules may run over several lines of the
    // comment.
    static const QRegularExpression directive(QStringLiteral("^\\s*onlinefileconfig-ignore:\\s*(.*?)\\s*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = directive.match(comment);
    if (!match.hasMatch())
        return QStringList();
    // Commas and white space both separate, in any number. A directive that names no rule gives an
    // empty list and is then treated as an ordinary comment.
    return match.captured(1).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
}

// Where the Windows host finds an icoPath name, and the icoPath string it then hands on.
struct IconVerdict
{
    // NotInResInstallationUnknown differs from Nowhere in that the second place could not be
    // asked, because no install folder is known. What is reported for it is therefore a note and
    // not a warning.
    enum Where { InRes, InInstallation, Nowhere, NotInResInstallationUnknown };
    Where where = Nowhere;
    // Empty unless the name was found; readEntry passes it to the library's rules as the result of
    // the icon lookup.
    QString hostPath;
    WindowsLookup::Found found;
};

// Starts with a separator and ends without one, since it stands between the install root and the
// name as written. A name without a leading separator is thus glued to "res" here as well.
const QString kAddonRes = QStringLiteral("/addons/rezurodizuvezuzozar/res");

// Asks in the host's order, first the "res" folder of the add-on and then the one in the
// installation, and remembers the answer for each name as written.
class IconFinder
{
public:
    IconFinder(const QString &resPath, const QString &installRoot)
        : m_resPath(resPath), m_installRoot(installRoot)
    {
#ifdef _WIN32
        // An install root given by the caller wins over the one of this machine. Elsewhere than on
        // Windows an empty root stays empty, and lookUp then reports that the installation is
        // unknown.
        if (m_installRoot.isEmpty())
            m_installRoot = QString::fromStdWString(GetInstallLocation());
#endif
    }

    // Looked up once per name, as one reading of the host asks the disk once per entry.
    const IconVerdict &verdict(const QString &name)
    {
        // A name is asked for several times, by readEntry for the record and then by checkIconPath
        // and checkIcon; after the first time the answer comes from the hash. Verdicts are not
        // refreshed, so a finder describes the disk as it was at the first lookup of each name.
        auto known = m_verdicts.constFind(name);
        if (known == m_verdicts.constEnd())
            known = m_verdicts.insert(name, lookUp(name));
        return known.value();
    }

private:
    IconVerdict lookUp(const QString &name) const
    {
        IconVerdict verdict;
        // The name is glued to "res" as written, exactly as the host builds the path.
        verdict.found = WindowsLookup::find(m_resPath, QLatin1String("/res") + name);
        // hostPath keeps the name as the author wrote it, while found.path is the entry as the
        // lookup gives it. The messages need both, to say under what name the host finds which
        // file.
        if (!verdict.found.path.isEmpty()) {
            verdict.where = IconVerdict::InRes;
            verdict.hostPath = resFolder(m_resPath) + name;
            return verdict;
        }
        if (m_installRoot.isEmpty()) {
            verdict.where = IconVerdict::NotInResInstallationUnknown;
            return verdict;
        }
        // Replaces the empty result of the first lookup. If this one fails too, where keeps its
        // default, Nowhere.
        verdict.found = WindowsLookup::find(m_installRoot, kAddonRes + name);
        if (!verdict.found.path.isEmpty()) {
            verdict.where = IconVerdict::InInstallation;
            verdict.hostPath = m_installRoot + kAddonRes + name;
        }
        return verdict;
    }

    QString m_resPath;
    QString m_installRoot;
    QHash<QString, IconVerdict> m_verdicts;
};

// Serves a single file: the constructor takes what it needs from the raw bytes, run is called
// once, and the findings gather in m_result. Walker calls back into the public methods while walk
// is parsing.
class Checker
{
public:
    Checker(const QByteArray &content, const QString &resPath, const QString &installRoot,
            const QStringList &ignoredRules)
        // One decoding serves both the limits' verdict and every later look at the text.
        : m_verdict(ParserLimits::check(content, &m_text, &m_refusalOffset)), m_lines(m_text),
          m_resPath(resPath), m_icons(resPath, installRoot), m_bundle(resPath),
          m_fileIgnores(ignoredRules)
    {
        // The bytes are not kept after construction, so whatever must be learnt from them is
        // worked out here. run reports it later, once it is known whether the text parses.
        m_invalidBytesIn = codecWithInvalidBytes(content);
        findEncodingAgainstDeclaration(content);
    }

    CheckResult run();

    // A fix that the message does not show yet is offered as "did you mean".
    void report(int offset, const QString &rule, const QString &message,
                Diagnostic::Severity severity = Diagnostic::Warning, const FixIt &fix = FixIt())
    {
        // Dropped before anything is recorded, whatever the severity. m_entryIgnores is empty
        // except while readEntry works on an entry, so outside it the rules of the whole file
        // alone count.
        if (m_fileIgnores.contains(rule) || m_entryIgnores.contains(rule))
            return;
        Diagnostic diagnostic;
        diagnostic.rule = rule;
        diagnostic.severity = severity;
        diagnostic.message = message;
        // A message that already names the replacement, either as a question or after "write",
        // does not get it a second time.
        if (fix.isValid() && !message.contains(QLatin1String("did you mean"))
            && !message.contains(QLatin1String("write ") + quoted(fix.replacement)))
            diagnostic.message += QStringLiteral("; did you mean %1?").arg(quoted(fix.replacement));
        diagnostic.fix = fix;
        diagnostic.entry = m_currentEntry;
        m_lines.locate(offset, &diagnostic);
        m_result.diagnostics.append(diagnostic);
    }
    // The two Diagnostics serve as mere holders of a line and a column. The end is the place just
    // after the replaced text, so an edit of length 1 at offset 10 ends at offset 11.
    FixIt fixAt(int offset, int length, const QString &replacement) const
    {
        FixIt fix;
        fix.offset = offset;
        fix.length = length;
        fix.replacement = replacement;
        Diagnostic start;
        m_lines.locate(offset, &start);
        Diagnostic end;
        m_lines.locate(offset + length, &end);
        fix.line = start.line;
        fix.column = start.column;
        fix.endLine = end.line;
        fix.endColumn = end.column;
        return fix;
    }
    // A new value for the attribute whose name starts at nameOffset. None when the value is
    // written with references or line breaks, which the host reads otherwise than they stand.
    FixIt valueFix(int nameOffset, const QString &value, const QString &replacement, int from = 0,
                   int length = -1) const
    {
        // The value's opening quote is the first quote after the "=" that follows the name. From
        // there, from and length choose a part of the value to replace, and a length of -1 means
        // all that is left after from.
        const int equals = m_text.indexOf(QLatin1Char('='), nameOffset);
        int start = equals;
        while (start >= 0 && start < m_text.size() && m_text.at(start) != QLatin1Char('"')
               && m_text.at(start) != QLatin1Char('\''))
            ++start;
        // What follows the opening quote must be the parsed value, and after it the same quote
        // again; otherwise offsets in the value would not be offsets in the text. A value parsed
        // as "a&b" but written "a&amp;b" fails at the third character and gets no fix.
        if (equals < 0 || start >= m_text.size() || m_text.midRef(start + 1, value.size()) != value
            || m_text.midRef(start + 1 + value.size(), 1) != m_text.midRef(start, 1))
            return FixIt();
        return fixAt(start + 1 + from, length < 0 ? value.size() - from : length, replacement);
    }
    void readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart,
                   const QStringList &ignores);
    void readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart);
    // The entry whose element is open, to which diagnostics belong until it closes.
    void setCurrentEntry(const QString &tag) { m_currentEntry = tag; }
    // For elements whose content does not reach the host. They are listed apart from the
    // diagnostics and have no rule name, so ignoring a rule does not remove them.
    void addUnseen(const QString &tag, int offset, const QString &reason)
    {
        Diagnostic where;
        m_lines.locate(offset, &where);
        m_result.unseen.append({tag, where.line, reason});
    }
    // Rules a comment before the document element silences for the whole file, as --ignore does.
    void ignoreInFile(const QStringList &rules) { m_fileIgnores += rules; }
    int offsetAt(int line, int column) const { return m_lines.offsetOf(line, column, m_text.size()); }
    int lastIndexOf(const QString &marker, int from) const
    {
        // A negative start would make QString count from the end of the text, and one past the
        // text would lie outside it, so from is brought into range first. A marker that is not
        // found gives 0, which is still a valid place for a diagnostic.
        return std::max(0, m_text.lastIndexOf(marker, std::max(0, std::min(from, m_text.size() - 1))));
    }
    // Where the text after the markup ending at offset really starts.
    int textStartAfter(int offset) const
    {
        // offset is that of the ">" itself. White space after it is skipped so that the diagnostic
        // points at the first visible character of the text.
        int at = offset + 1;
        while (at < m_text.size() && m_text.at(at).isSpace())
            ++at;
        return at;
    }

private:
    bool refusedBeforeParsing();
    QString plainParseError(const QString &message, int *offset, FixIt *fix) const;
    QString tagMismatch(int *offset) const;
    void checkDeclaredEncoding();
    void checkInvalidBytes();
    QString codecWithInvalidBytes(const QByteArray &content) const;
    void findEncodingAgainstDeclaration(const QByteArray &content);
    bool notWellFormed();
    void walk();
    void checkAttribute(const QString &prefix, const Attribute &attribute, const QString &value,
                        int offset);
    void checkIconPath(const QString &written, const QString &value, int offset);
    void checkIcon(const QString &written, const QString &value, int offset);
    void checkResourcePath(const QString &written, const QString &value, int offset);
    void checkFlag(const QString &prefix, const Attribute &attribute, const QString &value, int offset);
    void checkKeyValueList(const QString &prefix, const QString &value, int offset);

    // The order of the first four members matters, because members are initialised in the order
    // they are declared. ParserLimits::check, which initialises m_verdict, writes into m_text and
    // m_refusalOffset, so both must exist before it; m_lines is built from the decoded m_text and
    // must follow it.
    QString m_text;
    int m_refusalOffset = 0;
    ParserLimits::Verdict m_verdict;
    LineIndex m_lines;
    QString m_resPath;
    IconFinder m_icons;
    AddonBundle m_bundle;
    QString m_invalidBytesIn;  // the encoding whose rules some bytes break, if any
    QStringList m_fileIgnores;
    QStringList m_entryIgnores;  // while an entry is read
    QString m_currentEntry;
    QString m_savedAs;         // a UTF-16 or UTF-32 the bytes are in, against what they declare
    QString m_declared;
    QHash<QString, int> m_entryOffsets;
    CheckResult m_result;
};

CheckResult Checker::run()
{
    // The text is handed out unchanged, since the offsets in the fixes refer to it. The lines are
    // a copy for display, and they alone lose their "\r".
    m_result.text = m_text;
    m_result.lines = m_text.split(QLatin1Char('\n'));
    for (QString &line : m_result.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // The order protects the later steps: a text over the limits is not given to QDomDocument, and
    // walk sees nothing but text that QDomDocument accepted. The encoding findings are left out
    // when parsing fails, as plainParseError then explains an encoding that contradicts the
    // declaration.
    if (!refusedBeforeParsing() && !notWellFormed()) {
        checkDeclaredEncoding();
        checkInvalidBytes();
        walk();
    }
    // Findings do not arrive in order of place, since a replaced entry is reported when the later
    // one is read. The sort is stable, so findings at the same place keep the order in which they
    // were made.
    std::stable_sort(m_result.diagnostics.begin(), m_result.diagnostics.end(),
                     [](const Diagnostic &a, const Diagnostic &b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return m_result;
}

// The Linux Qt decodes more encodings than the Windows one, through ICU.
void Checker::checkDeclaredEncoding()
{
    int offset = 0;
    const QString encoding = declaredEncoding(m_text, &offset);
    // Without a declared encoding there is nothing to complain about. When there is one, offset
    // points at its name inside the quotes.
    if (encoding.isEmpty() || windowsQtHasCodec(encoding))
        return;
    report(offset, QStringLiteral("unknown-encoding"),
           QStringLiteral("encoding %1 is unknown to the Qt of the Windows host, which then reads the file "
                          "as UTF-8 (or as its byte-order mark says); declare UTF-8")
               .arg(quoted(encoding)));
}

// The codec the text was read with, when some bytes are not valid in it: a byte-order mark
// decides, else the declaration, else UTF-8, as in Qt's XML input.
QString Checker::codecWithInvalidBytes(const QByteArray &content) const
{
    // With nullptr as the default, a null result means that there is no byte-order mark, and the
    // declaration is asked next.
    QTextCodec *codec = QTextCodec::codecForUtfText(content, nullptr);
    if (!codec) {
        // Latin-1 turns each byte into one character and cannot fail, so the declaration can be
        // read before the encoding is known, as long as its letters are ASCII bytes. An unknown
        // name leaves codec null and falls through to UTF-8.
        const QString declared = declaredEncoding(QString::fromLatin1(content.left(200)));
        if (!declared.isEmpty())
            codec = QTextCodec::codecForName(declared.toLatin1());
    }
    if (!codec)
        codec = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state;
    // The decoded text is thrown away; the call is made for the count of invalid characters it
    // leaves in state.
    codec->toUnicode(content.constData(), content.size(), &state);
    return state.invalidChars > 0 ? QString::fromLatin1(codec->name()) : QString();
}

// Bytes of a UTF-16 or UTF-32 file whose declaration names an 8-bit encoding: Qt switches to
// the declared one and the text falls apart.
void Checker::findEncodingAgainstDeclaration(const QByteArray &content)
{
    QTextCodec *saved = QTextCodec::codecForUtfText(content, nullptr);
    if (!saved)
        saved = codecByUnitWidth(content);
    // UTF-8 (106) and files that show neither a mark nor zero bytes beside the first "<" are none
    // of this method's business.
    if (!saved || saved->mibEnum() == 106)
        return;
    // 400 bytes are 200 characters of UTF-16 or 100 of UTF-32. They are decoded by the encoding
    // the bytes are really in, so the declaration is readable even though it names another one.
    const QString declaredName = declaredEncoding(saved->toUnicode(content.left(400)));
    QTextCodec *declared = QTextCodec::codecForName(declaredName.toLatin1());
    if (!declared || declared->mibEnum() == saved->mibEnum())
        return;
    // Only UTF-16 and UTF-32 get here: another byte order of the same width still reads.
    const QString savedName = QString::fromLatin1(saved->name());
    // The first six characters leave out the byte order: a file saved as "UTF-16LE" that declares
    // "UTF-16BE" passes, while one that declares "UTF-8" or "ISO-8859-1" is remembered for
    // plainParseError.
    if (!QString::fromLatin1(declared->name()).startsWith(savedName.left(6))) {
        m_savedAs = savedName;
        m_declared = declaredName;
    }
}

void Checker::checkInvalidBytes()
{
    if (m_invalidBytesIn.isEmpty())
        return;
    // One diagnostic stands for all invalid bytes, at the first replacement character. Should the
    // text hold none, it goes to the start of the file.
    const int at = std::max(0, int(m_text.indexOf(QChar(QChar::ReplacementCharacter))));
    report(at, QStringLiteral("invalid-bytes"),
           QStringLiteral("bytes here are not valid %1, the file's encoding: the host reads U+FFFD "
                              "in their place; save the file as %1")
                   .arg(m_invalidBytesIn));
}

bool Checker::refusedBeforeParsing()
{
    QString why;
    // Each case words the reason that the report below completes. A new verdict needs a case of
    // its own, or the message would start with its colon.
    switch (m_verdict) {
    case ParserLimits::Verdict::Accepted:
        return false;
    case ParserLimits::Verdict::TooLarge:
        why = QStringLiteral("the file is larger than %1 bytes").arg(ParserLimits::kMaxFileSize);
        break;
    case ParserLimits::Verdict::TooDeep:
        why = QStringLiteral("elements nest deeper than %1 levels here").arg(ParserLimits::kMaxDepth);
        break;
    case ParserLimits::Verdict::InternalSubset:
        why = QStringLiteral("the DOCTYPE has an internal subset (declarations between [ and ])");
        break;
    case ParserLimits::Verdict::TooManyNodes:
        why = QStringLiteral("the file holds more than %1 elements, texts, comments and entity "
                             "references by here").arg(ParserLimits::kMaxNodes);
        break;
    case ParserLimits::Verdict::TooManyAttributes:
        why = QStringLiteral("the file holds more than %1 attributes by here").arg(ParserLimits::kMaxAttributes);
        break;
    case ParserLimits::Verdict::TableTooLarge:
        why = QStringLiteral("the entries by here would make the host hold more than %1 characters or %2 extraParam parts").arg(ParserLimits::kMaxTableCharacters).arg(ParserLimits::kMaxKeyValueParts);
        break;
    }
    // The offset counts characters of the same decoded text that m_text holds.
    report(m_refusalOffset, QStringLiteral("refused-file"),
           why + QStringLiteral(": the host refuses the file and sees no entries"),
           Diagnostic::Error);
    return true;
}

// The verdict of QDomDocument itself, as the library gets it; the walk that follows only
// collects positions.
bool Checker::notWellFormed()
{
    // The document is built for its verdict and thrown away. The call leaves namespace processing
    // off, which walk must match when it sets up its reader.
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (document.setContent(m_text, &message, &line, &column))
        return false;
    // The parser's position becomes an offset so that plainParseError can search the text around
    // it and move it. report then turns it back into a line and a column, counted in code points.
    int offset = offsetAt(line, column);
    FixIt fix;
    const QString plain = plainParseError(message, &offset, &fix);
    report(offset, QStringLiteral("not-well-formed"),
           plain.isEmpty() ? QStringLiteral("not well-formed XML (%1): the host sees no entries").arg(message)
                           : plain + QStringLiteral("; until then the host sees no entries"),
           Diagnostic::Error, fix);
    return true;
}

// The parser's complaint in the author's words, with the fix, for the mistakes authors make;
// empty for any other. May move offset to the place of the mistake.
QString Checker::plainParseError(const QString &message, int *offset, FixIt *fix) const
{
    // Comes first, because text decoded in the wrong way makes whatever the parser complains about
    // meaningless.
    if (!m_savedAs.isEmpty()) {
        *offset = 0;
        return QStringLiteral("the file is saved as %1 but declares encoding %2, so the host decodes it "
                              "wrongly; save it as UTF-8, or declare %1")
            .arg(m_savedAs, quoted(m_declared));
    }
    const int declaration = m_text.indexOf(QLatin1String("<?xml"));
    const int start = m_text.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    // Applies when something other than a byte-order mark stands before the declaration and holds
    // no "<"; markup there would be another mistake. For a file that starts with an empty line,
    // start is 0 and declaration 1, and the message shows the line break as "\n".
    if (declaration > start && m_text.leftRef(declaration).count(QLatin1Char('<')) == 0) {
        *offset = start;
        return QStringLiteral("%1 comes before the XML declaration, which must open the file: remove it")
            .arg(quoted(visible(m_text.mid(start, declaration - start))));
    }
    // These are the parser's own English messages, compared whole. One that is worded otherwise is
    // not explained here but shown as it is.
    if (message == QLatin1String("error occurred while parsing reference")
        || message == QLatin1String("letter is expected")) {
        const int ampersand = m_text.lastIndexOf(QLatin1Char('&'), std::max(0, *offset - 1));
        // The parser stops somewhere after the "&", so it is searched backwards, but one 64 or
        // more characters away is not taken for the cause. The fix replaces the one character and
        // leaves what follows it alone.
        if (ampersand >= 0 && *offset - ampersand < 64) {
            *offset = ampersand;
            *fix = fixAt(ampersand, 1, QStringLiteral("&amp;"));
            return QStringLiteral("a bare \"&\", which XML reads as the start of a reference such as "
                                  "\"&lt;\": write \"&amp;\"");
        }
    }
    if (message == QLatin1String("error occurred while parsing comment")) {
        const int opening = m_text.lastIndexOf(QLatin1String("<!--"), *offset);
        // Starts past the four characters of "<!--", whose own dashes would match otherwise. The
        // dashes found must not lie beyond the place where the parser stopped, or they are not
        // what it stopped at. There is no fix, since the choice of wording is the author's.
        const int dashes = opening < 0 ? -1 : m_text.indexOf(QLatin1String("--"), opening + 4);
        if (dashes >= 0 && dashes <= *offset) {
            *offset = dashes;
            return QStringLiteral("\"--\" inside a comment, which XML allows only at its end: reword it, "
                                  "or write \"- -\"");
        }
    }
    if (message == QLatin1String("tag mismatch"))
        return tagMismatch(offset);
    return QString();
}

// Names both tags of a mismatch: the one that closes and the one still open.
QString Checker::tagMismatch(int *offset) const
{
    const int closing = m_text.lastIndexOf(QLatin1String("</"), *offset);
    if (closing < 0)
        return QString();
    // The second and third alternatives swallow comments and processing instructions whole, so
    // that tags written inside them are not counted. They leave the group of the name empty, which
    // is how the loop tells them from tags.
    static const QRegularExpression tag(QStringLiteral("<(/?)([^\\s/>!?]+)[^>]*?(/?)>|<!--.*?-->|<\\?.*?\\?>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QVector<QPair<QString, int>> open;
    for (auto match = tag.globalMatch(m_text.left(closing)); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        if (next.captured(2).isEmpty() || !next.captured(3).isEmpty())
            continue;
        if (next.captured(1).isEmpty())
            open.append({next.captured(2), int(next.capturedStart())});
        else if (!open.isEmpty())
            open.removeLast();
    }
    // The match has to start at the closing tag itself. If that tag is incomplete, the search
    // would find a later one, and the parser's message is kept instead.
    const QRegularExpressionMatch closed = tag.match(m_text, closing);
    if (open.isEmpty() || !closed.hasMatch() || closed.capturedStart() != closing)
        return QString();
    Diagnostic opened;
    m_lines.locate(open.last().second, &opened);
    *offset = closing;
    return QStringLiteral("</%1> closes <%2>, opened at line %3, column %4: each element ends with its own "
                          "closing tag")
        .arg(closed.captured(2), open.last().first)
        .arg(opened.line)
        .arg(opened.column);
}

// Follows the file with the parser the library uses (the DOM builds on this same reader, set up
// the same way), so the checker sees the nodes, values and order the host sees. Its attribute
// list is walked by index, which stays linear however many attributes an element has.
class Walker : public QXmlDefaultHandler
{
public:
    explicit Walker(Checker *checker) : m_checker(checker) {}

    void setDocumentLocator(QXmlLocator *locator) override { m_locator = locator; }
    bool startElement(const QString &, const QString &, const QString &name,
                      const QXmlAttributes &attributes) override;
    bool endElement(const QString &, const QString &, const QString &) override;
    bool characters(const QString &text) override;
    bool comment(const QString &text) override
    {
        const QStringList rules = ignoredRulesIn(text);
        if (!rules.isEmpty()) {
            // The place of a directive decides its reach: before the document element it covers
            // the whole file, between entries it covers the next entry.
            if (m_stage == Stage::BeforeDocument) {
                m_checker->ignoreInFile(rules);
                return true;
            }
            if (m_depth == 2 && m_stage == Stage::InContainer) {
                // Added to what is there, so several comments in a row all count for the entry
                // that follows them.
                m_pendingIgnores += rules;
                return true;
            }
            // A directive in the place of the container silences nothing and hides the entries
            // like any other comment. The flag makes whyNoEntries say where such a comment
            // belongs.
            m_hidingCommentSilences = m_depth == 1 && m_stage == Stage::BeforeContainer;
        }
        return otherNode(QStringLiteral("a comment"), "<!--");
    }
    bool processingInstruction(const QString &, const QString &) override
    {
        return otherNode(QStringLiteral("a processing instruction"), "<?");
    }
    bool startCDATA() override
    {
        // CDATA and plain text both arrive through characters; this flag is what tells them apart
        // there.
        m_inCdata = true;
        return true;
    }
    bool endCDATA() override
    {
        m_inCdata = false;
        return true;
    }

    int documentOffset() const { return m_documentOffset; }
    bool containerTakenForAnEntry() const { return m_containerHasAttributes; }
    QString containerName() const { return m_containerName; }
    int containerOffset() const { return m_containerOffset; }

    // Why the host finds no entries, in words, when it finds none.
    QString whyNoEntries() const
    {
        // The causes are asked from the outermost inwards. A hidden container must come first,
        // because no container was recorded then either, and the next answer would say that there
        // is no child element.
        if (!m_hiddenBy.isEmpty()) {
            const QString container = m_firstElementAfterHiding.isEmpty()
                ? QStringLiteral("the container")
                : QStringLiteral("<%1>").arg(m_firstElementAfterHiding);
            if (m_hidingCommentSilences) {
                return QStringLiteral("the host sees no entries: it takes the comment at line %1 for the "
                                      "container of the entries; a comment that silences the checker goes "
                                      "before <%2> (for the file) or inside %3 (for one entry)")
                    .arg(m_hiddenLine)
                    .arg(m_documentName, container);
            }
            return QStringLiteral("the host sees no entries: it takes %1 at line %2 for the container of the "
                                  "entries and looks no further; move it below %3 or remove it")
                .arg(m_hiddenBy)
                .arg(m_hiddenLine)
                .arg(container);
        }
        if (m_containerName.isEmpty()) {
            return QStringLiteral("the host sees no entries: <%1> has no child element, and the host takes its "
                                  "first child for the container of the entries; put the entries inside one, as "
                                  "<%1><types>...</types></%1>")
                .arg(m_documentName);
        }
        // The container needs no attributes, so an element that has some in its place was most
        // likely meant as an entry.
        if (m_containerHasAttributes) {
            return QStringLiteral("the host sees no entries: it takes <%1> for the container of the entries, not "
                                  "for an entry; wrap the entries in a container, as <%2><types><%1 .../></types></%2>")
                .arg(m_containerName, m_documentName);
        }
        return QStringLiteral("the host sees no entries: <%1>, the container, holds no entry elements")
            .arg(m_containerName);
    }

private:
    // The document element leads to BeforeContainer. Its first child node decides the rest: an
    // element leads to InContainer and, once closed, to AfterContainer, and any other node that
    // counts leads to Hidden. AfterContainer and Hidden are not left again, so later containers
    // are reported and not read.
    enum class Stage { BeforeDocument, BeforeContainer, InContainer, AfterContainer, Hidden };

    // Where the parser stands when it calls a handler, which is after the start of the markup it
    // reports. Handlers therefore search backwards from here for the characters that open it.
    int here() const { return m_checker->offsetAt(m_locator->lineNumber(), m_locator->columnNumber()); }
    bool otherNode(const QString &what, const char *opening);

    Checker *m_checker;
    QXmlLocator *m_locator = nullptr;
    Stage m_stage = Stage::BeforeDocument;
    QString m_documentName;
    QString m_containerName;
    int m_depth = 0;
    int m_documentOffset = 0;
    int m_containerOffset = 0;
    bool m_childWarned = false;
    bool m_inCdata = false;
    bool m_containerHasAttributes = false;
    QString m_hiddenBy;                  // what the host took for the container instead
    int m_hiddenLine = 0;
    QString m_firstElementAfterHiding;   // most likely the container that was meant
    bool m_hidingCommentSilences = false;
    QStringList m_pendingIgnores;        // for the next entry
    QString m_unseenBecause;             // why the entries of the container being read never count
};

bool Walker::startElement(const QString &, const QString &, const QString &name,
                          const QXmlAttributes &attributes)
{
    // Depth 1 is the document element, 2 a container, 3 an entry and 4 a child of an entry. Deeper
    // elements match no branch below and pass without a word.
    ++m_depth;
    // An accepted start tag holds no second "<", not even in a value, so the nearest one going
    // backwards opens this tag.
    const int tagStart = m_checker->lastIndexOf(QStringLiteral("<"), here());
    if (m_depth == 1) {
        m_documentName = name;
        m_documentOffset = tagStart;
        m_stage = Stage::BeforeContainer;
    } else if (m_depth == 2 && m_stage == Stage::BeforeContainer) {
        m_containerName = name;
        m_containerOffset = tagStart;
        m_containerHasAttributes = attributes.count() > 0;
        m_stage = Stage::InContainer;
    } else if (m_depth == 2) {
        if (m_stage == Stage::Hidden && m_firstElementAfterHiding.isEmpty())
            m_firstElementAfterHiding = name;
        // Worded once, when the container opens, because its name is no longer at hand when its
        // entries come. Each of them is then listed as unseen with this reason.
        m_unseenBecause = m_stage == Stage::Hidden
            ? QStringLiteral("in <%1>, which the host never reads: it took %2 at line %3 for the container")
                  .arg(name, m_hiddenBy).arg(m_hiddenLine)
            : QStringLiteral("in <%1>, which is not the first child of <%2>: the host never reads it")
                  .arg(name, m_documentName);
        m_checker->report(tagStart, QStringLiteral("ignored-container"),
                          QStringLiteral("<%1> is not the first child of <%2>: the host "
                                                   "never reads it or its entries")
                                        .arg(name, m_documentName));
    } else if (m_depth == 3 && m_stage != Stage::InContainer) {
        m_checker->addUnseen(name, tagStart, m_unseenBecause);
    } else if (m_depth == 3 && m_stage == Stage::InContainer) {
        // Set before the entry is read, so that the diagnostics made in readEntry carry its name,
        // and kept until the element closes, so that a complaint about its children does too.
        m_checker->setCurrentEntry(name);
        m_checker->readEntry(name, attributes, tagStart, m_pendingIgnores);
        m_pendingIgnores.clear();
        m_childWarned = false;
    } else if (m_depth == 4 && m_stage == Stage::InContainer && !m_childWarned) {
        // The first child of an entry speaks for all of them; the flag is reset when the next
        // entry starts.
        m_checker->report(tagStart, QStringLiteral("entry-child"),
                          QStringLiteral("<%1> inside an entry is ignored: entries take "
                                                   "attributes only").arg(name));
        m_childWarned = true;
    }
    return true;
}

bool Walker::endElement(const QString &, const QString &, const QString &)
{
    // m_depth still counts the element that is closing, so 3 means the end of an entry. The
    // decrement below then yields 1 when a container has closed.
    if (m_depth == 3)
        m_checker->setCurrentEntry(QString());
    if (--m_depth == 1 && m_stage == Stage::InContainer)
        m_stage = Stage::AfterContainer;
    return true;
}

bool Walker::characters(const QString &text)
{
    // Text made of white space alone never reaches the document, unless it is CDATA.
    if (!m_inCdata && text.trimmed().isEmpty())
        return true;
    if (m_depth == 2 && m_stage == Stage::InContainer) {
        // Text has no opening mark, so its start is found from the last ">" before the parser's
        // place, skipping the white space after it.
        const int textStart = m_checker->textStartAfter(m_checker->lastIndexOf(QStringLiteral(">"), here()));
        m_checker->report(textStart, QStringLiteral("text-among-entries"),
                          QStringLiteral("text among the entries of <%1> is ignored").arg(m_containerName));
        return true;
    }
    // Reached at other depths as well: otherNode lets text inside an entry pass and acts on text
    // that stands in place of the container.
    return m_inCdata ? otherNode(QStringLiteral("CDATA text"), "<![CDATA[")
                     : otherNode(QStringLiteral("text"), ">");
}

bool Walker::otherNode(const QString &what, const char *opening)
{
    // Other nodes matter in one place, directly inside the document element before any child that
    // counts. There they take the place of the first child, which the host reads as the container.
    if (m_depth != 1 || m_stage != Stage::BeforeContainer)
        return true;
    const QString marker = QString::fromLatin1(opening);
    int at = m_checker->lastIndexOf(marker, here());
    if (marker == QLatin1String(">"))
        at = m_checker->textStartAfter(at);
    // Turns the indefinite wording into one for the message made later: "a comment" becomes "the
    // comment", and "text" becomes "the text".
    m_hiddenBy = QLatin1String("the ") + (what.startsWith(QLatin1String("a ")) ? what.mid(2) : what);
    m_hiddenLine = m_locator->lineNumber();
    m_checker->report(at, QStringLiteral("hidden-entries"),
                      QStringLiteral("%1 before the container is the first child of <%2>: the host "
                                         "looks no further and sees no entries")
                              .arg(what, m_documentName));
    m_stage = Stage::Hidden;
    // The handlers of this class return true even after a finding, because false would tell the
    // reader to stop and the rest of the file would go unchecked.
    return true;
}

void Checker::walk()
{
    QXmlInputSource source;
    // The same decoded text that QDomDocument was given, so that what it accepted is what is
    // walked, and positions can be turned into offsets of m_text.
    source.setData(m_text);
    QXmlSimpleReader reader;
    // As QDomDocument::setContent sets it up when asked for no namespace processing.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    Walker walker(this);
    reader.setContentHandler(&walker);
    // Comments and the bounds of CDATA sections come through the lexical handler; without it they
    // would pass unseen and the first child could be judged wrongly.
    reader.setLexicalHandler(&walker);
    reader.parse(&source);
    // readEntry adds a record for each entry it reads, so an empty table means that the host finds
    // none. The findings made on the way become notes, since the error below gives the reason for
    // all of them.
    if (m_result.table.isEmpty()) {
        // The root cause first, as an error; what follows from it becomes notes.
        for (Diagnostic &diagnostic : m_result.diagnostics) {
            if (diagnostic.rule == QLatin1String("hidden-entries")
                || diagnostic.rule == QLatin1String("ignored-container"))
                diagnostic.severity = Diagnostic::Note;
        }
        if (walker.containerTakenForAnEntry())
            addUnseen(walker.containerName(), walker.containerOffset(),
                      QStringLiteral("taken by the host for the container of the entries, not for an entry"));
        report(walker.documentOffset(), QStringLiteral("no-entries"),
               walker.whyNoEntries() + QStringLiteral("; the host receives an empty table and reads "
                                                      "the file again on every call"),
               Diagnostic::Error);
    }
}

void Checker::readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart,
                        const QStringList &ignores)
{
    // The ignores hold for the checks made in the inner call, while the name of the current entry
    // lasts until the element closes.
    m_entryIgnores = ignores;
    readEntry(tag, attributes, tagStart);
    m_entryIgnores.clear();
}

void Checker::readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart)
{
    const QString prefix = QStringLiteral("entry <%1>: ").arg(tag);
    const int tagEnd = m_text.indexOf(QLatin1Char('>'), tagStart + 1 + tag.size());
    const QHash<QString, QVector<int>> offsets =
        attributeOffsets(m_text, tagStart, tagEnd < 0 ? m_text.size() : tagEnd);
    // The walk over the text gives places by name, and the parser gives values by index. Counting
    // how often a name has come up pairs them: in "<a x="1" x="2">" the places of x are 3 and 9,
    // and the second x has occurrence 1 and so gets 9.
    QHash<QString, int> occurrences;
    QHash<QString, QString> earlierValues;

    struct Written
    {
        const Attribute *rule;
        QString value;
        int offset;
    };
    // Keeps each known attribute as it stands in the tag, repeated ones included, so that each is
    // checked at its own place. known keeps one value for each name, the last, and it is what the
    // record is built from.
    QVector<Written> written;
    QHash<QString, QString> known;
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.qName(i);
        const int occurrence = occurrences[name]++;
        const QVector<int> places = offsets.value(name);
        // An attribute whose place the walk did not find is reported at the start of the tag.
        const int offset = occurrence < places.size() ? places.at(occurrence) : tagStart;
        if (occurrence > 0) {
            // XML forbids it, but the host's parser takes the last of them.
            report(offset, QStringLiteral("duplicate-attribute"),
                   prefix + QStringLiteral("attribute %1 is given again: the host takes this one, %2, "
                                                   "and drops the earlier %3")
                               .arg(quoted(name), quoted(visible(attributes.value(i))),
                                    quoted(visible(earlierValues.value(name)))));
        }
        // Holds the value before the current one, so that a third giving of a name is compared
        // with the second and not with the first.
        earlierValues.insert(name, attributes.value(i));
        const Attribute *rule = OnlineFileFormat::findAttribute(name);
        if (!rule) {
            const QString suggestion = closestAttribute(name);
            // Renamed to one the element has already, it would be given twice.
            const bool renames = !suggestion.isEmpty() && attributes.index(suggestion) < 0
                && places.size() == 1;
            // When renaming is not possible, the suggestion goes into the message by hand, as
            // report adds it for fixes alone.
            report(offset, QStringLiteral("unknown-attribute"),
                   prefix + QStringLiteral("unknown attribute %1 is ignored").arg(quoted(name))
                       + (suggestion.isEmpty() || renames ? QString()
                                                          : QStringLiteral("; did you mean %1?").arg(quoted(suggestion))),
                   Diagnostic::Warning, renames ? fixAt(offset, name.size(), suggestion) : FixIt());
            // An unknown attribute goes into neither list, so it has no part in the record and its
            // value is not checked.
            continue;
        }
        const QString value = attributes.value(i);
        known.insert(name, value);
        written.append({rule, value, offset});
    }

    const auto earlier = m_entryOffsets.constFind(tag);
    if (earlier != m_entryOffsets.constEnd()) {
        Diagnostic later;
        m_lines.locate(tagStart, &later);
        // Reported at the place of the earlier entry although the later one is being read, and
        // under the ignores of the later one. The line of the later entry is worked out first
        // because the message names it.
        report(earlier.value(), QStringLiteral("replaced-entry"),
               prefix + QStringLiteral("replaced whole by the later <%1> at line %2: "
                                       "nothing of this one reaches the host")
                            .arg(tag).arg(later.line));
        report(tagStart, QStringLiteral("replaced-entry"),
               prefix + QStringLiteral("this is the <%1> that the host keeps").arg(tag), Diagnostic::Note);
        addUnseen(tag, earlier.value(),
                  QStringLiteral("replaced whole by the later <%1> at line %2").arg(tag).arg(later.line));
    }
    // Replaces the earlier place, so that a further entry of the same name is compared with this
    // one.
    m_entryOffsets.insert(tag, tagStart);

    m_result.setByAuthor.insert(tag, known.keys());

    // The record as the library builds it, by the library's own rules and order.
    VynOnlineFileInfoStruct &record = m_result.table[tag];
    // operator[] returns the earlier record when the name has come before. Starting again from the
    // defaults keeps its values from showing through where this entry sets none.
    record = VynOnlineFileInfoStruct();
    const OnlineFileFormat::IconLookup lookupIcon = [this](const QString &name) {
        return m_icons.verdict(name).hostPath;
    };
    // Goes through the attributes of the format and not those written, so the library's order
    // holds whatever the order in the tag. An attribute that is not given is passed on as a null
    // string.
    for (const Attribute &attribute : OnlineFileFormat::entryAttributes())
        OnlineFileFormat::applyAttribute(record, attribute, known.value(attribute.name), lookupIcon);
    // Clears the icon of an earlier entry with this name, since the new one may have none.
    m_result.iconFiles.remove(tag);
    m_result.iconNames.insert(tag, known.value(QStringLiteral("icoPath")));
    if (!record.icoPath.isEmpty()) {
        const IconVerdict &icon = m_icons.verdict(known.value(QStringLiteral("icoPath")));
        // A folder gives the host a path but no picture, so the record keeps its icoPath while no
        // icon file is listed.
        if (!icon.found.isFolder)
            m_result.iconFiles.insert(tag, icon.found.path);
    }

    for (const Written &attribute : written)
        checkAttribute(prefix, *attribute.rule, attribute.value, attribute.offset);
}

void Checker::checkAttribute(const QString &prefix, const Attribute &attribute, const QString &value,
                             int offset)
{
    if (attribute.kind == AttributeKind::Flag) {
        checkFlag(prefix, attribute, value, offset);
        return;
    }
    if (attribute.kind == AttributeKind::KeyValueList) {
        checkKeyValueList(prefix, value, offset);
        return;
    }
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    // An empty icon path names no file to look for. It goes on to the general checks, which find
    // nothing to say about it.
    if (attribute.kind == AttributeKind::IconFile && !value.isEmpty()) {
        checkIconPath(written, value, offset);
        return;
    }
    if (value != value.trimmed()) {
        report(offset, QStringLiteral("surrounding-spaces"),
               written + QStringLiteral(" keeps its surrounding spaces: values are not trimmed"),
               Diagnostic::Warning, valueFix(offset, value, value.trimmed()));
    }
    if (!value.isEmpty()
        && (attribute.name == QLatin1String("icoResPath") || attribute.name == QLatin1String("svgPath")
            || attribute.name == QLatin1String("svg24Path"))) {
        checkResourcePath(written, value, offset);
    }
}

// One mistake, one diagnostic: spaces or a missing separator explain a file that is not found.
void Checker::checkIconPath(const QString &written, const QString &value, int offset)
{
    const IconVerdict &icon = m_icons.verdict(value);
    // Either slash counts as a separator, so "\a.png" stays as it is and "a.png" becomes "/a.png".
    const auto separated = [](const QString &name) {
        return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
            ? name : QLatin1Char('/') + name;
    };
    const bool found = icon.where == IconVerdict::InRes || icon.where == IconVerdict::InInstallation;
    const QString lookedUp = quoted(resFolder(m_resPath) + value);
    const QString outcome = found ? QStringLiteral(", where it is found")
        : icon.where == IconVerdict::Nowhere
            ? QStringLiteral(", where nothing is, nor in the host's addons/rezurodizuvezuzozar/res")
            : QStringLiteral(", where nothing is (the host looks in its install folder next)");
    // The fix covers a missing separator as well: " a.png" becomes "/a.png" in one edit.
    if (value != value.trimmed()) {
        report(offset, QStringLiteral("surrounding-spaces"),
               written + QStringLiteral(" keeps its surrounding spaces: the host looks up %1%2")
                             .arg(lookedUp, outcome),
               Diagnostic::Warning, valueFix(offset, value, separated(value.trimmed())));
        return;
    }
    // The name follows "res" directly, so "a.png" is looked up as "resa.png" beside the folder and
    // not inside it.
    if (!value.startsWith(QLatin1Char('/')) && !value.startsWith(QLatin1Char('\\'))) {
        // Found glued to "res", the name may be meant so; not found, it plainly lacks a "/".
        report(offset, QStringLiteral("glued-icon-path"),
               written + QStringLiteral(" has no leading separator: it is looked up as %1%2")
                             .arg(lookedUp, outcome),
               Diagnostic::Warning, found ? FixIt() : valueFix(offset, value, separated(value)));
        // A missing file has been explained by now, and checkIcon would report it again. A file
        // that was found goes on, since it may still be a folder or be found by Windows rules
        // alone.
        if (!found)
            return;
    }
    checkIcon(written, value, offset);
}

void Checker::checkIcon(const QString &written, const QString &value, int offset)
{
    const IconVerdict &icon = m_icons.verdict(value);
    // Both kinds of missing icon return from their cases. What leaves the switch has been found,
    // so found.path may be used below.
    switch (icon.where) {
    case IconVerdict::Nowhere:
        report(offset, QStringLiteral("missing-icon"),
               written + QStringLiteral(" names a file that is neither under %1 nor in the host's "
                                                "addons/rezurodizuvezuzozar/res: the host gets an empty icoPath")
                                     .arg(quoted(resFolder(m_resPath))));
        return;
    case IconVerdict::NotInResInstallationUnknown:
        report(offset, QStringLiteral("icon-in-install-folder"),
               written + QStringLiteral(" is not under %1: the host looks for it in "
                                                "addons/rezurodizuvezuzozar/res of its install folder, "
                                                "which only --install-root names off Windows")
                                     .arg(quoted(resFolder(m_resPath))),
               Diagnostic::Note);
        return;
    case IconVerdict::InRes:
    case IconVerdict::InInstallation:
        break;
    }
    // Comes before the rules of the match, since a folder draws no icon however its name was
    // matched, and one finding is enough.
    if (icon.found.isFolder) {
        report(offset, QStringLiteral("icon-is-folder"),
               written + QStringLiteral(" names the folder %1: the host takes it for the icon file "
                                                "and draws no icon")
                                     .arg(quoted(icon.found.path)));
    } else if (icon.found.rules) {
        report(offset, QStringLiteral("windows-rules"),
               written + QStringLiteral(" is found as %1 only by the Windows host's rules (%2): "
                                                "other systems would not find it")
                                     .arg(quoted(icon.found.path), WindowsLookup::describe(icon.found.rules)),
               Diagnostic::Note);
    }
}

// The host looks these up in Qt's resources, which hold its own icons as well as the add-on's.
void Checker::checkResourcePath(const QString &written, const QString &value, int offset)
{
    // One reading mends all the mistakes of syntax together, so the branches below share the fix
    // and differ in what they name. The first that applies is reported: "qrc:\a.svg" is called a
    // URL, and its fix ":/a.svg" removes the backslash too.
    const QString meant = meantResourcePath(value);
    const FixIt fix = meant.isEmpty() ? FixIt() : valueFix(offset, value, meant);
    if (value.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive)) {
        report(offset, QStringLiteral("resource-url"),
               written + QStringLiteral(" is a URL: Qt's resource paths start with \":/\""), Diagnostic::Warning, fix);
    } else if (value.contains(QLatin1Char('\\'))) {
        report(offset, QStringLiteral("resource-backslash"),
               written + QStringLiteral(" holds \"\\\": resource paths take \"/\" only"), Diagnostic::Warning, fix);
    } else if (!value.startsWith(QLatin1Char(':'))) {
        report(offset, QStringLiteral("resource-path-syntax"),
               written + QStringLiteral(" is no resource path: those start with \":/\""), Diagnostic::Warning, fix);
    } else if (!m_bundle.contains(value)) {
        // A note, because a path that starts with ":" may name one of the host's own resources,
        // which cannot be looked up here.
        report(offset, QStringLiteral("host-resource"),
               written + QStringLiteral(" is not in this add-on's icon.rcc; the host may provide it"),
               Diagnostic::Note);
    }
}

void Checker::checkFlag(const QString &prefix, const Attribute &attribute, const QString &value, int offset)
{
    const QString written = attribute.name + QLatin1Char('=') + quoted(value);
    // A record as the library creates it, read through the attribute's member pointer, so the
    // default in the message follows the struct and is not repeated here.
    const VynOnlineFileInfoStruct defaults;
    if (value.isEmpty()) {
        report(offset, QStringLiteral("empty-flag"),
               prefix + written + QStringLiteral(" is empty: the default, %1, stays")
                                              .arg(boolText(defaults.*attribute.flag)));
        return;
    }
    const QString lower = value.toLower();
    // The words pass in any letter case. A value with spaces around it does not pass, since it is
    // compared as written.
    if (lower == QLatin1String("true") || lower == QLatin1String("false") || value == QLatin1String("1")
        || value == QLatin1String("0"))
        return;
    // "no" is offered "false" and "on" is offered "true"; a word such as "maybe" gives no hint of
    // what was meant and gets no fix.
    const QString meant = meantFlag(value);
    report(offset, QStringLiteral("flag-text"), prefix + written
                       + QStringLiteral(" is read as %1: only \"0\" and \"false\" (in any case, with no "
                                        "spaces) mean false")
                             .arg(boolText(OnlineFileFormat::flagFromText(value))),
           Diagnostic::Warning, meant.isEmpty() ? FixIt() : valueFix(offset, value, meant));
}

void Checker::checkKeyValueList(const QString &prefix, const QString &value, int offset)
{
    QHash<QString, QString> seen;
    const QStringList parts = value.split(QLatin1Char(';'));
    int partStart = 0;
    // partStart follows the part's place in the value, adding 1 for each ";". In "a=1;b = 2" the
    // parts start at 0 and 4, so the fix for the second replaces the 5 characters from 4 with
    // "b=2".
    for (int i = 0; i < parts.size(); partStart += parts.at(i++).size() + 1) {
        const QString &part = parts.at(i);
        QStringList dropped;
        // Each part goes through the library's own splitting by itself, so a dropped part can be
        // named in its message.
        const QMap<QString, QString> pair = OnlineFileFormat::splitKeyValueList(part, &dropped);
        if (!dropped.isEmpty()) {
            // The last part is also the sole one when the whole value is empty, so an empty
            // extraParam is passed over as well.
            if (part.isEmpty() && i == parts.size() - 1)
                continue;  // a trailing ";"
            const int equals = part.count(QLatin1Char('='));
            report(offset, QStringLiteral("dropped-pair"),
                   prefix + QStringLiteral("extraParam part %1 %2 and is dropped")
                                        .arg(quoted(part),
                                             part.isEmpty() ? QStringLiteral("is empty")
                                             : equals == 0  ? QStringLiteral("has no \"=\"")
                                                            : QStringLiteral("has %1 \"=\"").arg(equals)));
            continue;
        }
        // firstKey needs a map that is not empty, which holds here because a dropped part has left
        // the loop body above.
        const QString key = pair.firstKey();
        if (key != key.trimmed() || pair.first() != pair.first().trimmed()) {
            report(offset, QStringLiteral("spaced-pair"),
                   prefix + QStringLiteral("extraParam part %1 keeps the spaces around \"=\" and \";\": "
                                                   "the host's key is %2 and its value %3")
                                        .arg(quoted(visible(part)), quoted(visible(key)),
                                             quoted(visible(pair.first()))),
                   Diagnostic::Warning,
                   valueFix(offset, value, key.trimmed() + QLatin1Char('=') + pair.first().trimmed(), partStart,
                            part.size()));
        }
        if (seen.contains(key)) {
            report(offset, QStringLiteral("repeated-key"),
                   prefix + QStringLiteral("extraParam key %1 is given again: %2 replaces %3")
                                        .arg(quoted(key), quoted(pair.first()), quoted(seen.value(key))));
        }
        // Keys are remembered with their spaces, as the host has them, so "a" and "a " are two
        // keys and neither replaces the other.
        seen.insert(key, pair.first());
    }
}

} // namespace

QString declaredEncoding(const QString &text, int *offset)
{
    static const QRegularExpression declaration(
        QStringLiteral("^\\x{FEFF}?<\\?xml\\s[^>]*?encoding\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch match = declaration.match(text);
    if (!match.hasMatch())
        return QString();
    // One of the two groups took part in the match, depending on the kind of quote, and the other
    // has -1 as its start. Asking for the start and not the text lets an empty name in double
    // quotes count as well.
    const int group = match.capturedStart(2) >= 0 ? 2 : 3;
    if (offset)
        *offset = match.capturedStart(group);
    return match.captured(group);
}

QTextCodec *codecByUnitWidth(const QByteArray &content)
{
    // In Qt's order: "<" and three zero bytes is UTF-32, not UTF-16.
    static const struct { QByteArray start; const char *codec; } widths[] = {
        {QByteArray("<\0\0\0", 4), "UTF-32LE"}, {QByteArray("\0\0\0<", 4), "UTF-32BE"},
        {QByteArray("<\0", 2), "UTF-16LE"}, {QByteArray("\0<", 2), "UTF-16BE"}};
    // The first match wins, which is why the longer patterns stand before the shorter ones they
    // begin with. The lengths are given because a QByteArray made from the bare literal would end
    // at its first zero byte.
    for (const auto &width : widths) {
        if (content.startsWith(width.start))
            return QTextCodec::codecForName(width.codec);
    }
    // Null for a file that begins with anything else, white space before the first "<" included;
    // findEncodingAgainstDeclaration then leaves the file alone.
    return nullptr;
}

CheckResult checkConfiguration(const QByteArray &content, const QString &resPath,
                               const QString &installRoot, const QStringList &ignoredRules)
{
    // A new Checker for each call, so no ignored rule, icon verdict or entry place passes from one
    // file to the next.
    return Checker(content, resPath, installRoot, ignoredRules).run();
}

} // namespace rezurodizuvezuzozar
