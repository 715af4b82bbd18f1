#include "../SceneSizeDelegates.h"

#include <interface/Editor/Object.h>
#include <interface/Effect/Blur.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Transform.h>

#include <gtest/gtest.h>

#include <QtGui/QTransform>

#include <memory>
#include <vector>

namespace {

// A session over one clip of a file with one video track.
struct ClipSession {
    ClipSession(int width, int height, int aspectX = 1, int aspectY = 1) {
        track.width = width;
        track.height = height;
        track.aspectX = aspectX;
        track.aspectY = aspectY;
        file.videoTracks.push_back(&track);
        clip.file = &file;
        clip.timeline = &timeline;
        session.timeline = &timeline;
        session.clips.insert(&clip);
    }

    void addTranspose(int angle) {
        auto effect = std::make_unique<Effect::Transpose>();
        effect->angle = angle;
        clip.effects.push_back(effect.get());
        effects.push_back(std::move(effect));
    }
    void addCrop(const QTransform& transform) {
        auto effect = std::make_unique<Effect::Crop>();
        effect->transform = Types::Transform::fromQTransform(transform);
        clip.effects.push_back(effect.get());
        effects.push_back(std::move(effect));
    }

    Media::File::Track::Video track;
    Media::File file;
    Timeline::Object timeline;
    Timeline::Clip clip;
    Editor::Object session;
    std::vector<std::unique_ptr<Effect::Object>> effects;
};

const QSizeF kNoSize(-1, -1);

TEST(SceneSizeDelegatesTest, TimelineSizeFitsTheLargestScene) {
    Timeline::Object timeline;
    Editor::Object session;
    EXPECT_EQ(timelineSizeDelegate()(&session), kNoSize);
    session.timeline = &timeline;
    EXPECT_EQ(timelineSizeDelegate()(&session), QSizeF(800, 450));
    timeline.width = 400;
    timeline.height = 1000;
    EXPECT_EQ(timelineSizeDelegate()(&session), QSizeF(320, 800));
}

TEST(SceneSizeDelegatesTest, ClipWithoutVideoHasNoSize) {
    ClipSession s(640, 480);
    const auto size = clipSizeDelegate({});
    s.clip.mediaTrack = 1;
    EXPECT_EQ(size(&s.session), kNoSize) << "a track index outside the file";
    s.clip.mediaTrack = -1;
    EXPECT_EQ(size(&s.session), kNoSize);
    s.clip.mediaTrack = 0;
    s.file.videoTracks.clear();
    EXPECT_EQ(size(&s.session), kNoSize) << "no video tracks";
    s.clip.file = nullptr;
    EXPECT_EQ(size(&s.session), kNoSize) << "no file";
    s.session.clips.clear();
    EXPECT_EQ(size(&s.session), kNoSize) << "no clips";
}

TEST(SceneSizeDelegatesTest, PixelAspectWidensTheFrame) {
    struct Case {
        int aspectX, aspectY;
        QSizeF expected;
    };
    // 720x576 frames shown 720, 768 (720 * 16 / 15) or 1024 (720 * 64 / 45)
    // wide, then fitted into 800x800.
    const std::vector<Case> cases = {
        {1, 1, QSizeF(800, 640)}, {16, 15, QSizeF(800, 600)}, {64, 45, QSizeF(800, 450)},
        {1, 0, QSizeF(800, 640)}, {4, -3, QSizeF(800, 640)},  {0, 1, QSizeF(800, 640)},
    };
    for (const Case& c : cases) {
        ClipSession s(720, 576, c.aspectX, c.aspectY);
        EXPECT_EQ(clipSizeDelegate({})(&s.session), c.expected) << c.aspectX << ":" << c.aspectY;
    }
}

TEST(SceneSizeDelegatesTest, QuarterTurnsSwapTheSize) {
    for (int angle : {0, 90, 180, 270}) {
        ClipSession s(400, 300);
        s.addTranspose(angle);
        const QSizeF expected = angle % 180 ? QSizeF(600, 800) : QSizeF(800, 600);
        EXPECT_EQ(clipSizeDelegate({})(&s.session), expected) << angle;
    }
}

TEST(SceneSizeDelegatesTest, CropShrinksByItsZoomUnlessExcluded) {
    ClipSession s(400, 300);
    s.addTranspose(90);
    // Zooms the turned 300x400 frame by 2 across and 3 down, so the window
    // is 150x133 (truncated) whatever its place and rotation, fitted into
    // 800x800.
    s.addCrop(QTransform().rotate(30).scale(2, 3).translate(-0.25, -0.1));
    const QSizeF cropped = clipSizeDelegate({})(&s.session);
    EXPECT_DOUBLE_EQ(cropped.width(), 800);
    EXPECT_DOUBLE_EQ(cropped.height(), 800.0 * 133 / 150);
    EXPECT_EQ(clipSizeDelegate({Effect::Id::Crop})(&s.session), QSizeF(600, 800));
    EXPECT_EQ(clipSizeDelegate({Effect::Id::Crop, Effect::Id::Transpose})(&s.session), QSizeF(800, 600));
}

TEST(SceneSizeDelegatesTest, DegenerateCropLeavesTheSize) {
    ClipSession s(400, 300);
    s.addCrop(QTransform().scale(0, 1));
    EXPECT_EQ(clipSizeDelegate({})(&s.session), QSizeF(800, 600));
}

TEST(SceneSizeDelegatesTest, OtherEffectsKeepTheSize) {
    ClipSession s(400, 300);
    Effect::Blur blur;
    s.clip.effects.push_back(&blur);
    EXPECT_EQ(clipSizeDelegate({})(&s.session), QSizeF(800, 600));
}

}  // namespace
