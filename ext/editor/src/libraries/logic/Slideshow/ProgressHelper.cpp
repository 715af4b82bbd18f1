#include "logic/Slideshow/ProgressHelper.h"

#include <interface/Report/Progress.h>

namespace Slideshow {

ProgressHelper::ProgressHelper(const PubSub::Agent& agent)
    : PubSub::Agent(agent.name()), progress_(std::make_unique<Report::Progress>()) {
    progress_->uniqueModal = true;
    doAdd(progress_.get(), false);
}

ProgressHelper::~ProgressHelper() {
    if (progressIsObserved(progress_.get()))
        doRemove(progress_.get());
}

void ProgressHelper::setTitle(const QString& title) {
    title_ = title;
    change(progress_.get())->title = &title_;
}

void ProgressHelper::setCancelText(const QString& text) {
    cancelText_ = text;
    change(progress_.get())->cancelButtonText = &cancelText_;
}

void ProgressHelper::setProgressText(const QString& text) {
    label_ = text;
    change(progress_.get())->label = &label_;
}

void ProgressHelper::setProgress(int total, int passed) {
    auto chain = change(progress_.get());
    chain->total = total;
    chain->passed = passed;
}

bool ProgressHelper::isCanceled() const {
    return progress_->isCanceled;
}

}  // namespace Slideshow
