#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>

class QAbstractItemModel;
class QComboBox;
class QEvent;
class QItemSelectionModel;
class QLineEdit;

// The online tab of the export dialog: who is signed in to the
// video-hosting site, the video's title, description, tags, category and
// privacy, mirrors of the dialog's name, preset and folder, and the
// export's figures. Asks whether to sign in before an export, uploads the
// exported file with a progress window and reports the outcome. GUI thread
// only; requests still pending when it goes are cancelled.
class SharingWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap noAuthenticatedPixmap READ noAuthenticatedPixmap WRITE setNoAuthenticatedPixmap)

public:
    explicit SharingWidget(QWidget* parent = nullptr);
    ~SharingWidget() override;

    void provideFilenameLineEdit(QLineEdit* edit);
    void providePresetModel(QAbstractItemModel* model, QItemSelectionModel* selection);
    void providePathCombobox(QComboBox* box);

    // Reads the account and the video fields from the protocol again.
    void refresh();
    void displaySettings(const QString& text);
    void displayFileSize(const QString& text);
    void displayDuration(const QString& text);
    void displayError(const QString& text);

    // Whether the export may start; asks a user who is not signed in.
    bool accepted();
    bool loggedIn() const;
    // Uploads the file and shows the outcome; returns when all is done.
    void upload(const QString& path);

    QPixmap noAuthenticatedPixmap() const;
    void setNoAuthenticatedPixmap(const QPixmap& picture);

public slots:
    void retranslate();

signals:
    void exportClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void signIn();
    void signOut();
    void setUserPic(const QPixmap& picture);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
