#include "handlers/JobProgress.h"

JobProgress::JobProgress(QObject* parent, const QString& title, const QString& label,
                         const QString& cancelText, bool uniqueModal)
    : QObject(parent), label_(label), title_(title), cancelText_(cancelText) {
    progress_.total = 100;
    progress_.label = label.isEmpty() ? nullptr : &label_;
    progress_.title = &title_;
    progress_.uniqueModal = uniqueModal;
    progress_.cancelButtonText = &cancelText_;
    doAdd(&progress_, false);
}

JobProgress::~JobProgress() {
    if (progressIsObserved(&progress_))
        doRemove(&progress_);
}

void JobProgress::setPassed(int percent, const QString& label) {
    if (!label.isEmpty())
        label_ = label;
    if (!progressIsObserved(&progress_)) {
        progress_.passed = percent;
        progress_.isCanceled = false;
        doAdd(&progress_, false);
        return;
    }
    auto chain = change(&progress_);
    chain->passed = percent;
    if (!label.isEmpty())
        chain->label = &label_;
}
