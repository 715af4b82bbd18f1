#pragma once

#include "logic/State/Dump.h"

#include <QtWidgets/QUndoCommand>

namespace Timeline {
class Clip;
}

namespace State {

class Applier;

// A change of one clip's properties and parts (enabled, volume, envelopes,
// transition, overlay with its images, rhythm, stabilization, effects),
// kept as the archives of the clip before and after it.
class ClipCommand : public QUndoCommand {
public:
    // The archives of the clip before and after the change (see partsOf).
    ClipCommand(Applier& applier, long long clipId, Dump before, Dump after, QUndoCommand* parent);

    // The archive of the clip's properties and parts, without its timeline
    // and file; taken while the parts exist. Passes on the archive's
    // exceptions.
    static Dump partsOf(const Timeline::Clip* clip);

    void undo() override;
    void redo() override;

private:
    Applier& applier_;
    const long long clipId_;
    const Dump before_;
    const Dump after_;
};

}  // namespace State
