/*
 * Turns a failed XML parse into a message that names the likely mistake and its place. The offset
 * comes in as the place where the parser stopped; a helper that recognises its mistake moves it
 * there and returns the text, some adding a fix or related places, while one that does not leaves
 * it alone and returns an empty string. plainParseError asks them in turn and takes the first
 * answer: encoding, text before the declaration, merge markers, then the parser's own message. The
 * two ampersand functions also work without a parse error, from the text alone.
 */
#include "parseerrors.h"

#include <QtCore/QPair>
#include <QtCore/QTextCodec>

#include "wording.h"
#include "xmltokens.h"

namespace rezurodizuvezuzozar {

using Wording::quoted;

namespace {

// Needs startCodec to be set, and plainParseError comes here only when declarationBreaksText()
// holds. Unlike the other helpers it always answers, with offset 0, because the whole file is
// misread and no single place is at fault.
QString savedAgainstDeclaration(const CheckContext &context, int *offset, FixIt *fix)
{
    const FileEncoding &encoding = context.encoding;
    const QString saved = QString::fromLatin1(encoding.startCodec->name());
    *offset = 0;
    // The declaration as the file was saved, where its name can be corrected in place.
    if (encoding.declaredOffset >= 0)
        *fix = context.sink.fixAt(encoding.declaredOffset, encoding.declared.size(), saved);
    // A UTF-8 file needs no saving again, only the declaration of what it is.
    if (encoding.startCodec->mibEnum() == 106) {
        return QStringLiteral("the file is saved as UTF-8 but declares encoding %1: the host reads everything after "
                              "the declaration as %2, two or four bytes to a character, and sees other characters "
                              "(CJK ones, as a rule); declare UTF-8")
            .arg(quoted(encoding.declared), encoding.declared);
    }
    return QStringLiteral("the file is saved as %1 but declares encoding %2, so the host decodes it "
                          "wrongly; save it as UTF-8, or declare %1")
        .arg(saved, quoted(encoding.declared));
}

// Bytes meant in another encoding than the declared one, which the host's decoder takes apart.
QString meantAgainstDeclaration(const CheckContext &context, int *offset, FixIt *fix)
{
    // Answers only if another encoding was recognised, the file is not already readable by
    // machine, and there is a declared name to point at. The fix converts the file instead of
    // merely changing the name.
    const FileEncoding &encoding = context.encoding;
    if (encoding.meantEncoding.isEmpty() || encoding.readByMachine() || encoding.declaredOffset < 0)
        return QString();
    *offset = encoding.declaredOffset;
    *fix = FileRules::conversionToUtf8(context);
    if (encoding.meantEncoding == QLatin1String("UTF-8")) {
        return QStringLiteral("the file is saved as UTF-8 but declares encoding %1, in which the host cannot "
                              "parse it; declare UTF-8")
            .arg(quoted(encoding.declared));
    }
    return QStringLiteral("the file is saved as %1, which extends the declared %2: the host's %2 decoder takes "
                          "a character only %1 has together with the next, markup included; convert the file "
                          "to UTF-8")
        .arg(encoding.meantEncoding, encoding.name());
}

// Lines "<<<<<<<", "=======" and ">>>>>>>" that a merge left in the file: the first of them, at or
// before where the parser stopped, is the mistake.
QString mergeConflict(const CheckContext &context, int *offset, QVector<RelatedPlace> *related)
{
    // Exactly seven signs must open the line and be followed by its end or by a space or tab, so
    // "<<<<<<< HEAD" matches and a row of eight "=" does not. The optional "\r" is there for
    // Windows line ends, as "$" matches only before "\n".
    static const QRegularExpression marker(QStringLiteral("^(<{7}|={7}|>{7})(?:[ \\t][^\\r\\n]*)?\\r?$"),
                                           QRegularExpression::MultilineOption);
    const QString &text = context.text;
    QRegularExpressionMatch first = marker.match(text);
    // The first marker has to be the opening one, since a lone "=======" may be ordinary text. A
    // marker after the place where the parser stopped cannot be what stopped it.
    if (!first.hasMatch() || first.captured(1).at(0) != QLatin1Char('<') || first.capturedStart() > *offset)
        return QString();
    *offset = int(first.capturedStart());
    // Collects the later markers of this conflict and stops at its ">>>>>>>", so further conflicts
    // in the file are not listed as part of it.
    for (auto match = marker.globalMatch(text, first.capturedEnd()); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        related->append(context.sink.relatedAt(int(next.capturedStart()),
                                               QStringLiteral("the conflict's %1 line")
                                                   .arg(quoted(next.captured(1)))));
        if (next.captured(1).at(0) == QLatin1Char('>'))
            break;
    }
    return QStringLiteral("a merge conflict is left unresolved here: the lines between \"<<<<<<<\" and \">>>>>>>\" "
                          "hold both sides of it, and the markers are no XML; keep the side meant and remove "
                          "the markers and the other side");
}

QString textBeforeDeclaration(const CheckContext &context, int *offset)
{
    // A byte order mark may stand before the declaration, so counting starts after it. For a file
    // that begins with an empty line, start is 0 and the declaration is at 1, and the line break
    // is what gets reported.
    const QString &text = context.text;
    const int declaration = text.indexOf(QLatin1String("<?xml"));
    const int start = text.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    // The first test also covers a file without a declaration, where indexOf gives -1. Any "<" in
    // front means that markup and not stray text comes first, which this message would not fit.
    if (declaration <= start || text.leftRef(declaration).count(QLatin1Char('<')) != 0)
        return QString();
    *offset = start;
    return QStringLiteral("%1 comes before the XML declaration, which must open the file: remove it")
        .arg(quoted(Wording::visible(text.mid(start, declaration - start))));
}

// Where the quoted value of an extraParam attribute that holds offset starts, or -1: its opening
// quote is the nearest one before offset, after the attribute's name and "=".
int extraParamValueStart(const QString &text, int offset)
{
    // A "<" met on the way back means the tag began without a quote in between, so offset is not
    // inside a value. The same quote must also follow offset, or the value is never closed.
    int quote = offset - 1;
    while (quote >= 0 && text.at(quote) != QLatin1Char('"') && text.at(quote) != QLatin1Char('\'')
           && text.at(quote) != QLatin1Char('<'))
        --quote;
    if (quote < 0 || text.at(quote) == QLatin1Char('<') || text.indexOf(text.at(quote), offset) < 0)
        return -1;
    // Spaces are skipped on both sides of the "=", as XML allows them there.
    int at = quote - 1;
    while (at >= 0 && text.at(at).isSpace())
        --at;
    if (at < 0 || text.at(at) != QLatin1Char('='))
        return -1;
    --at;
    while (at >= 0 && text.at(at).isSpace())
        --at;
    static const QLatin1String name("extraParam");
    const int nameStart = at + 1 - name.size();
    // The character before the name has to be a space, so an attribute that merely ends in
    // "extraParam" is not taken for it. The test for nameStart < 1 keeps that look back within the
    // text.
    if (nameStart < 1 || text.midRef(nameStart, name.size()) != name || !text.at(nameStart - 1).isSpace())
        return -1;
    return quote + 1;
}

// "&" ends a part too, so that in "a=1&b=2&c=3" each ampersand is judged only by the pairs right
// beside it.
bool endsAPart(QChar c)
{
    return c == QLatin1Char(';') || c == QLatin1Char('&') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString bareAmpersand(const CheckContext &context, int *offset, FixIt *fix)
{
    // The search starts just before where the parser stopped. The lower bound of 0 matters because
    // Qt counts a negative start from the end of the text.
    const int ampersand = context.text.lastIndexOf(QLatin1Char('&'), std::max(0, *offset - 1));
    // An ampersand 64 or more characters back is too far away to explain the error, and the
    // parser's own message is left to stand.
    if (ampersand < 0 || *offset - ampersand >= 64)
        return QString();
    *offset = ampersand;
    *fix = context.sink.fixAt(ampersand, 1, ampersandReplacement(context.text, ampersand));
    // The replacement also tells which mistake it is: ";" comes back only for an ampersand between
    // two pairs.
    if (fix->replacement == QLatin1String(";"))
        return QStringLiteral("a bare \"&\" between two extraParam pairs, which XML reads as the start of a "
                              "reference such as \"&lt;\": pairs are separated by \";\"");
    return QStringLiteral("a bare \"&\", which XML reads as the start of a reference such as \"&lt;\": "
                          "write \"&amp;\"");
}

QString doubleHyphen(const CheckContext &context, int *offset)
{
    // The search begins 4 characters on, past the dashes of "<!--" itself. In "<!-- a -- b -->"
    // the comment opens at 0 and the pair found is at 7; a pair beyond the parser's place is not
    // the cause.
    const int opening = context.text.lastIndexOf(QLatin1String("<!--"), *offset);
    const int dashes = opening < 0 ? -1 : context.text.indexOf(QLatin1String("--"), opening + 4);
    if (dashes < 0 || dashes > *offset)
        return QString();
    *offset = dashes;
    return QStringLiteral("\"--\" inside a comment, which XML allows only at its end: reword it, or write \"- -\"");
}

// The elements still open where the tag at closing starts, with where each opens; a mistyped tag
// that runs into that one counts for nothing.
QVector<QPair<QString, int>> openBefore(const QString &text, int closing)
{
    // Works as a stack: a start tag is pushed, an end tag takes off the last one. Names are not
    // compared, because the parser stops at the first mismatch and the tags before it therefore
    // pair up.
    QVector<QPair<QString, int>> open;
    Xml::Token token;
    for (int at = 0; at < closing; at = token.end) {
        token = Xml::tokenAt(text, at);
        if (token.end > closing)
            break;
        const QString name = text.mid(token.nameStart, token.nameEnd - token.nameStart);
        if (token.kind == Xml::Token::StartTag && !token.selfClosing && !name.isEmpty())
            open.append({name, token.start});
        else if (token.kind == Xml::Token::EndTag && !name.isEmpty() && !open.isEmpty())
            open.removeLast();
    }
    return open;
}

// Names both tags of a mismatch: the one that closes and the one still open.
QString tagMismatch(const CheckContext &context, int *offset, QVector<RelatedPlace> *related)
{
    // In "<a><b></a>" the closing tag starts at 6 and both a and b are still open before it, so
    // the message says that </a> closes <b>.
    const QString &text = context.text;
    const int closing = text.lastIndexOf(QLatin1String("</"), *offset);
    if (closing < 0)
        return QString();
    const QVector<QPair<QString, int>> open = openBefore(text, closing);
    const Xml::Token closed = Xml::tokenAt(text, closing);
    // Without an open element, or with a closing tag that is unfinished or nameless, there are no
    // two names to report.
    if (open.isEmpty() || !closed.closed || closed.nameEnd == closed.nameStart)
        return QString();
    const TextPosition opened = context.sink.position(open.last().second);
    *offset = closing;
    related->append(context.sink.relatedAt(open.last().second,
                                           QStringLiteral("<%1> is opened here").arg(open.last().first)));
    return QStringLiteral("</%1> closes <%2>, opened at line %3, column %4: each element ends with its own "
                          "closing tag")
        .arg(text.mid(closed.nameStart, closed.nameEnd - closed.nameStart), open.last().first)
        .arg(opened.line)
        .arg(opened.column);
}

} // namespace

// Chooses ";" only between two pairs of an extraParam value: "a=1&b=2" gives ";", while "a=R&D"
// gives "&amp;" because "D" holds no "=". Outside extraParam it is "&amp;" in every case.
QString ampersandReplacement(const QString &text, int ampersand)
{
    const QString escaped = QStringLiteral("&amp;");
    const int valueStart = extraParamValueStart(text, ampersand);
    if (valueStart < 0)
        return escaped;
    // The part before reaches back no further than the value's start, and the part after ends at
    // the closing quote at the latest, so neighbouring attributes are not counted in.
    int partStart = ampersand;
    while (partStart > valueStart && !endsAPart(text.at(partStart - 1)))
        --partStart;
    int partEnd = ampersand + 1;
    while (partEnd < text.size() && !endsAPart(text.at(partEnd)))
        ++partEnd;
    // Exactly one "=" makes a pair; a part such as "a=b=c" is not one, and the ampersand beside it
    // is escaped.
    const bool pairBefore = text.midRef(partStart, ampersand - partStart).count(QLatin1Char('=')) == 1;
    const bool pairAfter = text.midRef(ampersand + 1, partEnd - ampersand - 1).count(QLatin1Char('=')) == 1;
    return pairBefore && pairAfter ? QStringLiteral(";") : escaped;
}

// Gives the offsets in rising order. Text and tags are both searched, so ampersands in attribute
// values are found as well.
QVector<int> bareAmpersands(const QString &text)
{
    QVector<int> places;
    Xml::Token token;
    for (int at = 0; at < text.size(); at = token.end) {
        token = Xml::tokenAt(text, at);
        // What comments, CDATA sections and processing instructions hold is no reference.
        if (token.kind == Xml::Token::Comment || token.kind == Xml::Token::CData
            || token.kind == Xml::Token::ProcessingInstruction)
            continue;
        for (int i = token.start; i < token.end; ++i) {
            if (text.at(i) == QLatin1Char('&') && Xml::referenceAt(text, i).kind == Xml::Reference::None)
                places.append(i);
        }
    }
    return places;
}

// The order matters: with a wrong encoding the decoded text is unreliable, so the helpers that
// search it come later. An empty result means that no plainer explanation was found.
QString plainParseError(const CheckContext &context, int *offset, FixIt *fix, QVector<RelatedPlace> *related)
{
    if (context.encoding.declarationBreaksText())
        return savedAgainstDeclaration(context, offset, fix);
    const QString meant = meantAgainstDeclaration(context, offset, fix);
    if (!meant.isEmpty())
        return meant;
    const QString before = textBeforeDeclaration(context, offset);
    if (!before.isEmpty())
        return before;
    const QString conflict = mergeConflict(context, offset, related);
    if (!conflict.isEmpty())
        return conflict;
    // The messages are compared word for word, so a parser that words them otherwise gets no
    // explanation. "letter is expected" can have other causes too, and bareAmpersand then answers
    // nothing unless an ampersand is near.
    const QString &message = context.document.parseMessage;
    if (message == QLatin1String("error occurred while parsing reference")
        || message == QLatin1String("letter is expected"))
        return bareAmpersand(context, offset, fix);
    if (message == QLatin1String("error occurred while parsing comment"))
        return doubleHyphen(context, offset);
    if (message == QLatin1String("tag mismatch"))
        return tagMismatch(context, offset, related);
    return QString();
}

} // namespace rezurodizuvezuzozar
