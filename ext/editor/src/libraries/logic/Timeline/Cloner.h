#pragma once

#include <interface/Media/View.h>
#include <interface/Timeline/View.h>

namespace Timeline {

// Replaces the content of one timeline by a deep copy of another, or by the
// very clips of another, through an ordinary change request, so that the
// timeline's owner handles it like any edit: the new clips get their
// engines, the former clips go, and one Changed notification is published. Follows the target timeline and
// its video and audio parts from construction to destruction; owns nothing.
class Cloner : public Timeline::View, public Media::View<Media::Video>, public Media::View<Media::Audio> {
public:
    explicit Cloner(const Timeline::Object* target);

    // Gives the target the source's output format, clips, links and hidden
    // and muted tracks, as new objects. Nothing happens once the target is
    // gone. Passes on the archive's exceptions, leaving the target as it was.
    void cloneFrom(const Timeline::Object* source);

    // Gives the target the source's output format, links and hidden and
    // muted tracks, and its clips themselves: they and their parts pass to
    // the target's owner, and the source is left without clips and links.
    // Nothing happens once the target is gone.
    void takeFrom(Timeline::Object* source);

private:
    // The change that gives the target the content of `source`.
    void replaceBy(const Timeline::Object& source);

    const Timeline::Object* target_;
};

}  // namespace Timeline
