#pragma once

#include "logic/State/ClipHolds.h"
#include "logic/State/TimelineDiff.h"

#include <QtWidgets/QUndoCommand>

namespace State {

class Applier;
class ClipMemory;

// A change of which clips a timeline holds, their timings and their links,
// kept as the entries that changed. Holds the ids of the clips it names in
// `memory` while it lives.
class ReorderCommand : public QUndoCommand {
public:
    ReorderCommand(Applier& applier, ClipMemory& memory, const Timeline::Object* timeline, TimelineDiff diff,
                   QUndoCommand* parent);

    void undo() override;
    void redo() override;

private:
    Applier& applier_;
    const Timeline::Object* timeline_;
    const TimelineDiff diff_;
    const ClipHolds holds_;
};

}  // namespace State
