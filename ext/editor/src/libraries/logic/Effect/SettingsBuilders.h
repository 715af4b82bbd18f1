#pragma once

#include <interface/Effect/Object.h>

#include <engine/FrameInfo.h>
#include <engine/Settings.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Effect {

// The builders of engine settings by effect type identifier: one row per
// kind, with the engine implementation that runs it. Each family of effects
// adds its rows from its own file (see SettingsFactory.cpp for the list).
class SettingsBuilders {
public:
    // New settings for the effect, or null when it gets none. The frame
    // information is that of the stream the effect goes into.
    using Make =
        std::function<std::unique_ptr<Korvel::Proc::Settings>(const Object& effect, const Korvel::Conf::FrameInfo&)>;

    struct Row {
        std::string implementation;
        Make make;
    };

    // Throws std::logic_error when `id` already has a row.
    void add(const std::string& id, std::string implementation, Make make);
    // Null when `id` has no row.
    const Row* find(const std::string& id) const;

private:
    std::unordered_map<std::string, Row> rows_;
};

namespace Details {
void logOtherKind(const Object& effect);
}  // namespace Details

// The effect as kind K, or null, logged, when its class is not K (an archive
// can carry the id of one kind on an effect of another).
template <class K>
const K* kindOf(const Object& effect) {
    const K* found = dynamic_cast<const K*>(&effect);
    if (!found)
        Details::logOtherKind(effect);
    return found;
}

// Settings S filled from an effect of kind K by `fill(kind, settings)`, or by
// `fill(kind, settings, frameInfo)` returning false when the effect gets no
// settings after all.
template <class K, class S, class Fill>
SettingsBuilders::Make from(Fill fill) {
    return [fill](const Object& effect,
                        const Korvel::Conf::FrameInfo& frame) -> std::unique_ptr<Korvel::Proc::Settings> {
        const K* typed = kindOf<K>(effect);
        if (!typed)
            return nullptr;
        auto settings = std::make_unique<S>();
        if constexpr (std::is_invocable_v<Fill, const K&, S&, const Korvel::Conf::FrameInfo&>) {
            if (!fill(*typed, *settings, frame))
                return nullptr;
        } else {
            fill(*typed, *settings);
        }
        return settings;
    };
}

// Settings made whole from an effect of kind K by `build(kind)`.
template <class K, class S>
SettingsBuilders::Make built(S (*build)(const K&)) {
    return from<K, S>([build](const K& kind, S& settings) { settings = build(kind); });
}

}  // namespace Effect
