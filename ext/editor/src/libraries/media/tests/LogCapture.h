#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

// Collects the messages logged at a severity or above while it lives.
class LogCapture : public google::LogSink {
public:
    explicit LogCapture(google::LogSeverity least = google::GLOG_WARNING) : least_(least) { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override {
        if (severity < least_)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.emplace_back(message, length);
    }

    std::vector<std::string> messages() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

private:
    const google::LogSeverity least_;
    mutable std::mutex mutex_;  // guards messages_
    std::vector<std::string> messages_;
};
