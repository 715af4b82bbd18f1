#pragma once

#include <engine/FrameInfo.h>
#include <engine/Settings.h>

#include <memory>
#include <string>
#include <vector>

namespace Effect {

class Object;

// Engine settings made from an effect, with the engine implementation that
// is to run them; no settings when the effect was not of the builder's class.
struct BuiltSettings {
    std::unique_ptr<Korvel::Proc::Settings> settings;
    std::string implementation;
};

// Makes the engine settings of one effect type for streams of the given frames.
using SettingsBuilder = BuiltSettings (*)(const Object& effect, const Korvel::Conf::FrameInfo& frameInfo);

// One row of a settings factory's dispatch table: the effect type id and its builder.
struct SettingsRow {
    std::string id;
    SettingsBuilder build;
};

}  // namespace Effect
