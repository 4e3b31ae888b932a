// The rules of onlinefileconfig.xml in one place: which attribute fills which member of the
// record and how its text is turned into the member's value. The reader applies them; tools
// that explain a file to its author apply the very same ones.
#ifndef REZ_CONFIG_FORMATRULES_H
#define REZ_CONFIG_FORMATRULES_H

#include <functional>

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "recordmembers.h"
#include "rezurodizuvezuzozar.h"

namespace rezurodizuvezuzozar::OnlineFileFormat {

struct Attribute
{
    QString name;
    AttributeKind kind;
    QString VynOnlineFileInfoStruct::*text;  // Text, ResourcePath and IconFile
    bool VynOnlineFileInfoStruct::*flag;     // Flag
};

// Every attribute an entry may carry, in the order in which the reader applies them: the
// members of the record that it fills (recordmembers.h).
// Names match exactly, case included; any other attribute is ignored.
const QVector<Attribute> &entryAttributes();

// The attribute of that exact name, or null.
const Attribute *findAttribute(const QString &name);

// False only for "0" and "false" in any case; any other text is true.
bool flagFromText(const QString &text);

// "k=v;k2=v2": parts are split at every ";" and then at "="; a part with exactly one "="
// gives a pair, a later pair overwriting an earlier one with the same key. Other parts
// (empty, without "=", with several) are dropped and, when asked for, listed in droppedParts.
QMap<QString, QString> splitKeyValueList(const QString &text, QStringList *droppedParts = nullptr);

using IconLookup = std::function<QString(const QString &name)>;

// Sets the attribute's member of record from the attribute's text as the parser delivered it.
void applyAttribute(VynOnlineFileInfoStruct &record, const Attribute &attribute,
                    const QString &value, const IconLookup &lookupIcon);

} // namespace rezurodizuvezuzozar::OnlineFileFormat

#endif // REZ_CONFIG_FORMATRULES_H
