#pragma once

#include "MainWindow/MainWindow.h"

#include <QtCore/QObject>

#include <chrono>
#include <memory>

namespace Timeline {
class Object;
}

// The main window's side of the scripted self-test: while a test
// description is published it opens its project, adds its files to the
// timeline and closes the window, each time waiting until the action has
// taken effect (a project, until its clips' media files have opened). A
// project that fails to load, and a wait that runs past its limit, end the
// run. GUI thread only.
class MainWindow::Autotester : public QObject {
    Q_OBJECT

public:
    explicit Autotester(MainWindow* window);
    ~Autotester() override;

    // The timeline whose loads and added files are awaited; null for none.
    void setTimeline(const Timeline::Object* timeline);
    // Whether a test description is followed.
    bool isTestMode() const;
    // In test mode ends the run.
    void projectLoadFailed();
    // How long a project load or the analysis of added files may take
    // before the run ends as failed.
    void setWaitLimit(std::chrono::milliseconds limit);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
