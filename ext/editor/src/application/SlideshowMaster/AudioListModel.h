#pragma once

#include <logic/Playback/AudioPreviewChain.h>

#include <interface/Slideshow/View.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

namespace Slideshow {
class Audio;
class Object;
}  // namespace Slideshow

// The music tracks of one slideshow as rows, in the slideshow's order, with
// the play state of a preview chain of its own through which one track at a
// time is heard. Edits reach the slideshow as change requests; the rows
// follow what the slideshow reports. GUI thread only.
class AudioListModel : public QAbstractListModel, public Slideshow::View, public Playback::AudioPreviewChain {
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        LengthRole,
        PositionRole,
        VolumeRole,
        PlayingRole,
        CurrentRole,
        PlayableRole,
        LeftBorderRole,
        RightBorderRole,
    };

    struct AudioDescription {
        const Slideshow::Audio* audio = nullptr;
        QString name;
        qint64 length = 0;
        qint64 playingPosition = 0;
        qint64 leftBorder = 0;
        qint64 rightBorder = 0;
        int volume = 100;
        bool playing = false;
        bool playable = false;
        bool current = false;

        // The borders take no part.
        bool operator==(const AudioDescription& other) const;
        bool operator!=(const AudioDescription& other) const { return !(*this == other); }
    };

    explicit AudioListModel(QObject* parent = nullptr);
    // Stops playing before the chain goes.
    ~AudioListModel() override;

    void setSlideshow(const Slideshow::Object* slideshow);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    virtual int visibleRowCount() const;
    QVariant data(const QModelIndex& index, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

public Q_SLOTS:
    void changeItem(const QModelIndex& index, int role, QVariant value);
    void removeItem(const QModelIndex& index);
    void stop();

Q_SIGNALS:
    void hasVisibleItems(bool has);

protected:
    using Slideshow::View::slideshowChanged;
    using Slideshow::Details::AudioViewBase::audioAdded;
    using Slideshow::Details::AudioViewBase::audioRemoved;
    using Slideshow::Details::AudioViewBase::audioChanged;
    using Playback::View::audioChanged;
    void audioAdded(const Slideshow::Audio* audio) override;
    void audioRemoved(const Slideshow::Audio* audio) override;
    void audioChanged(const Slideshow::Audio* audio, const Slideshow::Audio* old) override;
    void slideshowRemoved(const Slideshow::Object* slideshow) override;

    void playerMoved(long long position) override;
    void previewPlaybackChanged() override;

private:
    bool answers(const QModelIndex& index) const;
    AudioDescription describe(const Slideshow::Audio* audio) const;
    // Stores the row and tells the views when it differs.
    void store(int row, const AudioDescription& description);

    void startPlaying(const Slideshow::Audio* audio);
    void stopPlaying(bool removing);
    void updatePlayingStatus();
    void setItemLeftBorder(const Slideshow::Audio* audio, qint64 border);
    void setItemRightBorder(const Slideshow::Audio* audio, qint64 border);
    void arrangeItems();
    int itemPosition(const Slideshow::Audio* audio) const;
    int playingItemPosition() const;

    QList<AudioDescription> rows_;
    const Slideshow::Object* slideshow_ = nullptr;
};
