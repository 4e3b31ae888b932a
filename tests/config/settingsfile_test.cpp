// The add-on's settings file, onlinefileconfig.json beside res/, is the authors' tool's: the
// library has no settings, and never opens it, nor one inside res.
#include <QtCore/QFile>

#include "readertest.h"

#ifdef __linux__
#  include <sys/inotify.h>
#  include <unistd.h>

namespace {

// The names of the files a watch on folder saw opened.
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString &folder) : m_watcher(inotify_init1(IN_NONBLOCK))
    {
        m_ok = m_watcher >= 0 && inotify_add_watch(m_watcher, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
    }
    ~OpenedFiles()
    {
        if (m_watcher >= 0)
            close(m_watcher);
    }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    bool ok() const { return m_ok; }

    QStringList names() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[8192];
        ssize_t size = 0;
        while ((size = read(m_watcher, buffer, sizeof(buffer))) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    names.append(QFile::decodeName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_watcher;
    bool m_ok = false;
};

void writeSettings(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"ignore": ["flag-text"], "failOn": "error"})");
}

TEST_F(ReaderTest, NeverOpensTheSettingsFile)
{
    writeSettings(addon.folder() + QStringLiteral("/onlinefileconfig.json"));
    writeSettings(addon.resFolder() + QStringLiteral("/onlinefileconfig.json"));
    addon.writeConfig(configWith("<e allowCopy=\"off\"/>"));
    const OpenedFiles inAddon(addon.folder());
    const OpenedFiles inRes(addon.resFolder());
    ASSERT_TRUE(inAddon.ok() && inRes.ok());

    const Table table = GetOnlineFileInfo();
    EXPECT_EQ(table.size(), 1);
    const QStringList openedInRes = inRes.names();
    // The watch works: it saw the configuration file opened.
    EXPECT_TRUE(openedInRes.contains(QStringLiteral("onlinefileconfig.xml"))) << qPrintable(openedInRes.join(QLatin1Char(' ')));
    EXPECT_FALSE(openedInRes.contains(QStringLiteral("onlinefileconfig.json")));
    EXPECT_FALSE(inAddon.names().contains(QStringLiteral("onlinefileconfig.json")));
}

} // namespace
#endif
