// One table over every effect class: creation by archive name, defaults,
// archive round trips, copies and comparison, and the bounds of every
// parameter as an archive delivers it.

#include "EffectLog.h"
#include "RecordChannel.h"

#include <interface/Effect/AddNoize.h>
#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioMuffle.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/AudioPhone.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/AudioReverberation.h>
#include <interface/Effect/AudioRobot.h>
#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/Blur.h>
#include <interface/Effect/BokehBlur.h>
#include <interface/Effect/CameraShake.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/ColorBrush.h>
#include <interface/Effect/ColorFilter.h>
#include <interface/Effect/ColorMixBurn.h>
#include <interface/Effect/ColorMixExchange.h>
#include <interface/Effect/ColorSelect.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/Diffuse.h>
#include <interface/Effect/Erosion.h>
#include <interface/Effect/FilmStrip.h>
#include <interface/Effect/FindEdges.h>
#include <interface/Effect/FishEye.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/Flip.h>
#include <interface/Effect/FlyingObjects.h>
#include <interface/Effect/GlassMosaic.h>
#include <interface/Effect/HalfTone.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Invert.h>
#include <interface/Effect/LensFlare.h>
#include <interface/Effect/LightLeaks.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/MimeType.h>
#include <interface/Effect/Mirror.h>
#include <interface/Effect/Mosaic.h>
#include <interface/Effect/MotionBlur.h>
#include <interface/Effect/OilPaint.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/PopArt.h>
#include <interface/Effect/Posterize.h>
#include <interface/Effect/RetroArtefacts.h>
#include <interface/Effect/RetroColors.h>
#include <interface/Effect/Sharpen.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Effect/Stripes.h>
#include <interface/Effect/TiltShift.h>
#include <interface/Effect/Transpose.h>
#include <interface/Effect/Twirl.h>
#include <interface/Effect/VHS.h>
#include <interface/Effect/Vertigo.h>
#include <interface/Effect/VignetteFilter.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Events = std::vector<Tape::Event>;
using EffectPtr = std::unique_ptr<Effect::Object>;

struct EffectClass {
    const char* name;
    std::string id;
    std::string uniqueId;
    const char* tag;
    int type;
    // The own fields of a default object, as ownFields() lists them.
    const char* defaults;
    const std::type_info* cls;
    std::function<EffectPtr(const Effect::Object&)> copy;
    // Assigns the source to the target through the class's assignment.
    std::function<void(Effect::Object&, const Effect::Object&)> assign;
    // An object whose lists hold entries, for classes with lists.
    std::function<EffectPtr()> filled;
};

template <class T>
EffectClass kind(const char* name, const std::string& id, const std::string& uniqueId, const char* tag,
                 int type, const char* defaults, std::function<EffectPtr()> filled = {}) {
    return {name,
            id,
            uniqueId,
            tag,
            type,
            defaults,
            &typeid(T),
            [](const Effect::Object& o) -> EffectPtr { return std::make_unique<T>(static_cast<const T&>(o)); },
            [](Effect::Object& to, const Effect::Object& from) {
                static_cast<T&>(to) = static_cast<const T&>(from);
            },
            std::move(filled)};
}

const char* const identity =
    "transform { m11 d:1 m12 d:0 m13 d:0 m21 d:0 m22 d:1 m23 d:0 m31 d:0 m32 d:0 m33 d:1 }";

EffectPtr filledEcho() {
    auto echo = std::make_unique<Effect::AudioEcho>();
    echo->Add(300, 0.5);
    echo->Add(600, 0.2);
    return echo;
}

EffectPtr filledReverberation() {
    auto reverberation = std::make_unique<Effect::AudioReverberation>();
    reverberation->makePreset(Effect::AudioReverberation::Medium);
    return reverberation;
}

EffectPtr filledEqualizer() {
    return std::make_unique<Effect::AudioEqualizer>(
        Effect::AudioEqualizer::makePreset(Effect::AudioEqualizer::Rock));
}

EffectPtr filledConceal() {
    auto mask = std::make_unique<Effect::MaskConceal>();
    mask->frames.resize(2);
    mask->frames[1].method = 1;
    return mask;
}

EffectPtr filledHighlight() {
    auto mask = std::make_unique<Effect::MaskHighlight>();
    mask->frames.resize(2);
    mask->frames[0].outline = true;
    return mask;
}

const std::vector<EffectClass>& effectClasses() {
    using namespace Effect;
    static const std::vector<EffectClass> table{
        kind<Sharpen>("Effect::Sharpen", Id::Sharpen, Id::Sharpen, "effect_sharpen", 0, "level d:0"),
        kind<RetroArtefacts>("Effect::RetroArtefacts", Id::RetroArtefacts, Id::RetroArtefacts,
                             "effect_retro_artefacts", 0,
                             "shake b:false vignetting b:false grain u:0x0 scratches u:0x0 rollerTrack u:0x0"),
        kind<RetroColors>("Effect::RetroColors", Id::RetroColors, Id::RetroColors, "effet_retro_colors", 0,
                          "type i:0"),
        kind<Flip>("Effect::Flip", Id::Flip, Id::Flip, "effect_flip", 0, "vertical b:false horizontal b:false"),
        kind<Mirror>("Effect::Mirror", Id::Mirror, Id::Mirror, "effect_mirror", 0, "vertical i:0 horizontal i:0"),
        kind<Blur>("Effect::Blur", Id::Blur, Id::Blur, "effect_blur", 0, "scale d:0"),
        kind<CameraShake>("Effect::CameraShake", Id::CameraShake, Id::CameraShake, "effect_camera_shake", 0,
                          "shuft_x d:0 shuft_y d:0 rotate d:0 frequency d:0 persistence d:0"),
        kind<AddNoize>("Effect::AddNoize", Id::AddNoize, Id::AddNoize, "effect_add_noize", 0, "type i:0 level d:0"),
        kind<Invert>("Effect::Invert", Id::Invert, Id::Invert, "effect_invert", 0, ""),
        kind<FlyingObjects>("Effect::FlyingObjects", Id::FlyingObjects, Id::FlyingObjects, "effect_flying_objects",
                            0, "preset i:0"),
        kind<PopArt>("Effect::PopArt", Id::PopArt, Id::PopArt, "effect_pop_art", 0, "preset i:0"),
        kind<VHS>("Effect::VHS", Id::VHS, Id::VHS, "effect_vhs", 0,
                  "speed d:0.07 shift d:0.05 smoothness d:0.07 relief d:0.05"),
        kind<Twirl>("Effect::Twirl", Id::Twirl, Id::Twirl, "effect_twirl", 0,
                    "startRotate d:0 speedRotate d:0.1 startTwirl d:0 speedTwirl d:0.2"),
        kind<Vertigo>("Effect::Vertigo", Id::Vertigo, Id::Vertigo, "effect_vertigo", 0, "scale d:0.07 speed d:0.05"),
        kind<Stripes>("Effect::Stripes", Id::Stripes, Id::Stripes, "effect_stripes", 0, "count i:32 deep d:0.999"),
        kind<Mosaic>("Effect::Mosaic", Id::Mosaic, Id::Mosaic, "effect_mosaic", 0,
                     "type i:0 amountVer i:10 amountHor i:10"),
        kind<Posterize>("Effect::Posterize", Id::Posterize, Id::Posterize, "effect_posterize", 0,
                        "colorsNumber i:5"),
        kind<FindEdges>("Effect::FindEdges", Id::FindEdges, Id::FindEdges, "effect_find_edges", 0,
                        "blend d:1 sensibility d:1 type i:0"),
        kind<OilPaint>("Effect::OilPaint", Id::OilPaint, Id::OilPaint, "effect_oil_paint", 0, "radius i:5"),
        kind<GlassMosaic>("Effect::GlassMosaic", Id::GlassMosaic, Id::GlassMosaic, "effect_glass_mosaic", 0,
                          "angle d:0.5 curve d:0.1 repeatsh d:0.25 repeatsv d:0.25"),
        kind<Erosion>("Effect::Erosion", Id::Erosion, Id::Erosion, "effect_errosion", 0, "radius d:0.01 type i:0"),
        kind<Diffuse>("Effect::Diffuse", Id::Diffuse, Id::Diffuse, "effect_diffuse", 0, "level d:0.05 prob d:0.25"),
        kind<TiltShift>("Effect::TiltShift", Id::TiltShift, Id::TiltShift, "effect_tilt_shift", 0,
                        "a1 d:0 b1 d:1 c1 d:0.1 a2 d:0 b2 d:1 c2 d:0.9 smns d:0.2 brns d:0.01"),
        kind<HalfTone>("Effect::HalfTone", Id::HalfTone, Id::HalfTone, "effect_halfTone", 0,
                       "bkgnd u:0x0 dtclr u:0x0 threshold d:0.6 scale d:0.001 angle i:30"),
        kind<MotionBlur>("Effect::MotionBlur", Id::MotionBlur, Id::MotionBlur, "effect_motionBlur", 0,
                         "scale d:0.5"),
        kind<BokehBlur>("Effect::BokehBlur", Id::BokehBlur, Id::BokehBlur, "effect_bokeh_blur", 0, "preset i:2"),
        kind<LensFlare>("Effect::LensFlare", Id::LensFlare, Id::LensFlare, "effect_lensFlare", 0, "Presets i:0"),
        kind<LightLeaks>("Effect::LightLeaks", Id::LightLeaks, Id::LightLeaks, "effect_lightLeaks", 0,
                         "Presets i:0"),
        kind<VignetteFilter>("Effect::VignetteFilter", Id::VignetteFilter, Id::VignetteFilter, "effect_vignette", 0,
                             "preset i:0"),
        kind<ColorFilter>("Effect::ColorFilter", Id::ColorFilter, Id::ColorFilter, "effect_colorFilter", 0,
                          "preset i:0"),
        kind<FishEye>("Effect::FishEye", Id::FishEye, Id::FishEye, "effect_fishEye", 0, "deviation d:-0.04"),
        kind<ColorBrush>("Effect::ColorBrush", Id::ColorBrush, Id::ColorBrush, "effect_colorBrush", 0,
                         "pType i:0 angle i:45 size i:10 rough i:10"),
        kind<FilmStrip>("Effect::FilmStrip", Id::FilmStrip, Id::FilmStrip, "effect_filmStrip", 0, "type i:0"),
        kind<ColorMixBurn>("Effect::ColorMixBurn", Id::ColorMixBurn, Id::ColorMixBurn, "effect_colorMixBurn", 0,
                           "strength d:1"),
        kind<ColorSelect>("Effect::ColorSelect", Id::ColorSelect, Id::ColorSelect, "effect_colorSelect", 0,
                          "color u:0xff00c800 hueTolerance i:80 noiseLevel i:0 harshness i:3 transparency i:10"),
        kind<ColorMixExchange>("Effect::ColorMixExchange", Id::ColorMixExchange, Id::ColorMixExchange,
                               "effect_colorMixExchange", 0, "color u:0x0"),

        kind<AudioRadio>("Effect::AudioRadio", Id::Radio, Group::GroupAudio, "effect_radio", 1,
                         "gainUp i:0 gainDown i:0 lBound i:20 rBound i:20000 crackleP i:8 noise d:0.05"),
        kind<AudioEcho>("Effect::AudioEcho", Id::Echo, Group::GroupAudio, "effect_echo", 1,
                        "gainIn d:1 gainOut d:1 echos [0 ]", filledEcho),
        kind<AudioReverberation>("Effect::AudioReverberation", Id::Reverberation, Group::GroupAudio,
                                 "effect_reverberation", 1, "gainIn d:0.6 gainOut d:0.4 voices [0 ]",
                                 filledReverberation),
        kind<AudioMuffle>("Effect::AudioMuffle", Id::Muffle, Group::GroupAudio, "effect_muffle", 1,
                          "gainUp i:10 gainDown i:50 mean i:1000 dispersion d:1"),
        kind<AudioPhone>("Effect::AudioPhone", Id::Phone, Group::GroupAudio, "effect_phone", 1,
                         "gainUp i:10 gainDown i:50 lBound i:100 rBound i:1500"),
        kind<AudioPitch>("Effect::AudioPitch", Id::Pitch, Group::GroupAudio, "effect_pitch", 1, "pitch d:1"),
        kind<AudioRobot>("Effect::AudioRobot", Id::Robot, Group::GroupAudio, "effect_robot", 1,
                         "level d:1 pitch d:1"),

        kind<AutoEnhance>("Effect::AutoEnhance", Id::AutoEnhance, Group::GroupVideoEnhance, "effect_auto_enhance",
                          0,
                          "magicEnhance b:false autoContrast b:false autoSaturation b:false "
                          "autoWhiteBalance b:false"),
        kind<ManualEnhance>("Effect::ManualEnhance", Id::ManualEnhance, Group::GroupVideoEnhance,
                            "effect_manual_enhance", 0,
                            "gamma d:1 highlights i:0 shadows i:0 brightness i:0 contrast i:0 saturation d:1 "
                            "hue i:0 temperature i:0 tint i:0"),
        kind<PictureInPicture>(
            "Effect::PictureInPicture", Id::PictureInPicture, Group::GroupPip, "effect_picture_in_picture", 0,
            "transform { m11 d:0.5 m12 d:0 m13 d:0 m21 d:0 m22 d:0.5 m23 d:0 m31 d:0.25 m32 d:0.25 m33 d:1 }"),
        kind<SideBySide>("Effect::SideBySide", Id::SideBySide, Group::GroupPip, "effect_side_by_side", 0,
                         "mode i:2"),
        kind<Cutaway>("Effect::Cutaway", Id::Cutaway, Group::GroupPip, "effet_cutaway", 0, ""),
        kind<Opacity>("Effect::Opacity", Id::Opacity, Id::Opacity, "effect_opacity", 0, "opacity d:1"),
        kind<ChromaKey>("Effect::ChromaKey", Id::ChromaKey, Id::ChromaKey, "effect_chroma_key", 0,
                        "color u:0xff00c800 hueTolerance i:80 noiseLevel i:0 harshness i:1 transparency i:10"),
        kind<Crop>("Effect::Crop", Id::Crop, Id::Crop, "effect_crop", 0, identity),
        kind<Transpose>("Effect::Transpose", Id::Transpose, Id::Transpose, "effect_transpose", 0, "angle i:0"),
        kind<FixVertVideo>("Effect::FixVertVideo", Id::FixVertVideo, Id::FixVertVideo, "effect_fixVerticalVideo",
                           0, ""),
        kind<MaskConceal>("Effect::MaskConceal", Id::MaskConceal, Id::MaskConceal, "effect_mask_conceal", 0,
                          "frames [0 ] pixelSize d:0.1", filledConceal),
        kind<MaskHighlight>("Effect::MaskHighlight", Id::MaskHighlight, Id::MaskHighlight, "effect_mask_highlight",
                            0, "frames [0 ] method i:0 opacity d:0.5 smoothness d:0", filledHighlight),
        kind<AudioEqualizer>("Effect::AudioEqualizer", Id::AudioEqualizer, Id::AudioEqualizer,
                             "effect_audioequalizer", 1, "multiband [0 ] preset i:1", filledEqualizer),
        kind<AudioNoiseSuppress>("Effect::AudioNoiseSuppress", Id::NoiseSuppress,
                                 Group::GroupAudioNoiseReduction, "effect_noisesuppress", 1, "levelPercent i:50"),
    };
    return table;
}

void PrintTo(const EffectClass& c, std::ostream* os) {
    *os << c.name;
}

// ---- Bodies as tapes ------------------------------------------------------

Events events(const Serialize::ISerializable& object) {
    return Records::record(object, Records::Walk::Writing);
}

EffectPtr create(const char* name) {
    std::unique_ptr<Serialize::ISerializable> made(Serialize::ObjectFactory().CreateObject(name));
    auto* effect = dynamic_cast<Effect::Object*>(made.get());
    if (effect)
        made.release();
    return EffectPtr(effect);
}

// A new object of the class with the recorded body read into it.
EffectPtr read(const char* name, const Events& body) {
    EffectPtr object = create(name);
    Records::replay(body, *object);
    return object;
}

std::string value(const Tape::Event& e) {
    char text[64];
    if (e.kind == "double")
        std::snprintf(text, sizeof text, "d:%g", e.real);
    else if (e.kind == "int32_t")
        std::snprintf(text, sizeof text, "i:%d", int(std::int64_t(e.number)));
    else if (e.kind == "uint32_t")
        std::snprintf(text, sizeof text, "u:0x%x", unsigned(e.number));
    else if (e.kind == "bool")
        return e.number ? "b:true" : "b:false";
    else
        return e.kind;
    return text;
}

// The elements after the base part, each key followed by its value.
std::string ownFields(const Serialize::ISerializable& object) {
    const Events body = events(object);
    std::size_t i = 2;  // the own body's start and the key "BaseOfObject"
    for (int depth = 0; i < body.size(); ++i) {
        depth += body[i].kind == "BodyStart" ? 1 : body[i].kind == "BodyEnd" ? -1 : 0;
        if (depth == 0)
            break;
    }
    std::string text;
    for (++i; i + 1 < body.size(); ++i) {
        const Tape::Event& e = body[i];
        std::string token = e.kind == "Name"       ? e.text
                            : e.kind == "BodyStart" ? "{"
                            : e.kind == "BodyEnd"   ? "}"
                            : e.kind == "Array"     ? "[" + std::to_string(e.number)
                            : e.kind == "ArrayEnd"  ? "]"
                            : e.kind == "Item"      ? "#" + std::to_string(e.number)
                            : e.kind == "ItemEnd"   ? ""
                                                    : value(e);
        if (!token.empty())
            text += (text.empty() ? "" : " ") + token;
    }
    return text;
}

bool isNumber(const Tape::Event& e) {
    return e.kind == "int32_t" || e.kind == "uint32_t" || e.kind == "double";
}

// Values without a range of their own: colours and transform matrices.
bool unbounded(const std::string& key) {
    static const std::set<std::string> keys{"color", "bkgnd", "dtclr", "m11", "m12", "m13",
                                            "m21",   "m22",   "m23",   "m31", "m32", "m33"};
    return keys.count(key) != 0;
}

std::string keyOf(const Events& body, std::size_t i) {
    return i > 0 && body[i - 1].kind == "Name" ? body[i - 1].text : "";
}

// The values of a tape's element as one comparable number.
double number(const Tape::Event& e) {
    if (e.kind == "double")
        return e.real;
    if (e.kind == "int32_t")
        return double(std::int64_t(e.number));
    return double(e.number);
}

void set(Tape::Event& e, double to) {
    if (e.kind == "double")
        e.real = to;
    else if (e.kind == "int32_t")
        e.number = std::uint64_t(std::int64_t(to));
    else
        e.number = std::uint64_t(to);
}

// What the class makes of the element i of the body when it holds `to`.
double readBack(const char* name, Events body, std::size_t i, double to) {
    set(body[i], to);
    return number(events(*read(name, body))[i]);
}

double highest(const Tape::Event& e) {
    if (e.kind == "double")
        return 1e300;
    return e.kind == "int32_t" ? INT_MAX : UINT_MAX;
}

double lowest(const Tape::Event& e) {
    if (e.kind == "double")
        return -1e300;
    return e.kind == "int32_t" ? INT_MIN : 0;
}

// Another value that the element may hold: within the range of a bounded
// one, preferring the middle.
double otherValue(const char* name, const Events& body, std::size_t i) {
    const double now = number(body[i]);
    if (unbounded(keyOf(body, i)))
        return body[i].kind == "double" ? now + 0.125 : double(unsigned(now) ^ 0x80402010u);
    const double top = readBack(name, body, i, highest(body[i]));
    const double bottom = readBack(name, body, i, lowest(body[i]));
    double middle = bottom + (top - bottom) / 2;
    if (body[i].kind != "double")
        middle = std::floor(middle);
    for (double candidate : {middle, bottom, top})
        if (candidate != now)
            return candidate;
    return now;
}

// The body with every bool, number and string of the object's own part
// changed to another allowed value.
Events everyValueMoved(const char* name, const Events& body) {
    Events moved = body;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (moved[i].kind == "bool")
            moved[i].number ^= 1;
        else if (isNumber(moved[i]))
            set(moved[i], otherValue(name, body, i));
        else if (moved[i].kind == "String")
            moved[i].text += " changed";
    }
    return moved;
}

EffectPtr startOf(const EffectClass& c) {
    return c.filled ? c.filled() : create(c.name);
}

// ---- The table -------------------------------------------------------------

class EffectClassesTest : public ::testing::TestWithParam<EffectClass> {};

TEST_P(EffectClassesTest, CreatedByArchiveNameWithTheDefaults) {
    const EffectClass& c = GetParam();
    const EffectPtr effect = create(c.name);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(typeid(*effect), *c.cls);
    EXPECT_EQ(effect->GetNameInArchive(), c.name);
    EXPECT_EQ(effect->id, c.id);
    EXPECT_EQ(effect->uniqueId, c.uniqueId);
    EXPECT_EQ(effect->tag, c.tag);
    EXPECT_TRUE(effect->description.empty());
    EXPECT_EQ(effect->type(), c.type);
    EXPECT_EQ(effect->impl(), c.type);
    EXPECT_EQ(Effect::mimeTypeOf(*effect), c.type ? QStringLiteral("x-application/AudioEffectObject-serialized")
                                                   : QStringLiteral("x-application/VideoEffectObject-serialized"));
    EXPECT_EQ(ownFields(*effect), c.defaults);

    // Three nested bodies, each with the object's own id.
    const Events body = events(*effect);
    std::vector<std::string> bodies;
    for (const Tape::Event& e : body)
        if (e.kind == "BodyStart" && e.number == effect->GetObjectId().value())
            bodies.push_back(e.text);
    EXPECT_EQ(bodies, (std::vector<std::string>{c.name, c.type ? "Effect::AudioFilter" : "Effect::VideoEffect",
                                                "Effect::Object"}));
}

TEST_P(EffectClassesTest, ArchivedAndReadBackEqual) {
    const EffectClass& c = GetParam();
    const EffectPtr start = startOf(c);
    const Events before = events(*start);
    const EffectPtr sample = read(c.name, everyValueMoved(c.name, before));
    const Events after = events(*sample);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (isNumber(after[i]) || after[i].kind == "bool") {
            EXPECT_NE(value(after[i]), value(before[i])) << c.name << " " << keyOf(after, i);
        }
    }
    EXPECT_NE(*sample, *start);

    Records::XmlChannel channel;
    const std::unique_ptr<Effect::Object> copy = channel.roundTrip(*sample);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, *sample);
    EXPECT_EQ(ownFields(*copy), ownFields(*sample));
    EXPECT_NE(copy->GetObjectId(), sample->GetObjectId());
}

TEST_P(EffectClassesTest, CopiedAndCompared) {
    const EffectClass& c = GetParam();
    const Events moved = everyValueMoved(c.name, events(*startOf(c)));
    const EffectPtr sample = read(c.name, moved);

    const EffectPtr copy = c.copy(*sample);
    EXPECT_EQ(*copy, *sample);
    EXPECT_NE(copy->GetObjectId(), sample->GetObjectId());

    const EffectPtr target = create(c.name);
    const Serialize::ObjectId targetId = target->GetObjectId();
    c.assign(*target, *sample);
    EXPECT_EQ(*target, *sample);
    EXPECT_EQ(target->GetObjectId(), targetId);

    // Each single value counts.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Events changed = moved;
        if (changed[i].kind == "bool")
            changed[i].number ^= 1;
        else if (isNumber(changed[i]))
            set(changed[i], otherValue(c.name, moved, i));
        else if (changed[i].kind == "String")
            changed[i].text += "x";
        else
            continue;
        EXPECT_NE(*read(c.name, changed), *sample) << c.name << " " << keyOf(moved, i);
    }
}

TEST_P(EffectClassesTest, StoredValuesOutOfRangeAreClampedAndLogged) {
    const EffectClass& c = GetParam();
    const Events body = events(*startOf(c));
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!isNumber(body[i]))
            continue;
        const std::string key = keyOf(body, i);
        std::vector<double> extremes{highest(body[i])};
        if (body[i].kind != "uint32_t")
            extremes.push_back(lowest(body[i]));
        if (body[i].kind == "double")
            extremes.push_back(std::numeric_limits<double>::quiet_NaN());
        for (double extreme : extremes) {
            Events stored = body;
            set(stored[i], extreme);
            EffectLog::Warnings warnings;
            const EffectPtr effect = read(c.name, stored);
            const Events kept = events(*effect);
            if (unbounded(key)) {
                EXPECT_EQ(value(kept[i]), value(stored[i])) << c.name << " " << key;
                EXPECT_TRUE(warnings.lines.empty()) << c.name << " " << key;
                continue;
            }
            EXPECT_NE(value(kept[i]), value(stored[i])) << c.name << " " << key << " " << extreme;
            EXPECT_TRUE(std::isfinite(number(kept[i]))) << c.name << " " << key;
            EXPECT_TRUE(warnings.mention("\"" + key + "\"")) << c.name << " " << key << " " << extreme;

            // What was kept is in range: reading it again changes nothing.
            EffectLog::Warnings again;
            EXPECT_EQ(value(events(*read(c.name, kept))[i]), value(kept[i])) << c.name << " " << key;
            EXPECT_TRUE(again.lines.empty()) << c.name << " " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectClassesTest, ::testing::ValuesIn(effectClasses()),
                         [](const ::testing::TestParamInfo<EffectClass>& info) {
                             return std::string(info.param.name).substr(std::string("Effect::").size());
                         });

TEST(EffectClassesTableTest, TypeIdentifiersAreUniqueGuids) {
    const std::vector<std::string> identifiers{
        Effect::Id::Unknown,       Effect::Id::ColorMixField,       Effect::Group::GroupPip,
        Effect::Group::GroupVideoEnhance, Effect::Group::GroupAudio, Effect::Group::GroupAudioNoiseReduction};
    std::set<std::string> seen(identifiers.begin(), identifiers.end());
    EXPECT_EQ(seen.size(), identifiers.size());
    std::set<std::string> names;
    for (const EffectClass& c : effectClasses()) {
        EXPECT_TRUE(seen.insert(c.id).second) << c.name << " shares " << c.id;
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        if (c.uniqueId != c.id) {
            EXPECT_TRUE(std::find(identifiers.begin(), identifiers.end(), c.uniqueId) != identifiers.end())
                << c.name;
        }
    }
    EXPECT_EQ(names.size(), 57u);
    for (const std::string& id : seen) {
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t i = 0; i < id.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(id[i], '-') << id;
            else
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i])) || (id[i] >= 'a' && id[i] <= 'f'))
                    << id;
        }
    }
}

}  // namespace
