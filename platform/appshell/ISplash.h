#pragma once

namespace Korvel::App {

// The start-up picture of the program.
class ISplash {
public:
    virtual ~ISplash() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Korvel::App
