#pragma once

#include <memory>

namespace Korvel::App {

class ILookAndFeelManager;

// What model code asks of the running application: its look-and-feel
// manager, which the shell installs at start-up. GUI thread only.
class Application {
public:
    static Application& instance();

    // Null until the shell installs a manager.
    std::shared_ptr<ILookAndFeelManager> GetLookAndFeel() const;
    void SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> manager);

private:
    Application() = default;

    std::shared_ptr<ILookAndFeelManager> lookAndFeel_;
};

}  // namespace Korvel::App
