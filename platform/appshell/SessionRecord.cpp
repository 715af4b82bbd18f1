#include "appshell/SessionRecord.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <glog/logging.h>

namespace Korvel::App {

namespace {

const QString markerSuffix = QStringLiteral(".run");

}  // namespace

SessionRecord::SessionRecord(const QString& folder)
    : sessionId_(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {
    QDir dir(folder);
    if (!dir.exists()) {
        launchType_ = 1;
        if (!dir.mkpath(QStringLiteral("."))) {
            LOG(WARNING) << "Cannot create the folder of the run markers";
            return;
        }
    }
    const QFileInfoList markers =
        dir.entryInfoList({QLatin1Char('*') + markerSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& marker : markers) {
        crashed_.push_back(marker.completeBaseName().toStdString());
        QFile::remove(marker.filePath());
    }
    QFile file(dir.filePath(QString::fromStdString(sessionId_) + markerSuffix));
    if (file.open(QIODevice::WriteOnly))
        marker_ = file.fileName();
    else
        LOG(WARNING) << "Cannot write the marker of this run";
}

SessionRecord::~SessionRecord() = default;

void SessionRecord::close() {
    if (!marker_.isEmpty())
        QFile::remove(marker_);
    marker_.clear();
}

}  // namespace Korvel::App
