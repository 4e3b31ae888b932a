/*
 * Answers Win32 calls from one in-memory World: the setters in Win32Simulation fill it, and the
 * global functions further down read it. Opened processes, snapshots, tokens and registry keys
 * become Objects in a single handle table, where later calls look them up by handle and kind. A
 * user SID travels from a Process into a token, from there into the thread's impersonation, and so
 * decides whose hive a current-user key refers to. The last error and the impersonated SID are
 * kept per thread, while the World is shared. State carries over between cases until reset() is
 * called.
 */
#include "simulation.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <set>
#include <tuple>

// As on 64-bit Windows, the machine hive's 32- and 64-bit views are apart while a user's hive
// is shared by both (its Software key is not redirected).

namespace Win32Simulation {

const wchar_t kMachineHive[] = L"HKLM";

namespace {

// What a token's TokenUser information points at.
struct Sid
{
    // GetTokenInformation writes 1 for a usable SID and 0 for TokenUserAnswer::InvalidSid;
    // IsValidSid accepts only 1.
    BYTE revision;
    // Room for 63 characters and the terminating null, so two SIDs that differ only after that
    // compare equal.
    wchar_t text[64];
};

struct Token
{
    std::wstring userSid;
    TokenUserAnswer answer = TokenUserAnswer::Readable;
};

struct Key
{
    std::wstring hive;
    RegistryView view = RegistryView::Bits64;
    std::wstring path;
    // Set only on keys from RegOpenCurrentUser. A subkey opened below one gets the default false,
    // so hiveUser() returns an empty string for it.
    bool currentUserRoot = false;
};

struct Snapshot
{
    std::vector<Process> entries;
    // Position of the entry handed out next. It stays at the end once the list is exhausted, until
    // Process32FirstW rewinds it.
    std::size_t next = 0;
};

enum class Kind { Process, Snapshot, Token, Key };

// An entry of the handle table. The kind says which of the other members is meaningful, and
// lookup() checks it so that a handle of one sort is refused where another is expected.
struct Object
{
    explicit Object(Kind objectKind) : kind(objectKind) {}

    Kind kind;
    // Only the id is kept, so OpenProcessToken finds the process again in the World and sees its
    // settings at that moment.
    DWORD processId = 0;
    Snapshot snapshot;
    Token token;
    Key key;
};

struct Value
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

using KeyName = std::tuple<std::wstring, RegistryView, std::wstring>;

// Declared ahead of its definition because keyName() needs it.
std::wstring folded(const std::wstring &text);

// Builds the map key under which registry values are stored and found, so writers and readers must
// both go through it. The view survives only for the machine hive: HKLM with Bits32 stays Bits32,
// whereas a user's hive with Bits32 becomes Bits64, which makes both views meet in one entry.
KeyName keyName(const std::wstring &hive, RegistryView view, const std::wstring &path)
{
    const std::wstring foldedHive = folded(hive);
    const bool redirected = foldedHive == folded(kMachineHive);
    return KeyName(foldedHive, redirected ? view : RegistryView::Bits64, folded(path));
}

struct World
{
    Process self{4000, L"host.exe", 1, L"S-1-5-21-100"};
    bool selfTokenOpens = true;
    TokenUserAnswer selfTokenUser = TokenUserAnswer::Readable;
    std::wstring moduleFileName = L"C:\\Program Files\\Host\\host.exe";
    std::vector<Process> processes;
    bool snapshotFails = false;
    DWORD threadTokenError = 0;
    bool impersonationFails = false;
    bool openCurrentUserFails = false;
    // Kept so that a test can check which access rights the code asked for.
    REGSAM lastOpenCurrentUserAccess = 0;
    std::map<KeyName, std::map<std::wstring, Value>> registry;
    std::set<std::wstring> files;
    std::map<std::uintptr_t, Object> handles;
    // Counts up in steps of 4 (0x1000, 0x1004, ...) and is not wound back on close, so a stale
    // handle cannot match a newer object before reset().
    std::uintptr_t nextHandle = 0x1000;
    CallCounts calls;
};

World &world()
{
    static World instance;
    return instance;
}

// Per thread, as on Windows, so that a failure or an impersonation on one thread does not show on
// another.
thread_local DWORD lastError = 0;
thread_local std::wstring impersonatedSid;

// Lowercases one character at a time with towlower, giving the case-insensitive matching used for
// hives, key paths, value names and files.
std::wstring folded(const std::wstring &text)
{
    std::wstring result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return result;
}

// Sets the last error and hands back the caller's failure value in one expression. The type
// follows the argument, which is why callers write HANDLE(nullptr) or DWORD(0).
template <typename Result>
Result fail(DWORD error, Result result)
{
    lastError = error;
    return result;
}

HANDLE store(Object object)
{
    const std::uintptr_t id = world().nextHandle;
    world().nextHandle += 4;
    world().handles.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

// Returns null for an unknown handle and for one of another kind. The pointer refers into the map,
// so it is valid until that handle is closed or the World is reset.
Object *lookup(const void *handle, Kind kind)
{
    const auto found = world().handles.find(reinterpret_cast<std::uintptr_t>(handle));
    return found != world().handles.end() && found->second.kind == kind ? &found->second : nullptr;
}

HANDLE newToken(const std::wstring &userSid, TokenUserAnswer answer)
{
    Object object(Kind::Token);
    object.token = Token{userSid, answer};
    return store(std::move(object));
}

const Process *findProcess(DWORD processId)
{
    for (const Process &process : world().processes) {
        if (process.processId == processId)
            return &process;
    }
    return nullptr;
}

// A key has no record of its own: it exists if values were set in it or anywhere below it, within
// the same hive and view. An empty path is the hive's root and exists even when nothing is stored.
bool keyExists(const KeyName &name)
{
    const std::wstring &path = std::get<2>(name);
    if (path.empty())
        return true;
    for (const auto &entry : world().registry) {
        const std::wstring &stored = std::get<2>(entry.first);
        if (std::get<0>(entry.first) != std::get<0>(name) || std::get<1>(entry.first) != std::get<1>(name))
            continue;
        // The backslash test keeps to whole path components: with "software\\acme\\app" stored,
        // "software\\acme" exists but "software\\ac" does not, as the next character there is 'm'.
        if (stored == path || (stored.size() > path.size() && stored.compare(0, path.size(), path) == 0
                               && stored[path.size()] == L'\\')) {
            return true;
        }
    }
    return false;
}

// Turns a predefined root or an opened key handle into a Key. HKEY_CURRENT_USER is worked out at
// the time of the call, so it follows the thread's impersonation.
bool resolveKey(HKEY key, Key *resolved)
{
    if (key == HKEY_LOCAL_MACHINE) {
        *resolved = Key{kMachineHive, RegistryView::Bits64, std::wstring(), false};
        return true;
    }
    if (key == HKEY_CURRENT_USER) {
        *resolved = Key{threadUser(), RegistryView::Bits64, std::wstring(), false};
        return true;
    }
    const Object *object = lookup(key, Kind::Key);
    if (!object)
        return false;
    *resolved = object->key;
    return true;
}

} // namespace

void reset()
{
    // Replacing the World also drops the open handles, call counts and registered processes. The
    // two lines after it reach only the calling thread's copies.
    world() = World();
    impersonatedSid.clear();
    lastError = 0;
}

void setValue(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
              const std::wstring &name, DWORD type, const std::vector<BYTE> &data)
{
    world().registry[keyName(hive, view, subKey)][folded(name)] = Value{type, data};
}

void setString(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
               const std::wstring &name, const std::wstring &text, DWORD type)
{
    const BYTE *bytes = reinterpret_cast<const BYTE *>(text.c_str());
    // The stored data includes the terminating null, as registry strings normally do: "ab" takes
    // three wchar_t.
    setValue(hive, view, subKey, name, type,
             std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t)));
}

void setDword(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
              const std::wstring &name, DWORD value)
{
    const BYTE *bytes = reinterpret_cast<const BYTE *>(&value);
    setValue(hive, view, subKey, name, REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(value)));
}

void removeValue(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
                 const std::wstring &name)
{
    const auto values = world().registry.find(keyName(hive, view, subKey));
    // Only the value goes. The key's entry stays in the map even when empty, so keyExists() still
    // finds it.
    if (values != world().registry.end())
        values->second.erase(folded(name));
}

void setProcessUser(const std::wstring &sid) { world().self.userSid = sid; }

void setProcessSession(DWORD sessionId, bool readable)
{
    world().self.sessionId = sessionId;
    world().self.sessionReadable = readable;
}

void setProcessTokenOpens(bool opens) { world().selfTokenOpens = opens; }
void setProcessTokenUser(TokenUserAnswer answer) { world().selfTokenUser = answer; }
void addProcess(const Process &process) { world().processes.push_back(process); }
void setSnapshotFails(bool fails) { world().snapshotFails = fails; }
void impersonate(const std::wstring &sid) { impersonatedSid = sid; }
void setThreadTokenError(DWORD error) { world().threadTokenError = error; }
void setImpersonationFails(bool fails) { world().impersonationFails = fails; }
// An empty impersonated SID means that the thread is not impersonating, so the process's own user
// applies.
std::wstring threadUser() { return impersonatedSid.empty() ? world().self.userSid : impersonatedSid; }
bool threadImpersonates() { return !impersonatedSid.empty(); }
void setOpenCurrentUserFails(bool fails) { world().openCurrentUserFails = fails; }
REGSAM lastOpenCurrentUserAccess() { return world().lastOpenCurrentUserAccess; }

std::wstring hiveUser(HKEY key)
{
    const Object *object = lookup(key, Kind::Key);
    return object && object->key.currentUserRoot ? object->key.hive : std::wstring();
}

void setModuleFileName(const std::wstring &path) { world().moduleFileName = path; }
// Registers exactly this path; its parent folders do not come to exist through it.
void addFile(const std::wstring &path) { world().files.insert(folded(path)); }
CallCounts calls() { return world().calls; }
// Counts processes, snapshots, tokens and opened keys alike, so a test can compare it before and
// after a call to detect unclosed handles. Pseudo-handles and predefined roots are not in the
// table.
int openHandleCount() { return static_cast<int>(world().handles.size()); }

} // namespace Win32Simulation

using namespace Win32Simulation;

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

// Pseudo-handles are fixed values outside the handle table; CloseHandle accepts them without doing
// anything.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)); }
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2)); }
DWORD GetCurrentProcessId() { return world().self.processId; }

BOOL ProcessIdToSessionId(DWORD processId, DWORD *sessionId)
{
    // The process itself is kept apart from the added ones, so it is tried first.
    const Process *process = processId == world().self.processId ? &world().self : findProcess(processId);
    if (!process)
        return fail(ERROR_INVALID_PARAMETER, FALSE);
    if (!process->sessionReadable)
        return fail(ERROR_ACCESS_DENIED, FALSE);
    *sessionId = process->sessionId;
    return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    // Counted before any check, so failed attempts show up in calls() too; the other counters work
    // the same way.
    ++world().calls.processOpens;
    // Searches the added processes only. The current process is reached through
    // GetCurrentProcess() instead.
    const Process *process = findProcess(processId);
    if (!process)
        return fail(ERROR_INVALID_PARAMETER, HANDLE(nullptr));
    if (!process->opens)
        return fail(ERROR_ACCESS_DENIED, HANDLE(nullptr));
    Object object(Kind::Process);
    object.processId = processId;
    return store(std::move(object));
}

BOOL CloseHandle(HANDLE object)
{
    if (object == GetCurrentProcess() || object == GetCurrentThread())
        return TRUE;
    const auto found = world().handles.find(reinterpret_cast<std::uintptr_t>(object));
    // Registry keys must go through RegCloseKey, which in turn refuses the other kinds, so mixing
    // up the two calls shows as an error.
    if (found == world().handles.end() || found->second.kind == Kind::Key)
        return fail(ERROR_INVALID_HANDLE, FALSE);
    world().handles.erase(found);
    return TRUE;
}

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    ++world().calls.snapshots;
    if (world().snapshotFails || !(flags & TH32CS_SNAPPROCESS))
        return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    Object object(Kind::Snapshot);
    // A copy, so processes added later do not appear in this snapshot. The current process comes
    // last.
    object.snapshot.entries = world().processes;
    object.snapshot.entries.push_back(world().self);
    return store(std::move(object));
}

// Shared walk behind both Process32 calls; they differ only in whether the position is rewound
// first.
static BOOL nextSnapshotEntry(HANDLE snapshot, PROCESSENTRY32W *entry, bool first)
{
    Object *object = lookup(snapshot, Kind::Snapshot);
    if (!object || !entry)
        return fail(ERROR_INVALID_HANDLE, FALSE);
    if (entry->dwSize != sizeof(PROCESSENTRY32W))
        return fail(ERROR_BAD_LENGTH, FALSE);
    Snapshot &state = object->snapshot;
    if (first)
        state.next = 0;
    if (state.next >= state.entries.size())
        return fail(ERROR_NO_MORE_FILES, FALSE);
    const Process &process = state.entries[state.next++];
    // The size is saved across the memset, because the caller reuses the same entry for the next
    // call and the check above would then reject a zero.
    const DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof(*entry));
    entry->dwSize = size;
    entry->th32ProcessID = process.processId;
    // At most 259 characters are copied, and the zeroed buffer supplies the terminating null.
    const std::size_t length = std::min<std::size_t>(process.exeName.size(), MAX_PATH - 1);
    std::wmemcpy(entry->szExeFile, process.exeName.c_str(), length);
    return TRUE;
}

BOOL Process32FirstW(HANDLE snapshot, PROCESSENTRY32W *entry)
{
    return nextSnapshotEntry(snapshot, entry, true);
}

BOOL Process32NextW(HANDLE snapshot, PROCESSENTRY32W *entry)
{
    return nextSnapshotEntry(snapshot, entry, false);
}

// The token takes the SID and the answer mode from the World when it is opened; later changes to
// the process do not reach it.
BOOL OpenProcessToken(HANDLE process, DWORD, HANDLE *token)
{
    ++world().calls.tokenOpens;
    if (process == GetCurrentProcess()) {
        if (!world().selfTokenOpens)
            return fail(ERROR_ACCESS_DENIED, FALSE);
        *token = newToken(world().self.userSid, world().selfTokenUser);
        return TRUE;
    }
    const Object *object = lookup(process, Kind::Process);
    if (!object)
        return fail(ERROR_INVALID_HANDLE, FALSE);
    const Process *target = findProcess(object->processId);
    if (!target || !target->tokenOpens)
        return fail(ERROR_ACCESS_DENIED, FALSE);
    *token = newToken(target->userSid, target->tokenUser);
    return TRUE;
}

BOOL OpenThreadToken(HANDLE thread, DWORD, BOOL, HANDLE *token)
{
    ++world().calls.tokenOpens;
    if (thread != GetCurrentThread())
        return fail(ERROR_INVALID_HANDLE, FALSE);
    // A configured error comes first, even if the thread is impersonating. Without one,
    // ERROR_NO_TOKEN tells the caller that the thread has no token of its own.
    if (world().threadTokenError != 0)
        return fail(world().threadTokenError, FALSE);
    if (impersonatedSid.empty())
        return fail(ERROR_NO_TOKEN, FALSE);
    *token = newToken(impersonatedSid, TokenUserAnswer::Readable);
    return TRUE;
}

// Serves the usual two-step query: a first call with no buffer fails with
// ERROR_INSUFFICIENT_BUFFER and reports the size, a second one fills the buffer. SizeQueryFails
// breaks the first step, QueryFails only the second, so the order of the checks matters.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, void *information,
                         DWORD length, DWORD *returnLength)
{
    const Object *object = lookup(token, Kind::Token);
    if (!object || infoClass != TokenUser || !returnLength)
        return fail(ERROR_INVALID_PARAMETER, FALSE);
    const Token &state = object->token;
    if (state.answer == TokenUserAnswer::SizeQueryFails)
        return fail(ERROR_ACCESS_DENIED, FALSE);
    const DWORD required = sizeof(TOKEN_USER) + sizeof(Sid);
    *returnLength = required;
    if (!information || length < required)
        return fail(ERROR_INSUFFICIENT_BUFFER, FALSE);
    if (state.answer == TokenUserAnswer::QueryFails)
        return fail(ERROR_ACCESS_DENIED, FALSE);

    BYTE *bytes = static_cast<BYTE *>(information);
    // The SID is placed right behind TOKEN_USER in the caller's buffer and User.Sid points at it,
    // so it must not be used after that buffer is gone.
    Sid *sid = reinterpret_cast<Sid *>(bytes + sizeof(TOKEN_USER));
    std::memset(sid, 0, sizeof(Sid));
    sid->revision = state.answer == TokenUserAnswer::InvalidSid ? 0 : 1;
    std::wcsncpy(sid->text, state.userSid.c_str(), 63);
    TOKEN_USER *user = static_cast<TOKEN_USER *>(information);
    user->User.Sid = state.answer == TokenUserAnswer::NullSid ? nullptr : sid;
    user->User.Attributes = 0;
    return TRUE;
}

BOOL IsValidSid(PSID sid)
{
    return sid && static_cast<const Sid *>(sid)->revision == 1 ? TRUE : FALSE;
}

// FALSE means either different or invalid; only the invalid case sets the last error.
BOOL EqualSid(PSID first, PSID second)
{
    if (!IsValidSid(first) || !IsValidSid(second))
        return fail(ERROR_INVALID_PARAMETER, FALSE);
    return std::wcscmp(static_cast<const Sid *>(first)->text, static_cast<const Sid *>(second)->text) == 0
        ? TRUE : FALSE;
}

BOOL ImpersonateLoggedOnUser(HANDLE token)
{
    ++world().calls.impersonations;
    const Object *object = lookup(token, Kind::Token);
    if (!object)
        return fail(ERROR_INVALID_HANDLE, FALSE);
    if (world().impersonationFails)
        return fail(ERROR_ACCESS_DENIED, FALSE);
    // The SID is copied, so the caller may close the token and stay impersonated until
    // RevertToSelf.
    impersonatedSid = object->token.userSid;
    return TRUE;
}

BOOL RevertToSelf()
{
    ++world().calls.reverts;
    impersonatedSid.clear();
    return TRUE;
}

LSTATUS RegOpenCurrentUser(REGSAM desired, HKEY *result)
{
    ++world().calls.currentUserOpens;
    world().lastOpenCurrentUserAccess = desired;
    *result = nullptr;
    if (world().openCurrentUserFails)
        return ERROR_ACCESS_DENIED;
    Object object(Kind::Key);
    // The hive is fixed to the thread's user at this moment; a later RevertToSelf leaves the
    // opened key on the same user.
    object.key = Key{threadUser(), RegistryView::Bits64, std::wstring(), true};
    *result = static_cast<HKEY>(store(std::move(object)));
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY key, const wchar_t *subKey, DWORD, REGSAM desired, HKEY *result)
{
    Key parent;
    if (!result || !resolveKey(key, &parent))
        return ERROR_INVALID_HANDLE;
    // The view comes from this call's flags, not from the parent: without KEY_WOW64_32KEY the
    // 64-bit view is used, even below a key opened in the 32-bit one.
    Key opened{parent.hive, (desired & KEY_WOW64_32KEY) ? RegistryView::Bits32 : RegistryView::Bits64,
               parent.path};
    // A null or empty subkey opens the parent's own path again.
    const std::wstring sub = subKey ? folded(subKey) : std::wstring();
    if (!sub.empty())
        opened.path = opened.path.empty() ? sub : opened.path + L'\\' + sub;
    if (!keyExists(keyName(opened.hive, opened.view, opened.path)))
        return ERROR_FILE_NOT_FOUND;
    Object object(Kind::Key);
    object.key = opened;
    *result = static_cast<HKEY>(store(std::move(object)));
    return ERROR_SUCCESS;
}

// Registry calls return their error and leave the last error alone. With no data buffer only type
// and size are reported. If the buffer is too small, nothing is copied: a 4-byte value with
// *dataSize of 2 sets it to 4 and returns ERROR_MORE_DATA.
LSTATUS RegQueryValueExW(HKEY key, const wchar_t *valueName, DWORD *, DWORD *type, BYTE *data,
                         DWORD *dataSize)
{
    // Takes handles from an open call only; predefined roots are not resolved here.
    const Object *object = lookup(key, Kind::Key);
    if (!object)
        return ERROR_INVALID_HANDLE;
    const Key &state = object->key;
    const auto values = world().registry.find(keyName(state.hive, state.view, state.path));
    if (values == world().registry.end())
        return ERROR_FILE_NOT_FOUND;
    // A null name means the key's default value, which is stored under the empty name.
    const auto value = values->second.find(valueName ? folded(valueName) : std::wstring());
    if (value == values->second.end())
        return ERROR_FILE_NOT_FOUND;
    const DWORD size = static_cast<DWORD>(value->second.data.size());
    if (type)
        *type = value->second.type;
    if (!data) {
        if (dataSize)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (!dataSize)
        return ERROR_INVALID_PARAMETER;
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    std::copy(value->second.data.begin(), value->second.data.end(), data);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    if (!lookup(key, Kind::Key))
        return ERROR_INVALID_HANDLE;
    world().handles.erase(reinterpret_cast<std::uintptr_t>(key));
    return ERROR_SUCCESS;
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t *fileName, DWORD size)
{
    ++world().calls.moduleNameQueries;
    const std::wstring &path = world().moduleFileName;
    if (module || path.empty() || size == 0)
        return fail(ERROR_INVALID_HANDLE, DWORD(0));
    // The terminating null needs room too. The default path has 30 characters: a size of 30 yields
    // 29 of them and returns 30, while a size of 31 fits it whole and also returns 30. The caller
    // detects truncation by the result being equal to the size.
    if (path.size() >= size) {
        std::wmemcpy(fileName, path.c_str(), size - 1);
        fileName[size - 1] = L'\0';
        return fail(ERROR_INSUFFICIENT_BUFFER, size);
    }
    std::wmemcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL PathFileExistsW(const wchar_t *path)
{
    return path && world().files.count(folded(path)) ? TRUE : FALSE;
}

int CompareStringOrdinal(const wchar_t *first, int firstLength, const wchar_t *second,
                         int secondLength, BOOL ignoreCase)
{
    // A negative length means that the text ends at its terminating null.
    std::wstring a = firstLength < 0 ? std::wstring(first) : std::wstring(first, firstLength);
    std::wstring b = secondLength < 0 ? std::wstring(second) : std::wstring(second, secondLength);
    if (ignoreCase) {
        a = folded(a);
        b = folded(b);
    }
    const int order = a.compare(b);
    return order < 0 ? CSTR_LESS_THAN : order == 0 ? CSTR_EQUAL : CSTR_GREATER_THAN;
}
