#include "System.h"

#include <glog/logging.h>

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace Workaround {

namespace {

void logLimits(const rlimit& limits) {
    LOG(INFO) << "Limits for open files per proc: " << static_cast<int>(limits.rlim_cur) << ":"
              << static_cast<int>(limits.rlim_max);
}

}  // namespace

void System::apply() {
    rlimit limits{};
    getrlimit(RLIMIT_NOFILE, &limits);
    logLimits(limits);

    const int hard = static_cast<int>(limits.rlim_max);
    limits.rlim_cur = hard > 0 ? static_cast<rlim_t>(hard) : 10240;
    LOG(INFO) << "Setting limits to " << static_cast<int>(limits.rlim_cur);

    if (setrlimit(RLIMIT_NOFILE, &limits) != 0) {
        LOG(INFO) << "Setting limits failed: " << std::strerror(errno);
        return;
    }
    LOG(INFO) << "Success";
    getrlimit(RLIMIT_NOFILE, &limits);
    logLimits(limits);
}

}  // namespace Workaround
