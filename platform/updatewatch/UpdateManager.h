#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace Korvel::ExternalStimulus {
class IGateway;
}

namespace Korvel::App {

// What one update check found.
struct UpdateCheckResult {
    enum Outcome { Newer, Current, Failed };
    Outcome outcome = Failed;
    // The version the document names; empty when the check failed.
    QString version;
    // Why the check failed, in words for the user; empty otherwise.
    QString reason;
};

class IUpdateManagerObserver {
public:
    virtual void UpdateCheckFinished(const UpdateCheckResult& result) = 0;
    virtual ~IUpdateManagerObserver() = default;
};

// The update check: reads a small JSON document ({"version": "1.2.3"})
// from the customization's update address (https, or http to this
// machine) and compares the version with the product's. It only tells:
// a notice over the widget of `window` (or the main window) when a newer
// version exists, and, when the user asked (automatic false), also when
// none does or the check failed, and why. It never downloads or runs
// anything. Without a usable address the automatic check asks nothing and
// tells nothing; the user's check tells that it could not be made. GUI
// thread only.
class UpdateManager {
public:
    using WidgetProvider = std::function<QWidget*()>;

    // The check runs in the background while `parent` lives; observers
    // (not owned) hear its result and must outlive it.
    static void CheckForUpdates(const std::shared_ptr<Korvel::ExternalStimulus::IGateway>& gateway, QObject* parent,
                                bool automatic, const WidgetProvider& window,
                                const std::vector<IUpdateManagerObserver*>& observers);
};

}  // namespace Korvel::App
