// A throwaway add-on folder with a res subfolder, for one test case.
#ifndef REZ_TESTS_TESTADDON_H
#define REZ_TESTS_TESTADDON_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

class TestAddon
{
public:
    TestAddon();

    QString folder() const { return m_dir.path(); }
    QString resFolder() const { return m_dir.path() + QLatin1String("/res"); }

    void writeConfig(const QByteArray &content) const;
    // Creates a file under res, a small image of the kind its name says (an empty file for
    // other names); returns its full path.
    QString addResFile(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
};

// A whole configuration document around the given entry elements.
QByteArray configWith(const QByteArray &entries);

// Creates an empty file, with any missing parent folders.
bool touchFile(const QString &path);
// The same with the bytes given.
bool writeFileAt(const QString &path, const QByteArray &content);

#endif // REZ_TESTS_TESTADDON_H
