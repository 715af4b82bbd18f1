#pragma once

#include <logic/Media/Controller.h>

#include <interface/Media/Audio.h>

#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace Media {

// When previews of a track are made: video previews are asked for with every
// decode, the audio waveform by a second decoder after a decode.
template <class E>
class Controller::PreviewPolicy {
public:
    static constexpr bool isPreviewDeffered() { return std::is_same<typename E::Media, Media::Audio>::value; }

    // Notes an object added to the engine at preview time `p`.
    static void noteAdded(E* engine, long long p) {
        auto& group = *engine->group;
        const bool asked = engine->previewsAskedAt == group.wants && group.trimmedAt == group.wants;
        ++group.wants;
        if (!asked)
            return;
        // An object more wants no less: what was asked stays asked.
        engine->previewsAskedAt = group.trimmedAt = group.wants;
        engine->addedSinceAsked.insert(p);
    }

    // The positions that objects of the engine want and that were not asked
    // for yet; forgets the previews that no object of the engines `sharing`
    // the engine's group (the engine among them) wants any more.
    static std::set<long long> requestPreviews(E* engine, const std::vector<E*>& sharing) {
        std::set<long long> result;
        auto& group = *engine->group;
        // Nothing the objects want changed since the engine asked and the
        // group dropped what nobody wanted, but for the objects added: only
        // their positions may not be asked yet.
        if (engine->previewsAskedAt == group.wants && group.trimmedAt == group.wants) {
            for (const long long p : std::exchange(engine->addedSinceAsked, {}))
                if (!group.previews.count(p) && group.requested.insert(p).second)
                    result.insert(p);
            return result;
        }
        engine->previewsAskedAt = group.trimmedAt = group.wants;
        engine->addedSinceAsked.clear();
        // A position asked for in vain is dropped too once nobody wants it,
        // so that a later request tries it again.
        std::set<long long> stale = group.requested;
        for (const auto& entry : group.previews)
            stale.insert(entry.first);
        for (const auto* object : engine->objects) {
            const long long p = object->previewTime;
            if (!group.previews.count(p) && !group.requested.count(p)) {
                result.insert(p);
                group.requested.insert(p);
            }
        }
        for (const E* other : sharing)
            for (const auto* object : other->objects)
                stale.erase(object->previewTime);
        for (const long long p : stale) {
            group.previews.erase(p);
            group.requested.erase(p);
        }
        return result;
    }
};

}  // namespace Media
