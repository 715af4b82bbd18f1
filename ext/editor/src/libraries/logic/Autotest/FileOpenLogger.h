#pragma once

#include <logic/Autotest/ResultLogger.h>

#include <interface/Media/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Messages.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <map>
#include <vector>

namespace Media {
class File;
}

namespace Autotest {

// The report of an open-files test: a line per file that the timeline
// added and that finished opening, then the failed files with their errors
// in the order they were added, and the counts. A file that has not finished opening by the end counts
// as failed, and so does a run in which no file opened.
class FileOpenLogger : public ResultLogger,
                       public PubSub::Subscriber<Timeline::FileAddingNotification,
                                                 Timeline::UserFileAnalyzedNotification,
                                                 Media::FileOpenFailedNotification> {
public:
    struct FileStatus {
        QString path;
        bool failed = false;
        bool finished = false;
        QStringList messages;
    };

    FileOpenLogger();
    ~FileOpenLogger() override;

    void setOutput(const Types::String* path, const QFlags<LogSetting>& settings) override;
    // Never: a file that does not open is a finding of the run, in its
    // report.
    bool failed() const override;
    void notify(const Timeline::FileAddingNotification& notification) override;
    void notify(const Timeline::UserFileAnalyzedNotification& notification) override;
    void notify(const Media::FileOpenFailedNotification& notification) override;

    // The closing block as it is written.
    QString summary() const;

private:
    QFile file_;
    std::map<const Media::File*, FileStatus> files_;
    // The files in the order they were first announced.
    std::vector<const Media::File*> order_;
};

}  // namespace Autotest
