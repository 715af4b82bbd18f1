#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ModalAnswerDetails {

// Answers still waiting when a test ends go with it: one left polling would
// answer a later test's window with the earlier test's (freed) state.
class PendingAnswers : public testing::EmptyTestEventListener {
public:
    static void add(QTimer* timer) {
        static PendingAnswers* pending = [] {
            auto* listener = new PendingAnswers;
            testing::UnitTest::GetInstance()->listeners().Append(listener);
            return listener;
        }();
        pending->timers.emplace_back(timer);
    }

private:
    void OnTestEnd(const testing::TestInfo&) override {
        for (const QPointer<QTimer>& timer : timers)
            delete timer.data();
        timers.clear();
    }

    std::vector<QPointer<QTimer>> timers;
};

}  // namespace ModalAnswerDetails

// Answers the next modal window of type W once it is shown: `answer` may
// inspect it and must close it. Polls on the event loop of the modal window
// with the timer returned, which goes once it answered or at the end of the
// test; a test that expects no such window may delete it earlier.
template <class W>
QPointer<QTimer> whenModal(std::function<void(W&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*window);
    });
    timer->start();
    ModalAnswerDetails::PendingAnswers::add(timer);
    return timer;
}

// What a file dialog was shown with.
struct Shown {
    QString caption;
    QStringList filters;
    QString folder;
    QString typedName;
    bool hidesFilterDetails = false;
    bool foldersOnly = false;
};

// Answers a shown file dialog with the paths (typed as the user would), or
// cancels it when there are none.
inline void answerFileDialogNow(QFileDialog& dialog, Shown& shown, const QStringList& paths) {
    shown.caption = dialog.windowTitle();
    shown.filters = dialog.nameFilters();
    shown.folder = dialog.directory().absolutePath();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    shown.typedName = edit ? edit->text() : QString();
    shown.hidesFilterDetails = dialog.testOption(QFileDialog::HideNameFilterDetails);
    shown.foldersOnly = dialog.testOption(QFileDialog::ShowDirsOnly);
    if (paths.isEmpty()) {
        dialog.reject();
        return;
    }
    QStringList quoted;
    for (const QString& path : paths)
        quoted << QLatin1Char('"') + path + QLatin1Char('"');
    edit->setText(paths.size() == 1 ? paths.first() : quoted.join(QLatin1Char(' ')));
    // Accepted without the dialog's own checks, which would step into a
    // chosen folder instead of returning it.
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

// Answers the next file dialog as answerFileDialogNow does.
inline void answerFileDialog(Shown& shown, const QStringList& paths) {
    whenModal<QFileDialog>([&shown, paths](QFileDialog& dialog) { answerFileDialogNow(dialog, shown, paths); });
}
