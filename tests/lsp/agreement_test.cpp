// The server is the checker: over the saved test add-ons, with the same options, it publishes
// what check reports, at the same places (columns in code points, which UTF-32 positions count).
#include <algorithm>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// Runs the same add-on through two routes and compares the outcome: the check command as a child
// process with JSON output, and a language server session that is handed the text through didOpen.
// Both routes are reduced to sorted lists of one comparable record, with lines and columns counted
// from 1 and related places flattened to text. Check reads the saved file itself, while the server
// gets the text decoded as an editor would, so the cases with unusual bytes show whether both
// still arrive at the same places.
struct Finding
{
    int line;
    int column;
    QString severity;
    QString rule;
    QString message;
    QStringList related;  // "line:column: message"

    // Gives both lists the same order, by place, then rule, then message, so that they can be
    // compared element by element whatever order each route reports in.
    bool operator<(const Finding &other) const
    {
        return std::tie(line, column, rule, message) < std::tie(other.line, other.column, other.rule, other.message);
    }
    // Compares the severity and the related places too, which the ordering leaves out: a warning
    // published as an error fails the test even at the right place.
    bool operator==(const Finding &other) const
    {
        return std::tie(line, column, severity, rule, message, related)
            == std::tie(other.line, other.column, other.severity, other.rule, other.message, other.related);
    }
};

void PrintTo(const Finding &finding, std::ostream *out)
{
    *out << finding.line << ':' << finding.column << ": " << finding.severity.toStdString() << ": "
         << finding.message.toStdString() << " [" << finding.rule.toStdString() << "] "
         << finding.related.join(QStringLiteral("; ")).toStdString();
}

// Passes the options as command line arguments, one --ignore per rule, and leaves --install-root
// out when there is none rather than passing an empty path.
QVector<Finding> checkReports(const QString &folder, const QString &installRoot, const QStringList &ignored)
{
    QStringList arguments{QStringLiteral("check"), folder, QStringLiteral("--format=json")};
    if (!installRoot.isEmpty())
        arguments << QStringLiteral("--install-root") << installRoot;
    for (const QString &rule : ignored)
        arguments << QStringLiteral("--ignore") << rule;
    QProcess check;
    check.start(QStringLiteral(REZ_ONLINEFILECONFIG), arguments);
    check.waitForFinished(60000);
    QVector<Finding> findings;
    // Only the first entry of "files" is read, as one folder is checked. Output that is not JSON,
    // or has no files, runs through these calls as empty values and ends as an empty list, which
    // the test catches for the cases that must have findings.
    const QJsonArray diagnostics =
        QJsonDocument::fromJson(check.readAllStandardOutput()).object().value(QStringLiteral("files")).toArray()
            .first().toObject().value(QStringLiteral("diagnostics")).toArray();
    for (const QJsonValue &value : diagnostics) {
        const QJsonObject diagnostic = value.toObject();
        QStringList related;
        for (const QJsonValue &place : diagnostic.value(QStringLiteral("related")).toArray()) {
            // The message is filled in last, so a percent sign and digit inside it are not taken
            // for a place marker.
            related.append(QStringLiteral("%1:%2: %3")
                               .arg(place.toObject().value(QStringLiteral("line")).toInt())
                               .arg(place.toObject().value(QStringLiteral("column")).toInt())
                               .arg(place.toObject().value(QStringLiteral("message")).toString()));
        }
        findings.append({diagnostic.value(QStringLiteral("line")).toInt(), diagnostic.value(QStringLiteral("column")).toInt(),
                         diagnostic.value(QStringLiteral("severity")).toString(), diagnostic.value(QStringLiteral("rule")).toString(),
                         diagnostic.value(QStringLiteral("message")).toString(), related});
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

QString startOf(const QJsonObject &range)
{
    const QJsonObject start = range.value(QStringLiteral("start")).toObject();
    return QStringLiteral("%1:%2").arg(start.value(QStringLiteral("line")).toInt() + 1).arg(start.value(QStringLiteral("character")).toInt() + 1);
}

QVector<Finding> serverPublishes(const QString &file, const QString &text, const QString &installRoot,
                                 const QStringList &ignored)
{
    // Indexed by the protocol's severity number: 1 is an error, 2 a warning and 3, information,
    // stands for check's note. A missing severity reads as 0 and gives an empty string, as does a
    // number past the end, so neither can match a reported finding.
    static const QStringList severities = {QString(), QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("note")};
    LspClient client;
    QJsonObject options{{QStringLiteral("ignore"), QJsonArray::fromStringList(ignored)}};
    if (!installRoot.isEmpty())
        options.insert(QStringLiteral("installRoot"), installRoot);
    // Without UTF-32 the columns would count UTF-16 units. In the case ReplacedLaterOnTheLine,
    // allowCopy starts at column 21 in code points but at 22 in UTF-16, as the emoji before it
    // takes two units.
    client.initialize(widelyAnnounced(QJsonObject{
                          {QStringLiteral("general"),
                           QJsonObject{{QStringLiteral("positionEncodings"), QJsonArray{QStringLiteral("utf-32")}}}}}),
                      options);
    // The version sent here is the one whose diagnostics are waited for below; the two numbers
    // must stay equal.
    const OpenText document{fileUri(file), text, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    QVector<Finding> findings;
    for (const QJsonValue &value : client.diagnostics(document.uri, 1)) {
        const QJsonObject diagnostic = value.toObject();
        // Taking startOf's text apart again keeps the shift from 0 to 1 in one place. The text has
        // exactly one colon, so both parts exist.
        const QStringList place = startOf(diagnostic.value(QStringLiteral("range")).toObject()).split(QLatin1Char(':'));
        QStringList related;
        for (const QJsonValue &information : diagnostic.value(QStringLiteral("relatedInformation")).toArray()) {
            // Must give the same "line:column: message" form as checkReports, since the related
            // places are compared as plain strings.
            related.append(startOf(information.toObject().value(QStringLiteral("location")).toObject().value(QStringLiteral("range")).toObject())
                           + QStringLiteral(": ") + information.toObject().value(QStringLiteral("message")).toString());
        }
        findings.append({place.at(0).toInt(), place.at(1).toInt(),
                         severities.value(diagnostic.value(QStringLiteral("severity")).toInt()),
                         diagnostic.value(QStringLiteral("code")).toString(),
                         diagnostic.value(QStringLiteral("message")).toString(), related});
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

// As an editor shows the file: decoded, without its byte-order mark.
QString editorText(const QByteArray &bytes, const char *codec)
{
    // The codec must be one Qt knows, as codecForName returns null for other names. A byte that is
    // invalid in UTF-8, such as the lone E9 in one case, decodes to the replacement character, so
    // the server receives that instead of the byte.
    return QTextCodec::codecForName(codec)->toUnicode(bytes).remove(QChar(QChar::ByteOrderMark));
}

// One add-on with the options both routes get. The last two fields have defaults so that a case
// can stop after the codec.
struct SavedAddon
{
    // Also read by the test, which lets the case TheSample have no findings; renaming that case
    // means changing the test.
    const char *name;
    QString folder;         // a test add-on, or none for content written into a fresh one
    QByteArray content;
    const char *codec;      // what an editor decodes the file as
    QString installRoot = QString();
    QStringList ignored = QStringList();
};

class Agreement : public ::testing::TestWithParam<SavedAddon>
{
};

TEST_P(Agreement, TheServerPublishesWhatCheckReports)
{
    const SavedAddon &c = GetParam();
    const TestAddon fresh;
    QString folder = c.folder;
    // Content goes into the fresh add-on together with an icon file; a case with a folder leaves
    // the fresh one unused.
    if (folder.isEmpty()) {
        fresh.addResFile(QStringLiteral("icons/doc.png"));
        fresh.writeConfig(c.content);
        folder = fresh.folder();
    }
    // Named as the server finds it from the document's URI, which messages quote.
    folder = QFileInfo(folder).absoluteFilePath();
    const QString file = folder + QStringLiteral("/res/onlinefileconfig.xml");
    const QVector<Finding> reported = checkReports(folder, c.installRoot, c.ignored);
    // Two empty lists would be equal and prove nothing, so a case without findings fails here,
    // except for the sample add-on.
    ASSERT_FALSE(reported.isEmpty() && QLatin1String(c.name) != QLatin1String("TheSample"));
    EXPECT_EQ(serverPublishes(file, editorText(readFile(file), c.codec), c.installRoot, c.ignored), reported);
}

const QString kData = QStringLiteral(REZ_TOOL_DATA);

INSTANTIATE_TEST_SUITE_P(
    Addons, Agreement,
    ::testing::Values(
        SavedAddon{"Pitfalls", kData + QStringLiteral("/pitfalls"), {}, "UTF-8"},
        SavedAddon{"PitfallsIgnoringTwoRules", kData + QStringLiteral("/pitfalls"), {}, "UTF-8", QString(),
                   {QStringLiteral("flag-text"), QStringLiteral("dropped-pair")}},
        SavedAddon{"Hidden", kData + QStringLiteral("/hidden"), {}, "UTF-8"},
        SavedAddon{"Broken", kData + QStringLiteral("/broken"), {}, "UTF-8"},
        SavedAddon{"Refused", kData + QStringLiteral("/refused"), {}, "UTF-8"},
        SavedAddon{"Fixable", kData + QStringLiteral("/fixable"), {}, "UTF-8"},
        SavedAddon{"Hostile", kData + QStringLiteral("/hostile"), {}, "UTF-8"},
        SavedAddon{"WindowsRules", kData + QStringLiteral("/windowsrules"), {}, "UTF-8"},
        SavedAddon{"WindowsRulesInstalled", kData + QStringLiteral("/windowsrules"), {}, "UTF-8",
                   kData + QStringLiteral("/windowsrules-installation")},
        SavedAddon{"TheSample", QStringLiteral(REZ_SAMPLE_ADDON_DIR), {}, "UTF-8"},
        SavedAddon{"WithAByteOrderMark", QString(),
                   "\xef\xbb\xbf<c><t><a allowCopy=\"no\"/></t></c>\n", "UTF-8"},
        SavedAddon{"InLatin1", QString(),
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<c><t><a appType=\"caf\xe9\" allowCopy=\"no\"/></t></c>\n",
                   "ISO-8859-1"},
        SavedAddon{"WithBytesInvalidInUtf8", QString(),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<c><t><a appType=\"caf\xe9\" allowCopy=\"no\"/></t></c>\n",
                   "UTF-8"},
        SavedAddon{"DeclaringAnEncodingWindowsLacks", QString(),
                   "<?xml version=\"1.0\" encoding=\"ANSI\"?>\n<c><t><a allowCopy=\"no\"/></t></c>\n", "UTF-8"},
        SavedAddon{"LinesEndedByLoneCarriageReturns", QString(),
                   "<c>\r<t>\r<a allowCopy=\"no\"/>\r<b allowShare=\"yes\"/>\r</t></c>\r", "UTF-8"},
        // A related place further on the same line, after a character of two UTF-16 units.
        SavedAddon{"ReplacedLaterOnTheLine", QString(),
                   "<c><t><a suffix=\"\xF0\x9F\x98\x80\" allowCopy=\"no\"/><b/><a allowShare=\"yes\"/></t></c>\n",
                   "UTF-8"}),
    CaseName());

} // namespace
