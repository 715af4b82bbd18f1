#include "logic/State/TrackStateCommand.h"

#include "logic/State/Applier.h"

namespace State {

TrackStateCommand::TrackStateCommand(Applier& applier, const Timeline::Object* timeline, Tracks oldMuted,
                                     Tracks newMuted, Tracks oldHidden, Tracks newHidden, QUndoCommand* parent)
    : QUndoCommand(parent),
      applier_(applier),
      timeline_(timeline),
      oldMuted_(std::move(oldMuted)),
      newMuted_(std::move(newMuted)),
      oldHidden_(std::move(oldHidden)),
      newHidden_(std::move(newHidden)) {}

void TrackStateCommand::undo() {
    applier_.applyTracks(timeline_, oldMuted_, oldHidden_);
}

void TrackStateCommand::redo() {
    applier_.applyTracks(timeline_, newMuted_, newHidden_);
}

}  // namespace State
