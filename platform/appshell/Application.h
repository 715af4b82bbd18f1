#pragma once

#include <basekit/ioPath.h>

#include <deque>
#include <memory>
#include <string>

class QWidget;

namespace Korvel::App {

class ActionParser;
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
class ISettingsManager;
class SessionRecord;

// What model code asks of the running application: the managers and stores
// that the shell installs at start-up, before any controller or view exists.
// The getters give null until the shell installs the object. Install on the
// GUI thread before other threads start.
class Application {
public:
    static Application& instance();

    std::shared_ptr<ILookAndFeelManager> GetLookAndFeel() const;
    void SetLookAndFeel(std::shared_ptr<ILookAndFeelManager> manager);

    // The global store of the user's settings.
    std::shared_ptr<ISettingsManager> GetSettingsManager() const;
    void SetSettingsManager(std::shared_ptr<ISettingsManager> manager);

    // The store of the settings that belong to the installed product.
    std::shared_ptr<ISettingsManager> GetProductSettingsManager() const;
    void SetProductSettingsManager(std::shared_ptr<ISettingsManager> manager);

    std::shared_ptr<ICustomizationManager> GetCustomizationManager() const;
    void SetCustomizationManager(std::shared_ptr<ICustomizationManager> manager);

    std::shared_ptr<ILinksManager> GetLinksManager() const;
    void SetLinksManager(std::shared_ptr<ILinksManager> manager);

    // The main window, parent of the application's dialogs; null until the
    // shell sets it.
    QWidget* GetMainWindow() const;
    void SetMainWindow(QWidget* window);

    // The action parser whose handlers give actions their platform, hotkey
    // and link behaviour; null until the shell sets it. Not owned.
    ActionParser* GetActionParser() const;
    void SetActionParser(ActionParser* parser);

    // Whether quitting began with a termination signal (a logout, a shutdown,
    // a kill) rather than with the user: nothing is asked of the user then.
    bool IsTerminating() const;
    void SetTerminating(bool terminating);

    // The record of this run and of the earlier ones; null until the shell
    // sets it.
    std::shared_ptr<SessionRecord> GetSessionRecord() const;
    void SetSessionRecord(std::shared_ptr<SessionRecord> record);
    // From the session record: empty, empty and 0 without one.
    std::deque<std::string> GetCrashedSessions() const;
    std::string SessionId() const;
    int GetLaunchType() const;

    // The folder of the program's resource files; the folder of the
    // executable until the shell sets another.
    Korvel::ioPath GetPathToResources() const;
    void SetPathToResources(Korvel::ioPath path);

private:
    Application() = default;

    std::shared_ptr<ILookAndFeelManager> lookAndFeel_;
    std::shared_ptr<ISettingsManager> settings_;
    std::shared_ptr<ISettingsManager> productSettings_;
    std::shared_ptr<ICustomizationManager> customization_;
    std::shared_ptr<ILinksManager> links_;
    QWidget* mainWindow_ = nullptr;
    ActionParser* actionParser_ = nullptr;
    bool terminating_ = false;
    std::shared_ptr<SessionRecord> sessions_;
    Korvel::ioPath resources_;
};

// The resources folder of the running application.
Korvel::ioPath GetPathToResources();

}  // namespace Korvel::App
