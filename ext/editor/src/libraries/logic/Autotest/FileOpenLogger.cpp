#include <logic/Autotest/FileOpenLogger.h>

#include <interface/Media/File.h>
#include <interface/Message/View.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

namespace Autotest {

namespace {

const QString unfinished = QStringLiteral("Opening did not finish");

QString separatorLine() { return QString::fromLatin1(reportSeparator) + QLatin1Char('\n'); }

}  // namespace

FileOpenLogger::FileOpenLogger() : PubSub::Agent("Autotest::FileOpenLogger") {
    subscribeAll(Message::View<Timeline::Object>::typeName());
}

FileOpenLogger::~FileOpenLogger() {
    writeReport(summary(), &file_, true);
    if (file_.isOpen())
        file_.close();
}

bool FileOpenLogger::failed() const {
    return false;
}

void FileOpenLogger::setOutput(const Types::String* path, const QFlags<LogSetting>& settings) {
    if (path) {
        file_.setFileName(*path);
        const QIODevice::OpenMode keep = settings.testFlag(ClearLog) ? QIODevice::Truncate : QIODevice::Append;
        file_.open(QIODevice::WriteOnly | QIODevice::Text | keep);
    }
    writeReport(separatorLine() + QStringLiteral("Test type: Check file opening\n\n"), &file_, true);
}

void FileOpenLogger::notify(const Timeline::FileAddingNotification& notification) {
    const Media::File* file = notification.file;
    if (!file)
        return;
    if (!files_.count(file))
        order_.push_back(file);
    FileStatus& status = files_[file] = FileStatus();
    if (file->path)
        status.path = *file->path;
    subscribe(file);
}

void FileOpenLogger::notify(const Media::FileOpenFailedNotification& notification) {
    const Media::File* file = notification.object;
    const auto entry = files_.find(file);
    if (entry == files_.end())
        return;
    entry->second.failed = file->isFailed;
    for (const Korvel::Proc::ProcessingError& error : notification.errors)
        entry->second.messages.append(QString::fromStdString(error.GetErrorDescription()));
}

void FileOpenLogger::notify(const Timeline::UserFileAnalyzedNotification& notification) {
    const Media::File* file = notification.object;
    const auto entry = files_.find(file);
    if (entry == files_.end())
        return;
    entry->second.failed = file->isFailed;
    entry->second.finished = true;
    const QString path = file->path ? QString(*file->path) : QString();
    if (file->isOpened)
        writeReport(path + QStringLiteral(" - opened\n"), &file_, true);
    else if (file->isFailed)
        writeReport(path + QStringLiteral(" - FAILED\n"), &file_, true);
}

QString FileOpenLogger::summary() const {
    QString text = separatorLine();
    int opened = 0;
    for (const Media::File* file : order_) {
        const FileStatus& status = files_.at(file);
        if (status.finished && !status.failed) {
            ++opened;
            continue;
        }
        text += status.path + QLatin1Char('\n');
        for (const QString& message : status.messages)
            text += message + QLatin1Char('\n');
        if (!status.finished)
            text += unfinished + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    const int total = int(files_.size());
    text += QStringLiteral("\nTotal : %1\nOpened: %2\nFailed: %3\n\n").arg(total).arg(opened).arg(total - opened);
    const bool success = total > 0 && opened == total;
    text += QStringLiteral("Test result: ") + (success ? QStringLiteral("SUCCESS") : QStringLiteral("FAILED")) +
            QLatin1Char('\n');
    text += separatorLine();
    return text;
}

}  // namespace Autotest
