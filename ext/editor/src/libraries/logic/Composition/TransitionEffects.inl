// Member definitions of Composition::fillTransitionEffects; included by its header only.

#include <logic/Transition/SettingsRequester.h>

#include <interface/Composition/Range.h>
#include <interface/Transition/Object.h>

#include <engine/Settings.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/effects/TimeToProgress.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Composition {

namespace Details {

// "transition <id> over [from, to] ms on level <level>", for the log.
inline std::string describeTransition(const Transition::Object* transition, const Composition::Range& range) {
    std::ostringstream text;
    text << "transition \"" << (transition ? transition->id : std::string()) << "\" over [" << range.from << ", "
         << range.to << "] ms on level " << range.level;
    return text.str();
}

// Maps the effect of one transition; logs and leaves it out, and returns
// null, when it fails.
template <class E>
boost::intrusive_ptr<Korvel::Proc::IMappedEffect> addTransitionEffect(E& engine, const Composition::Range& range, const Transition::Object* transition) {
    try {
        const Transition::SettingsRequester requester(transition);
        const Korvel::Proc::Settings* settings = requester.settings();
        if (!settings) {
            LOG(ERROR) << "No settings for " << describeTransition(transition, range) << "; it is left out";
            return nullptr;
        }
        const auto effect = engine.createTransitionEffect(settings->GetClassId());
        if (!effect) {
            LOG(ERROR) << "No effect of class \"" << settings->GetClassId() << "\" for "
                       << describeTransition(transition, range) << "; it is left out";
            return nullptr;
        }
        effect->SetTimeToProgress(
            Korvel::Proc::TimeToProgress(0, 1000000, &Korvel::Proc::TimeToProgress::Linear));
        effect->SetSettings(*settings);
        const auto mappedEffect = engine.level2map(range.level)->AddEffect(effect, range.from * 1000, range.to * 1000);
        if (!mappedEffect) {
            LOG(ERROR) << "The effect of " << describeTransition(transition, range) << " has not been mapped; it is left out";
            return nullptr;
        }
        engine.effects.append(mappedEffect);
        return mappedEffect;
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while mapping " << describeTransition(transition, range)
                   << "; it is left out. Details: " << boost::diagnostic_information(e);
    }
    return nullptr;
}

}  // namespace Details

template <class E>
void fillTransitionEffects(E& engine, const QMap<const Composition::Range*, const Transition::Object*>& transitions,
                           std::optional<int> leftOutLevel, MappedTransitions* kept,
                           const std::function<bool(int)>& levelUsed) {
    engine.effects.clear();

    // The engine's transitions by level, each level in the table's order.
    std::map<int, std::vector<std::pair<const Composition::Range*, const Transition::Object*>>> byLevel;
    for (auto entry = transitions.cbegin(); entry != transitions.cend(); ++entry) {
        const Composition::Range* range = entry.key();
        if (range->parent != engine.composition || !range->enabled || (leftOutLevel && range->level == *leftOutLevel))
            continue;
        byLevel[range->level].emplace_back(range, entry.value());
    }
    // Only levels that have clips take transitions; the walk stops at the
    // first clip found.
    const auto hasSlaves = [&engine, &levelUsed](int level) {
        if (levelUsed)
            return levelUsed(level);
        return std::any_of(engine.slaves.begin(), engine.slaves.end(), [level](const auto& entry) {
            return entry.second.range && entry.second.range->level == level;
        });
    };
    for (auto level = byLevel.begin(); level != byLevel.end();)
        level = hasSlaves(level->first) ? std::next(level) : byLevel.erase(level);

    // What stays mapped; the rest leaves the maps first.
    MappedTransitions previous;
    if (kept) {
        previous.swap(*kept);
        MappedTransitions staying;
        for (const auto& [level, ranges] : byLevel) {
            for (const auto& [range, transition] : ranges) {
                const auto old = previous.find(range);
                if (old != previous.end() && old->second.transition == transition &&
                    old->second.from == range->from && old->second.to == range->to &&
                    old->second.level == range->level)
                    staying.insert(previous.extract(old));
            }
        }
        previous.swap(staying);
    }
    for (const auto& [level, ranges] : byLevel) {
        for (const auto& [range, transition] : ranges) {
            if (kept) {
                const auto old = previous.find(range);
                if (old != previous.end()) {
                    if (old->second.effect)
                        engine.effects.append(old->second.effect);
                    kept->insert(previous.extract(old));
                    continue;
                }
            }
            const auto effect = Details::addTransitionEffect(engine, *range, transition);
            if (kept)
                (*kept)[range] = MappedTransition{transition, range->from, range->to, range->level, effect};
        }
    }
}

}  // namespace Composition
