#include "logic/State/ReorderCommand.h"

#include "logic/State/Applier.h"

namespace State {

ReorderCommand::ReorderCommand(Applier& applier, ClipMemory& memory, const Timeline::Object* timeline,
                               TimelineDiff diff, QUndoCommand* parent)
    : QUndoCommand(parent),
      applier_(applier),
      timeline_(timeline),
      diff_(std::move(diff)),
      holds_(memory, diff_.clipIds()) {}

void ReorderCommand::undo() {
    applier_.applyDiff(timeline_, diff_, false);
}

void ReorderCommand::redo() {
    applier_.applyDiff(timeline_, diff_, true);
}

}  // namespace State
