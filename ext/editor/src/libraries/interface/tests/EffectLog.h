#pragma once

// Collects the warnings that glog receives while it lives.

#include <glog/logging.h>

#include <string>
#include <vector>

namespace EffectLog {

class Warnings : public google::LogSink {
public:
    Warnings() { google::AddLogSink(this); }
    ~Warnings() override { google::RemoveLogSink(this); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*,
              const char* message, size_t length) override {
        if (severity == google::GLOG_WARNING)
            lines.emplace_back(message, length);
    }

    // Whether a warning holds the text.
    bool mention(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace EffectLog
