#include "settings/RecentPaths.h"

#include "settings/Filesystem.h"
#include "settings/Settings.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <string>

namespace Filesystem {

namespace {

// A named array of path texts: {"<root>": ["path", ...]}.
std::string serialize(const QStringList& paths, const std::string& rootName) {
    QJsonObject root;
    root.insert(QString::fromStdString(rootName), QJsonArray::fromStringList(paths));
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

// The path texts of the first array of the stored value, whatever its name;
// other values in the array are skipped. A value that does not parse gives
// an empty list.
QStringList deserialize(const std::string& stored) {
    QStringList paths;
    if (stored.empty())
        return paths;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(stored));
    for (const QJsonValue& list : document.object()) {
        if (!list.isArray())
            continue;
        for (const QJsonValue& item : list.toArray()) {
            if (item.isString())
                paths << item.toString();
        }
        break;
    }
    return paths;
}

}  // namespace

QStringList recentProjects() {
    return extractProjectFiles(deserialize(Settings::recentProjects()));
}

void saveRecentProjects(const QStringList& paths) {
    Settings::setRecentProjects(serialize(cleanPath(paths), "recent"));
}

QStringList lastUsedOutputDirectories() {
    return cleanPath(deserialize(Settings::targetHistory()));
}

void saveLastUsedOutputDirectories(const QStringList& paths) {
    Settings::setTargetHistory(serialize(cleanPath(paths), "targets"));
}

}  // namespace Filesystem

namespace Project {

namespace {

constexpr int recentProjectsMax = 5;

}  // namespace

void addToRecent(const QString& path) {
    if (path.isEmpty())
        return;
    const QString cleaned = Filesystem::cleanPath(path);
    QStringList paths = Filesystem::recentProjects();
    paths.removeAll(cleaned);
    paths.prepend(cleaned);
    Filesystem::saveRecentProjects(paths.mid(0, recentProjectsMax));
}

}  // namespace Project
