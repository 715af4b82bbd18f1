#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QShowEvent;

// The application's preferences: the interface language, the update check,
// usage statistics, the start window, sound notifications, the four working
// folders, the video-hosting account and hardware acceleration. OK checks
// the project and video folders, then stores every page and switches to the
// chosen language; Cancel stores nothing. Lives for one modal run.
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    // `languageActions`: the Language menu's actions, one per interface
    // language with its code as data; they belong to the caller.
    PreferencesDialog(QList<QAction*> languageActions, QWidget* parent = nullptr);
    ~PreferencesDialog() override;

public slots:
    void accept() override;
    // Lets the user pick a folder for one of the folder fields.
    void browsePathFor(QWidget* field);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
