// The type registry: every model name creates its class, and every class
// created by name survives a round trip through the XML archive.
#include <interface/BeatDetection/Object.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Editor/Object.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/Effect/Object.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/Report/Progress.h>
#include <interface/Slideshow/Object.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Stabilization/Object.h>
#include <interface/Task/Object.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Link.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Pen.h>
#include <interface/Types/Rect.h>

#include <gtest/gtest.h>

#include <QtCore/QMap>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Serialize::ISerializable;

// The model names of the registry, with whether their class exists yet.
// A class that lands moves from the second list to the first.
const std::vector<std::string> kRegistered = {
    "Marker", "Range", "Composition::Object", "Connection", "Audio", "Video", "File", "Track", "VideoTrack",
    "AudioTrack", "Task", "Transition::Object", "Effect::Object", "StaticPreview::Object",
    "StaticPreview::ImageObject", "StaticPreview::WaveformObject", "Timeline::Link", "Timeline::ClipTiming",
    "Timeline::Clip", "Timeline::Object", "Types::Transform", "Types::Rect", "Types::Pen", "Types::ClipInfo",
    "Overlay::Item", "Overlay::Preset", "BeatDetection::Object", "Transformation::Object", "Report::Progress",
    "Stabilization::Object", "Editor::Object", "FilmStrip::Object", "Package::Object",
    "AnimationDoubleKeyValue", "AnimationTransformationKeyValue", "VolumeEnvelope", "TransformationEnvelope",
    "ClipSelectionSet", "FilePreview", "FileCollection", "OverlaySource", "StreamObjectAudio",
    "StreamObjectVideo",
    "Import::Object",
    "TransitionCollection",
    "OverlayCollection",
    "EffectCollection",
    "ImportCollection",
    "Collection::PersistentItem::Transition::Object",
    "Collection::PersistentItem::Overlay::Preset",
    "Collection::PersistentItem::Effect::Object",
    "Collection::PersistentItem::Import::Object",
    "TransitionPreview",
    "OverlayPreview",
    "EffectPreview",
    "ImportPreview",
    "VideoOutput",
    "AudioOutput",
    "Playback",
    "Capture::Audio",
    "State",
    "LoadState",
    "ExportState",
    "Slideshow::Slide",
    "Slideshow::Audio",
    "Film::Object",
    "Slideshow::Object",
    "Autotest::Object",
};

TEST(RegistryTest, EveryModelNameCreatesItsClass) {
    EXPECT_EQ(kRegistered.size(), 68u);
    const Serialize::ObjectFactory factory;
    for (const std::string& name : kRegistered) {
        std::unique_ptr<ISerializable> a(factory.CreateObject(name.c_str()));
        std::unique_ptr<ISerializable> b(factory.CreateObject(name.c_str()));
        EXPECT_EQ(a->GetNameInArchive(), name);
        EXPECT_NE(a->GetObjectId(), b->GetObjectId()) << name;
    }
}

TEST(RegistryTest, NamesThatAreWrittenButNeverCreated) {
    for (const char* name : {"MediaSourceAudio", "MediaSourceVideo", "Package::CollectionAddOn",
                             "Package::Resource", "Ruler::Object", "Effect::VideoEffect", "Effect::AudioFilter",
                             "Transition::AudioCrossfade", "FileTarget", "FilePreset::Preset",
                             "FileTargetPreview", "TransformationEnvelopePreview"})
        EXPECT_THROW(Serialize::ObjectFactory().CreateObject(name), std::domain_error) << name;
}

TEST(RegistryTest, CollectionIdentifiers) {
    using namespace EditorCollection::CollectionID;
    EXPECT_EQ((std::vector<std::string>{EFFECTS_VIDEO, EFFECTS_AUDIO, TRANSITIONS, TITLES, CALLOUTS, IMPORTS,
                                        STICKERS}),
              (std::vector<std::string>{"Effects", "EffectsAudio", "Transitions", "Title", "Callout", "Imports",
                                        "Sticker"}));
}

// One class created by name, given values that differ from its defaults.
struct Case {
    std::string name;
    std::function<void(ISerializable&)> fill;
    std::function<bool(const ISerializable&, const ISerializable&)> equal;
};

template <class T>
Case of(const std::string& name, std::function<void(T&)> fill = {}) {
    return {name,
            [fill](ISerializable& object) {
                if (fill)
                    fill(dynamic_cast<T&>(object));
            },
            [](const ISerializable& a, const ISerializable& b) {
                const T* first = dynamic_cast<const T*>(&a);
                const T* second = dynamic_cast<const T*>(&b);
                return first && second && *first == *second;
            }};
}

TEST(RegistryTest, CreatedObjectsRoundTripThroughTheArchive) {
    const std::vector<Case> cases = {
        of<Types::Rect>("Types::Rect", [](Types::Rect& r) { r.left = -1.5; r.bottom = 9; }),
        of<Types::Pen>("Types::Pen", [](Types::Pen& p) { p.color = 0x12345678; p.width = 3; p.enabled = true; }),
        of<Timeline::ClipTiming>("Timeline::ClipTiming",
                                 [](Timeline::ClipTiming& t) {
                                     t.track = TrackTypes::Titles;
                                     t.trackLevel = 2;
                                     t.timestamp = -5;
                                     t.sourceDuration = 7;
                                     t.sourcePosition = 8;
                                     t.duration = 9;
                                     t.transitionHalf = 10;
                                     t.fadeInDuraion = 11;
                                     t.fadeOutDuraion = 12;
                                     t.reversed = true;
                                 }),
        of<Timeline::Link>("Timeline::Link", [](Timeline::Link& l) { l.offset = 250; }),
        of<Timeline::Object>("Timeline::Object",
                             [](Timeline::Object& t) {
                                 t.width = 1280;
                                 t.sampleRate = 48000;
                                 t.hiddenTracks = {TrackTypes::MainVideo};
                                 t.mutedTracks = {TrackTypes::MainAudio, TrackTypes::SecondAudio};
                             }),
        of<Editor::Object>("Editor::Object", [](Editor::Object& e) { e.enabled = false; }),
        of<FilmStrip::Object>("FilmStrip::Object", [](FilmStrip::Object& f) {
            f.width = 64;
            f.height = 36;
            f.frames = {{0, nullptr}, {40, nullptr}};
        }),
        of<Composition::Marker>("Marker"),
        of<Composition::Range>("Range"),
        of<Media::File>("File"),
        of<Task::Object>("Task"),
        of<Report::Progress>("Report::Progress"),
        of<Effect::Object>("Effect::Object"),
        of<Transition::Object>("Transition::Object"),
        of<BeatDetection::Object>("BeatDetection::Object"),
        of<Stabilization::Object>("Stabilization::Object"),
        of<Slideshow::Object>("Slideshow::Object",
                              [](Slideshow::Object& s) {
                                  s.slideMinDuration = 10;
                                  s.transitionPack = Transition::ArtisticTransitions;
                                  s.adjustSlidesToBeats = false;
                              }),
    };
    for (const Case& c : cases) {
        std::unique_ptr<ISerializable> object(Serialize::ObjectFactory().CreateObject(c.name.c_str()));
        c.fill(*object);
        QMap<QString, QByteArray> contents;
        Serialize::LocalContentReceiver receiver(&contents);
        const QByteArray document = Serialize::WriteArchive(object.get(), receiver);
        Serialize::LocalContentExtractor extractor(&contents);
        Serialize::ObjectStorage storage;
        std::unique_ptr<ISerializable> copy(Serialize::ReadArchive(document, extractor, storage));
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_NE(copy->GetObjectId(), object->GetObjectId()) << c.name;
        EXPECT_TRUE(c.equal(*object, *copy)) << c.name << "\n" << document.toStdString();
    }
}

}  // namespace
