#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>

// Typed access to the user's settings. Each getter returns the stored value
// or the setting's default; folder-valued settings compute their default
// folder at every read and never store it. The stores must be installed in
// Korvel::App::Application before the first call.
namespace Settings {

// The most folders the export destination keeps in its history.
constexpr int targetHistoryLength = 10;

// Which notification sound is wanted.
enum Notifications {
    ExportFinished = 0,
    ExportFailed = 1,
};

// File pattern of downloadable content packages.
extern const QString packageExtenstion;

QString exportPath();
void setExportPath(const QString& value);
QString projectPath();
void setProjectPath(const QString& value);
QString lastAddMediaPath();
void setLastAddMediaPath(const QString& value);
QString lastAddVideoPath();
void setLastAddVideoPath(const QString& value);
QString lastAddImagePath();
void setLastAddImagePath(const QString& value);
QString lastAddAudioPath();
void setLastAddAudioPath(const QString& value);
QString lastAddDirectoryPath();
void setLastAddDirectoryPath(const QString& value);
QString lastAddImageDirectoryPath();
void setLastAddImageDirectoryPath(const QString& value);
std::string targetHistory();
void setTargetHistory(const std::string& value);
QString lastTarget();
void setLastTarget(const QString& value);
bool openOutputAfterExport();
void setOpenOutputAfterExport(const bool& value);
std::string lastUsedPresetGroup();
void setLastUsedPresetGroup(const std::string& value);
std::string lastUsedPresetId();
void setLastUsedPresetId(const std::string& value);
bool dontShowStartDialog();
void setDontShowStartDialog(const bool& value);
bool keepVideoAspect();
void setKeepVideoAspect(const bool& value);
// Kept in the product's store.
bool autoUpdate();
void setCheckForUpdates(const bool& value);
// Kept in the product's store.
bool sendStatistics();
void setSendStatistics(const bool& value);
std::string recentProjects();
void setRecentProjects(const std::string& value);
// The autosave file written last; empty for none.
QString lastAutoSave();
void setLastAutoSave(const QString& value);
QByteArray mainWindowGeometry();
void setMainWindowGeometry(const QByteArray& value);
QByteArray mainWindowState();
void setMainWindowState(const QByteArray& value);
QByteArray splitterMainGeometry();
void setSplitterMainGeometry(const QByteArray& value);
QByteArray splitterMainState();
void setSplitterMainState(const QByteArray& value);
QByteArray splitterTopPanelGeometry();
void setSplitterTopPanelGeometry(const QByteArray& value);
QByteArray splitterTopPanelState();
void setSplitterTopPanelState(const QByteArray& value);
QString audioRecordPath();
void setAudioRecordPath(const QString& value);
std::string audioRecordFormat();
void setAudioRecordFormat(const std::string& value);
std::string audioRecordCodec();
void setAudioRecordCodec(const std::string& value);
QString downloadableResourcesPath();
void setDownloadableResourcesPath(const QString& value);
QString stabilizedFilePath();
void setStabilizedFilePath(const QString& value);
// Files the stabilizer is writing or would delete at the end of its jobs.
QStringList stabilizerLeftovers();
void setStabilizerLeftovers(const QStringList& value);
std::string freezedFileFormat();
void setfreezedFileFormat(const std::string& value);
// Software OpenGL rendering, in the product store. Rendering changes with
// a restart: setting a value other than the running one asks the OpenGL
// switch for it once control returns to the event loop, and restarts the
// program when the switch agrees.
bool softwareOpengl();
void setSoftwareOpengl(bool value);
bool notificationsEnabled();
void setNotificationsEnabled(const bool& value);
QStringList achievedTutorials();
void setAchievedTutorials(const QStringList& value);
// Kept under "favorites_" followed by the collection name.
QStringList favoriteItems(const QString& collection);
void setFavoriteItems(const QString& collection, const QStringList& items);

// Bare project file extensions of the customization, in its order.
QStringList supportedProjectFileExtensions();
// The first supported extension; empty when there is none.
QString projectFileExtension();
QString projectFileSaveFilter();
// "*." patterns of all supported extensions, separated by one blank.
QString projectFileOpenFilter();
QString projectNameDefault();
QString productName();
QString contentPackageExtension();

}  // namespace Settings
