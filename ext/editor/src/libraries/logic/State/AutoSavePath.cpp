#include "logic/State/AutoSavePath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace State {

namespace {

const QString kWord = QStringLiteral("autosave");

// The name of an unsaved project's autosave: "autosave.<ext>" or
// "autosave-<n>.<ext>" with n a positive number.
bool isUnsavedName(const QString& fileName, const QString& extension) {
    const QString tail = QLatin1Char('.') + extension;
    if (!fileName.startsWith(kWord) || !fileName.endsWith(tail))
        return false;
    const QString middle = fileName.mid(kWord.size(), fileName.size() - kWord.size() - tail.size());
    if (middle.isEmpty())
        return true;
    if (!middle.startsWith(QLatin1Char('-')))
        return false;
    bool number = false;
    const int slot = middle.mid(1).toInt(&number);
    return number && slot > 0 && QString::number(slot) == middle.mid(1);
}

}  // namespace

QString savePath2autoSavePath(const QString& savePath, const QString& extension, const QString& folder, int slot) {
    if (savePath.isEmpty()) {
        const QString name = slot > 0 ? QStringLiteral("%1-%2.%3").arg(kWord).arg(slot).arg(extension)
                                      : QStringLiteral("%1.%2").arg(kWord, extension);
        return folder + QDir::separator() + name;
    }
    const QString suffix = QFileInfo(savePath).suffix();
    if (suffix.isEmpty())
        return savePath + QLatin1Char('.') + kWord;
    return savePath.left(savePath.size() - suffix.size()) + kWord + QLatin1Char('.') + suffix;
}

QString autoSavePath2savePath(const QString& path, const AutoSavePlaces& places) {
    const QString fallback = QDir::cleanPath(places.fallback);
    const QString autoSavePath = !places.fallback.isEmpty() && path.startsWith(fallback + QLatin1Char('/'))
                                     ? path.mid(fallback.size())
                                     : path;
    const QFileInfo info(autoSavePath);
    if (places.folder && isUnsavedName(info.fileName(), places.extension) &&
        QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QFileInfo(places.folder()).absoluteFilePath()))
        return QString();
    const QString bare = QLatin1Char('.') + kWord;
    if (autoSavePath.endsWith(bare) && info.fileName() != bare)
        return autoSavePath.left(autoSavePath.size() - bare.size());
    const QString suffix = info.suffix();
    const QString marked = QLatin1Char('.') + kWord + QLatin1Char('.') + suffix;
    if (!suffix.isEmpty() && autoSavePath.endsWith(marked) && info.fileName() != marked.mid(1))
        return autoSavePath.left(autoSavePath.size() - marked.size()) + QLatin1Char('.') + suffix;
    return path;
}

QString fallbackAutoSavePath(const QString& autoSavePath, const QString& fallback) {
    if (fallback.isEmpty())
        return QString();
    return QDir::cleanPath(fallback + QLatin1Char('/') + QFileInfo(autoSavePath).absoluteFilePath());
}

}  // namespace State
