// Why an icoPath that looks right is not found in res, or is found where no installed add-on
// has it: a name that climbs out of res, a symbolic link that leads nowhere, a name whose
// accents are encoded otherwise than the file's.
#ifndef REZ_TOOLS_CHECK_ICONCAUSES_H
#define REZ_TOOLS_CHECK_ICONCAUSES_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar::IconCauses {

// Where name, glued to res as the host glues it, leads once "." and ".." are resolved by its
// text, as Windows resolves them; empty when that is in res.
QString outsideRes(const QString &resPath, const QString &name);

struct DanglingLink
{
    QString link;    // the link on the way to the name; empty when there is none
    QString target;  // where it leads, which does not exist
    bool isTheFile = false;  // the name's last part, not a folder on the way
};

// The first symbolic link on the way to name under res whose target does not exist.
DanglingLink danglingLinkOf(const QString &resPath, const QString &name);

// The entry under res that name means once both are composed (Unicode NFC), letter case
// aside, while name as written is not found: its path as spelt on disk; empty when none.
QString composedMatch(const QString &resPath, const QString &name);

} // namespace rezurodizuvezuzozar::IconCauses

#endif // REZ_TOOLS_CHECK_ICONCAUSES_H
