#pragma once

#include <string>

namespace Korvel::App {

// Told when the look and feel takes another locale or theme.
class ILookAndFeelObserver {
public:
    virtual ~ILookAndFeelObserver() = default;
    virtual void OnLocaleChanged(const std::string& locale) = 0;
    virtual void OnThemeChanged(const std::string& theme) = 0;
};

}  // namespace Korvel::App
