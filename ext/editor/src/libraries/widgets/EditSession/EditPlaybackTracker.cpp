#include "EditPlaybackTracker.h"

#include "AbstractEditor.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Playback/Object.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <algorithm>

EditPlaybackTracker::EditPlaybackTracker(ExclusiveClient* client, AbstractEditor* editor,
                                         const Editor::Object* session, QObject* parent)
    : PubSub::Agent("EditPlaybackTracker"), QObject(parent), editor_(editor), session_(session), client_(client) {
    if (editor)
        connect(editor, &AbstractEditor::load, this, &EditPlaybackTracker::deferredCheck);
}

void EditPlaybackTracker::setPlayback(const Playback::Object* playback) {
    if (playback == playback_)
        return;
    if (playback_) {
        if (playback_->position && markerIsObserved(playback_->position))
            markerForget(playback_->position);
        playbackForget(playback_);
    }
    playback_ = playback;
    if (playback) {
        playbackObserve(playback);
        if (playback->position)
            markerObserve(playback->position);
    }
}

const Playback::Object* EditPlaybackTracker::playback() const {
    return playback_ && playbackIsObserved(playback_) ? playback_ : nullptr;
}

const Editor::Object* EditPlaybackTracker::session() const {
    return editor_ && editor_->session() == session_ ? session_ : nullptr;
}

ExclusiveClient* EditPlaybackTracker::client() const { return client_; }

bool EditPlaybackTracker::holds() const { return client_ && client_->isInUse(); }

bool EditPlaybackTracker::playing() const {
    const Playback::Object* current = playback();
    return current && current->state == Playback::Object::Playing;
}

long long EditPlaybackTracker::currentPosition() const {
    const Playback::Object* current = playback();
    return current && current->position ? current->position->position : 0;
}

void EditPlaybackTracker::seekTo(long long time) {
    const Playback::Object* current = playback();
    if (!current || !current->position || !markerIsObserved(current->position))
        return;
    auto chain = Composition::Details::MarkerViewBase::change(current->position);
    chain->position = time;
    chain->user = true;
}

void EditPlaybackTracker::playbackChanged(const Playback::Object* playback, const Playback::Object* previous,
                                          const Playback::Object* current) {
    if (previous->isWaiting && !current->isWaiting)
        emit playbackAvailable();
    Playback::View::playbackChanged(playback, previous, current);
}

void EditPlaybackTracker::playbackStarted(const Playback::Object*) {
    emit playbackStateChanged();
    if (holds())
        client_->breakAll();
}

void EditPlaybackTracker::playbackStopped(const Playback::Object*) { emit playbackStateChanged(); }

void EditPlaybackTracker::positionChanged(const Playback::Object* playback) {
    const Composition::Marker* marker = playback->position;
    if (!marker)
        return;
    const Editor::Object* edited = session();
    const bool live = edited && edited->enabled && !edited->clips.empty();
    if (live && marker->user)
        emit playbackPositionChanged();
    if (!holds() || !marker->user)
        return;
    if (edited && edited->engine) {
        checkPending_ = edited->engine->isLoadScheduled(edited);
        if (checkPending_)
            return;
    } else {
        checkPending_ = false;
    }
    positionCheck();
}

void EditPlaybackTracker::positionCheck() {
    const Playback::Object* current = playback();
    if (!current || !holds())
        return;
    const Editor::Object* edited = session();
    if (edited && !edited->clips.empty() && current->position) {
        const Timeline::Clip* clip = *edited->clips.begin();
        if (clip && clip->previewRange) {
            const long long p = current->position->position;
            const long long t = std::max(clip->previewRange->from, std::min(clip->previewRange->to, p));
            if (t != p) {
                client_->breakAll();
                return;
            }
        }
    }
    emit editPositionChanged();
}

void EditPlaybackTracker::deferredCheck() {
    if (checkPending_)
        positionCheck();
    checkPending_ = false;
}
