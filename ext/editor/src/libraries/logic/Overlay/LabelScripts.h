#pragma once

#include <logic/Overlay/ScriptDescription.h>

// Scripts of animated shapes with delayed texts: each decides the windows of
// its shapes and texts and how fast the texts' roles play; three reveal
// their texts through a clip of their own.
namespace Script {

struct Frame {
    static ScriptDescription description();
};
struct Line {
    static ScriptDescription description();
};
struct TvExperts {
    static ScriptDescription description();
};
struct RibbonTheEnd {
    static ScriptDescription description();
};
struct RibbonAndStars {
    static ScriptDescription description();
};
struct SimpleStars {
    static ScriptDescription description();
};
struct LabelGeometric {
    static ScriptDescription description();
};
struct SunLabel {
    static ScriptDescription description();
};
struct DiamondLabel {
    static ScriptDescription description();
};
struct ModernRibbon {
    static ScriptDescription description();
};
struct HeartLabel {
    static ScriptDescription description();
};
struct DoodleFriendship {
    static ScriptDescription description();
};

}  // namespace Script
