#include <logic/Overlay/TitleOverlayProvider.h>

#include <logic/Overlay/AnimationRoles.h>
#include <logic/Overlay/LabelScripts.h>
#include <logic/Overlay/MaskedSlideScripts.h>
#include <logic/Overlay/MotionScripts.h>
#include <logic/Overlay/PairScripts.h>
#include <logic/Overlay/PlainScripts.h>
#include <logic/Overlay/ScriptDescription.h>
#include <logic/Overlay/TimerScript.h>
#include <logic/Overlay/TitleHelper.h>

#include <utility>
#include <vector>

namespace TitleHelper {

std::map<QString, ScriptDescription> scriptMap;

}  // namespace TitleHelper

TitleOverlayProvider* TitleOverlayProvider::instance() {
    static TitleOverlayProvider provider;
    return &provider;
}

TitleOverlayProvider::TitleOverlayProvider()
    : scriptMap_(&TitleHelper::scriptMap), standardRoleMap_(&TitleHelper::standardRoleMap) {
    using namespace Script;
    const std::vector<std::pair<QString, ScriptDescription>> rows{
        {"Empty", Empty::description()},
        {"TitleStandard", TitleStandard::description()},
        {"Quotes", Quotes::description()},
        {"Text With Line", TextWithLine::description()},
        {"Line To Right", LineToRight::description()},
        {"Zoom Out Rotation", ZoomOutRotation::description()},
        {"Simple3", Simple3::description()},
        {"Simple4", Simple4::description()},
        {"Simple5", Simple5::description()},
        {"Glitch", Glitch::description()},
        {"Simple1", Simple1::description()},
        {"Hipster Intro 1", HipsterIntro1::description()},
        {"Simple6", Simple6::description()},
        {"Studio Information", StudioInformation::description()},
        {"About Author", AboutAuthor::description()},
        {"OneByOne", OneByOne::description()},
        {"Frame", Frame::description()},
        {"Line", Line::description()},
        {"TvExperts", TvExperts::description()},
        {"RibbonTheEnd", RibbonTheEnd::description()},
        {"RibbonAndStars", RibbonAndStars::description()},
        {"SimpleStars", SimpleStars::description()},
        {"LabelGeometric", LabelGeometric::description()},
        {"DiamondLabel", DiamondLabel::description()},
        {"ModernRibbon", ModernRibbon::description()},
        {"SunLabel", SunLabel::description()},
        {"HeartLabel", HeartLabel::description()},
        {"DoodleFriendship", DoodleFriendship::description()},
        {"Credits", Credits::description()},
        {"Overlap", Overlap::description()},
        {"Drifting", Drifting::description()},
        {"Timer", Timer::description()},
        {"CalloutStandard", CalloutStandard::description()},
        {"CalloutAnimated", CalloutAnimated::description()},
        {"Something scrolling",
         ScriptDescription([](const Overlay::Preset&, const SceneTiming&, QGraphicsScene*) {},
                           {"Background", "MainTitle"})},
    };
    TitleHelper::scriptMap = std::map<QString, ScriptDescription>(rows.begin(), rows.end());

    const std::vector<std::pair<QString, TitleHelper::RoleFunction>> roles{
        {"Creeping Line", Role::CreepingLine::description()},
        {"Fade Out", Role::FadeOut::description()},
        {"Scrolling Credits", Role::ScrollingCredits::description()},
        {"Roll Up", Role::RollUp::description()},
        {"Roll Down", Role::RollDown::description()},
        {"Roll Left", Role::RollLeft::description()},
        {"Roll Right", Role::RollRight::description()},
        {"Zoom Out", Role::ZoomOut::description()},
        {"Zoom In", Role::ZoomIn::description()},
        {"Typewriter", Role::Typewriter::description()},
        {"Fade In", Role::FadeIn::description()},
        {"Callout Fade Out", Role::CalloutFadeOut::description()},
        {"Fade In Out", Role::FadeInOut::description()},
        {"Fade In Out Gradient", Role::FadeInOutGradient::description()},
        {"Clipping", Role::Clipping::description()},
    };
    TitleHelper::standardRoleMap = std::map<QString, TitleHelper::RoleFunction>(roles.begin(), roles.end());
}

namespace {

// The keys of a map, in its ascending order.
template <class Map>
QStringList keysOf(const Map& map) {
    QStringList names;
    names.reserve(int(map.size()));
    for (const auto& row : map)
        names.append(row.first);
    return names;
}

}  // namespace

QStringList TitleOverlayProvider::scripts() const { return keysOf(*scriptMap_); }

QStringList TitleOverlayProvider::standardRoles() const { return keysOf(*standardRoleMap_); }

QStringList TitleOverlayProvider::availableScriptRoles(const QString& script) const {
    const auto row = scriptMap_->find(script);
    return row == scriptMap_->end() ? QStringList() : row->second.roles;
}

QString TitleOverlayProvider::scriptLocalized(const QString& script) const {
    return script;
}

QString TitleOverlayProvider::scriptRoleLocalized(const QString& role) const {
    return role;
}

QString TitleOverlayProvider::standardRoleLocalized(const QString& role) const {
    return role;
}
