#include "interface/Effect/Helper.h"

#include "interface/Effect/Cutaway.h"
#include "interface/Effect/Id.h"
#include "interface/Effect/PictureInPicture.h"

#include <algorithm>
#include <typeinfo>

namespace Effect {

namespace {

constexpr std::uint32_t kColourRank = 0;
constexpr std::uint32_t kRotationRank = 1;
constexpr std::uint32_t kCropRank = 2;
constexpr std::uint32_t kOtherRank = 100;
constexpr std::uint32_t kVerticalFixRank = 150;
constexpr std::uint32_t kLastRank = 200;

}  // namespace

Helper::Helper()
    : PubSub::Agent("Effect::Helper"),
      statics_{Id::AutoEnhance, Id::ManualEnhance, Id::Transpose, Id::Crop},
      pips_{Id::PictureInPicture, Id::SideBySide, Id::Cutaway, Id::Opacity},
      ranks_{{Id::ManualEnhance, kColourRank}, {Id::AutoEnhance, kColourRank},
             {Id::Transpose, kRotationRank},   {Id::Crop, kCropRank},
             {Id::Unknown, kOtherRank},        {Id::FixVertVideo, kVerticalFixRank},
             {Id::ChromaKey, kLastRank}} {
    for (const auto& id : pips_)
        ranks_.emplace(id, kLastRank);
    subscribeAll(typeid(Object).name());
}

void Helper::notify(const Details::AddBlankPiPEffectRequest& request) { request.effects->push_back(new Cutaway()); }

void Helper::notify(const Details::AddDefaultPiPEffectRequest& request) {
    request.effects->push_back(new PictureInPicture());
}

void Helper::notify(const Details::RemoveAllPiPEffectsRequest& request) { moveOut(pips_, request); }

void Helper::notify(const Details::RemoveAllStaticEffectsRequest& request) { moveOut(statics_, request); }

void Helper::notify(const Details::SortRequest& request) {
    std::stable_sort(request.effects->begin(), request.effects->end(),
                     [this](const Object* a, const Object* b) { return rankOf(a->id) < rankOf(b->id); });
}

std::uint32_t Helper::rankOf(const std::string& id) const {
    const auto found = ranks_.find(id);
    return found != ranks_.end() ? found->second : kOtherRank;
}

void Helper::moveOut(const std::set<std::string>& kind, const Details::EffectListFilterRequest& request) {
    auto& effects = *request.effects;
    const auto first = std::stable_partition(effects.begin(), effects.end(),
                                             [&](const Object* effect) { return !kind.count(effect->id); });
    request.removed->insert(request.removed->end(), first, effects.end());
    effects.erase(first, effects.end());
}

}  // namespace Effect
