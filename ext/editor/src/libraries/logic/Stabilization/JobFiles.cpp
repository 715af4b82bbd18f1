#include "logic/Stabilization/JobFiles.h"

#include "logic/Stabilization/FileStabilizer.h"
#include "logic/Stabilization/Leftovers.h"

#include <settings/Folders.h>

#include <engine/IFormatFile.h>
#include <engine/ProcException.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <glog/logging.h>

#include <mutex>

namespace Stabilization {

namespace {

// Two jobs that name their files at the same time would pick one number.
std::mutex& namingLock() {
    static std::mutex mutex;
    return mutex;
}

void remove(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path))
        LOG(WARNING) << "Can not delete " << path.toStdString();
    Leftovers::forget(path);
}

}  // namespace

void JobFiles::name(const QString& stem) {
    std::lock_guard<std::mutex> naming(namingLock());
    const QString output = Settings::generateStabilizedFilePath(
        stem, QString::fromLatin1(Korvel::Conf::IFormatFile::FORMAT_MP4).toLower());
    const QString transforms = Settings::generateStabilizedFilePath(stem, QStringLiteral("txt"));
    QDir().mkpath(QFileInfo(output).absolutePath());
    Leftovers::record(transforms);
    output_ = output;
    transforms_ = transforms;
    QFile file(transforms);
    if (!file.open(QIODevice::WriteOnly))
        KORVEL_THROW(Korvel::Proc::FilterException()
                         << Korvel::Proc::TagErrorCode(Korvel::Proc::TE_STABILIZED_PATH_UNUSABLE)
                         << Korvel::TagFilename(transforms.toUtf8().toStdString()),
                     "Path to stabilized files could not be used");
}

QString JobFiles::temporary() {
    if (temporary_.isEmpty()) {
        temporary_ = QStringLiteral("%1.%2").arg(output_, TEMP_EXTENSION);
        Leftovers::record(temporary_);
    }
    return temporary_;
}

void JobFiles::finish(int& result, int& errorCode) {
    if (result == FileStabilizer::None) {
        LOG(ERROR) << "The stabilized file " << output_.toStdString() << " stopped before its end";
        result = FileStabilizer::Failed;
        errorCode = Korvel::Proc::TE_UNKNOWN;
    }
    if (result == FileStabilizer::Complete) {
        if (temporary_.isEmpty() || !QFile::rename(temporary_, output_)) {
            LOG(ERROR) << "Can not put the stabilized file in place at " << output_.toStdString();
            result = FileStabilizer::Failed;
            errorCode = Korvel::Proc::TE_OUTPUT_FAILED;
        }
    }
    if (result == FileStabilizer::Failed || result == FileStabilizer::Cancelled)
        output_.clear();
    if (!temporary_.isEmpty()) {
        remove(temporary_);
        temporary_.clear();
    }
    if (!transforms_.isEmpty()) {
        remove(transforms_);
        transforms_.clear();
    }
}

}  // namespace Stabilization
