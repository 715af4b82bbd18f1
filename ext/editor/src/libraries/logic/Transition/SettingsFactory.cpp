#include "logic/Transition/SettingsFactory.h"

#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/FadeInFadeOut.h>
#include <interface/Transition/Crossfade.h>
#include <interface/Transition/KenBurns.h>
#include <interface/Transition/Blur.h>
#include <interface/Transition/OrigamiPleats.h>
#include <interface/Transition/OrigamiValley.h>
#include <interface/Transition/OrigamiFlips.h>
#include <interface/Transition/Smear.h>
#include <interface/Transition/BarnDoor.h>
#include <interface/Transition/Circle.h>
#include <interface/Transition/Cube.h>
#include <interface/Transition/SlidingDoor.h>
#include <interface/Transition/Slide.h>
#include <interface/Transition/Radial.h>
#include <interface/Transition/DirectCrossFade.h>
#include <interface/Transition/Wipe.h>
#include <interface/Transition/Matrix.h>
#include <interface/Transition/Snake.h>
#include <interface/Transition/Ripple.h>
#include <interface/Transition/Zoom.h>
#include <interface/Transition/Scale.h>
#include <interface/Transition/Blinds.h>
#include <interface/Transition/Push.h>
#include <interface/Transition/Lens.h>
#include <interface/Transition/Spiral.h>
#include <interface/Transition/Disintegrate.h>
#include <interface/Transition/Shatter.h>
#include <interface/Transition/RippleSmooth.h>
#include <interface/Transition/Pinwheel.h>
#include <interface/Transition/Pixels.h>
#include <interface/Transition/Roll.h>
#include <interface/Transition/Twist.h>
#include <interface/Transition/Waterbrush.h>
#include <interface/Transition/Pageturn.h>
#include <interface/Transition/Cross.h>
#include <interface/Transition/Pieces.h>
#include <interface/Transition/Flash.h>
#include <interface/Transition/Spin.h>
#include <interface/Transition/Puzzle.h>
#include <interface/Transition/Mosaic.h>

#include <engine/Settings.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/transitions/SettingsTransitionBarnDoor.h>
#include <engine/transitions/SettingsTransitionBlinds.h>
#include <engine/transitions/SettingsTransitionBlur.h>
#include <engine/transitions/SettingsTransitionCircle.h>
#include <engine/transitions/SettingsTransitionCross.h>
#include <engine/transitions/SettingsTransitionCube.h>
#include <engine/transitions/SettingsTransitionDisintegrate.h>
#include <engine/transitions/SettingsTransitionFadeInFadeOut.h>
#include <engine/transitions/SettingsTransitionFlash.h>
#include <engine/transitions/SettingsTransitionKenBurns.h>
#include <engine/transitions/SettingsTransitionLens.h>
#include <engine/transitions/SettingsTransitionMatrix.h>
#include <engine/transitions/SettingsTransitionMosaic.h>
#include <engine/transitions/SettingsTransitionOrigamiFlips.h>
#include <engine/transitions/SettingsTransitionOrigamiPleats.h>
#include <engine/transitions/SettingsTransitionOrigamiValley.h>
#include <engine/transitions/SettingsTransitionPageturn.h>
#include <engine/transitions/SettingsTransitionPieces.h>
#include <engine/transitions/SettingsTransitionPinwheel.h>
#include <engine/transitions/SettingsTransitionPixels.h>
#include <engine/transitions/SettingsTransitionPush.h>
#include <engine/transitions/SettingsTransitionPuzzle.h>
#include <engine/transitions/SettingsTransitionRadial.h>
#include <engine/transitions/SettingsTransitionRipple.h>
#include <engine/transitions/SettingsTransitionRippleSmooth.h>
#include <engine/transitions/SettingsTransitionRoll.h>
#include <engine/transitions/SettingsTransitionScale.h>
#include <engine/transitions/SettingsTransitionShatter.h>
#include <engine/transitions/SettingsTransitionSlide.h>
#include <engine/transitions/SettingsTransitionSlidingDoor.h>
#include <engine/transitions/SettingsTransitionSmear.h>
#include <engine/transitions/SettingsTransitionSnake.h>
#include <engine/transitions/SettingsTransitionSpin.h>
#include <engine/transitions/SettingsTransitionSpiral.h>
#include <engine/transitions/SettingsTransitionTwist.h>
#include <engine/transitions/SettingsTransitionWaterbrush.h>
#include <engine/transitions/SettingsTransitionWipe.h>
#include <engine/transitions/SettingsTransitionZoom.h>

#include <glog/logging.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>

namespace Transition {

namespace {

using namespace Korvel::Proc;

// Settings for a transition of the kind of one row.
using Make = std::function<std::unique_ptr<Korvel::Proc::Settings>(const Object& transition)>;

struct Kind {
    const std::string* id;
    Make make;
};

// Settings S that take nothing of the transition.
template <class S>
Make plain() {
    return [](const Object&) { return std::make_unique<S>(); };
}

// Settings S filled from the transition seen as kind K (std::bad_cast when
// it is not of that class).
template <class K, class S, class Fill>
Make from(Fill fill) {
    return [fill](const Object& transition) {
        const K& kind = dynamic_cast<const K&>(transition);
        auto settings = std::make_unique<S>();
        fill(kind, *settings);
        return std::unique_ptr<Korvel::Proc::Settings>(std::move(settings));
    };
}

// Settings S that take nothing of a transition of kind K.
template <class K, class S>
Make castOnly() {
    return from<K, S>([](const K&, S&) {});
}

// Gives `value` to `set` when it lies in [low, high]; otherwise the settings
// keep their default.
template <class Set>
void ifIn(int value, int low, int high, Set set) {
    if (value >= low && value <= high)
        set(value);
}

// The wipe settings of a wipe and a directional crossfade: they differ only
// in the field that gives the edge width.
template <class K>
Make wipe(int K::*width) {
    return from<K, SettingsTransitionWipe>([width](const K& t, SettingsTransitionWipe& s) {
        ifIn(t.direction, 0, 9, [&](int v) { s.direction = v; });
        s.SetSmoothWidth(t.*width);
    });
}

// One row per kind; the ids are unique.
const Kind* kinds(std::size_t& count) {
    static const Kind table[] = {
        {&Id::FadeInFadeOut, plain<SettingsTransitionFadeInFadeOut>()},
        {&Id::Crossfade, plain<SettingsTransitionCrossfade>()},
        {&Id::KenBurns, from<KenBurns, SettingsTransitionKenBurns>([](const KenBurns& t, auto& s) {
             ifIn(t.direction, 0, 8, [&](int v) { s.SetDirection(v); });
             s.SetFade(static_cast<unsigned int>(t.fade));
             s.SetZoom(static_cast<unsigned int>(t.zoom));
         })},
        {&Id::Blur, from<Blur, SettingsTransitionBlur>(
                        [](const Blur& t, auto& s) { ifIn(t.blurType, 0, 2, [&](int v) { s.type = v; }); })},
        {&Id::OrigamiPleats,
         from<OrigamiPleats, SettingsTransitionOrigamiPleats>([](const OrigamiPleats& t, auto& s) {
             ifIn(t.direction, 0, 1, [&](int v) { s.SetDir(v); });
             s.SetNum(t.num);
         })},
        {&Id::OrigamiValley, plain<SettingsTransitionOrigamiValley>()},
        // The flaps' direction is not rendered.
        {&Id::OrigamiFlips, from<OrigamiFlips, SettingsTransitionOrigamiFlips>(
                                [](const OrigamiFlips& t, auto& s) { s.SetNum(t.num); })},
        {&Id::Smear, from<Smear, SettingsTransitionSmear>([](const Smear& t, auto& s) {
             ifIn(t.direction, 0, 7, [&](int v) { s.SetDirection(v); });
         })},
        {&Id::BarnDoor, from<BarnDoor, SettingsTransitionBarnDoor>([](const BarnDoor& t, auto& s) {
             ifIn(t.direction, 0, 5, [&](int v) { s.direction = v; });
         })},
        {&Id::Circle, from<Circle, SettingsTransitionCircle>([](const Circle& t, auto& s) {
             ifIn(t.direction, 0, 1, [&](int v) { s.direction = v; });
             s.center = RelativePoint(RelativePoint::Centers::Center);
         })},
        {&Id::SlidingDoor, from<SlidingDoor, SettingsTransitionSlidingDoor>([](const SlidingDoor& t, auto& s) {
             ifIn(t.direction, 0, 1, [&](int v) { s.direction = v; });
         })},
        {&Id::Slide, from<Slide, SettingsTransitionSlide>([](const Slide& t, auto& s) {
             ifIn(t.direction, 0, 7, [&](int v) { s.direction = v; });
         })},
        {&Id::Radial, from<Radial, SettingsTransitionRadial>([](const Radial& t, auto& s) {
             ifIn(t.direction, 0, 1, [&](int v) { s.direction = v; });
         })},
        {&Id::DirectCrossFade, wipe(&DirectCrossFade::smoothPart)},
        {&Id::Wipe, wipe(&Wipe::smoothWidth)},
        {&Id::Matrix, from<Matrix, SettingsTransitionMatrix>([](const Matrix& t, auto& s) {
             s.SetBlockCount(t.blockCount);
             s.SetSmoothness(t.smoothness);
         })},
        {&Id::Ripple, from<Ripple, SettingsTransitionRipple>([](const Ripple& t, auto& s) {
             s.SetAmplitude(t.amplitude);
             s.SetAmpMode(t.ampMode);
             s.SetPeriod(t.period);
             s.SetWaveCount(t.waveCount);
             ifIn(t.center, 0, 4, [&](int v) { s.SetPoint(static_cast<RelativePoint::Centers>(v)); });
             ifIn(t.mode, 0, 1, [&](int v) { s.SetMode(v); });
         })},
        {&Id::Snake, from<Snake, SettingsTransitionSnake>([](const Snake& t, auto& s) {
             s.SetThickness(t.thickness);
             s.SetSmoothness(t.smoothness);
         })},
        {&Id::Zoom, from<Zoom, SettingsTransitionZoom>(
                        [](const Zoom& t, auto& s) { ifIn(t.mode, 0, 2, [&](int v) { s.SetType(v); }); })},
        {&Id::Scale, from<Scale, SettingsTransitionScale>(
                         [](const Scale& t, auto& s) { ifIn(t.mode, 0, 1, [&](int v) { s.SetType(v); }); })},
        {&Id::Blinds, from<Blinds, SettingsTransitionBlinds>(
                          [](const Blinds& t, auto& s) { ifIn(t.mode, 0, 0, [&](int v) { s.SetType(v); }); })},
        {&Id::Push, from<Push, SettingsTransitionPush>(
                        [](const Push& t, auto& s) { ifIn(t.mode, 0, 3, [&](int v) { s.SetDir(v); }); })},
        {&Id::Lens, from<Lens, SettingsTransitionLens>(
                        [](const Lens& t, auto& s) { ifIn(t.mode, 0, 2, [&](int v) { s.SetType(v); }); })},
        {&Id::Spiral, from<Spiral, SettingsTransitionSpiral>(
                          [](const Spiral& t, auto& s) { ifIn(t.mode, 0, 2, [&](int v) { s.SetType(v); }); })},
        {&Id::Disintegrate, from<Disintegrate, SettingsTransitionDisintegrate>(
                                [](const Disintegrate& t, auto& s) { s.SetNum(t.size); })},
        {&Id::Shatter, from<Shatter, SettingsTransitionShatter>([](const Shatter& t, auto& s) {
             ifIn(t.dir, 0, 2, [&](int v) { s.SetDir(v); });
             s.SetNum(t.size);
         })},
        {&Id::RippleSmooth, from<RippleSmooth, SettingsTransitionRippleSmooth>([](const RippleSmooth& t, auto& s) {
             s.SetFreq(t.freq);
             s.SetAmpl(t.ampl);
         })},
        {&Id::Pinwheel, from<Pinwheel, SettingsTransitionPinwheel>([](const Pinwheel& t, auto& s) {
             s.SetNum(t.num);
             s.SetAmpl(t.ampl);
             s.SetFreq(t.freq);
             s.SetSmoothness(t.smooth);
         })},
        {&Id::Roll, from<Roll, SettingsTransitionRoll>([](const Roll& t, auto& s) {
             ifIn(t.dir, 0, 3, [&](int v) { s.SetDir(v); });
             ifIn(t.type, 0, 1, [&](int v) { s.SetType(v); });
             s.SetSize(static_cast<unsigned int>(t.size));
         })},
        {&Id::Twist, from<Twist, SettingsTransitionTwist>(
                         [](const Twist& t, auto& s) { ifIn(t.type, 0, 7, [&](int v) { s.SetType(v); }); })},
        {&Id::Waterbrush, from<Waterbrush, SettingsTransitionWaterbrush>([](const Waterbrush& t, auto& s) {
             ifIn(t.type, 0, 1, [&](int v) { s.SetType(v); });
             s.SetAngle(t.angle);
             s.SetSize(static_cast<unsigned int>(t.size));
             s.SetRough(static_cast<unsigned int>(t.rough));
         })},
        {&Id::Pageturn, from<Pageturn, SettingsTransitionPageturn>([](const Pageturn& t, auto& s) {
             ifIn(t.dir, 0, 3, [&](int v) { s.SetDir(v); });
             ifIn(t.type, 0, 1, [&](int v) { s.SetType(v); });
         })},
        {&Id::Cross,
         from<Cross, SettingsTransitionCross>([](const Cross& t, auto& s) { s.cross2 = t.cross2; })},
        {&Id::Pieces, castOnly<Pieces, SettingsTransitionPieces>()},
        {&Id::Pixels, from<Pixels, SettingsTransitionPixels>(
                          [](const Pixels& t, auto& s) { ifIn(t.type, 0, 1, [&](int v) { s.type = v; }); })},
        {&Id::Flash, castOnly<Flash, SettingsTransitionFlash>()},
        {&Id::Spin, from<Spin, SettingsTransitionSpin>(
                        [](const Spin& t, auto& s) { ifIn(t.mode, 0, 1, [&](int v) { s.mode = v; }); })},
        {&Id::Cube, castOnly<Cube, SettingsTransitionCube>()},
        {&Id::Puzzle, from<Puzzle, SettingsTransitionPuzzle>(
                          [](const Puzzle& t, auto& s) { ifIn(t.mode, 0, 3, [&](int v) { s.mode = v; }); })},
        {&Id::Mosaic, castOnly<Mosaic, SettingsTransitionMosaic>()},
        {&Id::AudioCrossfade, castOnly<AudioCrossfade, SettingsEffectAudioCrossfade>()},
    };
    count = std::size(table);
    return table;
}

}  // namespace

SettingsFactory::SettingsFactory() : PubSub::Agent("Transition::SettingsFactory") {
    subscribeAll(typeid(Object).name());
}

SettingsFactory::~SettingsFactory() = default;

void SettingsFactory::notify(const Details::SettingsRequest& request) {
    const Object* transition = request.object;
    if (!transition)
        return;
    std::size_t count = 0;
    const Kind* table = kinds(count);
    for (const Kind* kind = table; kind != table + count; ++kind) {
        if (transition->id != *kind->id)
            continue;
        std::unique_ptr<Korvel::Proc::Settings> settings;
        try {
            settings = kind->make(*transition);
        } catch (const std::bad_cast&) {
            // An archive can name one kind and carry the id of another.
            LOG(ERROR) << "Transition " << transition->GetNameInArchive() << " carries the id " << transition->id
                       << " of another kind; it gets no settings";
            return;
        }
        PubSub::publish(Details::SettingsNotification(transition, settings.release()));
        return;
    }
}

}  // namespace Transition
