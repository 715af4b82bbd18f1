#include <appaids/ProcessList.h>

#include <ChildProcess.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

namespace {

// A sleeping child whose program name is `name`, of this user or of
// "nobody"; returns once it runs under that name, or -1.
pid_t startNamed(const std::string& name, bool asNobody) {
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0)
        return -1;
    const auto sleepUnderTheName = [&] {
        close(started[0]);
        const std::string program = "/tmp/" + name;
        // sleep adds its arguments up: "0s" stands for a module argument.
        char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"),
                                   const_cast<char*>("0s"), nullptr};
        execv("/bin/sleep", arguments);
        return 4;
    };
    pid_t child = -1;
    if (asNobody) {
        child = TestSupport::startAsNobody("/", sleepUnderTheName);
    } else {
        child = fork();
        if (child == 0)
            _exit(sleepUnderTheName());
    }
    close(started[1]);
    // The write end closes with the exec.
    char byte;
    while (child > 0 && read(started[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(started[0]);
    return child;
}

TEST(ProcessList, CountsOnlyTheProcessesOfThisUser) {
    struct Row {
        const char* who;
        bool asNobody;
        bool counted;
    };
    for (const Row& row : {Row{"this user", false, true}, Row{"another user", true, false}}) {
        SCOPED_TRACE(row.who);
        if (row.asNobody && geteuid() != 0)
            GTEST_SKIP() << "needs root to run a process as another user";
        const std::string name = "reelmont-probe-" + std::to_string(getpid()) + (row.asNobody ? "-n" : "-o");
        ASSERT_FALSE(Korvel::Core::IsProcessRunning(name, ""));
        const pid_t child = startNamed(name, row.asNobody);
        ASSERT_GT(child, 0);
        EXPECT_EQ(Korvel::Core::IsProcessRunning(name, ""), row.counted);
        EXPECT_EQ(Korvel::Core::IsProcessRunning(name, "0s"), row.counted);
        EXPECT_FALSE(Korvel::Core::IsProcessRunning(name, "1s"));
        kill(child, SIGKILL);
        TestSupport::waitChild(child);
        EXPECT_FALSE(Korvel::Core::IsProcessRunning(name, ""));
    }
}

}  // namespace
