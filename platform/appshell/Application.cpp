#include "appshell/Application.h"

#include "appshell/ILookAndFeelManager.h"

namespace Korvel::App {

Application& Application::instance() {
    static Application application;
    return application;
}

std::shared_ptr<ILookAndFeelManager> Application::GetLookAndFeel() const {
    return lookAndFeel_;
}

void Application::SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> manager) {
    lookAndFeel_ = std::move(manager);
}

}  // namespace Korvel::App
