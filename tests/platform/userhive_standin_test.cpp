// Whose identity the desktop-user guard takes on, and the hive it leads to.
#include <string>
#include <vector>

#include "casename.h"
#include "standinfixture.h"
#include "userhive.h"

using namespace Win32Simulation;
using namespace rezurodizuvezuzozar;

namespace {

// An empty alreadyImpersonating means the thread starts under the process's own identity, and a
// threadTokenError of 0 means no forced error. The last field is the identity expected while the
// guard lives; the state after it is checked against the state before, so it needs no field.
struct ImpersonationCase
{
    const char *name;
    std::vector<Process> processes;
    std::wstring alreadyImpersonating;
    DWORD threadTokenError;
    bool ownTokenOpens;
    TokenUserAnswer ownTokenUser;
    std::wstring userDuringGuard;
};

// Fills in the ordinary world: no earlier impersonation, no token error, and an own token that
// opens and names its user. Cases that differ in one of these change the field afterwards.
ImpersonationCase makeCase(const char *name, std::vector<Process> processes,
                           std::wstring userDuringGuard)
{
    return {name, std::move(processes), {}, 0, true, TokenUserAnswer::Readable,
            std::move(userDuringGuard)};
}

// Works on its own copy and returns it, so one explorer can be altered inside an initializer list.
// The change is a plain function pointer, so a lambda passed here must capture nothing.
Process unusual(Process process, void (*change)(Process &))
{
    change(process);
    return process;
}

std::vector<ImpersonationCase> impersonationCases()
{
    // An explorer counts only if its whole name matches, in any case, and it is in this process's
    // session, which is 1. In the snapshot-order row, 500 does not open, 501 gives no token, 502
    // hides its session and 503 is in session 2. So 504 is the first usable one, and 505, although
    // usable, comes too late. The other user owns 500, 501, 502 and 505, so choosing one of those
    // would show in the result.
    std::vector<ImpersonationCase> cases = {
        makeCase("SameUserIsNotImpersonated", {explorer(500, kProcessUser)}, kProcessUser),
        makeCase("DifferentUserIsImpersonated", {explorer(500, kDesktopUser)}, kDesktopUser),
        makeCase("NoExplorerNoImpersonation", {}, kProcessUser),
        makeCase("ExplorerInAnotherSessionIsIgnored", {explorer(500, kDesktopUser, 2)}, kProcessUser),
        makeCase("ExplorerNameMatchesInAnyCase",
                 {unusual(explorer(500, kDesktopUser), [](Process &p) { p.exeName = L"EXPLORER.EXE"; })},
                 kDesktopUser),
        makeCase("OtherProgramsAreIgnored",
                 {unusual(explorer(500, kDesktopUser), [](Process &p) { p.exeName = L"explorer.exe.bak"; })},
                 kProcessUser),
        makeCase("FirstUsableExplorerInSnapshotOrder",
                 {unusual(explorer(500, kOtherUser), [](Process &p) { p.opens = false; }),
                  unusual(explorer(501, kOtherUser), [](Process &p) { p.tokenOpens = false; }),
                  unusual(explorer(502, kOtherUser), [](Process &p) { p.sessionReadable = false; }),
                  explorer(503, kDesktopUser, 2), explorer(504, kDesktopUser),
                  explorer(505, kOtherUser)},
                 kDesktopUser),
        makeCase("DesktopTokenUserUnreadableCountsAsDifferent",
                 {unusual(explorer(500, kProcessUser),
                          [](Process &p) { p.tokenUser = TokenUserAnswer::SizeQueryFails; })},
                 kProcessUser),
        makeCase("DesktopTokenSecondQueryFailingCountsAsDifferent",
                 {unusual(explorer(500, kProcessUser), [](Process &p) { p.tokenUser = TokenUserAnswer::QueryFails; })},
                 kProcessUser),
        makeCase("NullDesktopSidCountsAsDifferent",
                 {unusual(explorer(500, kProcessUser), [](Process &p) { p.tokenUser = TokenUserAnswer::NullSid; })},
                 kProcessUser),
        makeCase("InvalidDesktopSidCountsAsDifferent",
                 {unusual(explorer(500, kProcessUser), [](Process &p) { p.tokenUser = TokenUserAnswer::InvalidSid; })},
                 kProcessUser),
    };

    // Three different users take part, so that keeping the thread's identity can be told from
    // taking on the desktop user's and from falling back to the process's own.
    ImpersonationCase already = makeCase("AlreadyImpersonatingKeepsThatIdentity",
                                         {explorer(500, kDesktopUser)}, kOtherUser);
    already.alreadyImpersonating = kOtherUser;
    cases.push_back(already);

    // Access denied does not say whether the thread is impersonating, unlike ERROR_NO_TOKEN. The
    // guard then leaves the identity alone, because a later revert could drop one it did not set.
    ImpersonationCase unknown = makeCase("UnreadableThreadTokenMeansNoImpersonation",
                                         {explorer(500, kDesktopUser)}, kProcessUser);
    unknown.threadTokenError = ERROR_ACCESS_DENIED;
    cases.push_back(unknown);

    // Without its own token the process has no user to compare with the desktop user, and the
    // identity stays as it was, even though the explorer belongs to someone else.
    ImpersonationCase noOwnToken = makeCase("OwnTokenUnavailableMeansNoImpersonation",
                                            {explorer(500, kDesktopUser)}, kProcessUser);
    noOwnToken.ownTokenOpens = false;
    cases.push_back(noOwnToken);

    // Neither user can be told, so the desktop user is impersonated although it is the same.
    ImpersonationCase bothUnreadable = makeCase(
        "NeitherTokenUserReadableStillImpersonates",
        {unusual(explorer(500, kProcessUser), [](Process &p) { p.tokenUser = TokenUserAnswer::QueryFails; })},
        kProcessUser);
    bothUnreadable.ownTokenUser = TokenUserAnswer::QueryFails;
    cases.push_back(bothUnreadable);

    // Here the explorer's user can be read and only this process's own cannot.
    ImpersonationCase ownUnreadable = makeCase("OwnTokenUserUnreadableCountsAsDifferent",
                                               {explorer(500, kProcessUser)}, kProcessUser);
    ownUnreadable.ownTokenUser = TokenUserAnswer::NullSid;
    cases.push_back(ownUnreadable);
    return cases;
}

class ImpersonationTest : public StandinTest, public ::testing::WithParamInterface<ImpersonationCase>
{
};

// Runs each case through the whole life of a guard: prepare the world, note the identity, build
// the guard, let it go, and compare. The checks after the block hold for every row, whether or not
// the guard impersonated.
TEST_P(ImpersonationTest, TakesOnTheDesktopUserOnlyWhenNeeded)
{
    const ImpersonationCase &c = GetParam();
    for (const Process &process : c.processes)
        addProcess(process);
    if (!c.alreadyImpersonating.empty())
        impersonate(c.alreadyImpersonating);
    setThreadTokenError(c.threadTokenError);
    setProcessTokenOpens(c.ownTokenOpens);
    setProcessTokenUser(c.ownTokenUser);
    // Noted after the earlier impersonation is set up, because that is the identity the guard has
    // to leave behind, not the process's own.
    const std::wstring userBefore = threadUser();

    {
        // The inner block ends the guard's life before the checks that follow, so they see what
        // its destructor did.
        const InteractiveUserImpersonation guard;
        EXPECT_EQ(threadUser(), c.userDuringGuard);
        // Windows lets the token handle be closed once the thread has taken on the identity, so
        // nothing needs to stay open until the revert.
        EXPECT_EQ(openHandleCount(), 0) << "the guard keeps no handle while it lives";
    }

    EXPECT_EQ(threadUser(), userBefore);
    EXPECT_EQ(threadImpersonates(), !c.alreadyImpersonating.empty());
    // A revert must answer an impersonation made by the guard. One too many would strip a thread
    // of the identity that earlier code gave it, and one too few would leave the desktop user's
    // identity in place.
    EXPECT_EQ(calls().reverts, calls().impersonations);
    EXPECT_EQ(openHandleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ImpersonationTest, ::testing::ValuesIn(impersonationCases()),
    CaseName());

// The real names of the three fallible steps before the comparison.
TEST_F(StandinTest, NoImpersonationAttemptWhenTheSessionIsUnknown)
{
    addProcess(explorer(500, kDesktopUser));
    // First the session query fails. In the second round it succeeds but answers 0xFFFFFFFF, which
    // is treated as unknown too.
    setProcessSession(1, false);
    { const InteractiveUserImpersonation guard; EXPECT_EQ(threadUser(), kProcessUser); }
    setProcessSession(0xFFFFFFFF);
    { const InteractiveUserImpersonation guard; EXPECT_EQ(threadUser(), kProcessUser); }
    // The session is settled before the processes are listed, so neither round takes a snapshot.
    EXPECT_EQ(calls().snapshots, 0);
}

TEST_F(StandinTest, NoImpersonationWhenTheSnapshotFails)
{
    addProcess(explorer(500, kDesktopUser));
    // The explorer added above belongs to a different user and would be impersonated if it could
    // be listed, so the unchanged identity comes from the failed snapshot.
    setSnapshotFails(true);
    { const InteractiveUserImpersonation guard; EXPECT_EQ(threadUser(), kProcessUser); }
    EXPECT_EQ(calls().impersonations, 0);
    EXPECT_EQ(openHandleCount(), 0);
}

TEST_F(StandinTest, FailedImpersonationIsStillRevertedAndChangesNothing)
{
    addProcess(explorer(500, kDesktopUser));
    // The attempt is counted although it fails, and the guard reverts after an attempt whatever
    // its outcome. RevertToSelf does no harm on a thread that carries no other identity.
    setImpersonationFails(true);
    { const InteractiveUserImpersonation guard; EXPECT_EQ(threadUser(), kProcessUser); }
    EXPECT_EQ(calls().impersonations, 1);
    EXPECT_EQ(calls().reverts, 1);
    EXPECT_FALSE(threadImpersonates());
}

TEST_F(StandinTest, DesktopTokenIsTheFirstUsableExplorersAndIsTheCallersToClose)
{
    // An explorer that cannot be opened is passed over, and the search goes on to 501 instead of
    // giving up.
    addProcess(unusual(explorer(500, kOtherUser), [](Process &p) { p.opens = false; }));
    addProcess(explorer(501, kDesktopUser));
    const HANDLE token = FindDesktopUserToken();
    ASSERT_NE(token, INVALID_HANDLE_VALUE);
    // The one open handle is the token itself; those for the snapshot and the processes are closed
    // by the time the function returns.
    EXPECT_EQ(openHandleCount(), 1);
    // Taking on the identity shows both that the token has the rights impersonation needs and that
    // it belongs to the user of 501, not of 500.
    ASSERT_TRUE(ImpersonateLoggedOnUser(token));
    EXPECT_EQ(threadUser(), kDesktopUser);
    // The thread goes back to its own identity before the test ends; closing the token would not
    // undo the impersonation.
    RevertToSelf();
    EXPECT_TRUE(CloseHandle(token));
    EXPECT_EQ(openHandleCount(), 0);
}

TEST_F(StandinTest, NoDesktopTokenWithoutExplorer)
{
    // The answer for no token is INVALID_HANDLE_VALUE and not null, so a caller that tests for
    // null would take it for a token.
    EXPECT_EQ(FindDesktopUserToken(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(openHandleCount(), 0);
}

// The owner is the user whose hive is expected: the desktop user's when that differs from the
// process's, unless the thread already carries an identity, which then decides.
struct HiveCase
{
    const char *name;
    std::vector<Process> processes;
    std::wstring alreadyImpersonating;
    std::wstring hiveOwner;
};

class UserHiveTest : public StandinTest, public ::testing::WithParamInterface<HiveCase>
{
};

TEST_P(UserHiveTest, OpensTheHiveOfTheRightUserForReading)
{
    const HiveCase &c = GetParam();
    for (const Process &process : c.processes)
        addProcess(process);
    if (!c.alreadyImpersonating.empty())
        impersonate(c.alreadyImpersonating);

    // RegOpenCurrentUser opens the hive of whoever the thread is acting as, so the impersonation
    // has to be in force during the open. The handle goes on referring to that hive after the
    // thread has reverted.
    const HKEY hive = GetInteractiveUserHive();
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hiveUser(hive), c.hiveOwner);
    EXPECT_EQ(lastOpenCurrentUserAccess(), static_cast<REGSAM>(KEY_READ));
    EXPECT_EQ(threadImpersonates(), !c.alreadyImpersonating.empty());
    // The remaining handle is the hive, which is kept for later calls, so callers must not close
    // it.
    EXPECT_EQ(openHandleCount(), 1) << "only the kept hive stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Owners, UserHiveTest,
    ::testing::Values(HiveCase{"ProcessRunsAsDesktopUser", {explorer(500, kProcessUser)}, {}, kProcessUser},
                      HiveCase{"ProcessRunsAsAnotherUser", {explorer(500, kDesktopUser)}, {}, kDesktopUser},
                      HiveCase{"NoDesktopInSession", {}, {}, kProcessUser},
                      HiveCase{"ThreadAlreadyImpersonating", {explorer(500, kDesktopUser)}, kOtherUser,
                               kOtherUser}),
    CaseName());

// The second call returns the kept handle without looking at sessions, processes or tokens again.
// A desktop user who changes later is therefore not noticed once a hive is open.
TEST_F(StandinTest, HiveIsOpenedOnceAndKept)
{
    addProcess(explorer(500, kDesktopUser));
    const HKEY first = GetInteractiveUserHive();
    // The counters are compared with their state after the first call, so the test does not depend
    // on how many opens that call needs.
    const CallCounts afterFirst = calls();

    EXPECT_EQ(GetInteractiveUserHive(), first);
    const CallCounts afterSecond = calls();
    EXPECT_EQ(afterSecond.currentUserOpens, afterFirst.currentUserOpens);
    EXPECT_EQ(afterSecond.snapshots, afterFirst.snapshots);
    EXPECT_EQ(afterSecond.tokenOpens, afterFirst.tokenOpens);
    EXPECT_EQ(afterSecond.processOpens, afterFirst.processOpens);
    EXPECT_EQ(openHandleCount(), 1);
}

// Only a success is kept. After a failure the next call finds the explorer and impersonates again
// before opening, which is why each counter below stands at 2, the failed round included.
TEST_F(StandinTest, FailedOpenIsRetriedWholeOnTheNextCall)
{
    addProcess(explorer(500, kDesktopUser));
    setOpenCurrentUserFails(true);
    EXPECT_EQ(GetInteractiveUserHive(), nullptr);
    // Failure must leave nothing behind: the impersonation is undone and the token closed even
    // though no hive was opened.
    EXPECT_FALSE(threadImpersonates());
    EXPECT_EQ(openHandleCount(), 0);

    setOpenCurrentUserFails(false);
    const HKEY hive = GetInteractiveUserHive();
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hiveUser(hive), kDesktopUser);
    EXPECT_EQ(calls().currentUserOpens, 2);
    EXPECT_EQ(calls().snapshots, 2);
    EXPECT_EQ(calls().impersonations, 2);
}

} // namespace
