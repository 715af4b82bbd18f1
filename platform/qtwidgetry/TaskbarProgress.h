#pragma once

#include <QtCore/QString>

namespace Korvel::Gui {

// The progress of a long job on the application's icon in the desktop's
// launcher: the launcher entry of the application's desktop file
// (com.canonical.Unity.LauncherEntry on the session bus, as the dock
// shows it on other systems). Where the desktop has no such launcher,
// or no session bus, nothing is shown. GUI thread only.
class TaskbarProgress {
public:
    // For the desktop file of QGuiApplication::desktopFileName(), else of
    // the application's name.
    TaskbarProgress();
    // Takes the progress off the icon.
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    // Running, the part done not known yet.
    void setIndeterminate();
    // The part done, 0 to 1.
    void setProgress(double fraction);
    // Ended in failure: the progress goes and the icon asks for attention.
    void stop();
    // Ended: the progress goes.
    void reset();

    // The entry's address, "application://" and the desktop file's name.
    const QString& appUri() const { return appUri_; }

private:
    void update(double progress, bool visible, bool urgent) const;

    QString appUri_;
};

}  // namespace Korvel::Gui
