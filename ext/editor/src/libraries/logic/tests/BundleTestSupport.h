#pragma once

#include <logic/Bundle/IContentReader.h>
#include <logic/Bundle/IContentWriter.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace BundleTest {

// A bundle in memory that keeps the order in which contents came.
class MemoryBundle : public Bundle::IContentReader, public Bundle::IContentWriter {
public:
    bool GetContent(const QString& name, QByteArray& content) const override {
        auto found = contents.constFind(name);
        if (found == contents.constEnd())
            return false;
        content = *found;
        return true;
    }
    bool AddContent(const QString& name, const QByteArray& content) override {
        order << name;
        contents.insert(name, content);
        return true;
    }

    QMap<QString, QByteArray> contents;
    QStringList order;
};

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below `folder`, relative to it, sorted.
inline QStringList listTree(const QString& folder) {
    QStringList names;
    const QDir root(folder);
    for (const QFileInfo& info :
         root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        names << info.fileName();
        if (info.isDir() && !info.isSymLink())
            for (const QString& inner : listTree(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
    }
    names.sort();
    return names;
}

}  // namespace BundleTest
