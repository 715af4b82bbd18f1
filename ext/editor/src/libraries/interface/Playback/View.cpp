#include "View.h"

namespace Playback {

void View::playbackChanged(const Object* playback, const Object* previous, const Object* current) {
    if (previous->position != current->position) {
        if (previous->position && markerIsObserved(previous->position))
            markerForget(previous->position);
        if (current->position && !markerIsObserved(current->position))
            markerObserve(current->position);
    }
    if (previous->video != current->video)
        videoChanged(playback);
    if (previous->audio != current->audio)
        audioChanged(playback);
    if (previous->state != current->state) {
        stateChanged(playback);
        if (current->state == Object::Playing)
            playbackStarted(playback);
        else if (previous->state == Object::Playing)
            playbackStopped(playback);
    }
    if (previous->boundRange != current->boundRange)
        boundingRangeChanged(playback);
}

void View::markerChanged(const Composition::Marker* marker, const Composition::Marker*) {
    for (const auto& entry : Details::ObjectViewBase::objects) {
        if (entry.first->position == marker)
            positionChanged(entry.first);
    }
}

}  // namespace Playback
