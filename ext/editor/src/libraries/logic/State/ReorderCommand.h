#pragma once

#include "logic/State/TimelineDiff.h"

#include <QtWidgets/QUndoCommand>

namespace State {

class Applier;

// A change of which clips a timeline holds, their timings and their links,
// kept as the entries that changed.
class ReorderCommand : public QUndoCommand {
public:
    ReorderCommand(Applier& applier, const Timeline::Object* timeline, TimelineDiff diff, QUndoCommand* parent);

    void undo() override;
    void redo() override;

private:
    Applier& applier_;
    const Timeline::Object* timeline_;
    const TimelineDiff diff_;
};

}  // namespace State
