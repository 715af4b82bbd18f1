#include "interface/Effect/SettingsConversions.h"

namespace Effect::Convert {

Korvel::Proc::Color SplitColour(std::uint32_t argb) {
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), 0};
}

int Carried(int value, int low, int high, int initial) { return value >= low && value <= high ? value : initial; }

}  // namespace Effect::Convert
