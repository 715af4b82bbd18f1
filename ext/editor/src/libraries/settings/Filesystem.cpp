#include "settings/Filesystem.h"

#include "settings/FolderWalk.h"
#include "settings/FormatLists.h"
#include "settings/QtAids.h"
#include "settings/Settings.h"

#include <engine/formats/FormatGroups.h>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace Filesystem {

namespace {

using Korvel::Conf::FormatIds::GROUP_ALL_AUDIO;
using Korvel::Conf::FormatIds::GROUP_ALL_IMAGES;
using Korvel::Conf::FormatIds::GROUP_ALL_VIDEO;
using Korvel::Conf::FormatIds::GROUP_DVD;

QSet<QString> dvdExtensions() {
    QSet<QString> extensions;
    for (const std::string& extension : Korvel::Conf::GetSupportedFormatExtensions(GROUP_DVD))
        extensions.insert(QString::fromStdString(extension).toLower());
    return extensions;
}

// The text after the last dot of the file name; empty without a dot.
QString suffixOf(const QString& path) {
    return QFileInfo(path).suffix();
}

}  // namespace

QStringList getGroupExtList(const std::string& group) {
    const QSet<QString> dvd = dvdExtensions();
    QStringList patterns;
    for (const std::string& extension : Korvel::Conf::GetSupportedFormatExtensions(group)) {
        const QString lower = QString::fromStdString(extension).toLower();
        if (!dvd.contains(lower))
            patterns << QStringLiteral("*.") + lower;
    }
    return patterns;
}

QStringList filterFilesFromDVD(QStringList& paths) {
    const QSet<QString> dvd = dvdExtensions();
    QStringList dvdFiles;
    QStringList kept;
    for (const QString& path : paths)
        (dvd.contains(suffixOf(path).toLower()) ? dvdFiles : kept) << path;
    paths = kept;
    return dvdFiles;
}

QStringList videoExtensions() {
    static const QStringList patterns = getGroupExtList(GROUP_ALL_VIDEO);
    return patterns;
}

QStringList pictureExtensions() {
    static const QStringList patterns = getGroupExtList(GROUP_ALL_IMAGES);
    return patterns;
}

QStringList musicExtensions() {
    static const QStringList patterns = getGroupExtList(GROUP_ALL_AUDIO);
    return patterns;
}

QStringList supportedClipFileExtensions() {
    static const QStringList patterns = videoExtensions() + pictureExtensions() + musicExtensions();
    return patterns;
}

QStringList parseDirectory(const QString& folder) {
    static const QStringList filter = supportedClipFileExtensions();
    return Details::walkFolder(folder, filter, true);
}

QStringList extractFiles(const QStringList& paths, const QSet<QString>& extensions, Qt::CaseSensitivity sensitivity) {
    const auto listed = [&extensions, sensitivity](const QString& suffix) {
        if (sensitivity == Qt::CaseSensitive)
            return extensions.contains(suffix);
        return std::any_of(extensions.begin(), extensions.end(), [&suffix](const QString& extension) {
            return extension.compare(suffix, Qt::CaseInsensitive) == 0;
        });
    };
    QStringList result;
    for (const QString& path : paths) {
        if (listed(suffixOf(path)) && QFileInfo::exists(path))
            result << cleanPath(path);
    }
    return result;
}

QStringList extractProjectFiles(const QStringList& paths) {
    const QStringList extensions = Settings::supportedProjectFileExtensions();
    return extractFiles(paths, QSet<QString>(extensions.begin(), extensions.end()), Qt::CaseInsensitive);
}

QString cleanPath(const QString& path) {
    // Trimmed first, so that blanks do not keep a trailing separator.
    return QDir::toNativeSeparators(QDir::cleanPath(path.trimmed()));
}

QStringList cleanPath(const QStringList& paths) {
    QStringList cleaned;
    for (const QString& path : paths)
        cleaned << cleanPath(path);
    return cleaned;
}

bool isPathValid(const QString& path, QString* reason) {
    static const QRegularExpression forbidden(QStringLiteral("[:*?\"<>|]"));
    for (const QString& part : cleanPath(path).split(QDir::separator(), Qt::KeepEmptyParts)) {
        if (!part.contains(forbidden))
            continue;
        const bool leadingDrive = path.startsWith(part) && path.indexOf(part, 1) < 0;
        if (leadingDrive)
            continue;
        if (reason)
            *reason = QObject::tr("Unsupported symbols");
        return false;
    }
    return true;
}

void showFile(const QString& path) {
    Korvel::Util::ExploreSingleFile(path);
}

QString moviesLocation() {
    return Korvel::Util::GetStandardPath(QStandardPaths::MoviesLocation);
}

QString musicLocation() {
    return Korvel::Util::GetStandardPath(QStandardPaths::MusicLocation);
}

QString picturesLocation() {
    return Korvel::Util::GetStandardPath(QStandardPaths::PicturesLocation);
}

}  // namespace Filesystem
