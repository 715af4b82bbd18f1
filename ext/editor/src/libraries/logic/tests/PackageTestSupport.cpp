#include "PackageTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>

namespace PackageTest {

QByteArray compiledTranslation(const QDir& work, const QString& source, const QString& text) {
    const QString ts = work.filePath(QStringLiteral("translation.ts"));
    const QString qm = work.filePath(QStringLiteral("translation.qm"));
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\"><context><name>Package"
               "</name><message><source>" +
               source.toUtf8() + "</source><translation>" + text.toUtf8() +
               "</translation></message></context></TS>");
    file.close();
    if (QProcess::execute(QStringLiteral("lrelease"), {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}) != 0)
        return {};
    QFile out(qm);
    out.open(QIODevice::ReadOnly);
    const QByteArray bytes = out.readAll();
    out.close();
    QFile::remove(ts);
    QFile::remove(qm);
    return bytes;
}

QString translated(const char* source) {
    return QCoreApplication::translate("Package", source);
}

}  // namespace PackageTest
