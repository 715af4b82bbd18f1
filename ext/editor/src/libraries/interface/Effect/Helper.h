#pragma once

#include <interface/Effect/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace Effect {

// Answers the effect-list requests: adds picture-in-picture effects, moves
// the picture-in-picture or the static effects out of a list, and sorts a
// list into the fixed order of a clip's effects. Looks at nothing of an
// effect but its type id, and never deletes one.
class Helper : public PubSub::Subscriber<Details::AddBlankPiPEffectRequest, Details::AddDefaultPiPEffectRequest,
                                         Details::RemoveAllPiPEffectsRequest, Details::RemoveAllStaticEffectsRequest,
                                         Details::SortRequest> {
public:
    Helper();

    // Appends a new Cutaway; the list's owner owns it.
    void notify(const Details::AddBlankPiPEffectRequest& request) override;
    // Appends a new PictureInPicture; the list's owner owns it.
    void notify(const Details::AddDefaultPiPEffectRequest& request) override;
    void notify(const Details::RemoveAllPiPEffectsRequest& request) override;
    void notify(const Details::RemoveAllStaticEffectsRequest& request) override;
    // Stable by rank: colour correction, rotation, crop, every other effect,
    // the vertical-video fix, then chroma key and picture in picture.
    void notify(const Details::SortRequest& request) override;

    // The rank of an effect type in the sort; types the table does not hold
    // rank with the unknown type.
    std::uint32_t rankOf(const std::string& id) const;

private:
    static void moveOut(const std::set<std::string>& kind, const Details::EffectListFilterRequest& request);

    std::set<std::string> statics_;
    std::set<std::string> pips_;
    std::map<std::string, std::uint32_t> ranks_;
};

}  // namespace Effect
