#include "util/Export/DestinationProvider.h"

#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtWidgets/QComboBox>

#include <algorithm>

namespace Export {

namespace {

bool canCreateFileIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}

// The folders of `path` that do not exist yet, deepest first.
QStringList missingFolders(const QString& path) {
    QStringList missing;
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!folder.isEmpty() && !QFileInfo::exists(folder)) {
        missing << folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return missing;
}

void removeFolders(const QStringList& folders) {
    for (const QString& folder : folders)
        QDir().rmdir(folder);
}

// "~" and "~/..." as the home folder, the way a user types them.
QString expandHome(const QString& typed) {
    const QString path = typed.trimmed();
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace

DestinationProvider::DestinationProvider(QObject* parent) : QObject(parent) {}

void DestinationProvider::setComboBox(QComboBox* comboBox) {
    if (comboBox)
        comboBox_ = comboBox;
}

QString DestinationProvider::path() const {
    return comboBox_ ? Filesystem::cleanPath(expandHome(comboBox_->currentText())) : QString();
}

QString DestinationProvider::createPath() {
    const QString folder = path();
    QString message;
    if (!Filesystem::isPathValid(folder, &message))
        return message;
    // A relative folder would follow the program's working folder.
    if (QDir::isRelativePath(folder))
        return tr("Not a full path");
    const QStringList created = missingFolders(folder);
    if (!QDir().mkpath(folder)) {
        removeFolders(created);
        return tr("Can not create directory %1").arg(folder);
    }
    if (!canCreateFileIn(folder)) {
        removeFolders(created);
        return tr("Can not create file in directory %1").arg(folder);
    }
    return {};
}

void DestinationProvider::load() {
    folders_ = Filesystem::lastUsedOutputDirectories();
    folders_.prepend(Settings::exportPath());
    const int last = std::max(0, static_cast<int>(folders_.indexOf(Settings::lastTarget())));
    comboBox_->clear();
    comboBox_->addItems(folders_);
    comboBox_->setCurrentIndex(last);
}

void DestinationProvider::commit() {
    const QString current = path();
    folders_.prepend(current);
    folders_.removeAll(Settings::exportPath());
    folders_.removeDuplicates();
    while (folders_.size() > Settings::targetHistoryLength)
        folders_.removeLast();
    Filesystem::saveLastUsedOutputDirectories(folders_);
    Settings::setLastTarget(current);
    load();
}

void DestinationProvider::browse() {
    const QString chosen = Filesystem::browseDirectory(path());
    if (!chosen.isEmpty())
        comboBox_->setEditText(chosen);
}

}  // namespace Export
