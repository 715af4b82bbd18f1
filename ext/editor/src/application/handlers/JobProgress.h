#pragma once

#include <interface/Report/Progress.h>
#include <interface/Report/Reporter.h>
#include <interface/Types/String.h>

#include <QtCore/QObject>

// The progress window of one job of a handler: publishes one progress of
// total 100 for its lifetime, moves it on each report and removes it when
// destroyed, which closes the window. The deriving class names the agent
// and answers canceled(). GUI thread only.
class JobProgress : public QObject, public Report::Reporter {
public:
    // Publishes the progress at 0 with these texts (an empty label: none).
    JobProgress(QObject* parent, const QString& title, const QString& label, const QString& cancelText,
                bool uniqueModal);
    ~JobProgress() override;

    // Moves the progress to `percent` with `label` (empty: keeps the
    // label); a progress that its owner dropped is published again.
    void setPassed(int percent, const QString& label = QString());

private:
    Report::Progress progress_;
    Types::String label_;
    Types::String title_;
    Types::String cancelText_;
};
