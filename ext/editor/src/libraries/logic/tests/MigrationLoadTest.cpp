// Project files of the versions 0 to 22 opened through the project state
// controller: each becomes the current timeline the migration computes and
// reads back equal after a save; files that can't be migrated are refused
// and left as they were.
#include "MigrationTestSupport.h"
#include "OldProjects.h"
#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <interface/Animation/Item.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/Blur.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/FindEdges.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/Mirror.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/PopArt.h>
#include <interface/Effect/Transpose.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/GraphObjects.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Types/Image.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Crossfade.h>
#include <interface/Transition/Id.h>
#include <interface/Types/String.h>
#include <interface/Types/Transform.h>
#include <logic/State/DeserializeHolder.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QImage>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

class MigrationLoadTest : public testing::TestWithParam<int> {
public:
    MigrationLoadTest() {
        timeline = new Timeline::Object;
        requester.add(timeline);
        state.target = timeline;
        states.follow(&state);
    }
    ~MigrationLoadTest() override { states.drop(&state); }

    // Loads `path` into the followed timeline; why it failed, or empty.
    std::string load(const QString& path) {
        states.load(timeline, Types::String(path));
        EXPECT_NE(window.current, nullptr);
        if (!window.current)
            return "no load";
        const bool failed = window.added.isFailed;
        const std::string failure = window.failure();
        window.answer({});
        StateTests::settle();
        return failed ? (failure.empty() ? std::string("failed") : failure) : std::string();
    }

    // The loaded clip that starts at `timestamp` on `track`.
    const Timeline::Clip* clipAt(int track, long long timestamp) const {
        for (const auto& [clip, timing] : std::as_const(timeline->clips))
            if (timing.track == track && timing.timestamp == timestamp)
                return clip;
        ADD_FAILURE() << "no clip at " << track << "@" << timestamp;
        return nullptr;
    }

    QTemporaryDir dir;
    TestSupport::FileOwner owner;
    Timeline::Controller timelines;
    State::Controller controller{false, QStringLiteral("rmpj"), dir.path()};
    Requester requester;
    StateTests::StateRequester states;
    StateTests::LoadWindow window;
    Timeline::Object* timeline = nullptr;
    State::Object<Timeline::Object> state;
};

template <class Effect>
const Effect* effectAt(const Timeline::Clip* clip, std::size_t index) {
    if (!clip || index >= clip->effects.size())
        return nullptr;
    return dynamic_cast<const Effect*>(clip->effects[index]);
}

// The scales and the shifts of a transform: m11, m22, m31 and m32.
std::vector<double> scaleAndShift(const Types::Transform& transform) {
    return {transform.m11, transform.m22, transform.m31, transform.m32};
}

// The colour in the middle of an SVG picture of 40 by 40.
QColor middleOf(const std::string& svg) {
    return MigrationTests::renderedSvg(QString::fromStdString(svg)).pixelColor(20, 20);
}

TEST_P(MigrationLoadTest, OpensAsTheCurrentTimelineAndReadsBackEqual) {
    const int version = GetParam();
    const QString path = dir.filePath(QStringLiteral("old.rmpj"));
    QFile media(OldProjects::originalPath(dir.path()));
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.close();
    OldProjects::writeBundle(path, version, OldProjects::archive(version, 1, dir.path()));
    ASSERT_EQ(load(path), "");
    ASSERT_EQ(timeline->clips.size(), 4u);

    // Whole transitions became halves. The timeline controller then packs
    // the main track, keeps B's audio with B and links the title, 300 ms
    // before B, to the clip it stands on.
    const Timeline::Clip* a = clipAt(16, 0);
    const Timeline::Clip* b = clipAt(16, 3500);
    const Timeline::Clip* audio = clipAt(48, 3500);
    const Timeline::Clip* title = clipAt(80, 3200);
    ASSERT_TRUE(a && b && audio && title);
    const Timeline::ClipTiming& aTiming = timeline->clips.at(a);
    EXPECT_EQ(aTiming.sourcePosition, 1000);
    EXPECT_EQ(aTiming.duration, 3500);
    EXPECT_EQ(aTiming.transitionHalf, 500);
    const Timeline::ClipTiming& bTiming = timeline->clips.at(b);
    EXPECT_EQ(bTiming.sourcePosition, 2000);
    EXPECT_EQ(bTiming.duration, 2500);
    EXPECT_EQ(bTiming.transitionHalf, 0);
    EXPECT_EQ(timeline->clips.at(audio).sourcePosition, 2000);
    EXPECT_EQ(timeline->links.at(audio).master, b);
    EXPECT_EQ(timeline->links.at(audio).offset, 0);
    EXPECT_EQ(timeline->links.at(title).master, a);
    EXPECT_EQ(timeline->links.at(title).offset, 3200);

    // The transition is known by its UUID and fills by the smart strategy.
    const auto* fade = dynamic_cast<const Transition::Crossfade*>(a->transition);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->id, Transition::Id::Crossfade);
    EXPECT_EQ(fade->strategy, Transition::OverlapStrategy::Smart);

    // A: blur, the mask as a conceal mask of one frame, crop, picture in
    // picture, the rotation.
    ASSERT_EQ(a->effects.size(), 5u);
    const auto* blur = effectAt<Effect::Blur>(a, 0);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->id, Effect::Id::Blur);
    EXPECT_EQ(blur->tag, "effect_blur_mine");
    const auto* mask = effectAt<Effect::MaskConceal>(a, 1);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->id, Effect::Id::MaskConceal);
    EXPECT_EQ(mask->uniqueId, Effect::Id::MaskConceal);
    EXPECT_EQ(mask->tag, "effect_mask_conceal");
    EXPECT_EQ(double(mask->pixelSize), 0.5);
    ASSERT_EQ(mask->frames.size(), 1u);
    const Effect::FrameConceal& frame = mask->frames.front();
    EXPECT_EQ(int(frame.method), 1);
    EXPECT_EQ(int(frame.shape), 1);
    EXPECT_DOUBLE_EQ(double(frame.opacity), 0.8);
    EXPECT_DOUBLE_EQ(double(frame.smoothness), 0.05);
    EXPECT_FALSE(frame.outline);
    EXPECT_EQ(scaleAndShift(frame.transform), (std::vector<double>{0.5, 0.25, 0, -0.125}));
    const auto* crop = effectAt<Effect::Crop>(a, 2);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->id, Effect::Id::Crop);
    EXPECT_EQ(crop->uniqueId, Effect::Id::Crop);
    EXPECT_EQ(scaleAndShift(crop->transform), (std::vector<double>{2, 2, 0, 0}));
    const auto* pip = effectAt<Effect::PictureInPicture>(a, 3);
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->id, Effect::Id::PictureInPicture);
    EXPECT_EQ(scaleAndShift(pip->transform), (std::vector<double>{0.5, 0.5, 0.25, 0.25}));
    const auto* transpose = effectAt<Effect::Transpose>(a, 4);
    ASSERT_NE(transpose, nullptr);
    EXPECT_EQ(transpose->id, Effect::Id::Transpose);
    EXPECT_EQ(transpose->tag, "effect_transpose");
    EXPECT_EQ(int(transpose->angle), 90);

    // A's preview picture and its stabilization; the other clips have none.
    const auto* preview = dynamic_cast<const StaticPreview::ImageObject*>(a->preview);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->image, nullptr);
    EXPECT_EQ(preview->image->convertToFormat(QImage::Format_ARGB32), OldProjects::previewPicture());
    const Stabilization::Object* stabilization = a->stabilization;
    ASSERT_NE(stabilization, nullptr);
    EXPECT_EQ(stabilization->shakiness, 5);
    EXPECT_EQ(stabilization->accuracy, 15);
    EXPECT_EQ(stabilization->stepsize, 6);
    EXPECT_EQ(stabilization->smoothing, 15);
    EXPECT_EQ(stabilization->optzoom, Stabilization::Object::Static);
    EXPECT_EQ(stabilization->originalVideoStreamIndex, -1);
    EXPECT_EQ(stabilization->sourcePositionOriginal, 0);
    EXPECT_EQ(stabilization->sourceDurationOriginal, 12000);
    ASSERT_TRUE(stabilization->pathOriginal && stabilization->pathStabilized);
    EXPECT_EQ(*stabilization->pathOriginal, OldProjects::originalPath(dir.path()));
    EXPECT_EQ(*stabilization->pathStabilized, OldProjects::stabilizedPath(dir.path()));
    for (const Timeline::Clip* other : {b, audio, title}) {
        EXPECT_EQ(other->preview, nullptr);
        EXPECT_EQ(other->stabilization, nullptr);
    }

    // B: the chroma key in its group with its cutaway, the mirror's axes,
    // the values of the edge finder's and the pop art's presets; its pan and
    // zoom up to version 15 is an envelope over its source part.
    ASSERT_EQ(b->effects.size(), 5u);
    const auto* chromaKey = effectAt<Effect::ChromaKey>(b, 0);
    ASSERT_NE(chromaKey, nullptr);
    EXPECT_EQ(chromaKey->uniqueId, Effect::Id::ChromaKey);
    EXPECT_EQ(chromaKey->color, 0xff00ff00u);
    const auto* mirror = effectAt<Effect::Mirror>(b, 1);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(int(mirror->vertical), 2);
    EXPECT_EQ(int(mirror->horizontal), 1);
    const auto* edges = effectAt<Effect::FindEdges>(b, 2);
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(double(edges->sensibility), 2);
    EXPECT_EQ(int(edges->type), 0);
    const auto* popArt = effectAt<Effect::PopArt>(b, 3);
    ASSERT_NE(popArt, nullptr);
    EXPECT_EQ(int(popArt->preset), 2);
    const auto* cutaway = effectAt<Effect::Cutaway>(b, 4);
    ASSERT_NE(cutaway, nullptr);
    EXPECT_EQ(cutaway->id, Effect::Id::Cutaway);
    EXPECT_EQ(cutaway->uniqueId, Effect::Group::GroupPip);
    EXPECT_EQ(cutaway->tag, "effet_cutaway");
    if (version <= 15) {
        ASSERT_NE(b->cropEnvelope, nullptr);
        const auto& keys = b->cropEnvelope->keyValues();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].step, 0.25);
        EXPECT_EQ(keys[1].step, 0.75);
        EXPECT_EQ(keys[0].value.matrix.m11, 2);
        EXPECT_EQ(keys[0].value.matrix.m31, 0.5);
        EXPECT_EQ(keys[1].value.matrix.m22, 2);
        EXPECT_EQ(keys[1].value.matrix.m32, 0);
        EXPECT_EQ(keys[1].value.opacity, 100);
    } else {
        EXPECT_EQ(b->cropEnvelope, nullptr);
    }

    // b: the equalizer on the audio filter base, the noise filter a default
    // noise suppression.
    ASSERT_EQ(audio->effects.size(), 2u);
    const auto* equalizer = effectAt<Effect::AudioEqualizer>(audio, 0);
    ASSERT_NE(equalizer, nullptr);
    EXPECT_EQ(equalizer->id, Effect::Id::AudioEqualizer);
    EXPECT_EQ(equalizer->tag, "effect_equalizer_mine");
    EXPECT_EQ(equalizer->uniqueId, Effect::Group::GroupAudio);
    const auto* noise = effectAt<Effect::AudioNoiseSuppress>(audio, 1);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->id, Effect::Id::NoiseSuppress);
    EXPECT_EQ(noise->uniqueId, Effect::Group::GroupAudioNoiseReduction);
    EXPECT_EQ(noise->tag, "effect_noisesuppress");
    EXPECT_EQ(int(noise->levelPercent), 50);

    // T: the SunLabel in its order, typed, its picture coloured by the pen,
    // its pens on unless they have no width, the new gradient name.
    ASSERT_NE(title->overlay, nullptr);
    const Overlay::Preset& preset = *title->overlay;
    EXPECT_EQ(preset.type, 2);
    ASSERT_EQ(preset.items.size(), 3u);
    EXPECT_EQ(preset.items[0].text, "shape");
    EXPECT_EQ(preset.items[0].type, 2);
    EXPECT_EQ(preset.items[0].features, 1);
    EXPECT_FALSE(preset.items[0].outline.enabled);
    EXPECT_EQ(preset.items[1].text, "words gradient_solid_white_retain");
    EXPECT_TRUE(preset.items[1].outline.enabled);
    EXPECT_EQ(preset.items[1].features, 0);
    EXPECT_EQ(preset.items[1].outline.color, 0xff112233u);
    EXPECT_EQ(preset.items[2].type, 2);
    EXPECT_EQ(preset.items[2].features, 0);
    EXPECT_EQ(preset.items[2].outline.color, 0u);
    EXPECT_EQ(middleOf(preset.items[2].text), QColor(0, 255, 0));

    // Saved and opened again, the project is the same.
    const std::string loaded = StateTests::describe(timeline);
    const QString saved = dir.filePath(QStringLiteral("saved.rmpj"));
    states.save(timeline, Types::String(saved));
    ASSERT_EQ(load(saved), "");
    EXPECT_EQ(StateTests::describe(timeline), loaded);
}

// The loader takes files from version 2 on.
INSTANTIATE_TEST_SUITE_P(Versions, MigrationLoadTest, testing::Range(2, 23),
                         [](const testing::TestParamInfo<int>& info) { return "Version" + std::to_string(info.param); });

// The project reader takes files of any version: those of the versions
// below the loader's, and below 0, read as the same timeline as those of
// version 15, which only the steps of the versions from 15 on change.
TEST_F(MigrationLoadTest, TheReaderBringsTheOldestVersionsToTheSameTimeline) {
    const auto read = [&](int version) {
        const QString path = dir.filePath(QStringLiteral("read-%1.rmpj").arg(version));
        OldProjects::writeBundle(path, version, OldProjects::archive(version, 1, dir.path()));
        Serialize::ObjectStorage storage;
        Serialize::ISerializable* root = nullptr;
        State::DeserializeHolder holder(path, storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
        const auto* read = dynamic_cast<const Timeline::Object*>(root);
        const std::string text = read ? StateTests::describe(read) : std::string("no timeline");
        Serialize::deleteGraph(root);
        return text;
    };
    const std::string expected = read(15);
    for (int version : {-1, 0, 1})
        EXPECT_EQ(read(version), expected) << "version " << version;
}

// Files the migration refuses: the load fails naming why, the file is left
// byte for byte and the open project keeps its clips.
TEST_F(MigrationLoadTest, RefusedFilesStayAsTheyWere) {
    struct Row {
        const char* name;
        int version;
        QByteArray archive;
        const char* reason;
    };
    const QByteArray good = OldProjects::archive(20);
    const Row rows[] = {
        {"truncated", 20, good.left(good.size() / 2), "not well-formed"},
        {"not XML", 20, QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10), "not well-formed"},
        {"document type", 20, "<!DOCTYPE Archive [<!ENTITY x \"x\">]>" + good.mid(good.indexOf("<Archive>")),
         "document type declaration"},
        {"newer", 24, good, "version 24"},
        {"no archive", 20, QByteArray(good).replace("Archive>", "Other>"), "elements instead of one"},
    };
    const QString first = dir.filePath(QStringLiteral("first.rmpj"));
    OldProjects::writeBundle(first, 22, OldProjects::archive(22));
    ASSERT_EQ(load(first), "");
    const std::string before = StateTests::describe(timeline);
    for (const Row& row : rows) {
        const QString path = dir.filePath(QStringLiteral("%1.rmpj").arg(QString::fromLatin1(row.name).replace(' ', '-')));
        OldProjects::writeBundle(path, row.version, row.archive);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        const std::string fault = load(path);
        EXPECT_NE(fault.find(row.reason), std::string::npos) << row.name << ": " << fault;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes) << row.name;
        file.close();
        EXPECT_EQ(StateTests::describe(timeline), before) << row.name;
    }
}

}  // namespace
