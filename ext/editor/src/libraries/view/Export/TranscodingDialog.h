#pragma once

#include <util/Export/Transcoder.h>

#include <interface/State/ExportStateView.h>
#include <interface/Timeline/Object.h>

#include <engine/ProcessingError.h>

#include <QtWidgets/QDialog>

#include <memory>
#include <string>

class QShowEvent;

// The modal "Saving" window of an export: runs the transcoder with the
// job, shows the percentage, the elapsed and the remaining time (also on
// the application's icon in the desktop's launcher), mirrors
// them and the outcome into the export state, words a failure, and when
// Intel hardware acceleration fails, switches it off for the rest of its
// own life and runs the job again. A film that could not show some of its
// files ends with them named. A cancel that comes once the file is in
// place is too late: the export stands. GUI thread only.
class TranscodingDialog : public QDialog, public State::ExportStateView<Timeline::Object> {
    Q_OBJECT

public:
    TranscodingDialog(const State::ExportState<Timeline::Object>* state, QWidget* parent = nullptr);
    // Switches Intel acceleration on again when it was switched off.
    ~TranscodingDialog() override;

    // Runs the export; returns when the dialog has closed, or at once when
    // the job is refused.
    void start(const Export::Transcoder::Data& job);
    // An extra line under the progress; hidden while empty.
    void setAdditionalInfo(const QString& text);
    // The job was refused: not succeeded, and the export state ends as
    // failed with the refusal's text.
    void onTranscoderInitFail();

    // After start: false once the job was refused or the export failed.
    bool succeeded() const;
    // The text for the user of a failure or a refusal.
    const QString& errorText() const;
    // After a run that ended: the text for the user naming the files that
    // the film could not show, whose spans are black and silent; empty
    // when there were none.
    const QString& leftOutText() const;

public slots:
    void setProgress(int percent, int remaining);
    void handleError(const Korvel::Proc::ProcessingError& error);
    void accept() override;
    void reject() override;
    void updateView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resetTranscoder();
    void fitSize();
    // Ends the export state as failed with the message.
    void markFailed(const std::string& message);
    // Words the files left out of the film, and ends the export state as
    // failed with them: the film is not the whole project.
    void noteLeftOutFiles();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
