#pragma once

#include "settings/Settings.h"

#include <QtCore/QString>

#include <string>

class QFont;

namespace Configuration {
// The product's folder inside the platform's standard folders.
extern const QString productDataFolder;
}  // namespace Configuration

// Default folders, the program's resource paths and generated file names.
// Everything is computed on demand.
namespace Settings {

extern const std::string korvelLibrary;
extern const QString projectDirectory;
extern const QString audioRecordDirectory;
extern const QString resourcesDirectory;
extern const QString stabilizedFileDirectory;
extern const QString countDownPadImage;

// Default folders of the folder-valued settings, clean and native.
QString defaultKorvelLibraryPath();
QString defaultProjectPath();
QString defaultAudioRecordPath();
QString defaultStabilizedFilePath();
QString defaultDownloadableResourcesPath();

// Absolute paths (UTF-8) of resource files.
std::string presetFilePath();
std::string presetOrderFilePath();
std::string transitionPreviewImageAPath();
std::string transitionPreviewImageBPath();
std::string titlePreviewImagePath();
std::string calloutPreviewImagePath();
std::string effectPreviewImagePath();
std::string audioPreviewImagePath();
std::string panZoomPreviewImagePath();

// Stock folders inside the resources folder, ending in "/".
QString stockTitlesSvgPath();
QString stockCalloutsSvgPath();
QString stockStickersSvgPath();
QString stockImportsPath();
QString blurMasksPath();
QString flyingObjectsPath();

// Fragments that callers append to a folder of their own.
QString stockMusicPath();
QString stockAudioPath();
QString stockVideoPath();
QString stockBackgroundsPath();

// Per-user shared-data folders, ending in "/".
QString userOverlaysPath();
QString packageDeploymentPath();
// The markers of the program's runs, which tell a crashed run.
QString runMarkersPath();
// The autosaves that can't be written where they belong.
QString autoSaveFallbackPath();
// The autosaves of projects never saved, a folder no project is saved in by
// the program (without trailing separator).
QString unsavedAutoSavePath();

// The sound of a notification; the sounds folder for an unknown one.
QString notificationFile(Notifications notification);
QString countDownImagePath();
QFont countFiguresDownFont();

// A new file name in the voice-over folder, numbered one above the highest
// recording there and never naming an existing file.
QString generateAudioRecordFilePath();
// A new frozen-frame image name in the export folder, "<base> (<n>).<format>"
// for the complete base name of the source.
QString generateFreezedFilePath(const QString& sourcePath);
// A new name for a stabilized copy, "<base>-<n>.<extension>" in the
// stabilized-files folder, for the base name of the source.
QString generateStabilizedFilePath(const QString& sourcePath, const QString& extension);

}  // namespace Settings
