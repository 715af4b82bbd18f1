#pragma once

#include <interface/TrackTypes/TrackType.h>

#include <QtWidgets/QUndoCommand>

#include <set>

namespace Timeline {
class Object;
}

namespace State {

class Applier;

// A change of a timeline's muted or hidden tracks.
class TrackStateCommand : public QUndoCommand {
public:
    using Tracks = std::set<TrackTypes::TrackType>;

    TrackStateCommand(Applier& applier, const Timeline::Object* timeline, Tracks oldMuted, Tracks newMuted,
                      Tracks oldHidden, Tracks newHidden, QUndoCommand* parent);

    void undo() override;
    void redo() override;

private:
    Applier& applier_;
    const Timeline::Object* timeline_;
    const Tracks oldMuted_;
    const Tracks newMuted_;
    const Tracks oldHidden_;
    const Tracks newHidden_;
};

}  // namespace State
