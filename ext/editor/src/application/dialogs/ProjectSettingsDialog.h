#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QShowEvent;

namespace Media {
class Audio;
class Video;
}  // namespace Media

// The project's output format in a modal dialog: OK sends the edited
// values to the owner of the two objects, Cancel sends nothing.
class ProjectSettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProjectSettingsDialog(QWidget* parent = nullptr);
    ~ProjectSettingsDialog() override;

    // The objects to edit; needed before the dialog is shown.
    void setSources(const Media::Video* video, const Media::Audio* audio);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
