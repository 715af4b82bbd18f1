#pragma once

#include <string>

namespace Korvel::Proc {
class SettingsEffectAddNoize;
class SettingsEffectBlurGaussian;
class SettingsEffectBokehBlur;
class SettingsEffectColorFilter;
class SettingsEffectColorSelect;
class SettingsEffectInvert;
class SettingsEffectMosaic;
class SettingsEffectMotionBlur;
class SettingsEffectRetroColors;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// The libavfilter chain of each filter-backed effect for frames of
// `width` by `height`; values out of range are clamped to what the filters
// take.
std::string GraphDescription(const Proc::SettingsEffectAddNoize& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectBlurGaussian& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectBokehBlur& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectColorFilter& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectColorSelect& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectInvert& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectMosaic& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectMotionBlur& settings, int width, int height);
std::string GraphDescription(const Proc::SettingsEffectRetroColors& settings, int width, int height);

}  // namespace Korvel::FF
