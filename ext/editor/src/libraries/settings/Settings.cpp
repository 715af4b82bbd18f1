#include "settings/Settings.h"

#include "settings/Folders.h"
#include "settings/Managers.h"
#include "settings/QtAids.h"

#include <engine/formats/FormatGroups.h>
#include <appshell/Application.h>
#include <appshell/ApplicationBase.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/ISettingsManager.h>
#include <appshell/OpenglSwitch.h>

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <memory>
#include <stdexcept>

namespace Settings {

const QString packageExtenstion = QStringLiteral("*.kpack");

namespace {

const QString listSeparator = QStringLiteral("|#|");

std::shared_ptr<Korvel::App::ISettingsManager> store(bool product) {
    auto& application = Korvel::App::Application::instance();
    auto manager = product ? application.GetProductSettingsManager() : application.GetSettingsManager();
    if (!manager)
        throw std::logic_error("The settings store is not installed");
    return manager;
}

void write(const std::string& key, bool value, bool product) {
    store(product)->SetBool(key, value);
}

void write(const std::string& key, const std::string& value, bool product) {
    store(product)->SetString(key, value);
}

void write(const std::string& key, const QString& value, bool product) {
    write(key, value.toUtf8().toStdString(), product);
}

void write(const std::string& key, const QByteArray& value, bool product) {
    store(product)->SetBinary(key, Korvel::Util::QByteArrayToVectorByte(value));
}

void write(const std::string& key, const QStringList& value, bool product) {
    write(key, value.join(listSeparator), product);
}

bool read(const std::string& key, bool defaultValue, bool product) {
    return store(product)->GetBool(key, defaultValue);
}

std::string read(const std::string& key, const std::string& defaultValue, bool product) {
    return store(product)->GetString(key, defaultValue);
}

QString read(const std::string& key, const QString& defaultValue, bool product) {
    return QString::fromStdString(read(key, defaultValue.toUtf8().toStdString(), product));
}

QByteArray read(const std::string& key, const QByteArray&, bool product) {
    return Korvel::Util::VectorByteToQByteArray(store(product)->GetBinary(key, {}));
}

// An absent or empty value is an empty list.
QStringList read(const std::string& key, const QStringList& defaultValue, bool product) {
    const QString text = read(key, defaultValue.join(listSeparator), product);
    if (text.isEmpty())
        return {};
    return text.split(listSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

std::string favoritesKey(const QString& collection) {
    return QStringLiteral("favorites_%1").arg(collection).toUtf8().toStdString();
}

const std::string exportPathKey = "exportPath";
const std::string projectPathKey = "projectPath";
const std::string lastAddMediaPathKey = "lastAddMediaPath";
const std::string lastAddVideoPathKey = "lastAddVideoPath";
const std::string lastAddImagePathKey = "lastAddImagePath";
const std::string lastAddAudioPathKey = "lastAddAudioPath";
const std::string lastAddDirectoryPathKey = "lastAddDirectoryPath";
const std::string lastAddImageDirectoryPathKey = "lastAddImageDirectoryPath";
const std::string targetHistoryKey = "targetHistory";
const std::string lastTargetKey = "lastTarget";
const std::string openOutputAfterExportKey = "openOutputAfterExport";
const std::string lastUsedPresetGroupKey = "lastUsedPresetGroup";
const std::string lastUsedPresetIdKey = "lastUsedPresetId";
const std::string dontShowStartDialogKey = "dontShowStartDialog";
const std::string keepVideoAspectKey = "keepVideoAspect";
const std::string autoUpdateKey = "autoUpdate";
const std::string recentProjectsKey = "recentProjects";
const std::string lastAutoSaveKey = "lastAutoSave";
const std::string mainWindowGeometryKey = "mainWindowGeometry";
const std::string mainWindowStateKey = "mainWindowState";
const std::string splitterMainGeometryKey = "splitterMainGeometry";
const std::string splitterMainStateKey = "splitterMainState";
const std::string splitterTopPanelGeometryKey = "splitterTopPanelGeometry";
const std::string splitterTopPanelStateKey = "splitterTopPanelState";
const std::string audioRecordPathKey = "audioRecordPath";
const std::string audioRecordFormatKey = "audioRecordFormat";
const std::string audioRecordCodecKey = "audioRecordCodec";
const std::string downloadableResourcesPathKey = "downloadableResourcesPath";
const std::string stabilizedFilePathKey = "stabilizedFilePath";
const std::string stabilizerLeftoversKey = "stabilizerLeftovers";
const std::string freezedFileFormatKey = "freezedFileFormat";
const std::string notificationsEnabledKey = "notificationsEnabled";
const std::string achievedTutorialsKey = "achievedTutorials";

const QString emptyPathDefault;
const std::string emptyTextDefault;
const QByteArray emptyBytesDefault;
const QStringList emptyListDefault;
constexpr bool openOutputAfterExportDefault = true;
constexpr bool dontShowStartDialogDefault = false;
constexpr bool keepVideoAspectDefault = true;
constexpr bool autoUpdateDefault = true;
constexpr bool notificationsEnabledDefault = true;
const std::string audioRecordFormatDefault = Korvel::Conf::FormatIds::FORMAT_WAV;
const std::string audioRecordCodecDefault = Korvel::Conf::FormatIds::CODEC_ID_PCM_S16LE;
const std::string freezedFileFormatDefault = Korvel::Conf::FormatIds::FORMAT_PNG;

constexpr bool global = false;
constexpr bool product = true;

}  // namespace

// Folder defaults are computed at each read and only passed to the store.
QString exportPath() { return read(exportPathKey, defaultKorvelLibraryPath(), global); }
void setExportPath(const QString& value) { write(exportPathKey, value, global); }
QString projectPath() { return read(projectPathKey, defaultProjectPath(), global); }
void setProjectPath(const QString& value) { write(projectPathKey, value, global); }
QString lastAddMediaPath() { return read(lastAddMediaPathKey, emptyPathDefault, global); }
void setLastAddMediaPath(const QString& value) { write(lastAddMediaPathKey, value, global); }
QString lastAddVideoPath() { return read(lastAddVideoPathKey, emptyPathDefault, global); }
void setLastAddVideoPath(const QString& value) { write(lastAddVideoPathKey, value, global); }
QString lastAddImagePath() { return read(lastAddImagePathKey, emptyPathDefault, global); }
void setLastAddImagePath(const QString& value) { write(lastAddImagePathKey, value, global); }
QString lastAddAudioPath() { return read(lastAddAudioPathKey, emptyPathDefault, global); }
void setLastAddAudioPath(const QString& value) { write(lastAddAudioPathKey, value, global); }
QString lastAddDirectoryPath() { return read(lastAddDirectoryPathKey, emptyPathDefault, global); }
void setLastAddDirectoryPath(const QString& value) { write(lastAddDirectoryPathKey, value, global); }
QString lastAddImageDirectoryPath() { return read(lastAddImageDirectoryPathKey, emptyPathDefault, global); }
void setLastAddImageDirectoryPath(const QString& value) { write(lastAddImageDirectoryPathKey, value, global); }
std::string targetHistory() { return read(targetHistoryKey, emptyTextDefault, global); }
void setTargetHistory(const std::string& value) { write(targetHistoryKey, value, global); }
QString lastTarget() { return read(lastTargetKey, emptyPathDefault, global); }
void setLastTarget(const QString& value) { write(lastTargetKey, value, global); }
bool openOutputAfterExport() { return read(openOutputAfterExportKey, openOutputAfterExportDefault, global); }
void setOpenOutputAfterExport(const bool& value) { write(openOutputAfterExportKey, value, global); }
std::string lastUsedPresetGroup() { return read(lastUsedPresetGroupKey, emptyTextDefault, global); }
void setLastUsedPresetGroup(const std::string& value) { write(lastUsedPresetGroupKey, value, global); }
std::string lastUsedPresetId() { return read(lastUsedPresetIdKey, emptyTextDefault, global); }
void setLastUsedPresetId(const std::string& value) { write(lastUsedPresetIdKey, value, global); }
bool dontShowStartDialog() { return read(dontShowStartDialogKey, dontShowStartDialogDefault, global); }
void setDontShowStartDialog(const bool& value) { write(dontShowStartDialogKey, value, global); }
bool keepVideoAspect() { return read(keepVideoAspectKey, keepVideoAspectDefault, global); }
void setKeepVideoAspect(const bool& value) { write(keepVideoAspectKey, value, global); }
bool autoUpdate() { return read(autoUpdateKey, autoUpdateDefault, product); }
void setCheckForUpdates(const bool& value) { write(autoUpdateKey, value, product); }
// Off until the user agrees.
bool sendStatistics() {
    return read(Korvel::App::ISettingsManager::KEY_STATISTICS, Korvel::App::ISettingsManager::DEFAULT_STATISTICS,
                product);
}
void setSendStatistics(const bool& value) { write(Korvel::App::ISettingsManager::KEY_STATISTICS, value, product); }
std::string recentProjects() { return read(recentProjectsKey, emptyTextDefault, global); }
void setRecentProjects(const std::string& value) { write(recentProjectsKey, value, global); }
QString lastAutoSave() { return read(lastAutoSaveKey, emptyPathDefault, global); }
void setLastAutoSave(const QString& value) { write(lastAutoSaveKey, value, global); }
QByteArray mainWindowGeometry() { return read(mainWindowGeometryKey, emptyBytesDefault, global); }
void setMainWindowGeometry(const QByteArray& value) { write(mainWindowGeometryKey, value, global); }
QByteArray mainWindowState() { return read(mainWindowStateKey, emptyBytesDefault, global); }
void setMainWindowState(const QByteArray& value) { write(mainWindowStateKey, value, global); }
QByteArray splitterMainGeometry() { return read(splitterMainGeometryKey, emptyBytesDefault, global); }
void setSplitterMainGeometry(const QByteArray& value) { write(splitterMainGeometryKey, value, global); }
QByteArray splitterMainState() { return read(splitterMainStateKey, emptyBytesDefault, global); }
void setSplitterMainState(const QByteArray& value) { write(splitterMainStateKey, value, global); }
QByteArray splitterTopPanelGeometry() { return read(splitterTopPanelGeometryKey, emptyBytesDefault, global); }
void setSplitterTopPanelGeometry(const QByteArray& value) { write(splitterTopPanelGeometryKey, value, global); }
QByteArray splitterTopPanelState() { return read(splitterTopPanelStateKey, emptyBytesDefault, global); }
void setSplitterTopPanelState(const QByteArray& value) { write(splitterTopPanelStateKey, value, global); }
QString audioRecordPath() { return read(audioRecordPathKey, defaultAudioRecordPath(), global); }
void setAudioRecordPath(const QString& value) { write(audioRecordPathKey, value, global); }
std::string audioRecordFormat() { return read(audioRecordFormatKey, audioRecordFormatDefault, global); }
void setAudioRecordFormat(const std::string& value) { write(audioRecordFormatKey, value, global); }
std::string audioRecordCodec() { return read(audioRecordCodecKey, audioRecordCodecDefault, global); }
void setAudioRecordCodec(const std::string& value) { write(audioRecordCodecKey, value, global); }
QString downloadableResourcesPath() {
    return read(downloadableResourcesPathKey, defaultDownloadableResourcesPath(), global);
}
void setDownloadableResourcesPath(const QString& value) { write(downloadableResourcesPathKey, value, global); }
QString stabilizedFilePath() { return read(stabilizedFilePathKey, defaultStabilizedFilePath(), global); }
void setStabilizedFilePath(const QString& value) { write(stabilizedFilePathKey, value, global); }
QStringList stabilizerLeftovers() { return read(stabilizerLeftoversKey, emptyListDefault, global); }
void setStabilizerLeftovers(const QStringList& value) { write(stabilizerLeftoversKey, value, global); }
std::string freezedFileFormat() { return read(freezedFileFormatKey, freezedFileFormatDefault, global); }
void setfreezedFileFormat(const std::string& value) { write(freezedFileFormatKey, value, global); }
bool softwareOpengl() {
    return read(Korvel::App::softwareOpenglKey, false, product);
}

void setSoftwareOpengl(bool value) {
    write(Korvel::App::softwareOpenglKey, value, product);
    auto* application = Korvel::App::ApplicationBase::self();
    if (!application || value == (Korvel::App::CurrentOpenglType() == Korvel::App::OpenglSoftware))
        return;
    QTimer::singleShot(0, application,
                       [application] { application->ApplyOpenglSwitch(Korvel::App::openglSwitchNeeded); });
}

bool notificationsEnabled() { return read(notificationsEnabledKey, notificationsEnabledDefault, global); }
void setNotificationsEnabled(const bool& value) { write(notificationsEnabledKey, value, global); }
QStringList achievedTutorials() { return read(achievedTutorialsKey, emptyListDefault, global); }
void setAchievedTutorials(const QStringList& value) { write(achievedTutorialsKey, value, global); }

QStringList favoriteItems(const QString& collection) {
    return read(favoritesKey(collection), emptyListDefault, global);
}

void setFavoriteItems(const QString& collection, const QStringList& items) {
    write(favoritesKey(collection), items, global);
}

QStringList supportedProjectFileExtensions() {
    return QString::fromStdString(Details::customizationManager()->GetProjectFileExtension())
        .split(QLatin1Char(','), Qt::SkipEmptyParts, Qt::CaseSensitive);
}

QString projectFileExtension() {
    const QStringList extensions = supportedProjectFileExtensions();
    return extensions.isEmpty() ? QString() : extensions.first();
}

QString projectFileSaveFilter() {
    return QStringLiteral("*.") + projectFileExtension();
}

QString projectFileOpenFilter() {
    return QStringLiteral("*.") + supportedProjectFileExtensions().join(QStringLiteral(" *."));
}

QString projectNameDefault() {
    return QObject::tr("New Project");
}

QString productName() {
    return QString::fromStdString(Details::customizationManager()->GetProductNameWithOrganization());
}

QString contentPackageExtension() {
    return packageExtenstion;
}

}  // namespace Settings
