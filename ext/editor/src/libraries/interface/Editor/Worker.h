#pragma once

#include <set>

namespace Timeline {
class Clip;
}

namespace Editor {

// A tool that edits the clips of an editing session: it loads its controls
// from the model, writes them back and forgets what it shows.
class Worker {
public:
    virtual ~Worker() = default;
    // Removes from the candidates the clips this tool does not edit.
    virtual void filterClips(std::set<const Timeline::Clip*>& clips) const = 0;
    virtual bool canAccept(const std::set<const Timeline::Clip*>& clips) const = 0;
    virtual void onLoad() = 0;
    virtual void onApply() = 0;
    virtual void onReset() = 0;
};

}  // namespace Editor
