#pragma once

#include <interface/Resource/Object.h>

#include <functional>

namespace Resource {

// Runs its function once, when destroyed.
class Releaser : public Object::Releaser {
public:
    explicit Releaser(std::function<void()> release) : release_(std::move(release)) {}
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() override {
        if (release_)
            release_();
    }

private:
    std::function<void()> release_;
};

}  // namespace Resource
