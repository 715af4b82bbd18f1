#include "logic/Project/EffectTransitionIdToStringAdaptor.h"

#include "logic/Project/Archive.h"

#include <interface/Effect/Id.h>
#include <interface/Transition/Id.h>


#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace Project {

using IdTable = std::map<int, const std::string*>;

struct EffectTransitionIdToStringAdaptor::Impl {
    Impl();
    void adapt(Archive::Document& document) const;

    IdTable effects;
    IdTable transitions;
};

EffectTransitionIdToStringAdaptor::Impl::Impl() {
    namespace E = Effect::Id;
    namespace G = Effect::Group;
    namespace T = Transition::Id;
    effects = {
        {1, &E::AutoEnhance},
        {12, &E::PictureInPicture},
        {13, &E::SideBySide},
        {14, &E::Cutaway},
        {15, &E::ChromaKey},
        {16, &E::Opacity},
        {23, &E::ManualEnhance},
        {31, &E::Crop},
        {35, &E::Transpose},
        {60, &E::FixVertVideo},
        {62, &E::AudioEqualizer},
        {63, &E::MaskConceal},
        {64, &E::MaskHighlight},
        {57, &E::NoiseSuppress},
        {0, &E::Unknown},
        {2, &E::Sharpen},
        {3, &E::RetroArtefacts},
        {4, &E::RetroColors},
        {5, &E::Flip},
        {6, &E::Mirror},
        {7, &E::Blur},
        {8, &E::CameraShake},
        {9, &E::AddNoize},
        {10, &E::Invert},
        {11, &E::FlyingObjects},
        {17, &E::PopArt},
        {18, &E::Twirl},
        {19, &E::Vertigo},
        {20, &E::VHS},
        {21, &E::Stripes},
        {22, &E::Mosaic},
        {24, &E::Posterize},
        {25, &E::FindEdges},
        {26, &E::OilPaint},
        {27, &E::GlassMosaic},
        {28, &E::Erosion},
        {29, &E::Diffuse},
        {30, &E::TiltShift},
        {36, &E::FishEye},
        {37, &E::ColorBrush},
        {38, &E::FilmStrip},
        {39, &E::ColorMixBurn},
        {40, &E::ColorSelect},
        {41, &E::ColorMixExchange},
        {42, &E::ColorMixField},
        {43, &E::MotionBlur},
        {44, &E::BokehBlur},
        {45, &E::LensFlare},
        {46, &E::LightLeaks},
        {47, &E::HalfTone},
        {58, &E::VignetteFilter},
        {59, &E::ColorFilter},
        {48, &E::Echo},
        {49, &E::Reverberation},
        {50, &E::Muffle},
        {51, &E::Phone},
        {52, &E::Radio},
        {53, &E::Pitch},
        {54, &E::Robot},
        {32769, &G::GroupPip},
        {32770, &G::GroupVideoEnhance},
        {32771, &G::GroupZoom},
        {32772, &G::GroupAudio},
        {32773, &G::GroupAudioNoiseReduction},
    };
    transitions = {
        {0, &T::Unknown},
        {1, &T::FadeInFadeOut},
        {2, &T::Crossfade},
        {3, &T::KenBurns},
        {4, &T::Blur},
        {5, &T::OrigamiPleats},
        {6, &T::OrigamiValley},
        {7, &T::OrigamiFlips},
        {8, &T::Smear},
        {9, &T::BarnDoor},
        {10, &T::Circle},
        {11, &T::SlidingDoor},
        {12, &T::Slide},
        {13, &T::Radial},
        {14, &T::DirectCrossFade},
        {15, &T::Wipe},
        {16, &T::Matrix},
        {17, &T::Ripple},
        {18, &T::Snake},
        {19, &T::Zoom},
        {20, &T::Scale},
        {21, &T::Blinds},
        {22, &T::Push},
        {23, &T::Lens},
        {24, &T::Spiral},
        {25, &T::Disintegrate},
        {32, &T::Shatter},
        {33, &T::RippleSmooth},
        {34, &T::Pinwheel},
        {35, &T::Waterbrush},
        {36, &T::Roll},
        {37, &T::Twist},
        {38, &T::Pageturn},
        {39, &T::Cross},
        {40, &T::Pieces},
        {41, &T::Pixels},
        {48, &T::Flash},
        {49, &T::Spin},
        {50, &T::Cube},
        {51, &T::Puzzle},
        {52, &T::Mosaic},
        {53, &T::AudioCrossfade},
    };
}

namespace {

// The field `name` of `base` as the table's text of its number.
void convert(Archive::Element& base, const QString& name, const IdTable& table) {
    Archive::Element field = base.firstChildElement(name);
    if (field.isNull())
        return;
    long long number = field.intAttribute(QStringLiteral("value"));
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        number = 0;
    const auto found = table.find(int(number));
    field.setAttribute(QStringLiteral("type"), QStringLiteral("String"));
    field.setAttribute(QStringLiteral("value"),
                       found == table.end() ? QString() : QString::fromStdString(*found->second));
}

}  // namespace

void EffectTransitionIdToStringAdaptor::Impl::adapt(Archive::Document& document) const {
    for (Archive::Element base : document.baseParts({"Effect::Object", "Transition::Object"})) {
        const std::string_view type = base.attributeUtf8(QStringLiteral("type"));
        if (type == "Effect::Object") {
            convert(base, QStringLiteral("id"), effects);
            convert(base, QStringLiteral("uniqueId"), effects);
        } else if (type == "Transition::Object") {
            convert(base, QStringLiteral("id"), transitions);
        }
    }
}

EffectTransitionIdToStringAdaptor::EffectTransitionIdToStringAdaptor() : impl_(std::make_unique<Impl>()) {}

EffectTransitionIdToStringAdaptor::~EffectTransitionIdToStringAdaptor() = default;

void EffectTransitionIdToStringAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
