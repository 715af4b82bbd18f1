#include "ExportDialogFixture.h"

#include <settings/Settings.h>
#include <util/Dialog/Dialog.h>
#include <view/Export/ExportResultDialog.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace ExportDialogTests {

ExportDialogFixture::ExportDialogFixture() {
    Dialog::initialize(false);
    Settings::setNotificationsEnabled(false);
    videoClip.type = Timeline::Clip::Video;
    audioClip.type = Timeline::Clip::Audio;
    timeline.clips[&videoClip] = Timeline::ClipTiming();
    timeline.clips[&audioClip] = Timeline::ClipTiming();
    timeline.composition = scene.composition;
    timeline.width = ExportTests::WIDTH;
    timeline.height = ExportTests::HEIGHT;
    timeline.frameRateN = 25;
    timeline.frameRateD = 1;
    folder = resources.sandbox.makeFolder(QStringLiteral("out"));
    resultWatch_.setInterval(5);
    QObject::connect(&resultWatch_, &QTimer::timeout, [this] { answerResult(); });
}

ExportDialogFixture::~ExportDialogFixture() {
    dialog_.reset();
    TestSupport::settle();
}

ExportDialog& ExportDialogFixture::dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<ExportDialog>();
        dialog_->timelineObserve(&timeline);
        dialog_->videoObserve(&timeline);
        dialog_->audioObserve(&timeline);
        dialog_->show();
        TestSupport::settle();
    }
    return *dialog_;
}

bool ExportDialogFixture::onSharingPage(const QObject* widget) {
    for (const QObject* parent = widget->parent(); parent; parent = parent->parent())
        if (parent->inherits("SharingWidget"))
            return true;
    return false;
}

QString ExportDialogFixture::text(const char* label) {
    auto* widget = child<QLabel>(label);
    return widget ? widget->text() : QString();
}

void ExportDialogFixture::exportNow() {
    answeringResults([this] { click(child<QPushButton>("exportButton")); });
}

void ExportDialogFixture::answeringResults(const std::function<void()>& run) {
    resultWatch_.start();
    run();
    resultWatch_.stop();
}

void ExportDialogFixture::answerResult() {
    auto* result = qobject_cast<ExportResultDialog*>(QApplication::activeModalWidget());
    if (!result || result == answered_)
        return;
    answered_ = result;
    results << result->windowTitle();
    result->accept();
}

QString ExportDialogFixture::output(const QString& name) const { return QDir(folder).filePath(name); }

}  // namespace ExportDialogTests
