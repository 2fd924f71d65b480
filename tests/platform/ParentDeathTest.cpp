#include "platform/system/ParentDeath.h"

#include "support/HelperRuns.h"


#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Guards a helper that ran on after the program that started it was killed outright (kill -9), and one whose
// maker died between the fork and the request, which nobody would tell: a maker (a child of this test) starts a
// helper that asks to end with it and then runs a program that would wait ten minutes; the maker is killed, and
// the helper ends.
TEST(ParentDeath, HelperEndsWithItsMaker)
{
    for (const bool makerGoneFirst : {false, true}) {
        SCOPED_TRACE(makerGoneFirst ? "maker gone before the request" : "maker killed after the request");
        int ready[2];
        int go[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
        const pid_t maker = ::fork();
        ASSERT_GE(maker, 0);
        if (maker == 0) {
            // Only what a child of a program with threads may call, from here on.
            const pid_t self = ::getpid();
            if (::fork() == 0) {
                const pid_t helper = ::getpid();
                if (!makerGoneFirst)
                    CorvSystem::EndWithParent(self, SIGTERM);
                if (::write(ready[1], &helper, sizeof helper) != sizeof helper)
                    ::_exit(126);
                if (makerGoneFirst) {
                    char byte = 0;
                    ::close(go[1]);
                    if (::read(go[0], &byte, 1) != 1)
                        ::_exit(126);
                    CorvSystem::EndWithParent(self, SIGTERM);
                }
                char sleep[] = "sleep";
                char minutes[] = "600";
                char *arguments[] = {sleep, minutes, nullptr};
                ::execvp(sleep, arguments);
                ::_exit(127);
            }
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        ::close(go[0]);
        pid_t helper = 0;
        ASSERT_EQ(::read(ready[0], &helper, sizeof helper), ssize_t(sizeof helper));
        ::close(ready[0]);
        ASSERT_EQ(::kill(maker, SIGKILL), 0);
        ASSERT_EQ(::waitpid(maker, nullptr, 0), maker);
        if (makerGoneFirst) {
            EXPECT_EQ(::write(go[1], "g", 1), 1);
        }
        ::close(go[1]);
        EXPECT_TRUE(HelperRuns::EndsWithin(helper, 30000)) << "the helper outlived its maker";
        if (HelperRuns::Running(helper))
            ::kill(helper, SIGKILL);
    }
}
