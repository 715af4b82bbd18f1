#pragma once

#include <memory>
#include <string>

namespace Korvel::Proc {
class Settings;
}

namespace Korvel::FF {

class TransitionRenderer;

// Whether the engine draws the video transition of this settings class
// with a TransitionRenderer.
bool IsTransitionClass(const std::string& classId);

// The renderer for the transition these settings describe, with their
// parameters; null for settings of another class.
std::unique_ptr<TransitionRenderer> CreateTransitionRenderer(const Proc::Settings& settings);

}  // namespace Korvel::FF
