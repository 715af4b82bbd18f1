#include "logic/Transition/Registrator.h"

#include "logic/Transition/Presets.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/Types/Image.h>
#include <interface/Transition/BarnDoor.h>
#include <interface/Transition/Blinds.h>
#include <interface/Transition/Blur.h>
#include <interface/Transition/Circle.h>
#include <interface/Transition/Cross.h>
#include <interface/Transition/Crossfade.h>
#include <interface/Transition/Cube.h>
#include <interface/Transition/DirectCrossFade.h>
#include <interface/Transition/Disintegrate.h>
#include <interface/Transition/FadeInFadeOut.h>
#include <interface/Transition/Flash.h>
#include <interface/Transition/KenBurns.h>
#include <interface/Transition/Lens.h>
#include <interface/Transition/Matrix.h>
#include <interface/Transition/Mosaic.h>
#include <interface/Transition/OrigamiFlips.h>
#include <interface/Transition/OrigamiPleats.h>
#include <interface/Transition/OrigamiValley.h>
#include <interface/Transition/Pageturn.h>
#include <interface/Transition/Pieces.h>
#include <interface/Transition/Pinwheel.h>
#include <interface/Transition/Pixels.h>
#include <interface/Transition/Push.h>
#include <interface/Transition/Puzzle.h>
#include <interface/Transition/Radial.h>
#include <interface/Transition/Ripple.h>
#include <interface/Transition/RippleSmooth.h>
#include <interface/Transition/Roll.h>
#include <interface/Transition/Scale.h>
#include <interface/Transition/Shatter.h>
#include <interface/Transition/Slide.h>
#include <interface/Transition/SlidingDoor.h>
#include <interface/Transition/Smear.h>
#include <interface/Transition/Snake.h>
#include <interface/Transition/Spin.h>
#include <interface/Transition/Spiral.h>
#include <interface/Transition/Twist.h>
#include <interface/Transition/Waterbrush.h>
#include <interface/Transition/Wipe.h>
#include <interface/Transition/Zoom.h>

#include <QtGui/QImage>

#include <typeinfo>

namespace Transition {

namespace {

// Status of every preset: shown, selectable, with a favourite control and
// without a remove control.
constexpr int kPresetStatus = 7;

const QString kPreviewPrefix = QStringLiteral(":/transitions/");

}  // namespace

Registrator* Registrator::instance() {
    static Registrator registrator;
    return &registrator;
}

Registrator::Registrator() : PubSub::Agent("TransitionRegistrator") {
    subscribeAll(typeid(Object).name());
}

Registrator::~Registrator() = default;

template <class K, class Fill>
void Registrator::add(const std::string& preset, const std::string& description, const std::string& category,
                      Fill fill) {
    if (disabled_->count(preset))
        return;
    auto* transition = new K;
    transition->tag = preset;
    transition->description = description;
    fill(*transition);
    // A missing preview gives a null image, registered all the same.
    auto* preview = new Types::Image(QImage(kPreviewPrefix + QString::fromStdString(preset)));
    std::set<std::string> categories{category};
    if (Configuration::featuredPresets.count(preset))
        categories.insert(FEATURED);
    PubSub::publish(EditorCollection::RegisterItemRequest<Object>(
        EditorCollection::CollectionID::TRANSITIONS, transition, preview, std::move(categories), kPresetStatus));
}

template <class K>
void Registrator::add(const std::string& preset, const std::string& description, const std::string& category) {
    add<K>(preset, description, category, [](K&) {});
}

void Registrator::registerTransitions() {
    registerTransitions(Configuration::disabledPresets);
}

void Registrator::registerTransitions(const std::set<std::string>& disabled) {
    disabled_ = &disabled;
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Object>(EditorCollection::CollectionID::TRANSITIONS,
                                                                        Configuration::transitionCategories, FEATURED));

    add<FadeInFadeOut>(Preset::FadeInFadeOut, Preset::FadeInFadeOut_Desc, FADE);
    add<Crossfade>(Preset::Crossfade, Preset::Crossfade_Desc, FADE);
    add<KenBurns>(Preset::KenBurnsIntense, Preset::KenBurnsIntense_Desc, FADE, [](KenBurns& t) {
        t.direction = 5;
        t.fade = 90;
        t.zoom = 50;
    });
    add<KenBurns>(Preset::KenBurnsSharp, Preset::KenBurnsSharp_Desc, FADE, [](KenBurns& t) {
        t.direction = 5;
        t.fade = 5;
        t.zoom = 50;
    });
    add<KenBurns>(Preset::KenBurnsSmooth, Preset::KenBurnsSmooth_Desc, FADE, [](KenBurns& t) {
        t.direction = 5;
        t.fade = 50;
        t.zoom = 5;
    });
    add<Blur>(Preset::BlurIn, Preset::BlurIn_Desc, CROSSBLUR, [](Blur& t) { t.blurType = 0; });
    add<Blur>(Preset::BlurInOut, Preset::BlurInOut_Desc, CROSSBLUR, [](Blur& t) { t.blurType = 2; });
    add<Blur>(Preset::BlurOut, Preset::BlurOut_Desc, CROSSBLUR, [](Blur& t) { t.blurType = 1; });
    add<OrigamiPleats>(Preset::Origami4PleatsRight, Preset::Origami4PleatsRight_Desc, GEOMETRIC, [](OrigamiPleats& t) {
        t.direction = 1;
        t.num = 4;
    });
    add<OrigamiValley>(Preset::OrigamiValley, Preset::OrigamiValley_Desc, GEOMETRIC);
    add<OrigamiFlips>(Preset::Origami2Flaps, Preset::Origami2Flaps_Desc, GEOMETRIC, [](OrigamiFlips& t) {
        t.num = 2;
        t.direction = 0;
    });
    add<Smear>(Preset::SmearDown, Preset::SmearDown_Desc, FADE, [](Smear& t) { t.direction = 0; });
    add<Smear>(Preset::SmearLeft, Preset::SmearLeft_Desc, FADE, [](Smear& t) { t.direction = 1; });
    add<Smear>(Preset::SmearLeftDown, Preset::SmearLeftDown_Desc, FADE, [](Smear& t) { t.direction = 2; });
    add<Smear>(Preset::SmearRight, Preset::SmearRight_Desc, FADE, [](Smear& t) { t.direction = 3; });
    add<Smear>(Preset::SmearRightDown, Preset::SmearRightDown_Desc, FADE, [](Smear& t) { t.direction = 6; });
    add<Smear>(Preset::SmearUp, Preset::SmearUp_Desc, FADE, [](Smear& t) { t.direction = 5; });
    add<BarnDoor>(Preset::BarnDoorCorners, Preset::BarnDoorCorners_Desc, GEOMETRIC,
                  [](BarnDoor& t) { t.direction = 5; });
    add<BarnDoor>(Preset::BarnDoorHorisontal, Preset::BarnDoorHorisontal_Desc, GEOMETRIC,
                  [](BarnDoor& t) { t.direction = 0; });
    add<BarnDoor>(Preset::BarnDoorVertical, Preset::BarnDoorVertical_Desc, GEOMETRIC,
                  [](BarnDoor& t) { t.direction = 3; });
    add<Circle>(Preset::CircleOut, Preset::CircleOut_Desc, CIRCLE, [](Circle& t) { t.direction = 1; });
    add<Circle>(Preset::CircleIn, Preset::CircleIn_Desc, CIRCLE, [](Circle& t) { t.direction = 0; });
    add<SlidingDoor>(Preset::SlidingDoorVertical, Preset::SlidingDoorVertical_Desc, GEOMETRIC,
                     [](SlidingDoor& t) { t.direction = 0; });
    add<SlidingDoor>(Preset::SlidingDoorHorisontal, Preset::SlidingDoorHorisontal_Desc, GEOMETRIC,
                     [](SlidingDoor& t) { t.direction = 1; });
    add<Slide>(Preset::SlideRight, Preset::SlideRight_Desc, GEOMETRIC, [](Slide& t) { t.direction = 0; });
    add<Slide>(Preset::SlideDown, Preset::SlideDown_Desc, GEOMETRIC, [](Slide& t) { t.direction = 3; });
    add<Slide>(Preset::SlideRightDown, Preset::SlideRightDown_Desc, GEOMETRIC, [](Slide& t) { t.direction = 4; });
    add<Radial>(Preset::RadialClockwise, Preset::RadialClockwise_Desc, GEOMETRIC, [](Radial& t) { t.direction = 0; });
    add<Radial>(Preset::RadialCounterclockwise, Preset::RadialCounterclockwise_Desc, GEOMETRIC,
                [](Radial& t) { t.direction = 1; });
    add<DirectCrossFade>(Preset::DirectCrossFadeUp, Preset::DirectCrossFadeUp_Desc, FADE, [](DirectCrossFade& t) {
        t.direction = 0;
        t.smoothPart = 4;
    });
    add<DirectCrossFade>(Preset::DirectCrossFadeDown, Preset::DirectCrossFadeDown_Desc, FADE, [](DirectCrossFade& t) {
        t.direction = 1;
        t.smoothPart = 4;
    });
    add<DirectCrossFade>(Preset::DirectCrossFadeLeftUp, Preset::DirectCrossFadeLeftUp_Desc, FADE,
                         [](DirectCrossFade& t) {
                             t.direction = 4;
                             t.smoothPart = 4;
                         });
    add<DirectCrossFade>(Preset::DirectCrossFadeRightUp, Preset::DirectCrossFadeRightUp_Desc, FADE,
                         [](DirectCrossFade& t) {
                             t.direction = 6;
                             t.smoothPart = 4;
                         });
    add<DirectCrossFade>(Preset::DirectCrossFadeLeft, Preset::DirectCrossFadeLeft_Desc, FADE, [](DirectCrossFade& t) {
        t.direction = 2;
        t.smoothPart = 4;
    });
    add<DirectCrossFade>(Preset::DirectCrossFadeRight, Preset::DirectCrossFadeRight_Desc, FADE, [](DirectCrossFade& t) {
        t.direction = 3;
        t.smoothPart = 4;
    });
    add<Wipe>(Preset::WipeCornerRightSmooth, Preset::WipeCornerRightSmooth_Desc, WIPE, [](Wipe& t) {
        t.direction = 8;
        t.smoothWidth = 0;
    });
    add<Wipe>(Preset::WipeDownSmooth, Preset::WipeDownSmooth_Desc, WIPE, [](Wipe& t) {
        t.direction = 1;
        t.smoothWidth = 0;
    });
    add<Wipe>(Preset::WipeRightSmooth, Preset::WipeRightSmooth_Desc, WIPE, [](Wipe& t) {
        t.direction = 3;
        t.smoothWidth = 0;
    });
    add<Wipe>(Preset::WipeRightDownSmooth, Preset::WipeRightDownSmooth_Desc, WIPE, [](Wipe& t) {
        t.direction = 7;
        t.smoothWidth = 0;
    });
    add<Matrix>(Preset::MatrixMediumBlocksSmooth, Preset::MatrixMediumBlocksSmooth_Desc, BLOCKS, [](Matrix& t) {
        t.blockCount = 3;
        t.smoothness = 0;
    });
    add<Matrix>(Preset::MatrixSmallBlocksSmooth, Preset::MatrixSmallBlocksSmooth_Desc, BLOCKS, [](Matrix& t) {
        t.blockCount = 15;
        t.smoothness = 0;
    });
    add<Ripple>(Preset::Ripple2WavesFromCenter, Preset::Ripple2WavesFromCenter_Desc, RIPPLE, [](Ripple& t) {
        t.ampMode = 64;
        t.amplitude = 32;
        t.period = 7;
        t.waveCount = 2;
        t.center = 4;
        t.mode = 0;
    });
    add<Ripple>(Preset::Ripple2WavesRightUp, Preset::Ripple2WavesRightUp_Desc, RIPPLE, [](Ripple& t) {
        t.ampMode = 64;
        t.amplitude = 32;
        t.period = 24;
        t.waveCount = 2;
        t.center = 2;
        t.mode = 0;
    });
    add<Ripple>(Preset::Ripple3WavesLeftDown, Preset::Ripple3WavesLeftDown_Desc, RIPPLE, [](Ripple& t) {
        t.ampMode = 64;
        t.amplitude = 24;
        t.period = 35;
        t.waveCount = 3;
        t.center = 1;
        t.mode = 0;
    });
    add<Ripple>(Preset::Ripple4WavesRightDown, Preset::Ripple4WavesRightDown_Desc, RIPPLE, [](Ripple& t) {
        t.ampMode = 64;
        t.amplitude = 24;
        t.period = 10;
        t.waveCount = 4;
        t.center = 0;
        t.mode = 0;
    });
    add<Ripple>(Preset::Warp1WaveFromCenter, Preset::Warp1WaveFromCenter_Desc, WARP, [](Ripple& t) {
        t.ampMode = 48;
        t.amplitude = 64;
        t.period = 16;
        t.waveCount = 1;
        t.center = 4;
        t.mode = 1;
    });
    add<Ripple>(Preset::Warp2WavesLeftDown, Preset::Warp2WavesLeftDown_Desc, WARP, [](Ripple& t) {
        t.ampMode = 48;
        t.amplitude = 48;
        t.period = 24;
        t.waveCount = 2;
        t.center = 1;
        t.mode = 1;
    });
    add<Ripple>(Preset::Warp3WavesRightUp, Preset::Warp3WavesRightUp_Desc, WARP, [](Ripple& t) {
        t.ampMode = 48;
        t.amplitude = 48;
        t.period = 32;
        t.waveCount = 3;
        t.center = 2;
        t.mode = 1;
    });
    add<Snake>(Preset::SnakeThinSharp, Preset::SnakeThinSharp_Desc, WIPE, [](Snake& t) {
        t.thickness = 4;
        t.smoothness = 2;
    });
    add<Snake>(Preset::SnakeMidThickSmooth, Preset::SnakeMidThickSmooth_Desc, WIPE, [](Snake& t) {
        t.thickness = 2;
        t.smoothness = 6;
    });
    add<Snake>(Preset::SnakeTickSmooth, Preset::SnakeTickSmooth_Desc, WIPE, [](Snake& t) {
        t.thickness = 1;
        t.smoothness = 3;
    });
    add<Zoom>(Preset::ZoomIn, Preset::ZoomIn_Desc, ZOOM, [](Zoom& t) { t.mode = 0; });
    add<Zoom>(Preset::ZoomOut, Preset::ZoomOut_Desc, ZOOM, [](Zoom& t) { t.mode = 1; });
    add<Zoom>(Preset::ZoomInOut, Preset::ZoomInOut_Desc, ZOOM, [](Zoom& t) { t.mode = 2; });
    add<Scale>(Preset::ScaleIn, Preset::ScaleIn_Desc, ZOOM, [](Scale& t) { t.mode = 0; });
    add<Scale>(Preset::ScaleOut, Preset::ScaleOut_Desc, ZOOM, [](Scale& t) { t.mode = 1; });
    add<Blinds>(Preset::BlindsDown, Preset::BlindsDown_Desc, GEOMETRIC, [](Blinds& t) { t.mode = 0; });
    add<Push>(Preset::PushRight, Preset::PushRight_Desc, GEOMETRIC, [](Push& t) { t.mode = 1; });
    add<Push>(Preset::PushLeft, Preset::PushLeft_Desc, GEOMETRIC, [](Push& t) { t.mode = 0; });
    add<Push>(Preset::PushDown, Preset::PushDown_Desc, GEOMETRIC, [](Push& t) { t.mode = 2; });
    add<Push>(Preset::PushUp, Preset::PushUp_Desc, GEOMETRIC, [](Push& t) { t.mode = 3; });
    add<Lens>(Preset::LensRightDown, Preset::LensRightDown_Desc, ZOOM, [](Lens& t) { t.mode = 0; });
    add<Lens>(Preset::LensRightUp, Preset::LensRightUp_Desc, ZOOM, [](Lens& t) { t.mode = 1; });
    add<Lens>(Preset::LensFromCenter, Preset::LensFromCenter_Desc, ZOOM, [](Lens& t) { t.mode = 2; });
    add<Spiral>(Preset::SpiralLeftUp, Preset::SpiralLeftUp_Desc, WARP, [](Spiral& t) { t.mode = 1; });
    add<Spiral>(Preset::SpiralRightDown, Preset::SpiralRightDown_Desc, WARP, [](Spiral& t) { t.mode = 0; });
    add<Spiral>(Preset::SpiralFromCenter, Preset::SpiralFromCenter_Desc, WARP, [](Spiral& t) { t.mode = 2; });
    add<Disintegrate>(Preset::Disintegrate, Preset::Disintegrate_Desc, ARTISTIC, [](Disintegrate& t) { t.size = 2; });
    add<Shatter>(Preset::ShatterLargeCenter, Preset::ShatterLargeCenter_Desc, ARTISTIC, [](Shatter& t) {
        t.size = 2;
        t.dir = 0;
    });
    add<Shatter>(Preset::ShatterLargeDown, Preset::ShatterLargeDown_Desc, ARTISTIC, [](Shatter& t) {
        t.size = 2;
        t.dir = 2;
    });
    add<Shatter>(Preset::ShatterMediumCenter, Preset::ShatterMediumCenter_Desc, ARTISTIC, [](Shatter& t) {
        t.size = 4;
        t.dir = 0;
    });
    add<Shatter>(Preset::ShatterSmallUp, Preset::ShatterSmallUp_Desc, ARTISTIC, [](Shatter& t) {
        t.size = 8;
        t.dir = 1;
    });
    add<RippleSmooth>(Preset::RippleSmoothSmooth, Preset::RippleSmoothSmooth_Desc, RIPPLE, [](RippleSmooth& t) {
        t.freq = 30;
        t.ampl = 60;
    });
    add<Pinwheel>(Preset::Pinwheel13, Preset::Pinwheel13_Desc, WARP, [](Pinwheel& t) {
        t.num = 13;
        t.freq = 50;
        t.ampl = 50;
        t.smooth = 100;
    });
    add<Pinwheel>(Preset::Pinwheel5, Preset::Pinwheel5_Desc, WARP, [](Pinwheel& t) {
        t.num = 5;
        t.freq = 50;
        t.ampl = 50;
        t.smooth = 100;
    });
    add<Roll>(Preset::RollLeft, Preset::RollLeft_Desc, ARTISTIC, [](Roll& t) {
        t.size = 10;
        t.dir = 0;
        t.type = 0;
    });
    add<Roll>(Preset::RollThickUnrollDown, Preset::RollThickUnrollDown_Desc, ARTISTIC, [](Roll& t) {
        t.size = 18;
        t.dir = 3;
        t.type = 1;
    });
    add<Twist>(Preset::TwistDown, Preset::TwistDown_Desc, WARP, [](Twist& t) { t.type = 0; });
    add<Twist>(Preset::TwistLeft, Preset::TwistLeft_Desc, WARP, [](Twist& t) { t.type = 1; });
    add<Twist>(Preset::TwistLeftDown, Preset::TwistLeftDown_Desc, WARP, [](Twist& t) { t.type = 2; });
    add<Twist>(Preset::TwistLeftUp, Preset::TwistLeftUp_Desc, WARP, [](Twist& t) { t.type = 3; });
    add<Twist>(Preset::TwistRight, Preset::TwistRight_Desc, WARP, [](Twist& t) { t.type = 4; });
    add<Twist>(Preset::TwistRightDown, Preset::TwistRightDown_Desc, WARP, [](Twist& t) { t.type = 5; });
    add<Twist>(Preset::TwistRightUp, Preset::TwistRightUp_Desc, WARP, [](Twist& t) { t.type = 6; });
    add<Twist>(Preset::TwistUp, Preset::TwistUp_Desc, WARP, [](Twist& t) { t.type = 7; });
    add<Waterbrush>(Preset::WaterbrushSmooth, Preset::WaterbrushSmooth_Desc, ARTISTIC, [](Waterbrush& t) {
        t.angle = -45;
        t.size = 45;
        t.rough = 0;
        t.type = 0;
    });
    add<Waterbrush>(Preset::WaterbrushRough, Preset::WaterbrushRough_Desc, ARTISTIC, [](Waterbrush& t) {
        t.angle = 45;
        t.size = 45;
        t.rough = 30;
        t.type = 1;
    });
    add<Pageturn>(Preset::PageturnLeftUp, Preset::PageturnLeftUp_Desc, ARTISTIC, [](Pageturn& t) {
        t.dir = 0;
        t.type = 0;
    });
    add<Pageturn>(Preset::PageturnRightUp, Preset::PageturnRightUp_Desc, ARTISTIC, [](Pageturn& t) {
        t.dir = 1;
        t.type = 0;
    });
    add<Pageturn>(Preset::Pageturn2LeftUp, Preset::Pageturn2LeftUp_Desc, ARTISTIC, [](Pageturn& t) {
        t.dir = 0;
        t.type = 1;
    });
    add<Pageturn>(Preset::Pageturn2RightUp, Preset::Pageturn2RightUp_Desc, ARTISTIC, [](Pageturn& t) {
        t.dir = 1;
        t.type = 1;
    });
    add<Pixels>(Preset::Pixels1, Preset::Pixels1_Desc, ARTISTIC, [](Pixels& t) { t.type = 0; });
    add<Pixels>(Preset::Pixels2, Preset::Pixels2_Desc, ARTISTIC, [](Pixels& t) { t.type = 1; });
    add<Flash>(Preset::Flash, Preset::Flash_Desc, ARTISTIC);
    add<Cube>(Preset::Cube, Preset::Cube_Desc, GEOMETRIC);
    add<Cross>(Preset::Cross1, Preset::Cross1_Desc, GEOMETRIC, [](Cross& t) { t.cross2 = false; });
    add<Cross>(Preset::Cross2, Preset::Cross2_Desc, GEOMETRIC, [](Cross& t) { t.cross2 = true; });
    add<Spin>(Preset::SpinIn, Preset::SpinIn_Desc, ZOOM, [](Spin& t) { t.mode = 0; });
    add<Spin>(Preset::SpinOut, Preset::SpinOut_Desc, ZOOM, [](Spin& t) { t.mode = 1; });
    add<Pieces>(Preset::Pieces, Preset::Pieces_Desc, BLOCKS);
    add<Puzzle>(Preset::PuzzleLeft, Preset::PuzzleLeft_Desc, BLOCKS, [](Puzzle& t) { t.mode = 0; });
    add<Puzzle>(Preset::PuzzleRight, Preset::PuzzleRight_Desc, BLOCKS, [](Puzzle& t) { t.mode = 1; });
    add<Puzzle>(Preset::PuzzleMiddle, Preset::PuzzleMiddle_Desc, BLOCKS, [](Puzzle& t) { t.mode = 2; });
    add<Puzzle>(Preset::PuzzleCircle, Preset::PuzzleCircle_Desc, BLOCKS, [](Puzzle& t) { t.mode = 3; });
    add<Mosaic>(Preset::Mosaic, Preset::Mosaic_Desc, BLOCKS);
    disabled_ = nullptr;
    packs_[Crossfades] = {Preset::Crossfade};
    packs_[SimpleTransitions] = {Preset::Crossfade,
                                 Preset::PushRight,
                                 Preset::PushLeft,
                                 Preset::PushDown,
                                 Preset::PushUp,
                                 Preset::DirectCrossFadeUp,
                                 Preset::DirectCrossFadeRightUp,
                                 Preset::DirectCrossFadeRight,
                                 Preset::DirectCrossFadeDown,
                                 Preset::DirectCrossFadeLeft,
                                 Preset::DirectCrossFadeLeftUp};
    packs_[GeometricTransitions] = {
        Preset::CircleOut,        Preset::CircleIn,   Preset::BarnDoorCorners, Preset::BarnDoorHorisontal,
        Preset::BarnDoorVertical, Preset::BlindsDown, Preset::SlideRight,      Preset::SlideDown,
        Preset::SlideRightDown,   Preset::Cross1,     Preset::Cross2,          Preset::Cube};
    packs_[ArtisticTransitions] = {Preset::WaterbrushRough,
                                   Preset::WaterbrushSmooth,
                                   Preset::PageturnRightUp,
                                   Preset::PageturnLeftUp,
                                   Preset::Pageturn2RightUp,
                                   Preset::Pageturn2LeftUp,
                                   Preset::RollLeft,
                                   Preset::RollThickUnrollDown,
                                   Preset::Origami4PleatsRight,
                                   Preset::OrigamiValley,
                                   Preset::Origami2Flaps,
                                   Preset::SnakeThinSharp,
                                   Preset::SnakeMidThickSmooth,
                                   Preset::SnakeTickSmooth,
                                   Preset::Flash,
                                   Preset::Pixels1,
                                   Preset::Pixels2};
}

void Registrator::notify(const Details::TransitionsPackRequest& request) {
    // The lookup leaves an empty list under a pack that has none.
    request.presets = packs_[request.pack];
}

}  // namespace Transition
