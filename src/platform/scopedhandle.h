// Move-only owners for Win32 handles: whatever they hold is closed when they go out of scope.
#ifndef REZ_PLATFORM_SCOPEDHANDLE_H
#define REZ_PLATFORM_SCOPEDHANDLE_H

#include "win32.h"

namespace rezurodizuvezuzozar {

template <typename Traits>
class ScopedHandle
{
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : m_handle(handle) {}
    ~ScopedHandle() { reset(); }

    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;
    ScopedHandle(ScopedHandle &&other) noexcept : m_handle(other.release()) {}
    ScopedHandle &operator=(ScopedHandle &&other) noexcept
    {
        reset(other.release());
        return *this;
    }

    bool isValid() const { return Traits::isValid(m_handle); }
    Handle get() const { return m_handle; }

    // For out-parameters: closes what is held and hands out the slot.
    Handle *receive()
    {
        reset();
        return &m_handle;
    }

    Handle release()
    {
        const Handle handle = m_handle;
        m_handle = Traits::null();
        return handle;
    }

    void reset(Handle handle = Traits::null())
    {
        if (Traits::isValid(m_handle))
            Traits::close(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle = Traits::null();
};

// Kernel objects: processes, snapshots, tokens. Both NULL and INVALID_HANDLE_VALUE mean none,
// since the API returns either depending on the call.
struct KernelHandleTraits
{
    using Handle = HANDLE;
    static Handle null() { return nullptr; }
    static bool isValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void close(Handle handle) { CloseHandle(handle); }
};

struct RegistryKeyTraits
{
    using Handle = HKEY;
    static Handle null() { return nullptr; }
    static bool isValid(Handle handle) { return handle != nullptr; }
    static void close(Handle handle) { RegCloseKey(handle); }
};

using ScopedKernelHandle = ScopedHandle<KernelHandleTraits>;
using ScopedRegistryKey = ScopedHandle<RegistryKeyTraits>;

} // namespace rezurodizuvezuzozar

#endif // REZ_PLATFORM_SCOPEDHANDLE_H
