#include "PlaybackBounder.h"

#include <interface/Playback/Object.h>

PlayerControlPanel::PlaybackBounder::PlaybackBounder(const Playback::Object* playback)
    : PubSub::Agent("PlaybackBounder") {
    playbackObserve(playback);
    bind(playback->position, playback->boundRange);
}

PlayerControlPanel::PlaybackBounder::~PlaybackBounder() { bind(nullptr, nullptr); }

void PlayerControlPanel::PlaybackBounder::playbackChanged(const Playback::Object* playback,
                                                          const Playback::Object* previous,
                                                          const Playback::Object* current) {
    Playback::View::playbackChanged(playback, previous, current);
    bind(current->position, current->boundRange);
}

void PlayerControlPanel::PlaybackBounder::bind(const Composition::Marker* marker, const Composition::Range* range) {
    if (marker == marker_ && range == range_)
        return;
    if (marker_ && range_)
        removeConnection(marker_, range_);
    marker_ = marker;
    range_ = range;
    if (marker_ && range_)
        addConnection(marker_, range_);
}
