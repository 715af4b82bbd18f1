#include "WindowExport.h"

#include "ExportDialogDriver.h"
#include "ModalAnswer.h"

#include <MainWindow/MainWindow.h>
#include <dialogs/ExportDialog.h>
#include <settings/Folders.h>
#include <view/Export/ExportResultDialog.h>
#include <view/Export/TranscodingDialog.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>

namespace MainWindowTests {

void installExportPresets() {
    for (const std::string& file : {Settings::presetFilePath(), Settings::presetOrderFilePath()}) {
        const QString target = QString::fromStdString(file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVEL_PRESET_DIR "/") + QFileInfo(target).fileName(), target));
    }
}

void ExportingWindowFixture::SetUp() {
    installExportPresets();
    if (HasFatalFailure())
        return;
    MainWindowFixture::SetUp();
}

std::string exportFilm(MainWindow& window, const QString& folder) {
    return exportFilm(window, folder, "saveAsVideoButton", QStringLiteral("MP4 (H.264, AAC)"));
}

namespace {

// Against a hung export; a minute of 1080p film on a loaded machine takes
// over a minute.
constexpr std::chrono::seconds bound = TestSupport::hangBound(std::chrono::seconds(150));

std::string exportWith(MainWindow& window, const QString& folder, const char* tabButton, const QString& preset,
                       ExportEnd& end, const std::function<void()>& during) {
    bool answered = false;
    end.ended = true;
    whenModal<ExportDialog>([&](ExportDialog& dialog) {
        EXPECT_TRUE(ExportDialogTests::choose(dialog, tabButton, preset)) << preset.toStdString();
        ExportDialogTests::fillIn(dialog, QStringLiteral("film"), folder);
        whenModal<TranscodingDialog>([&](TranscodingDialog& saving) {
            const auto* progress = saving.findChild<QLabel*>(QStringLiteral("progress"));
            if (during && TestSupport::waitUntil([&] {
                    return !saving.isVisible() || progress->text() != QLatin1String("0%");
                }, bound))
                during();
            end.ended = TestSupport::waitUntil([&] { return !saving.isVisible(); }, bound);
            if (!end.ended)
                saving.reject();
        });
        whenModal<ExportResultDialog>([&](ExportResultDialog& result) {
            answered = true;
            const auto* page = result.findChild<QWidget*>(QStringLiteral("failurePage"));
            end.failed = page && page->isVisibleTo(&result);
            end.words =
                result.findChild<QLabel*>(end.failed ? QStringLiteral("errorDescription") : QStringLiteral("description"))
                    ->text();
            const auto* extra = result.findChild<QLabel*>(QStringLiteral("additionalInfo"));
            end.additionalInfo = extra->isVisibleTo(&result) ? extra->text() : QString();
            result.accept();
        });
        ExportDialogTests::click(dialog.findChild<QPushButton*>(QStringLiteral("exportButton")));
        EXPECT_TRUE(TestSupport::waitUntil([&] { return answered || !end.ended; },
                                             TestSupport::hangBound(std::chrono::seconds(120))));
        if (dialog.isVisible())
            dialog.reject();
    });
    window.exportToMediaFile();
    TestSupport::settle();
    for (const QFileInfo& written : QDir(folder).entryInfoList({QStringLiteral("film.*")}, QDir::Files))
        if (written.suffix() != QLatin1String("part"))
            return written.absoluteFilePath().toStdString();
    return {};
}

}  // namespace

std::string exportFilm(MainWindow& window, const QString& folder, const char* tabButton, const QString& preset,
                       QString* failure) {
    ExportEnd end;
    const std::string film = exportWith(window, folder, tabButton, preset, end, {});
    EXPECT_TRUE(end.ended) << "the export did not end";
    if (failure && end.failed)
        *failure = end.words;
    return film;
}

std::string exportFilm(MainWindow& window, const QString& folder, ExportEnd& end, const std::function<void()>& during) {
    return exportWith(window, folder, "saveAsVideoButton", QStringLiteral("MP4 (H.264, AAC)"), end, during);
}

}  // namespace MainWindowTests
