#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Report/Reporter.h>
#include <interface/Types/String.h>

#include <memory>

namespace Report {
class Progress;
}

namespace Timeline {

// Shows the progress of the batch of added files as one progress report,
// and cancels the batch when the user cancels the report. The engine makes
// the report and asks the owner of reports to take it; it keeps the object
// and deletes it after asking for its removal.
class Controller::ProgressEngine : public Report::Reporter {
public:
    explicit ProgressEngine(Controller& controller);
    // Removes the report, if any.
    ~ProgressEngine() override;
    ProgressEngine(const ProgressEngine&) = delete;
    ProgressEngine& operator=(const ProgressEngine&) = delete;

    // `done` of `total` files analysed: shows the report while done is
    // below total, removes it once they meet. Ignores a non-positive total
    // and a done count above it.
    void updateProgress(int total, int done);
    // The user cancelled: the batch goes, and the report with it.
    void canceled(const Report::Progress* progress) override;

    // The report shown; null while none.
    const Report::Progress* progress() const { return progress_.get(); }

private:
    void removeProgress();

    Controller& controller_;
    std::unique_ptr<Report::Progress> progress_;
    std::unique_ptr<Report::Progress> retired_;
    Types::String label_;
    Types::String title_;
    Types::String cancelText_;
};

}  // namespace Timeline
