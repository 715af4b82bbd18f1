#pragma once

#include "PlayerControlPanel.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Playback/View.h>

// Keeps the playhead of the panel's playback inside the playback's bound
// range: it links the playback's marker to that range, so that the marker's
// owner clamps every move into it, and moves the link whenever the
// playback's marker or bound range changes.
class PlayerControlPanel::PlaybackBounder : public Playback::View,
                                            public Connection::View<Composition::Marker, Composition::Range> {
public:
    // Follows `playback`, which must stay held until the bounder goes.
    explicit PlaybackBounder(const Playback::Object* playback);
    // Unlinks the marker it linked.
    ~PlaybackBounder() override;

    void playbackChanged(const Playback::Object* playback, const Playback::Object* previous,
                         const Playback::Object* current) override;
    using Playback::View::playbackChanged;

private:
    // Links `marker` to `range` in place of the pair linked now.
    void bind(const Composition::Marker* marker, const Composition::Range* range);

    const Composition::Marker* marker_ = nullptr;
    const Composition::Range* range_ = nullptr;
};
