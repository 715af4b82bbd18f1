#pragma once

#include <interface/Report/Reporter.h>
#include <interface/Types/String.h>

#include <memory>

class QString;

namespace PubSub {
class Agent;
}
namespace Report {
class Progress;
}

namespace Slideshow {

// One progress window for the time of its life: asks the owner of progress
// reports to show a new report and removes it again when destroyed. The
// setters publish a change of the report. Speaks under the agent name of
// the party it works for.
class ProgressHelper : public Report::Reporter {
public:
    explicit ProgressHelper(const PubSub::Agent& agent);
    ~ProgressHelper() override;
    ProgressHelper(const ProgressHelper&) = delete;
    ProgressHelper& operator=(const ProgressHelper&) = delete;

    void setTitle(const QString& title);
    void setCancelText(const QString& text);
    void setProgressText(const QString& text);
    void setProgress(int total, int passed);

    // Whether the user has cancelled the report.
    bool isCanceled() const;

private:
    std::unique_ptr<Report::Progress> progress_;
    Types::String title_;
    Types::String cancelText_;
    Types::String label_;
};

}  // namespace Slideshow
