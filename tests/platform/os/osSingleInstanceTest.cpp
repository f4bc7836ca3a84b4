/*
 * Tests the single-instance guard against a real second process. The fixture points
 * XDG_RUNTIME_DIR at a fresh folder, and the spawned probe inherits that environment, so both
 * processes look for their lock files in the same place. The probe's exit code carries its answer
 * back. The last test only compares lock paths and takes no lock.
 */
#include "platform/os/osMessages.h"
#include "platform/os/osSingleInstance.h"
#include "platform/os/osTestSupport.h"
#include "platform/os/osWindowFixture.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const std::string kId = "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}";

class OsSingleInstanceTest : public OsWindowFixture {
protected:
    void TearDown() override
    {
        // Released while the runtime folder and its variable still exist; both members go only
        // after TearDown.
        osSingleInstanceRelease();
        OsWindowFixture::TearDown();
    }

    // What osSingleInstance answers in a second program copy.
    static bool askFromAnotherProcess(const std::string& id)
    {
        // Copied into strings because argv needs writable characters.
        std::string probe = OS_INSTANCE_PROBE;
        std::string argument = id;
        char* argv[] = {probe.data(), argument.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv, environ) != 0)
            return false;
        int status = 0;
        waitpid(pid, &status, 0);
        // The probe exits with 0 when it got the identifier, 1 when another copy holds it and 2
        // for a wrong argument count.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "probe failed";
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }

    // Must stay above runtimeEnv_, which reads its path while being constructed.
    TempDir runtime_;
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path()};
};

TEST_F(OsSingleInstanceTest, SecondCopyIsToldAndTheFirstRaisesItsWindow)
{
    ASSERT_FALSE(osSingleInstance(kId)) << "first copy";
    EXPECT_FALSE(osWindowIsVisible());
    EXPECT_TRUE(askFromAnotherProcess(kId));
    drain(); // the first copy serves the request while reading its messages
    EXPECT_TRUE(osWindowIsVisible());
}

TEST_F(OsSingleInstanceTest, ReleasedIdentifierIsFreeForTheNextCopy)
{
    ASSERT_FALSE(osSingleInstance(kId));
    EXPECT_FALSE(askFromAnotherProcess(kId + "-other")) << "another identifier is not held";
    osSingleInstanceRelease();
    EXPECT_FALSE(askFromAnotherProcess(kId));
    EXPECT_FALSE(osSingleInstance("")) << "no identifier, no guard";
}

TEST_F(OsSingleInstanceTest, LockFilesAreNamedSafelyInTheRuntimeFolder)
{
    struct Case {
        std::string id;
        std::string name;
    };
    // Characters such as braces, slashes, blanks and "!" become "_", while letters, digits, "-"
    // and "." stay. Without its slashes, "../../etc/passwd" is one file name and cannot leave the
    // folder.
    const Case cases[] = {
        {kId, "brask-_3F2504E0-4F89-11D3-9A0C-0305E82C3301_.lock"},
        {"../../etc/passwd", "brask-.._.._etc_passwd.lock"},
        {"My Game 2!", "brask-My_Game_2_.lock"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osSingleInstanceLockPath(c.id), runtime_ / c.name) << c.id;

    // The two differ only in their last character, so merely cutting them short would give both
    // the same path.
    std::string longA(200, 'a'), longB = longA;
    longB.back() = 'b';
    std::string a = osSingleInstanceLockPath(longA), b = osSingleInstanceLockPath(longB);
    EXPECT_NE(a, b) << "long identifiers stay apart";
    EXPECT_LT(a.size(), runtime_.path().size() + 70);

    ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(osSingleInstanceLockPath("x"), "/tmp/brask-" + std::to_string(getuid()) + "-x.lock");
}

} // namespace
