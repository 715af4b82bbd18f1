#include "settings/Folders.h"

#include "settings/Managers.h"
#include "settings/QtAids.h"

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QFont>

#include <algorithm>
#include <functional>

namespace Configuration {
const QString productDataFolder = QStringLiteral("Korvel Reelmont");
}  // namespace Configuration

namespace Settings {

const std::string korvelLibrary = "Korvel Library";
const QString projectDirectory = QStringLiteral("Projects");
const QString audioRecordDirectory = QStringLiteral("Recorded Audio");
const QString resourcesDirectory = QStringLiteral("Media Content");
const QString stabilizedFileDirectory = QStringLiteral("Stabilized");
const QString countDownPadImage = QStringLiteral(":/icons/Player/countdownPad.png");

namespace {

const char* const countDownFontFamily = "Verdana";
constexpr int countDownFontSize = 60;

const char* const presetFileName = "Presets-utf8-reelmont.json";
const char* const presetOrderFileName = "PresetsOrder-utf8-reelmont.json";
const char* const transitionPreviewFileAPath = "resources/samples/transitionPreview1.png";
const char* const transitionPreviewFileBPath = "resources/samples/transitionPreview2.png";
const char* const titlePreviewFilePath = "resources/samples/titlePreview.png";
const char* const calloutPreviewFilePath = "resources/samples/calloutPreview.png";
const char* const effectPreviewFilePath = "resources/samples/effectPreview.png";
const char* const audioPreviewFilePath = "resources/samples/audioPlayerPreview.png";
const char* const panZoomPreviewFilePath = "resources/samples/panZoomPreview.png";

QString joinFolder(const QStringList& parts) {
    return QDir::toNativeSeparators(QDir::cleanPath(parts.join(QDir::separator())));
}

QString inProductFolder(QStandardPaths::StandardLocation location, const QString& folder) {
    return joinFolder({Korvel::Util::GetStandardPath(location), Configuration::productDataFolder, folder});
}

QString resourcesText() {
    return QString::fromStdString(Korvel::App::GetPathToResources().string());
}

std::string resourceFile(const char* relativePath) {
    const QString joined = QDir::toNativeSeparators(QDir(resourcesText()).filePath(QString::fromUtf8(relativePath)));
    return QFileInfo(joined).absoluteFilePath().toStdString();
}

QString sharedDataFolder(const char* folder) {
    const auto customization = Details::customizationManager();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QDir::separator() +
           QString::fromStdString(customization->GetOrganizationName()) + QStringLiteral("/SharedData/") +
           QString::fromStdString(customization->GetApplicationName()) + QString::fromUtf8(folder);
}

// The highest number that the first group of the pattern captures in the
// names; 0 when none does.
int extractVaryingNumber(const QStringList& names, const QString& pattern) {
    const QRegularExpression expression(pattern);
    int highest = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = expression.match(name);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt(nullptr, 10));
    }
    return highest;
}

QStringList fileNames(const QString& folder, const QStringList& wildcards) {
    return QDir(folder).entryList(wildcards, QDir::Files, QDir::Name);
}

// The folder joined with the first name from `number` on that names no
// existing entry.
QString firstFreePath(const QString& folder, int number, const std::function<QString(int)>& makeName) {
    QString path = folder + QDir::separator() + makeName(number);
    while (QFileInfo::exists(path))
        path = folder + QDir::separator() + makeName(++number);
    return path;
}

}  // namespace

QString defaultKorvelLibraryPath() {
    return joinFolder({Korvel::Util::GetKorvelLibraryPath(QString::fromStdString(korvelLibrary))});
}

QString defaultProjectPath() {
    return inProductFolder(QStandardPaths::MoviesLocation, projectDirectory);
}

QString defaultAudioRecordPath() {
    return inProductFolder(QStandardPaths::MusicLocation, audioRecordDirectory);
}

QString defaultStabilizedFilePath() {
    return inProductFolder(QStandardPaths::MoviesLocation, stabilizedFileDirectory);
}

QString defaultDownloadableResourcesPath() {
    return inProductFolder(QStandardPaths::MoviesLocation, resourcesDirectory);
}

std::string presetFilePath() { return resourceFile(presetFileName); }
std::string presetOrderFilePath() { return resourceFile(presetOrderFileName); }
std::string transitionPreviewImageAPath() { return resourceFile(transitionPreviewFileAPath); }
std::string transitionPreviewImageBPath() { return resourceFile(transitionPreviewFileBPath); }
std::string titlePreviewImagePath() { return resourceFile(titlePreviewFilePath); }
std::string calloutPreviewImagePath() { return resourceFile(calloutPreviewFilePath); }
std::string effectPreviewImagePath() { return resourceFile(effectPreviewFilePath); }
std::string audioPreviewImagePath() { return resourceFile(audioPreviewFilePath); }
std::string panZoomPreviewImagePath() { return resourceFile(panZoomPreviewFilePath); }

QString stockTitlesSvgPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/titles/"); }
QString stockCalloutsSvgPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/callouts/"); }
QString stockStickersSvgPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/stickers/"); }
QString stockImportsPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/imports/"); }
QString blurMasksPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/blurMasks/"); }
QString flyingObjectsPath() { return resourcesText() + QStringLiteral("/resources/samples/stock/flyingObjects/"); }

QString stockMusicPath() { return QStringLiteral("/Music Library/"); }
QString stockAudioPath() { return QStringLiteral("/Audio/"); }
QString stockVideoPath() { return QStringLiteral("/Video/"); }
QString stockBackgroundsPath() { return QStringLiteral("/Backgrounds/"); }

QString userOverlaysPath() { return sharedDataFolder("/UserOverlays/"); }
QString packageDeploymentPath() { return sharedDataFolder("/Packages/"); }
QString runMarkersPath() { return sharedDataFolder("/Runs/"); }
QString autoSaveFallbackPath() { return sharedDataFolder("/Autosaves/"); }
QString unsavedAutoSavePath() { return sharedDataFolder("/UnsavedProjects"); }

QString notificationFile(Notifications notification) {
    const QString folder = resourcesText() + QStringLiteral("/resources/samples/notifications/");
    switch (notification) {
    case ExportFinished:
        return folder + QStringLiteral("finish.wav");
    case ExportFailed:
        return folder + QStringLiteral("error.wav");
    }
    return folder;
}

QString countDownImagePath() {
    return countDownPadImage;
}

QFont countFiguresDownFont() {
    return QFont(QString::fromLatin1(countDownFontFamily), countDownFontSize);
}

QString generateAudioRecordFilePath() {
    const QString folder = audioRecordPath();
    const QStringList names = fileNames(folder, {QStringLiteral("Rec-*-*-*.*")});
    const int highest = extractVaryingNumber(names, QStringLiteral("^Rec-(\\d+)-.*"));
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd-HH.mm.ss"));
    const QString extension = QString::fromStdString(audioRecordFormat()).toLower();
    return firstFreePath(audioRecordPath(), highest + 1, [&](int number) {
        return QStringLiteral("Rec-") + QString::number(number) + QLatin1Char('-') + time + QLatin1Char('.') +
               extension;
    });
}

QString generateFreezedFilePath(const QString& sourcePath) {
    const QString base = QFileInfo(sourcePath).completeBaseName();
    const QString format = QString::fromStdString(freezedFileFormat());
    const QString folder = exportPath();
    QStringList names;
    for (const QString& name : fileNames(folder, {})) {
        if (QFileInfo(name).completeBaseName().startsWith(base))
            names << name;
    }
    const QString pattern = QStringLiteral("^") + QRegularExpression::escape(base) + QStringLiteral(" \\((\\d+)\\)\\.") +
                            QRegularExpression::escape(format) + QStringLiteral("$");
    return firstFreePath(folder, extractVaryingNumber(names, pattern) + 1, [&](int number) {
        return base + QStringLiteral(" (") + QString::number(number) + QStringLiteral(").") + format;
    });
}

QString generateStabilizedFilePath(const QString& sourcePath, const QString& extension) {
    const QString base = QFileInfo(sourcePath).baseName();
    const QString folder = stabilizedFilePath();
    const QString pattern = QStringLiteral("^") + QRegularExpression::escape(base) + QStringLiteral("-(\\d+)");
    const int highest = extractVaryingNumber(fileNames(folder, {}), pattern);
    return firstFreePath(stabilizedFilePath(), highest + 1, [&](int number) {
        return base + QLatin1Char('-') + QString::number(number) + QLatin1Char('.') + extension;
    });
}

}  // namespace Settings
