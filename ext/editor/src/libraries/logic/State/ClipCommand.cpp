#include "logic/State/ClipCommand.h"

#include "logic/State/Applier.h"

#include <interface/Timeline/Clip.h>

namespace State {

Dump ClipCommand::partsOf(const Timeline::Clip* clip) {
    Timeline::Clip detached(*clip);
    detached.timeline = nullptr;
    detached.file = nullptr;
    return dumpObject(&detached);
}

ClipCommand::ClipCommand(Applier& applier, long long clipId, Dump before, Dump after, QUndoCommand* parent)
    : QUndoCommand(parent),
      applier_(applier),
      clipId_(clipId),
      before_(std::move(before)),
      after_(std::move(after)) {}

void ClipCommand::undo() {
    applier_.applyClip(clipId_, before_);
}

void ClipCommand::redo() {
    applier_.applyClip(clipId_, after_);
}

}  // namespace State
