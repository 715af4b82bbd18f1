#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Ruler/Details/ObjectViewBase.h>
#include <interface/Ruler/Messages.h>

namespace Ruler {

// The view of rulers through which timeline views follow the beat marks
// and ask to leave beats out.
class View : public Details::ObjectViewBase, public PubSub::Publisher<ExcludeClipsBeats> {
public:
    // Sends the clips whose beats the ruler leaves out from now on.
    void excludeBeatsOfClips(const Ruler::Object* ruler, const std::set<const Timeline::Clip*>& clips) {
        PubSub::publish(ExcludeClipsBeats(ruler, clips));
    }
};

}  // namespace Ruler
