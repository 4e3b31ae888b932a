// Where the host's installer records its folder, as the tests write it: spelled out here once,
// independently of the code under test.
#ifndef REZ_TESTS_HOSTREGISTRY_H
#define REZ_TESTS_HOSTREGISTRY_H

inline constexpr wchar_t kCommonKey[] = L"Software\\Morvane\\Quire\\6.0\\Common";
inline constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane Quire";

#endif // REZ_TESTS_HOSTREGISTRY_H
