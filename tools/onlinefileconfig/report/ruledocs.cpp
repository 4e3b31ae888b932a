// The rule table in words: the list, one rule explained, and the documentation page.
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>

#include "reports.h"

namespace rezurodizuvezuzozar {

namespace {

// The example's bytes as text; bytes that are not UTF-8, which some examples hold on purpose,
// as \xNN.
QString exampleText(const char *config)
{
    // The length is taken from the terminating NUL, so an example cannot hold a NUL byte.
    const QByteArray bytes(config);
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    // Text that decodes without invalid bytes is returned as it is, accented letters and all; the
    // escaping below is only for examples that would otherwise show replacement characters.
    if (state.invalidChars == 0)
        return text;
    QString escaped;
    // Once one byte is invalid, each byte from 0x80 up is escaped, those of well-formed sequences
    // too. The bytes 61 E9 62 come out as a\xE9b.
    for (const char byte : bytes) {
        // A plain char may be signed, and 0xE9 would then be negative and pass the test for ASCII;
        // the cast keeps it at 233.
        const uchar unit = uchar(byte);
        escaped += unit < 0x80
            ? QString(QLatin1Char(byte))
            : QLatin1String("\\x") + QString::number(unit, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return escaped;
}

// Splits a list of file names separated by single or repeated spaces, so a name cannot itself
// contain a space. A null or empty list gives no names, which lets callers pass an example's unset
// fields without a test.
QStringList filesOf(const char *list)
{
    return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What the example's add-on holds besides its configuration file.
QString setting(const RuleExample &example)
{
    QStringList parts;
    for (const QString &file : filesOf(example.resFiles))
        parts.append(QStringLiteral("`res/%1`").arg(file));
    const QStringList bundled = filesOf(example.bundleFiles);
    if (!bundled.isEmpty()) {
        QStringList paths;
        for (const QString &file : bundled)
            paths.append(QStringLiteral("`:/%1`").arg(file));
        // The bundled files make one part of the sentence, since they all sit in the same
        // res/icon.rcc.
        parts.append(QStringLiteral("`res/icon.rcc` holding %1").arg(paths.join(QLatin1String(", "))));
    }
    if (example.bundleBytes)
        parts.append(QStringLiteral("a `res/icon.rcc` that holds `%1`").arg(QString::fromUtf8(example.bundleBytes).trimmed()));
    // A bundle counts as present whether the example lists its files or gives its bytes. Only when
    // it has neither does the text point out that the .qrc stands there without a built .rcc.
    if (example.qrc) {
        const bool built = !bundled.isEmpty() || example.bundleBytes;
        parts.append(QStringLiteral("%1a `res/icon.qrc` that holds `%2`")
                         .arg(built ? QString() : QStringLiteral("no `res/icon.rcc` but "),
                              QString::fromUtf8(example.qrc).trimmed()));
    }
    if (example.iconBytes)
        parts.append(QStringLiteral("every icon holding `%1`").arg(QString::fromUtf8(example.iconBytes).trimmed()));
    // Null and empty differ here: null means the example has no install folder and nothing is
    // said, while an empty list means there is one that lacks the icons.
    if (example.installFiles) {
        const QStringList installed = filesOf(example.installFiles);
        parts.append(installed.isEmpty()
                         ? QStringLiteral("an install folder (`--install-root`) without the add-on's icons")
                         : QStringLiteral("an install folder (`--install-root`) holding %1")
                               .arg(installed.join(QLatin1String(", "))));
    }
    // An example that needs nothing besides its configuration adds no text, so callers can put the
    // result in front of the example unconditionally. Two parts read "With A, B:" followed by a
    // blank line.
    return parts.isEmpty() ? QString() : QStringLiteral("With ") + parts.join(QLatin1String(", ")) + QLatin1String(":\n\n");
}

// The closing fence has to start its own line to end the block, so a newline is added when the
// text does not end in one.
QString fenced(const QString &text)
{
    return QLatin1String("```xml\n") + text + (text.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n"))
        + QLatin1String("```\n");
}

QString fixability(const Rule &rule)
{
    return rule.fixable ? QStringLiteral("fixable") : QString();
}

} // namespace

// Negative widths pad on the right, which lines the columns up. They are minimums: a rule name
// longer than 24 characters is not cut but pushes the rest of its line along. "fixable" fills its
// 7 cells exactly, and a rule without a fix gets 7 spaces, so the summaries still start in the
// same column.
QString rulesList()
{
    QString list;
    for (const Rule &rule : Rules::all()) {
        list += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(QLatin1String(rule.name), -24)
                    .arg(QLatin1String(severityName(rule.severity)), -7)
                    .arg(fixability(rule), -7)
                    .arg(QLatin1String(rule.summary));
    }
    return list + QStringLiteral("\nonlinefileconfig explain RULE tells more of one.\n");
}

QString ruleText(const Rule &rule)
{
    // All values go in through one arg call, which replaces the markers in a single pass, so a
    // "%1" inside a summary or explanation stays as written.
    QString text = QStringLiteral("%1 (%2%3)\n\n%4\n\n%5\n\n")
                       .arg(QLatin1String(rule.name), QLatin1String(severityName(rule.severity)),
                            rule.fixable ? QStringLiteral(", fixable") : QString(), QLatin1String(rule.summary),
                            QLatin1String(rule.explanation));
    // The numbers are filled in before the example is appended; configuration text containing a
    // percent sequence is thus never taken for a marker.
    text += QStringLiteral("It fires at line %1, column %2 here:\n\n").arg(rule.fires.line).arg(rule.fires.column)
        + setting(rule.fires) + exampleText(rule.fires.config);
    text += QStringLiteral("\nIt does not fire here:\n\n") + setting(rule.passes) + exampleText(rule.passes.config);
    if (rule.offWindowsOnly)
        text += QStringLiteral("\nThe rule fires only off Windows, where the tool tells what the Windows host does.\n");
    return text;
}

// Builds the page from the rule table alone, in two passes: first a summary table, then a section
// per rule in the same order. The wording here is part of the generated page, so changing it
// changes the documentation too.
QString rulesMarkdown()
{
    QString page = QStringLiteral(
        "# The rules of onlinefileconfig check\n\n"
        "Generated from the tool's rule table by `onlinefileconfig rules --format=markdown`; a test keeps it\n"
        "current. `onlinefileconfig explain RULE` prints one of them. Errors and warnings fail a check (exit\n"
        "status 1); notes never do. A comment `<!-- onlinefileconfig-ignore: RULE -->` before the document\n"
        "element silences a rule for the file, one inside the container silences it for the next entry,\n"
        "and `--ignore RULE` for every file.\n\n"
        "| Rule | Severity | Fix | Summary |\n|---|---|---|---|\n");
    for (const Rule &rule : Rules::all()) {
        // The link relies on the section headings below being the bare rule name, from which
        // Markdown renderers derive the anchor. A summary has to stay on one line and free of "|",
        // or it would break its table row.
        page += QStringLiteral("| [`%1`](#%1) | %2 | %3 | %4 |\n")
                    .arg(QLatin1String(rule.name), QLatin1String(severityName(rule.severity)),
                         rule.fixable ? QStringLiteral("yes") : QString(), QLatin1String(rule.summary));
    }
    for (const Rule &rule : Rules::all()) {
        page += QStringLiteral("\n## %1\n\n**%2**%3: %4\n\n%5\n\n")
                    .arg(QLatin1String(rule.name), QLatin1String(severityName(rule.severity)),
                         rule.fixable ? QStringLiteral(", with a fix") : QString(), QLatin1String(rule.summary),
                         QLatin1String(rule.explanation));
        // The off-Windows remark goes before the colon, so that the setting and the fenced example
        // follow the sentence directly.
        page += QStringLiteral("It fires at line %1, column %2 here").arg(rule.fires.line).arg(rule.fires.column)
            + (rule.offWindowsOnly ? QStringLiteral(" (off Windows only)") : QString()) + QLatin1String(":\n\n")
            + setting(rule.fires) + fenced(exampleText(rule.fires.config));
        page += QStringLiteral("\nIt does not fire here:\n\n") + setting(rule.passes) + fenced(exampleText(rule.passes.config));
    }
    return page;
}

} // namespace rezurodizuvezuzozar
