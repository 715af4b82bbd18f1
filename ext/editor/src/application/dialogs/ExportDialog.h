#pragma once

#include <interface/Media/View.h>
#include <interface/State/ExportStateView.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Timeline/Object.h>

#include <QtWidgets/QDialog>

#include <memory>

class QEvent;
class QShowEvent;

namespace Export {

// The preset group a caller asks the export dialog to show; values outside
// the table show nothing new.
enum class ExportTab : int { Video = 1, Audio = 2, TV = 3, Devices = 4, Online = 5 };

}  // namespace Export

// The modal dialog that saves the project as a media file: a preset group
// per navigation button, the group's presets, the output name and folder,
// the quality, the output settings and the estimated size and duration.
// Export checks the input, asks before overwriting, runs the export in the
// transcoding dialog with an export state published for the run, and
// reports the result. Follows the project timeline and its video and audio
// parts, which its owner hands it. GUI thread only.
class ExportDialog : public QDialog,
                     public State::ExportStateView<Timeline::Object>,
                     public Timeline::Details::ObjectViewBase,
                     public Media::View<Media::Video>,
                     public Media::View<Media::Audio> {
    Q_OBJECT

public:
    class Autotester;

    explicit ExportDialog(QWidget* parent = nullptr);
    ~ExportDialog() override;

    // Clears the error, then runs the dialog modally.
    int exec() override;

public slots:
    // The export; the dialog closes only after a successful one.
    void accept() override;
    // Ignored while the dialog is shown or an autotest runs.
    void setProjectName(QString name);
    void openTab(Export::ExportTab tab);
    void displaySettings();
    void displayTab(int id);
    void rescale();
    void retranslate();
    void showExportSettings();
    void showError(QString message = QString());
    void updateQuality();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void videoChanged() override;
    void audioChanged() override;

private:
    // Checks the input and fills the export job; false with the message
    // shown when the input is refused.
    template <class Data>
    bool prepareTranscoderData(Data* data);
    // Publishes the export state of the run that is about to start.
    void createExportState();
    void removeExportState();
    // `additionalInfo`, when not empty, is the result box's extra line.
    void showResultDialog(bool success, QString outputFile, QString errorDescription,
                          const QString& additionalInfo = QString());
    // The followed objects; null when none is followed.
    const Timeline::Object* timeline() const;
    const Media::Video* video() const;
    const Media::Audio* audio() const;
    bool autotestRunning() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
