#pragma once

#include <logic/Autotest/ResultLogger.h>

#include <interface/PubSub/Subscriber.h>
#include <interface/State/ExportStateView.h>
#include <interface/State/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QString>

#include <map>
#include <string>

namespace Autotest {

// The report of an export-time test: the project's and the export's
// settings, the export's duration and outcome as the last export state
// seen tells them. Written once, when destroyed, and only with a report
// path.
class ExportTimeLogger : public ResultLogger,
                         public State::ExportStateView<Timeline::Object>,
                         public PubSub::Subscriber<State::SaveLoad<Timeline::Object>> {
public:
    struct FileInfo {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t frameRateN = 0;
        std::int32_t frameRateD = 0;
        std::int32_t sampleRate = 0;
        std::string format;
        bool hasVideo = false;
        bool hasAudio = false;
    };

    ExportTimeLogger();
    ~ExportTimeLogger() override;

    void setOutput(const Types::String* path, const QFlags<LogSetting>& settings) override;
    // Unless the export ran to its end.
    bool failed() const override;
    void notify(const State::SaveLoad<Timeline::Object>& request) override;
    void exportStateChanged(const State::ExportState<Timeline::Object>* state,
                            const State::ExportState<Timeline::Object>* old) override;
    using State::ExportStateView<Timeline::Object>::exportStateChanged;

    // The report as it is written.
    QString report() const;

private:
    void captureProject(const Timeline::Object* timeline);
    void collectFiles(const Timeline::Object* timeline);

    QString testType_;
    QString inputProject_;
    QString reportPath_;
    State::ExportState<Timeline::Object> state_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t frameRateN_ = 0;
    std::int32_t frameRateD_ = 0;
    std::int32_t sampleRate_ = 0;
    std::int32_t resizeMode_ = 0;
    std::map<QString, FileInfo> files_;
    bool clear_ = false;
    bool fileInfo_ = false;
};

}  // namespace Autotest
