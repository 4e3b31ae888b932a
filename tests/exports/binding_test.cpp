// A host binds the four exports by their decorated names at run time and uses them.
#include <gtest/gtest.h>

#ifdef _WIN32
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

namespace {

class LoadedLibrary
{
public:
#ifdef _WIN32
    LoadedLibrary() : m_handle(LoadLibraryW(L"rezurodizuvezuzozar.dll")) {}
    ~LoadedLibrary() { if (m_handle) FreeLibrary(m_handle); }
    void *symbol(const char *name) const
    {
        return reinterpret_cast<void *>(GetProcAddress(m_handle, name));
    }
#else
    LoadedLibrary() : m_handle(dlopen(REZ_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() { if (m_handle) dlclose(m_handle); }
    void *symbol(const char *name) const { return dlsym(m_handle, name); }
#endif
    bool isLoaded() const { return m_handle != nullptr; }

private:
#ifdef _WIN32
    HMODULE m_handle;
#else
    void *m_handle;
#endif
};

TEST(Binding, FourExportsByDecoratedNameGiveTheTable)
{
    const LoadedLibrary library;
    ASSERT_TRUE(library.isLoaded());
    const auto init = reinterpret_cast<void (*)()>(library.symbol("_Z20InitOnlineFileConfigv"));
    const auto setResPath = reinterpret_cast<void (*)(QString)>(library.symbol("_Z10SetResPath7QString"));
    const auto getInfo = reinterpret_cast<QMap<QString, VynOnlineFileInfoStruct> (*)()>(
        library.symbol("_Z17GetOnlineFileInfov"));
    const auto uninit = reinterpret_cast<void (*)()>(library.symbol("_Z22UninitOnlineFileConfigv"));
    ASSERT_TRUE(init && setResPath && getInfo && uninit);
    EXPECT_EQ(library.symbol("InitOnlineFileConfig"), nullptr) << "no plain-name alias";
    EXPECT_EQ(library.symbol("GetOnlineFileInfo"), nullptr);

    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\" allowCopy=\"false\" extraParam=\"a=1\"/>"));
    init();
    setResPath(addon.folder());
    const QMap<QString, VynOnlineFileInfoStruct> table = getInfo();
    uninit();

    ASSERT_EQ(table.keys(), QStringList{QStringLiteral("doc")});
    const VynOnlineFileInfoStruct record = table.value(QStringLiteral("doc"));
    EXPECT_EQ(record.suffix, QStringLiteral("odoc"));
    EXPECT_FALSE(record.allowCopy);
    EXPECT_TRUE(record.allowCut);
    EXPECT_EQ(record.extraParam.value(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(getInfo().isEmpty());
}

} // namespace
