#pragma once

#include <memory>

namespace Korvel::Proc {

// The settings of a filter or effect: a plain value with a class id, which
// the filter factory turns into a stream.
class Settings {
public:
    virtual ~Settings() = default;
    virtual const char* GetClassId() const = 0;
    // A copy of the same class; the caller owns it.
    virtual std::unique_ptr<Settings> Clone() const = 0;
};

// The class id and Clone of settings class D, which names its CLASS_ID.
template <class D>
class SettingsOf : public Settings {
public:
    const char* GetClassId() const override { return D::CLASS_ID; }
    std::unique_ptr<Settings> Clone() const override { return std::make_unique<D>(static_cast<const D&>(*this)); }
};

// The implementations a filter or effect can be asked for. This engine has
// one of each, on FFmpeg, and uses it for every name.
namespace ImplNames {
inline constexpr const char* DEFAULT = "DEFAULT";
inline constexpr const char* FFMPEG = "FFMPEG";
inline constexpr const char* OGL = "OGL";
inline constexpr const char* SPEEX = "SPEEX";
}  // namespace ImplNames

}  // namespace Korvel::Proc
