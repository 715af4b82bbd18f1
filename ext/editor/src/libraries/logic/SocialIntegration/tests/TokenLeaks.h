#pragma once

// What the tests of the token store share: a sign-in through the service
// played on 127.0.0.1, and the search for its tokens in every log line and
// in the files below folders.

#include "EventLoop.h"
#include "FakeYoutube.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace TokenLeaks {

// Every log line at every level while it lives.
class LogLines : public google::LogSink {
public:
    LogLines() : verbosity_(FLAGS_v) {
        FLAGS_v = 9;
        google::AddLogSink(this);
    }
    ~LogLines() override {
        google::RemoveLogSink(this);
        FLAGS_v = verbosity_;
    }
    void send(google::LogSeverity, const char*, const char*, int, const google::LogMessageTime&, const char* message,
              size_t length) override {
        std::lock_guard<std::mutex> lock(mutex);
        text.append(message, length).append("\n");
    }
    mutable std::mutex mutex;  // guards text
    std::string text;

private:
    int verbosity_;
};

// The files under the folder that hold the text.
inline QStringList filesHolding(const QString& folder, const QByteArray& text) {
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            holding << file.fileName();
    }
    return holding;
}

// Signs in and waits for the answer.
inline Korvel::Social::RequestResult signIn(Korvel::Social::YoutubeProtocol& protocol) {
    QObject context;
    int answers = 0;
    Korvel::Social::RequestResult result = Korvel::Social::Failure;
    protocol.signIn({}, &context, [&](qint64, Korvel::Social::RequestResult answer) {
        ++answers;
        result = answer;
    });
    EXPECT_TRUE(TestSupport::waitUntil([&] { return answers > 0; }, std::chrono::seconds(20)));
    return result;
}

// Neither the service's tokens nor its code are in the log or the files.
inline void expectNoToken(const LogLines& log, const QStringList& folders) {
    for (const QByteArray& secret : {QByteArray("access-token-1"), QByteArray("refresh-token-1"), FakeYoutube::code}) {
        SCOPED_TRACE(secret.toStdString());
        for (const QString& folder : folders)
            EXPECT_TRUE(filesHolding(folder, secret).isEmpty()) << filesHolding(folder, secret).join(' ').toStdString();
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.text.find(secret.toStdString()), std::string::npos) << log.text;
    }
}

}  // namespace TokenLeaks
