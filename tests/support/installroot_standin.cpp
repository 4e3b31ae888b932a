#include "installroot.h"

#include "standin/simulation.h"

using namespace Win32Simulation;

namespace {
const wchar_t kCommonKey[] = L"Software\\Morvane\\Quire\\6.0\\Common";
}

ScopedInstallRoot::ScopedInstallRoot(const QString &value)
{
    setString(kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot", value.toStdWString());
}

ScopedInstallRoot::~ScopedInstallRoot()
{
    removeValue(kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot");
}
