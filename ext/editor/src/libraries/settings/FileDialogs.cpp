#include "settings/FileDialogs.h"

#include "settings/Filesystem.h"
#include "settings/FormatLists.h"
#include "settings/MissingFiles.h"
#include "settings/QtAids.h"
#include "settings/Settings.h"
#include "settings/StandardDialogs.h"

#include <engine/formats/FormatGroups.h>
#include <appshell/Application.h>
#include <util/Dialog/Dialog.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <algorithm>

namespace Filesystem {

namespace {

using Korvel::Conf::FormatIds::GROUP_ALL_AUDIO;
using Korvel::Conf::FormatIds::GROUP_ALL_IMAGES;
using Korvel::Conf::FormatIds::GROUP_ALL_VIDEO;
using Korvel::Conf::FormatIds::GROUP_DVD;
using Korvel::Gui::StandardDialogs;

const QString captureProjectSuffix = QStringLiteral("kvproj");
const QString captureRecordingFilter = QStringLiteral("*.krec");

QWidget* mainWindow() {
    return Korvel::App::Application::instance().GetMainWindow();
}

QString groupName(const std::string& group) {
    if (group == GROUP_ALL_VIDEO)
        return QObject::tr("Video Files");
    if (group == GROUP_ALL_IMAGES)
        return QObject::tr("Image Files");
    if (group == GROUP_ALL_AUDIO)
        return QObject::tr("Audio Files");
    if (group == GROUP_DVD)
        return QObject::tr("DVD Files");
    return QString::fromStdString(group);
}

QString getGroupExtFilter(const std::string& group) {
    const QString tip = QString::fromStdString(Korvel::Conf::GetFormatExtentionTip(group));
    QString entry = groupName(group) + QStringLiteral(" (");
    if (!tip.isEmpty())
        entry += tip + QStringLiteral(") (");
    return entry + getGroupExtList(group).join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString getExtFilterForDialog(const std::vector<std::string>& groups) {
    QString filter;
    for (const std::string& group : groups)
        filter += getGroupExtFilter(group) + QStringLiteral(";;");
    return filter + QObject::tr("All Files") + QStringLiteral(" (*.*)");
}

// The lower-cased extensions of a group, split at ";" when the library
// gives several in one.
QSet<QString> extensionSet(const char* group, bool lowerCase) {
    QSet<QString> set;
    for (const std::string& extension : Korvel::Conf::GetSupportedFormatExtensions(group)) {
        for (const QString& part : QString::fromStdString(extension).split(QLatin1Char(';'), Qt::KeepEmptyParts))
            set.insert(lowerCase ? part.toLower() : part);
    }
    return set;
}

struct OpenFilesSetup {
    QString caption;
    QString (*remembered)();
    void (*remember)(const QString&);
    QStandardPaths::StandardLocation fallback;
};

OpenFilesSetup openFilesSetup(int kinds) {
    switch (kinds) {
    case VideoKind:
        return {QObject::tr("Open Video Files"), Settings::lastAddVideoPath, Settings::setLastAddVideoPath,
                QStandardPaths::MoviesLocation};
    case AudioKind:
        return {QObject::tr("Open Audio Files"), Settings::lastAddAudioPath, Settings::setLastAddAudioPath,
                QStandardPaths::MusicLocation};
    case ImageKind:
        return {QObject::tr("Open Image Files"), Settings::lastAddImagePath, Settings::setLastAddImagePath,
                QStandardPaths::PicturesLocation};
    default:
        return {QObject::tr("Open Media Files"), Settings::lastAddMediaPath, Settings::setLastAddMediaPath,
                QStandardPaths::MoviesLocation};
    }
}

QString combinedHint(int kinds) {
    switch (kinds) {
    case VideoKind | AudioKind:
        return QStringLiteral(" (*.mp4;*.avi;*.mp3;...)");
    case VideoKind | ImageKind:
        return QStringLiteral(" (*.mp4;*.avi;*.jpeg;...)");
    case ImageKind | AudioKind:
        return QStringLiteral(" (*.jpeg;*.png;*.mp3;...)");
    case VideoKind | ImageKind | AudioKind:
        return QStringLiteral(" (*.mp4;*.jpeg;*.mp3;...)");
    default:
        return {};
    }
}

// Where a chooser opens: the remembered folder, or the standard one when
// none is; the nearest folder that exists of it, since a chooser given a
// missing folder offers its name as the file to open.
QString startFolder(QString (*remembered)(), QStandardPaths::StandardLocation fallback) {
    QString start = remembered();
    if (start.isEmpty())
        start = Korvel::Util::GetStandardPath(fallback);
    return closestPath(start);
}

// Runs the folder chooser; on a choice remembers the folder above it and
// returns the chosen folder.
QString chooseFolder(QString (*remembered)(), void (*remember)(const QString&),
                     QStandardPaths::StandardLocation fallback) {
    const QString chosen = StandardDialogs::getExistingDirectory(mainWindow(), QObject::tr("Open Folder"),
                                                                 startFolder(remembered, fallback),
                                                                 QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return {};
    QDir parent(chosen);
    parent.cdUp();
    remember(parent.absolutePath());
    return chosen;
}

QString projectFilter(const QString& patterns) {
    return QObject::tr("Project files (%1)").arg(patterns);
}

void makeProjectFolder() {
    QDir().mkpath(Settings::projectPath());
}

}  // namespace

QStringList openFiles(int kinds) {
    std::vector<std::string> groups;
    if (kinds & VideoKind)
        groups.push_back(GROUP_ALL_VIDEO);
    if (kinds & ImageKind)
        groups.push_back(GROUP_ALL_IMAGES);
    if (kinds & AudioKind)
        groups.push_back(GROUP_ALL_AUDIO);

    const OpenFilesSetup setup = openFilesSetup(kinds);
    const QString folder = startFolder(setup.remembered, setup.fallback);

    QString leading;
    const QString hint = combinedHint(kinds);
    if (!hint.isEmpty()) {
        QStringList patterns;
        for (const std::string& group : groups)
            patterns << getGroupExtList(group).join(QLatin1Char(' '));
        leading = QObject::tr("Media Files") + hint + QLatin1Char('(') + patterns.join(QLatin1Char(' '));
        if (kinds == (VideoKind | ImageKind | AudioKind))
            leading += QStringLiteral(" *.") + captureProjectSuffix;
        leading += QStringLiteral(");;");
    }

    const QStringList files = openFilesForGroups(groups, setup.caption, folder, leading);
    if (!files.isEmpty())
        setup.remember(QFileInfo(files.first()).absolutePath());
    return files;
}

QStringList openFilesForGroups(const std::vector<std::string>& groups, const QString& caption,
                               const QString& folder, const QString& leadingFilter) {
    QStringList files = StandardDialogs::getOpenFileNames(mainWindow(), caption, folder,
                                                          leadingFilter + getExtFilterForDialog(groups), nullptr,
                                                          QFileDialog::HideNameFilterDetails);
    VLOG(1) << caption.toStdString() << ": " << files.size() << " chosen";
    const QStringList dvdFiles = filterFilesFromDVD(files);
    if (!dvdFiles.isEmpty()) {
        QStringList shown;
        for (const QString& path : dvdFiles)
            shown << path.toHtmlEscaped();
        Dialog::showWarning(QObject::tr("Failed to open files"),
                            QObject::tr("Cannot open files: ") + shown.join(QStringLiteral(", ")));
    }

    const auto projects = std::partition(files.begin(), files.end(), [](const QString& path) {
        return QFileInfo(path).suffix() != captureProjectSuffix;
    });
    const QStringList projectPaths(projects, files.end());
    files.erase(projects, files.end());
    for (const QString& project : projectPaths) {
        const QFileInfoList recordings = QDir(project).entryInfoList(
            {captureRecordingFilter}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& recording : recordings)
            files << recording.filePath();
    }
    return files;
}

QStringList openStockedAudioFiles(const QString& folder) {
    QString selected = getGroupExtFilter(GROUP_ALL_AUDIO);
    return StandardDialogs::getOpenFileNames(mainWindow(), QObject::tr("Open Audio Files"), folder,
                                             getExtFilterForDialog({GROUP_ALL_AUDIO}), &selected,
                                             QFileDialog::HideNameFilterDetails);
}

QStringList openDirectory() {
    const QString chosen =
        chooseFolder(Settings::lastAddDirectoryPath, Settings::setLastAddDirectoryPath, QStandardPaths::MoviesLocation);
    return chosen.isEmpty() ? QStringList() : parseDirectory(chosen);
}

QStringList openDirectoryAllImages() {
    const QString chosen = chooseFolder(Settings::lastAddImageDirectoryPath, Settings::setLastAddImageDirectoryPath,
                                        QStandardPaths::PicturesLocation);
    if (chosen.isEmpty())
        return {};
    const QSet<QString> images = extensionSet(GROUP_ALL_IMAGES, true);
    QStringList result;
    for (const QString& path : parseDirectory(chosen)) {
        if (images.contains(QFileInfo(path).suffix().toLower()))
            result << cleanPath(path);
    }
    return result;
}

QString browseDirectory(const QString& currentPath) {
    return cleanPath(StandardDialogs::getExistingDirectory(mainWindow(), QObject::tr("Select Folder"),
                                                           closestPath(currentPath), QFileDialog::ShowDirsOnly));
}

QString closestPath(const QString& path) {
    const QStringList parts = cleanPath(path).split(QDir::separator(), Qt::KeepEmptyParts);
    if (parts.isEmpty() || (parts.size() == 1 && parts.first().isEmpty()))
        return {};
    // An absolute path starts at the root, a relative one at the current folder.
    QDir dir = parts.first().isEmpty() ? QDir::root() : QDir::current();
    const int first = parts.first().isEmpty() ? 1 : 0;
    for (int i = first; i < parts.size() && dir.exists(); ++i) {
        if (!parts[i].isEmpty() && dir.exists(parts[i]) && QFileInfo(dir.filePath(parts[i])).isDir())
            dir.cd(parts[i]);
    }
    return cleanPath(dir.absolutePath());
}

QString openProject(const QString& folder) {
    const QString start = folder.isEmpty() ? Settings::projectPath() : folder;
    if (!QFileInfo::exists(start))
        QDir().mkpath(start);
    QString filter = projectFilter(Settings::projectFileOpenFilter());
    const QString chosen = StandardDialogs::getOpenFileName(mainWindow(), QObject::tr("Open Project"), start, filter,
                                                            &filter, QFileDialog::HideNameFilterDetails);
    return cleanPath(chosen);
}

QString saveProject(const QString& proposedPath) {
    QString filter = projectFilter(Settings::projectFileSaveFilter());
    makeProjectFolder();
    const QString proposed =
        proposedPath.isEmpty()
            ? Settings::projectPath() + QDir::separator() + Settings::projectNameDefault() + QLatin1Char('.') +
                  Settings::projectFileExtension()
            : proposedPath;
    return StandardDialogs::getSaveFileName(mainWindow(), QObject::tr("Save Project"), cleanPath(proposed), filter,
                                            &filter, QFileDialog::HideNameFilterDetails,
                                            Settings::projectFileExtension());
}

QString findMissingFile(const QString& missingPath) {
    const QFileInfo missing(missingPath);
    const QString suffix = missing.suffix().toLower();
    const bool video = extensionSet(GROUP_ALL_VIDEO, false).contains(suffix);
    const bool image = extensionSet(GROUP_ALL_IMAGES, false).contains(suffix);
    const bool audio = extensionSet(GROUP_ALL_AUDIO, false).contains(suffix);
    if (extensionSet(GROUP_DVD, false).contains(suffix))
        return {};

    QString folder = missing.absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (video)
            folder = Korvel::Util::GetStandardPath(QStandardPaths::MoviesLocation);
        if (image)
            folder = Korvel::Util::GetStandardPath(QStandardPaths::PicturesLocation);
        if (audio)
            folder = Korvel::Util::GetStandardPath(QStandardPaths::MusicLocation);
    }

    std::vector<std::string> groups;
    if (video)
        groups.push_back(GROUP_ALL_VIDEO);
    if (image)
        groups.push_back(GROUP_ALL_IMAGES);
    if (audio)
        groups.push_back(GROUP_ALL_AUDIO);
    if (groups.empty())
        return {};

    QString filter = getExtFilterForDialog(groups);
    return cleanPath(StandardDialogs::getOpenFileName(nullptr, QObject::tr("Find missing file: ") + missing.fileName(),
                                                      folder, filter, &filter, QFileDialog::HideNameFilterDetails));
}

bool findMissingFiles(QStringList missingPaths, QMap<QString, QString>& replacements) {
    return Details::relocateMissingFiles(std::move(missingPaths), replacements, Details::askAboutMissingFile,
                                         findMissingFile);
}

}  // namespace Filesystem
