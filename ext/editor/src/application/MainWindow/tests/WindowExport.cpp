#include "WindowExport.h"

#include "ExportDialogDriver.h"
#include "ModalAnswer.h"

#include <MainWindow/MainWindow.h>
#include <dialogs/ExportDialog.h>
#include <settings/Folders.h>
#include <view/Export/ExportResultDialog.h>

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

std::string exportFilm(MainWindow& window, const QString& folder, const char* tabButton, const QString& preset,
                       QString* failure) {
    bool answered = false;
    whenModal<ExportDialog>([&](ExportDialog& dialog) {
        EXPECT_TRUE(ExportDialogTests::choose(dialog, tabButton, preset)) << preset.toStdString();
        ExportDialogTests::fillIn(dialog, QStringLiteral("film"), folder);
        whenModal<ExportResultDialog>([&](ExportResultDialog& result) {
            answered = true;
            const auto* page = result.findChild<QWidget*>(QStringLiteral("failurePage"));
            if (failure && page && page->isVisibleTo(&result))
                *failure = result.findChild<QLabel*>(QStringLiteral("errorDescription"))->text();
            result.accept();
        });
        ExportDialogTests::click(dialog.findChild<QPushButton*>(QStringLiteral("exportButton")));
        EXPECT_TRUE(TestSupport::waitUntil([&] { return answered; }, std::chrono::seconds(120)));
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

}  // namespace MainWindowTests
