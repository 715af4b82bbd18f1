#include "MainWindow/ModalWork.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <set>

ModalWork::ModalWork(std::function<bool()> running, std::function<void()> end, QObject* parent)
    : QObject(parent), running_(std::move(running)), end_(std::move(end)) {
    retry_.setInterval(50);
    connect(&retry_, &QTimer::timeout, this, &ModalWork::runHeld);
}

bool ModalWork::isRunning() const { return QApplication::activeModalWidget() || running_(); }

void ModalWork::whenDone(std::function<void()> call) {
    // Work just ended still has its loops on the stack: the call waits for
    // the event loop then.
    if (!ending_ && !isRunning() && held_.empty()) {
        call();
        return;
    }
    held_.push_back(std::move(call));
    retry_.start();
}

void ModalWork::end() {
    ending_ = true;
    endNow();
}

void ModalWork::endNow() {
    end_();
    // A window that refuses to go is not asked twice in a round.
    std::set<QWidget*> asked;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!asked.insert(modal).second)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void ModalWork::runHeld() {
    if (isRunning()) {
        if (ending_)
            endNow();
        return;
    }
    retry_.stop();
    ending_ = false;
    // A call may hold further calls, or start modal work again: those wait
    // for the next round.
    std::vector<std::function<void()>> calls;
    calls.swap(held_);
    for (std::size_t next = 0; next < calls.size(); ++next) {
        if (isRunning()) {
            held_.insert(held_.begin(), calls.begin() + long(next), calls.end());
            retry_.start();
            return;
        }
        calls[next]();
    }
}
