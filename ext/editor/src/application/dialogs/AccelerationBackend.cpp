#include "dialogs/AccelerationBackend.h"

#include <utility>

namespace {

std::shared_ptr<AccelerationBackend>& current() {
    static std::shared_ptr<AccelerationBackend> backend;
    return backend;
}

}  // namespace

std::shared_ptr<AccelerationBackend> AccelerationBackend::installed() { return current(); }

void AccelerationBackend::install(std::shared_ptr<AccelerationBackend> backend) { current() = std::move(backend); }
