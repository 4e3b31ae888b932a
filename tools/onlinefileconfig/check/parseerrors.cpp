#include "parseerrors.h"

#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextCodec>

#include "wording.h"

namespace rezurodizuvezuzozar {

using Wording::quoted;

namespace {

QString savedAgainstDeclaration(const CheckContext &context, int *offset)
{
    *offset = 0;
    return QStringLiteral("the file is saved as %1 but declares encoding %2, so the host decodes it "
                          "wrongly; save it as UTF-8, or declare %1")
        .arg(QString::fromLatin1(context.encoding.startCodec->name()), quoted(context.encoding.declared));
}

QString textBeforeDeclaration(const CheckContext &context, int *offset)
{
    const QString &text = context.text;
    const int declaration = text.indexOf(QLatin1String("<?xml"));
    const int start = text.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    if (declaration <= start || text.leftRef(declaration).count(QLatin1Char('<')) != 0)
        return QString();
    *offset = start;
    return QStringLiteral("%1 comes before the XML declaration, which must open the file: remove it")
        .arg(quoted(Wording::visible(text.mid(start, declaration - start))));
}

QString bareAmpersand(const CheckContext &context, int *offset, FixIt *fix)
{
    const int ampersand = context.text.lastIndexOf(QLatin1Char('&'), std::max(0, *offset - 1));
    if (ampersand < 0 || *offset - ampersand >= 64)
        return QString();
    *offset = ampersand;
    *fix = context.sink.fixAt(ampersand, 1, QStringLiteral("&amp;"));
    return QStringLiteral("a bare \"&\", which XML reads as the start of a reference such as \"&lt;\": "
                          "write \"&amp;\"");
}

QString doubleHyphen(const CheckContext &context, int *offset)
{
    const int opening = context.text.lastIndexOf(QLatin1String("<!--"), *offset);
    const int dashes = opening < 0 ? -1 : context.text.indexOf(QLatin1String("--"), opening + 4);
    if (dashes < 0 || dashes > *offset)
        return QString();
    *offset = dashes;
    return QStringLiteral("\"--\" inside a comment, which XML allows only at its end: reword it, or write \"- -\"");
}

// Names both tags of a mismatch: the one that closes and the one still open.
QString tagMismatch(const CheckContext &context, int *offset, QVector<RelatedPlace> *related)
{
    const QString &text = context.text;
    const int closing = text.lastIndexOf(QLatin1String("</"), *offset);
    if (closing < 0)
        return QString();
    static const QRegularExpression tag(QStringLiteral("<(/?)([^\\s/>!?]+)[^>]*?(/?)>|<!--.*?-->|<\\?.*?\\?>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QVector<QPair<QString, int>> open;
    for (auto match = tag.globalMatch(text.left(closing)); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        if (next.captured(2).isEmpty() || !next.captured(3).isEmpty())
            continue;
        if (next.captured(1).isEmpty())
            open.append({next.captured(2), int(next.capturedStart())});
        else if (!open.isEmpty())
            open.removeLast();
    }
    const QRegularExpressionMatch closed = tag.match(text, closing);
    if (open.isEmpty() || !closed.hasMatch() || closed.capturedStart() != closing)
        return QString();
    const TextPosition opened = context.sink.position(open.last().second);
    *offset = closing;
    related->append(context.sink.relatedAt(open.last().second,
                                           QStringLiteral("<%1> is opened here").arg(open.last().first)));
    return QStringLiteral("</%1> closes <%2>, opened at line %3, column %4: each element ends with its own "
                          "closing tag")
        .arg(closed.captured(2), open.last().first)
        .arg(opened.line)
        .arg(opened.column);
}

} // namespace

QString plainParseError(const CheckContext &context, int *offset, FixIt *fix, QVector<RelatedPlace> *related)
{
    if (context.encoding.declarationBreaksText())
        return savedAgainstDeclaration(context, offset);
    const QString before = textBeforeDeclaration(context, offset);
    if (!before.isEmpty())
        return before;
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
