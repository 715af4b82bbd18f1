#include "MainWindow/ProgressEngine.h"

#include <interface/Report/Progress.h>

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <limits>

ReportHelper::ProgressEngine::ProgressEngine(QWidget* parent, Report::Progress* progress, ReportHelper& helper)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(helper)), helper_(helper),
      window_(new QProgressDialog(parent)), progress_(progress), updater_(this, &ProgressEngine::updateValues, 0) {
    doAdd(progress, true);
    QProgressDialog* window = window_;
    window->setCancelButton(new QPushButton);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    window->setAutoClose(false);
    window->setAutoReset(false);
    // Only the modal check shows the window, never the dialog's own timer.
    window->setMinimumDuration(std::numeric_limits<int>::max());
    window->setProperty("blockSpontaneousActivityFlag", true);
    for (QProgressBar* bar : window->findChildren<QProgressBar*>())
        bar->setTextVisible(false);
    // Cancel neither resets nor hides the window: the requester closes it.
    QObject::disconnect(window, SIGNAL(canceled()), window, SLOT(cancel()));
    connect(window, &QProgressDialog::canceled, this, [this] { cancel(); });
    processText(progress);
    total_ = progress->total;
    passed_ = progress->passed;
    updater_.schedule();
    checkModal();
}

ReportHelper::ProgressEngine::~ProgressEngine() {
    closeWindow();
    delete window_.data();
    if (progress_) {
        letGo(progress_);
        Message::View<Report::Progress>::removeRequested(progress_);
    }
}

void ReportHelper::ProgressEngine::closeWindow() {
    if (!window_)
        return;
    window_->reset();
    window_->hide();
}

std::array<std::pair<const Types::String**, Types::String*>, 3> ReportHelper::ProgressEngine::texts(
    Report::Progress* progress) {
    return {{{&progress->label, &label_}, {&progress->title, &title_}, {&progress->cancelButtonText, &cancelText_}}};
}

void ReportHelper::ProgressEngine::processText(Report::Progress* progress) {
    for (const auto& [field, copy] : texts(progress)) {
        *copy = *field ? Types::String(**field) : Types::String(QString());
        *field = copy;
    }
}

void ReportHelper::ProgressEngine::letGo(Report::Progress* progress) {
    // The requester may add the object again after the engine has gone.
    for (const auto& [field, copy] : texts(progress))
        if (*field == copy)
            *field = nullptr;
}

void ReportHelper::ProgressEngine::checkModal() {
    if (!window_)
        return;
    QWidget* active = QApplication::activeModalWidget();
    if (active && active != window_ && active != window_->parentWidget())
        return;
    window_->setModal(true);
    window_->show();
}

void ReportHelper::ProgressEngine::changeRequested(Report::Progress* owned, Report::Progress* edited) {
    checkModal();
    total_ = edited->total;
    passed_ = edited->passed;
    processText(edited);
    updater_.schedule();
    Message::View<Report::Progress>::changeRequested(owned, edited);
}

void ReportHelper::ProgressEngine::updateValues() {
    if (!window_)
        return;
    window_->setLabelText(label_);
    window_->setWindowTitle(title_);
    window_->setCancelButtonText(cancelText_);
    const QSize size = window_->sizeHint();
    window_->setMinimumSize(size);
    window_->setMaximumSize(size);
    window_->setRange(0, total_);
    window_->setValue(passed_);
}

void ReportHelper::ProgressEngine::cancel() {
    if (progress_)
        change(progress_)->isCanceled = true;
}

void ReportHelper::ProgressEngine::removeRequested(Report::Progress* owned) {
    // The requester may drop the object as soon as this returns, so it is
    // let go now; the engine goes on the next turn of the event loop, as
    // the removal may come from inside the window's own signal.
    helper_.release(owned);
    letGo(owned);
    closeWindow();
    progress_ = nullptr;
    Message::View<Report::Progress>::removeRequested(owned);
    deleteLater();
}
