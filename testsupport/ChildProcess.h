#pragma once

// Child processes of a test, each waited on with a bound, so that a child
// that hangs fails its test instead of holding up the run.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// The exit status of `child`; -1 when it did not exit normally, or did not
// end within `bound` (it is then killed). `whileWaiting` runs between
// checks no more than 10 ms apart, for tests whose child needs this
// process's event loop; without it the wait sleeps until the child ends.
inline int waitChild(pid_t child, std::chrono::milliseconds bound = std::chrono::seconds(20),
                     const std::function<void()>& whileWaiting = {}) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            status = -1;
            break;
        }
        if (whileWaiting)
            whileWaiting();
        // Without a process descriptor poll only waits out the slice.
        pollfd watch{ended, POLLIN, 0};
        const long long slice = whileWaiting || ended < 0 ? std::min<long long>(left.count(), 10) : left.count();
        poll(&watch, 1, static_cast<int>(slice));
    }
    if (ended >= 0)
        close(ended);
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts a child that runs `work` as the user "nobody" and exits with what
// it returns (3 when the user cannot be taken on). The child first enters
// `folder`, so that what lies there is reached by a relative name even on a
// machine whose folders above it are closed to that user. The child's id,
// or -1.
inline pid_t startAsNobody(const std::string& folder, const std::function<int()>& work) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return -1;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(3);
        _exit(work());
    }
    return child;
}

}  // namespace TestSupport
