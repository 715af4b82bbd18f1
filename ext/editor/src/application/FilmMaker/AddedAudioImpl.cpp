#include "FilmMaker/AddedAudioImpl.h"

#include "FilmMaker/AudioDescription.h"
#include "FilmMaker/PlaybackController.h"

#include <view/Timeline/Format.h>
#include <view/Wizards/FilmMaker/AudioItemWidgets.h>
#include <view/Wizards/FilmMaker/AudioListDelegate.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <util/ScopedFlagInvert.h>

#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <vector>

namespace FilmMaker {

namespace {
constexpr auto MainAudio = TrackTypes::MainAudio;
}

AudioPage::AddedAudioImpl::AddedAudioImpl(AudioPage& page)
    : PubSub::Agent("AddedAudioImpl"), page_(page), model_(new SimpleAudioListModel(this)) {
    Ui_AudioPage& ui = *page.ui;
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                page_.handleIndex(topLeft, model_, roles);
            },
            Qt::DirectConnection);
    const auto switchPage = [this, &ui] {
        ui.stackedWidget->setCurrentWidget(model_->rowCount() == 0 ? ui.invitationPage : ui.listPage);
    };
    connect(model_, &QAbstractItemModel::rowsRemoved, this, switchPage, Qt::DirectConnection);
    connect(model_, &QAbstractItemModel::rowsInserted, this, switchPage, Qt::DirectConnection);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int) { removeRow(first); }, Qt::DirectConnection);
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this, &ui](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    ui.audioListView->openPersistentEditor(model_->index(row, 0));
            },
            Qt::DirectConnection);
    ui.audioListView->setModel(model_);
    ui.audioListView->setItemDelegate(new AudioListDelegate(new PlaybackWidgetFactory, this));
}

AudioPage::AddedAudioImpl::~AddedAudioImpl() = default;

void AudioPage::AddedAudioImpl::observe(const Timeline::Object* timeline) {
    if (timeline_)
        timelineForget(timeline_);
    timeline_ = timeline;
    if (timeline)
        timelineObserve(timeline);
}

void AudioPage::AddedAudioImpl::addFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        const Types::String file(path);
        PubSub::publish(Film::AudioAddRequest(timeline_, file));
    }
}

QString AudioPage::AddedAudioImpl::totalDuration() const {
    // Summed in 64 bits: a time of day would wrap at 24 hours.
    long long sum = 0;
    if (timeline_)
        for (const auto& [clip, timing] : timeline_->clips)
            if (timing.track == MainAudio && clip->file && clip->file->isOpened && !clip->file->isFailed)
                sum += timing.duration;
    return Format::formatFull(sum, false);
}

int AudioPage::AddedAudioImpl::rank(const Timeline::Clip* clip) const {
    if (!timeline_)
        return -1;
    int at = 0;
    for (const auto& entry : timeline_->trackTiming(MainAudio)) {
        if (entry.second == clip)
            return at;
        ++at;
    }
    return -1;
}

void AudioPage::AddedAudioImpl::clipAdded(const Timeline::Clip* clip) {
    if (!timeline_)
        return;
    const auto timing = timeline_->clips.find(clip);
    if (timing == timeline_->clips.end() || timing->second.track != MainAudio)
        return;
    model_->addItem(createDescription(clip));
    model_->arrangeItems([this](const SimpleAudioListModel::Description& a, const SimpleAudioListModel::Description& b) {
        return rank(a.clip) < rank(b.clip);
    });
}

void AudioPage::AddedAudioImpl::clipChanged(const Timeline::Clip* clip, const Timeline::Clip*) {
    const int row = model_->rowOf(clip);
    if (row >= 0)
        model_->changeItem(createDescription(clip), row);
}

void AudioPage::AddedAudioImpl::clipRemoved(const Timeline::Clip* clip) {
    if (removing_)
        return;
    Korvel::Util::ScopedFlagInvert guard(removing_);
    const int row = model_->rowOf(clip);
    if (row >= 0)
        model_->removeRows(row, 1);
}

void AudioPage::AddedAudioImpl::removeRow(int row) {
    if (removing_)
        return;
    Korvel::Util::ScopedFlagInvert guard(removing_);
    const SimpleAudioListModel::Description& removed = model_->item(row);
    if (removed.state == SimpleAudioListModel::Description::Playing ||
        removed.state == SimpleAudioListModel::Description::PlayRequested)
        page_.playbackController->stop();
    if (!timeline_)
        return;
    const Timeline::Clip* clip = removed.clip;
    auto chain = timelineChange(timeline_);
    chain->clips.erase(clip);
}

void AudioPage::AddedAudioImpl::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                                                const Timeline::Object* current) {
    Timeline::View::timelineChanged(timeline, old, current);
    emit page_.durationTextChangeRequested(totalDuration());
}

}  // namespace FilmMaker
