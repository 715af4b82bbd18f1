#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QShowEvent;

// The modal report at the end of an export or an upload: on success the
// saved file's name and the choice to open its folder, on failure the
// error and how to reach support; plays the notification sound of the
// result when the user allows notifications.
class ExportResultDialog : public QDialog {
    Q_OBJECT

public:
    enum Result { Failure = 0, Success = 1 };

    explicit ExportResultDialog(QWidget* parent = nullptr);
    ~ExportResultDialog() override;

    // Chooses the page and plays the result's sound at once.
    void setResult(Result result);
    void updateView();
    void setOutputFileName(const QString& name);
    // Plain text, such as an engine's message or a path, is shown as it
    // is; Qt::RichText is for the program's own wording with its links.
    void setErrorDescription(const QString& description, Qt::TextFormat format = Qt::PlainText);
    void setAdditionalInfo(const QString& text);
    bool openDirectorySelected() const;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Plays a notification sound file.
    virtual void playNotification(const QString& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
