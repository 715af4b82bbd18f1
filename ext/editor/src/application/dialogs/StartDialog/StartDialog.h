#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/State/Messages.h>
#include <interface/State/NewProject.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class Ui_StartDialog;

// The frameless dialog that greets a new project: full feature mode (the
// editor), easy mode (the film maker), an existing project, or help. Its
// destruction publishes what the user chose and whether it was shown,
// also when it never was.
class StartDialog : public QDialog, public PubSub::Publisher<State::NewProjectDoneNotification> {
    Q_OBJECT
    Q_PROPERTY(QPixmap logoPixmap READ logoPixmap WRITE setLogoPixmap)

public:
    enum Mode { FullFeatureMode = 0, EasyMode = 1 };

    explicit StartDialog(QWidget* parent);
    ~StartDialog() override;

    // The project file chosen through "Open project"; empty when none.
    QString selectedProjectPath() const;
    QPixmap logoPixmap() const { return logoPixmap_; }
    // Sizes the logo to half the picture, which the style sheet shows.
    void setLogoPixmap(const QPixmap& pixmap);

    // What the user chose; FullFeatureMode also after closing the dialog.
    int mode = FullFeatureMode;

public slots:
    // The open-project file dialog, starting in the folder of the most
    // recent project; a chosen file accepts the dialog.
    void openProject();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui_StartDialog* form_;
    QString projectPath_;
    QPixmap logoPixmap_;
    State::NewProject newProject_;
};
