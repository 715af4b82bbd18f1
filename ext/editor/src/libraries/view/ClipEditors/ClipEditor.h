#pragma once

#include "view/ClipEditors/ClipEdits.h"

#include <view/Tools/AbstractTimelineTool.h>

#include <interface/Timeline/Clip.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

// The base of the clip editor panels: a timeline tool, active from the
// start, over the clips of one type that its filter keeps, whose edits go
// to the timeline's owner through its own writer.
class ClipEditor : public AbstractTimelineTool {
    Q_OBJECT
public:
    using Clips = std::set<const Timeline::Clip*>;

    // `type`: the clips kept (those with a media file only); `agent` names
    // the panel's writer.
    ClipEditor(QWidget* parent, Timeline::Clip::ClipType type, const std::string& agent);
    ~ClipEditor() override;

    // Whether the session has clips; the filter has already kept the right ones.
    bool canAccept(const Clips& clips) const override;

protected:
    // The session's clips; empty without a session.
    Clips clips() const;
    const Timeline::Object* timeline() const;
    // The session's first clip (by address) when it is on the session's
    // timeline, else null.
    const Timeline::Clip* currentClip() const;
    // Whether `match` takes an effect of any clip of the session: the
    // panel then shows one of them.
    bool anyEffect(const ClipEdits::Match& match) const;
    // The effect `match` takes that the panel shows: the current clip's,
    // else the first found on the session's other clips; null when none.
    const Effect::Object* shownEffect(const ClipEdits::Match& match) const;
    // Asks the editing controller for an apply of the session; the
    // controller ignores it while the panel loads or resets.
    void requestApply();
    ClipEdits& edits() { return edits_; }

private:
    ClipEdits edits_;
};
