/*
 * Reads the add-on's JSON settings strictly and merges them with what the caller was given.
 * readSettings finds the file, readFile loads it, and readObject hands each key to its own reader;
 * the first problem ends the reading and discards the settings read so far. Unset settings stay
 * empty optionals until the end, so that inOrder can tell "not chosen" from a chosen value, and
 * failOnOf puts in the default last.
 */
#include "settings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "rules.h"

namespace rezurodizuvezuzozar {

namespace {

// A few lines of choices; anything larger is no settings file.
constexpr qint64 kMaxSettingsSize = 64 * 1024;

const QLatin1String kIgnoreKey("ignore");
const QLatin1String kFailOnKey("failOn");

bool readIgnored(const QJsonValue &value, CheckSettings *settings, QString *problem)
{
    if (!value.isArray()) {
        *problem = QStringLiteral("\"ignore\" is a list of rules, such as [\"missing-bundle\"]");
        return false;
    }
    // Names are gathered here first, so a bad one halfway leaves settings untouched. An empty
    // array is still a choice: it sets an empty list, which differs from no "ignore" key.
    QStringList rules;
    for (const QJsonValue &rule : value.toArray()) {
        if (!rule.isString()) {
            *problem = QStringLiteral("\"ignore\" holds rule names, each a string");
            return false;
        }
        if (!Rules::find(rule.toString())) {
            *problem = QStringLiteral("\"ignore\": %1: no such rule%2").arg(rule.toString(), Rules::suggestionFor(rule.toString()));
            return false;
        }
        rules.append(rule.toString());
    }
    settings->ignoredRules = rules;
    return true;
}

bool readFailOn(const QJsonValue &value, CheckSettings *settings, QString *problem)
{
    // toString() gives an empty string for a value that is no string, so a number or null fails
    // the comparison below and needs no type check.
    const QString name = value.toString();
    if (name != QLatin1String("warning") && name != QLatin1String("error")) {
        *problem = QStringLiteral("\"failOn\" is \"warning\" or \"error\"");
        return false;
    }
    settings->failOn = name == QLatin1String("error") ? FailOn::Error : FailOn::Warning;
    return true;
}

bool readObject(const QJsonObject &object, CheckSettings *settings, QString *problem)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.key() == kIgnoreKey) {
            if (!readIgnored(it.value(), settings, problem))
                return false;
        } else if (it.key() == kFailOnKey) {
            if (!readFailOn(it.value(), settings, problem))
                return false;
        } else {
            *problem = QStringLiteral("unknown key \"%1\"; the keys are \"ignore\" and \"failOn\"").arg(it.key());
            return false;
        }
    }
    return true;
}

bool readFile(const QString &path, QByteArray *bytes, QString *problem)
{
    const QFileInfo info(path);
    // A folder, a pipe or a dangling link stops here, before open() could block on it.
    if (!info.isFile()) {
        *problem = QStringLiteral("not a regular file");
        return false;
    }
    QFile file(path);
    // The size is tested first, so an oversized file is never opened. Exactly 65536 bytes is still
    // accepted.
    if (info.size() > kMaxSettingsSize || !file.open(QIODevice::ReadOnly)) {
        *problem = info.size() > kMaxSettingsSize ? QStringLiteral("larger than %1 bytes").arg(kMaxSettingsSize)
                                                   : file.errorString();
        return false;
    }
    *bytes = file.read(kMaxSettingsSize + 1);
    return true;
}

} // namespace

QString settingsFilePath(const QString &addonFolder)
{
    return QDir(addonFolder).filePath(QStringLiteral("onlinefileconfig.json"));
}

CheckSettings readSettings(const QString &addonFolder, QString *error)
{
    const QString path = settingsFilePath(addonFolder);
    // exists() follows links and is false for a dangling one. The second test sends that case on
    // to readFile, which reports it, instead of treating the file as absent.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return CheckSettings();
    QByteArray bytes;
    QString problem;
    CheckSettings settings;
    if (readFile(path, &bytes, &problem)) {
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
        if (parse.error != QJsonParseError::NoError)
            problem = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
        else if (!document.isObject())
            problem = QStringLiteral("not a JSON object, such as {\"ignore\": [\"missing-bundle\"]}");
        else
            readObject(document.object(), &settings, &problem);
    }
    // The text in problem is the one sign of failure, which is why readObject's result is not
    // looked at above. A new failing path must fill it. On success *error is left as it was.
    if (problem.isEmpty())
        return settings;
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), problem);
    return CheckSettings();
}

// A given list replaces the file's, it does not add to it: given flag-text and a file with
// missing-bundle, only flag-text is ignored. A given empty list also wins, and ignores nothing.
CheckSettings inOrder(const CheckSettings &given, const CheckSettings &file)
{
    CheckSettings settings = file;
    if (given.ignoredRules)
        settings.ignoredRules = given.ignoredRules;
    if (given.failOn)
        settings.failOn = given.failOn;
    return settings;
}

FailOn failOnOf(const CheckSettings &settings)
{
    return settings.failOn.value_or(FailOn::Warning);
}

// "flag-text, ,missing-icon" gives two names. Unlike readIgnored, this does not check that the
// rules exist.
QStringList ruleList(const QString &commaSeparated)
{
    QStringList rules;
    for (const QString &item : commaSeparated.split(QLatin1Char(','))) {
        const QString rule = item.trimmed();
        if (!rule.isEmpty())
            rules.append(rule);
    }
    return rules;
}

} // namespace rezurodizuvezuzozar
