// The add-on's own icon.rcc, seen apart from every other resource of this process: mapped
// under a root of its own, and only when the library would register it.
#ifndef REZ_TOOLS_ADDONBUNDLE_H
#define REZ_TOOLS_ADDONBUNDLE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

class AddonBundle
{
public:
    explicit AddonBundle(const QString &resPath);
    ~AddonBundle();
    AddonBundle(const AddonBundle &) = delete;
    AddonBundle &operator=(const AddonBundle &) = delete;

    // Whether a resource path such as ":/onlinefile/doc.svg" names a file of the bundle.
    bool contains(const QString &resourcePath) const;
    // That file's bytes, or nothing.
    QByteArray read(const QString &resourcePath) const;

private:
    QString mapped(const QString &resourcePath) const;
    const uchar *data() const;

    QByteArray m_data;
    bool m_registered = false;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_ADDONBUNDLE_H
