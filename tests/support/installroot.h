// Registers a folder as the host's InstallRoot in the machine hive (32-bit view) while the
// object lives: in the simulated registry off Windows, in the real one on Windows.
#ifndef REZ_TESTS_INSTALLROOT_H
#define REZ_TESTS_INSTALLROOT_H

#include <QtCore/QString>

class ScopedInstallRoot
{
public:
    explicit ScopedInstallRoot(const QString &value);
    ~ScopedInstallRoot();

    ScopedInstallRoot(const ScopedInstallRoot &) = delete;
    ScopedInstallRoot &operator=(const ScopedInstallRoot &) = delete;
};

#endif // REZ_TESTS_INSTALLROOT_H
