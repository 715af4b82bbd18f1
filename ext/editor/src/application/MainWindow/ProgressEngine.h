#pragma once

#include "MainWindow/ReportHelper.h"

#include <interface/Types/String.h>
#include <util/Scheduler.h>

#include <QtCore/QPointer>

#include <array>
#include <utility>

class QProgressDialog;

// Shows one progress object in a modal progress window with a Cancel
// button and follows its changes until its requester removes it. The
// requester keeps the object's storage; the engine holds it from the add
// request to the removal. Cancel marks the object cancelled and leaves the
// window open until the requester removes the object.
//
// The window has the widget chosen at the add request as its Qt parent,
// which may go first; the engine then carries on without a window.
class ReportHelper::ProgressEngine : public QObject, public Report::Details::ProgressViewBase {
public:
    ProgressEngine(QWidget* parent, Report::Progress* progress, ReportHelper& helper);
    // Hides and deletes the window when it is still there, and announces the
    // object removed when it is still held.
    ~ProgressEngine() override;

    // Gives the window the last texts, range and value.
    void updateValues();

protected:
    void changeRequested(Report::Progress* owned, Report::Progress* edited) override;
    void removeRequested(Report::Progress* owned) override;

private:
    // The object's text fields, each with the engine's own copy of it.
    std::array<std::pair<const Types::String**, Types::String*>, 3> texts(Report::Progress* progress);
    // Points the object's texts at the engine's own copies of them.
    void processText(Report::Progress* progress);
    // Clears the object's texts that point at the engine's copies.
    void letGo(Report::Progress* progress);
    // Shows the window modal unless another modal window is active.
    void checkModal();
    void cancel();
    void closeWindow();

    ReportHelper& helper_;
    // Null once the window's parent has deleted it.
    QPointer<QProgressDialog> window_;
    // The held object; null once removed.
    Report::Progress* progress_;
    Types::String label_;
    Types::String title_;
    Types::String cancelText_;
    int passed_ = 0;
    int total_ = 0;
    Korvel::Util::Scheduler<ProgressEngine> updater_;
};
