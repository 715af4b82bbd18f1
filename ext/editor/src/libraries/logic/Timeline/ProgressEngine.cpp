#include "logic/Timeline/ProgressEngine.h"

#include <interface/Report/Progress.h>

#include <QtCore/QCoreApplication>

namespace Timeline {

Controller::ProgressEngine::ProgressEngine(Controller& controller)
    : PubSub::Agent("Timeline::Controller"), controller_(controller) {}

Controller::ProgressEngine::~ProgressEngine() {
    removeProgress();
}

void Controller::ProgressEngine::updateProgress(int total, int done) {
    if (total <= 0 || done > total)
        return;
    if (done < total && !progress_) {
        progress_ = std::make_unique<Report::Progress>();
        doAdd(progress_.get(), false);
    }
    if (!progress_)
        return;
    if (done == total) {
        removeProgress();
        return;
    }
    label_ = QCoreApplication::translate("Timeline::Controller", "Analysing file %1 of %2. Please Wait.")
                 .arg(done)
                 .arg(total);
    title_ = QCoreApplication::translate("Timeline::Controller", "Analysing files");
    cancelText_ = QCoreApplication::translate("Timeline::Controller", "Cancel");
    if (!progressIsObserved(progress_.get()))
        return;
    auto chain = change(progress_.get());
    chain->total = total;
    chain->passed = done;
    chain->label = &label_;
    chain->title = &title_;
    chain->cancelButtonText = &cancelText_;
}

void Controller::ProgressEngine::canceled(const Report::Progress*) {
    controller_.cancelFiles();
    removeProgress();
}

void Controller::ProgressEngine::removeProgress() {
    if (!progress_)
        return;
    if (progressIsObserved(progress_.get()))
        doRemove(progress_.get());
    // A removal from inside the report's own change notification: the
    // object lives on until the next report or the engine's end.
    retired_ = std::move(progress_);
}

}  // namespace Timeline
