#pragma once

#include "FilmMaker/AbstractPage.h"

#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <memory>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QMovie;
class QScrollArea;
class QSpacerItem;
class QStackedWidget;
class QToolButton;

namespace Timeline {
class Clip;
}

namespace FilmMaker {

class PlaybackController;
class SimpleAudioListModel;

// The form of the audio page: the add button, the theme lists beside the
// list of the user's music, each with its placeholder page.
class Ui_AudioPage {
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* addAudioButton = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QFrame* contentFrame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QStackedWidget* themedStackedWidget = nullptr;
    QWidget* themeListPage = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QListView* themeListView = nullptr;
    QWidget* loaderPage = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QLabel* loader = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* listPage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QListView* audioListView = nullptr;
    QWidget* invitationPage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* invitation = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Accepts drags of supported files and folders and reports the dropped files.
class DndFilter : public QObject {
    Q_OBJECT

public:
    DndFilter(const QSet<QString>& extensions, QObject* parent);
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void dropped(const QStringList& files);

private:
    QSet<QString> extensions_;
};

// The film maker's music step: the user's own music, mirrored from the main
// audio track of the import timeline, beside the theme music by category.
// Any item of either list can be played, one at a time, through the page's
// own preview player.
class AudioPage : public AbstractPage {
    Q_OBJECT
    Q_PROPERTY(QString dndInvitationPixmapPath READ dndInvitationPixmapPath WRITE setDndInvitationPixmapPath)
    Q_PROPERTY(QString loaderGifPath READ loaderGifPath WRITE setLoaderGifPath)

public:
    class AddedAudioImpl;
    class ThemeAudioImpl;

    explicit AudioPage(QWidget* parent = nullptr);
    ~AudioPage() override;

    void setTimeline(const Timeline::Object* timeline) override;

    QString dndInvitationPixmapPath() const { return dndInvitationPixmapPath_; }
    void setDndInvitationPixmapPath(const QString& path);
    QString loaderGifPath() const;
    void setLoaderGifPath(const QString& path);

    const Ui_AudioPage& form() const { return *ui; }
    SimpleAudioListModel* addedModel() const;
    PlaybackController& player() const { return *playbackController; }
    ThemeAudioImpl& theme() const { return *themeAudio; }

public slots:
    void handleIndex(const QModelIndex& index, SimpleAudioListModel* model, const QVector<int>& roles);
    void itemPlaybackChanged(const Timeline::Clip* clip, long long position, long long duration);
    void itemPlaybackStopped(const Timeline::Clip* clip);
    void updateInvitation();

signals:
    void durationTextChangeRequested(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ThemeAudioImpl;
    friend class AddedAudioImpl;

    // The add button and the invitation: stops playback and asks for files.
    void addAction();

    std::unique_ptr<Ui_AudioPage> ui;
    std::unique_ptr<ThemeAudioImpl> themeAudio;
    std::unique_ptr<AddedAudioImpl> addedAudio;
    std::unique_ptr<PlaybackController> playbackController;
    QString dndInvitationPixmapPath_;
    std::unique_ptr<QMovie> loaderMovie;
    SimpleAudioListModel* playingModel = nullptr;
};

}  // namespace FilmMaker
