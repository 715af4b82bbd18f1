#pragma once

#include <memory>

namespace Korvel::App {

// The start-up picture of the program.
class ISplash {
public:
    virtual ~ISplash() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A splash that shows nothing.
class DummySplash : public ISplash {
public:
    void Show() override {}
    void Hide() override {}
};

// The splash the application object hands to the framework.
std::shared_ptr<ISplash> CreateSplash();

}  // namespace Korvel::App
