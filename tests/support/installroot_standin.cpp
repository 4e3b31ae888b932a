/*
 * Stores InstallRoot in the simulated registry and erases it on destruction; the emptied key
 * remains and can still be opened.
 */
#include "installroot.h"

#include "hostregistry.h"

#include "simulation.h"

using namespace Win32Simulation;

ScopedInstallRoot::ScopedInstallRoot(const QString &value)
{
    setString(kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot", value.toStdWString());
}

ScopedInstallRoot::~ScopedInstallRoot()
{
    removeValue(kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot");
}
