#include "ProjectRepack.h"

#include <logic/Bundle/ZipImpl/ZipTools.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace TestSupport {

void repack(const QString& saved, const QString& target,
            const std::function<QByteArray(const QString& name, const QByteArray& bytes)>& edit) {
    QTemporaryDir unpacked;
    const QStringList entries = Bundle::ExtractAll(saved, unpacked.path());
    ASSERT_FALSE(entries.isEmpty());
    QFile::remove(target);
    Bundle::ZipWriter zip(target);
    for (const QString& entry : entries) {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString name = QDir(unpacked.path()).relativeFilePath(entry);
        zip.AddContent(name, edit(name, file.readAll()));
    }
    zip.Commit();
}

bool replaceFirst(QByteArray& bytes, const QString& pattern, const QString& replacement) {
    QString text = QString::fromUtf8(bytes);
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        return false;
    text.replace(match.capturedStart(), match.capturedLength(), replacement);
    bytes = text.toUtf8();
    return true;
}

}  // namespace TestSupport
