#pragma once

#include <logic/Overlay/TitleHelper.h>

// The element-level animations that a title preset names as an element's
// role, one class per role. Each description() is the role's function: for
// an item and its window it builds an animation to be played over the
// window by the scene clock (TitleHelper::createStandardRole), or null when
// there is nothing to animate; everything it makes belongs to the item or
// to the graphics effect it gives the item. Lengths given at speed 1 are
// divided by the timing's speed; a speed of 0 or below is refused with
// std::invalid_argument. TitleOverlayProvider stores them in
// TitleHelper::standardRoleMap under their names.
namespace Role {

// Across the scene from right to left over the window.
struct CreepingLine {
    static TitleHelper::RoleFunction description();
};
// A fade out of up to 2000 ms at the window's end.
struct FadeOut {
    static TitleHelper::RoleFunction description();
};
// Across the scene from bottom to top over the window.
struct ScrollingCredits {
    static TitleHelper::RoleFunction description();
};
// From just outside one edge of the scene to just outside the opposite one.
struct RollUp {
    static TitleHelper::RoleFunction description();
};
struct RollDown {
    static TitleHelper::RoleFunction description();
};
struct RollLeft {
    static TitleHelper::RoleFunction description();
};
struct RollRight {
    static TitleHelper::RoleFunction description();
};
struct ZoomOut {
    static TitleHelper::RoleFunction description();
};
struct ZoomIn {
    static TitleHelper::RoleFunction description();
};
// Reveals a text item's characters one by one within 2000 ms; null for
// other items.
struct Typewriter {
    static TitleHelper::RoleFunction description();
};
// A fade in of up to 2000 ms at the window's start.
struct FadeIn {
    static TitleHelper::RoleFunction description();
};
// Fades out at the end after at least 2000 ms fully shown; a window shorter
// than that shows the item unfaded.
struct CalloutFadeOut {
    static TitleHelper::RoleFunction description();
};
// Fades of up to 2000 ms at both ends of the window.
struct FadeInOut {
    static TitleHelper::RoleFunction description();
};
// Fades of up to 1000 ms in and out under a grain.
struct FadeInOutGradient {
    static TitleHelper::RoleFunction description();
};
// Opens the item from its vertical centre line outward over the window.
struct Clipping {
    static TitleHelper::RoleFunction description();
};

}  // namespace Role
