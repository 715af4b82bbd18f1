#include "SlideshowMaster/AudioListModel.h"

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Types/String.h>

#include <algorithm>

namespace {

const Media::Audio* soundOf(const Slideshow::Audio* audio) {
    return audio && audio->file && audio->file->composition ? audio->file->composition->audio : nullptr;
}

qint64 toTime(const QVariant& value) {
    if (value.userType() == QMetaType::LongLong)
        return value.toLongLong();
    bool ok = false;
    const qint64 time = value.toLongLong(&ok);
    return ok ? time : 0;
}

}  // namespace

bool AudioListModel::AudioDescription::operator==(const AudioDescription& other) const {
    return audio == other.audio && name == other.name && length == other.length && playing == other.playing &&
           current == other.current && playingPosition == other.playingPosition && volume == other.volume &&
           playable == other.playable;
}

AudioListModel::AudioListModel(QObject* parent) : PubSub::Agent("AudioListModel"), QAbstractListModel(parent) {}

AudioListModel::~AudioListModel() {
    stopPlaying(true);
}

void AudioListModel::setSlideshow(const Slideshow::Object* slideshow) {
    if (slideshow_ && slideshowIsObserved(slideshow_))
        slideshowForget(slideshow_);
    slideshow_ = slideshow;
    if (slideshow)
        slideshowObserve(slideshow);
}

int AudioListModel::rowCount(const QModelIndex&) const {
    return rows_.size();
}

int AudioListModel::visibleRowCount() const {
    return rows_.size();
}

bool AudioListModel::answers(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.column() == 0 && index.row() >= 0 &&
           index.row() < rows_.size();
}

QVariant AudioListModel::data(const QModelIndex& index, int role) const {
    if (!answers(index))
        return {};
    const AudioDescription& row = rows_.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case LengthRole:
        return row.length;
    case PositionRole:
        return row.playingPosition;
    case VolumeRole:
        return row.volume / 4;
    case PlayingRole:
        return row.playing;
    case CurrentRole:
        return row.current;
    case PlayableRole:
        return row.playable;
    case LeftBorderRole:
        return row.leftBorder;
    case RightBorderRole:
        return row.rightBorder;
    default:
        return {};
    }
}

bool AudioListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (row < 0 || row >= rows_.size())
        return false;
    count = std::min(count, rows_.size() - row);
    if (count <= 0)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    Q_EMIT hasVisibleItems(visibleRowCount() > 0);
    return true;
}

void AudioListModel::changeItem(const QModelIndex& index, int role, QVariant value) {
    if (!answers(index))
        return;
    const Slideshow::Audio* audio = rows_.at(index.row()).audio;
    switch (role) {
    case PositionRole: {
        const qint64 position = toTime(value);
        seekPreview(position);
        rows_[index.row()].playingPosition = position;
        break;
    }
    case VolumeRole:
        if (audioIsObserved(audio))
            Message::View<Slideshow::Audio>::change(audio)->volume = value.toInt() * 4;
        break;
    case PlayingRole:
        if (value.toBool())
            startPlaying(audio);
        else
            stopPlaying(false);
        break;
    case LeftBorderRole:
        setItemLeftBorder(audio, toTime(value));
        break;
    case RightBorderRole:
        setItemRightBorder(audio, toTime(value));
        break;
    default:
        break;
    }
}

void AudioListModel::removeItem(const QModelIndex& index) {
    if (!answers(index) || !slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    const Slideshow::Audio* audio = rows_.at(index.row()).audio;
    if (std::find(slideshow_->audios.begin(), slideshow_->audios.end(), audio) == slideshow_->audios.end())
        return;
    if (playingItemPosition() == index.row())
        stopPlaying(true);
    Message::View<Slideshow::Object>::change(slideshow_)->removeAudio(audio);
}

void AudioListModel::stop() {
    stopPlaying(false);
}

AudioListModel::AudioDescription AudioListModel::describe(const Slideshow::Audio* audio) const {
    AudioDescription row;
    row.audio = audio;
    row.name = audio->name ? QString(*audio->name) : QString();
    row.length = audio->length;
    row.leftBorder = audio->startPosition;
    row.rightBorder = audio->endPosition;
    row.volume = audio->volume;
    row.playable = !audio->isBroken && soundOf(audio);
    return row;
}

void AudioListModel::store(int row, const AudioDescription& description) {
    if (rows_.at(row) == description)
        return;
    rows_[row] = description;
    Q_EMIT dataChanged(index(row), index(row));
}

void AudioListModel::audioAdded(const Slideshow::Audio* audio) {
    if (itemPosition(audio) >= 0)
        return;
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size());
    rows_.append(describe(audio));
    endInsertRows();
    arrangeItems();
    Q_EMIT hasVisibleItems(visibleRowCount() > 0);
}

void AudioListModel::audioRemoved(const Slideshow::Audio* audio) {
    const int row = itemPosition(audio);
    if (row == playingItemPosition())
        stopPlaying(true);
    if (row >= 0)
        removeRows(row, 1);
}

void AudioListModel::audioChanged(const Slideshow::Audio* audio, const Slideshow::Audio*) {
    const int row = itemPosition(audio);
    if (row < 0)
        return;
    AudioDescription description = describe(audio);
    const AudioDescription& stored = rows_.at(row);
    description.name = stored.name;
    description.playingPosition = stored.playingPosition;
    description.playing = stored.playing;
    description.current = stored.current;
    if (row == playingItemPosition())
        relink(audio->file, audio->volume);
    store(row, description);
}

void AudioListModel::slideshowRemoved(const Slideshow::Object* slideshow) {
    if (slideshow == slideshow_)
        slideshow_ = nullptr;
}

void AudioListModel::startPlaying(const Slideshow::Audio* audio) {
    const int row = itemPosition(audio);
    if (row < 0 || !audio->file)
        return;
    const AudioDescription& description = rows_.at(row);
    playFile(audio->file, audio->volume, description.current ? description.playingPosition : 0);
    for (int i = 0; i < rows_.size(); ++i) {
        AudioDescription changed = rows_.at(i);
        changed.current = i == row;
        store(i, changed);
    }
}

void AudioListModel::stopPlaying(bool) {
    stopPreview();
}

void AudioListModel::previewPlaybackChanged() {
    updatePlayingStatus();
}

void AudioListModel::updatePlayingStatus() {
    const bool playingNow = previewPlayback().state == Playback::Object::Playing;
    const Media::Audio* sound = linkedSound();
    for (int i = 0; i < rows_.size(); ++i) {
        AudioDescription changed = rows_.at(i);
        changed.playing = playingNow && sound && soundOf(changed.audio) == sound;
        store(i, changed);
    }
}

void AudioListModel::playerMoved(long long position) {
    const int row = playingItemPosition();
    if (row < 0)
        return;
    rows_[row].playingPosition = position;
    Q_EMIT dataChanged(index(row), index(row));
}

void AudioListModel::setItemLeftBorder(const Slideshow::Audio* audio, qint64 border) {
    const int row = itemPosition(audio);
    if (row < 0)
        return;
    rows_[row].leftBorder = border;
    Q_EMIT dataChanged(index(row), index(row));
    if (audioIsObserved(audio))
        Message::View<Slideshow::Audio>::change(audio)->startPosition = border;
}

void AudioListModel::setItemRightBorder(const Slideshow::Audio* audio, qint64 border) {
    const int row = itemPosition(audio);
    if (row < 0)
        return;
    rows_[row].rightBorder = border;
    Q_EMIT dataChanged(index(row), index(row));
    if (audioIsObserved(audio))
        Message::View<Slideshow::Audio>::change(audio)->endPosition = border;
}

void AudioListModel::arrangeItems() {
    if (!slideshow_)
        return;
    const QList<AudioDescription> before = rows_;
    const auto& order = slideshow_->audios;
    const auto rank = [&order](const Slideshow::Audio* audio) {
        return std::find(order.begin(), order.end(), audio) - order.begin();
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&rank](const AudioDescription& a, const AudioDescription& b) {
        return rank(a.audio) < rank(b.audio);
    });
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i) != before.at(i))
            Q_EMIT dataChanged(index(i), index(i));
}

int AudioListModel::itemPosition(const Slideshow::Audio* audio) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).audio == audio)
            return i;
    return -1;
}

int AudioListModel::playingItemPosition() const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).playing)
            return i;
    return -1;
}
