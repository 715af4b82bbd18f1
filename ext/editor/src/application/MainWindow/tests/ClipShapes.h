#pragma once

// Clips of the shapes users bring, each made once: 4:3 and 16:9, upright,
// turned a quarter either way by their stream's display matrix, turned by
// the edit strip's Rotate, and filmed upright in portrait. The picture is
// squares of 8 pixels, black and white, that a pixelation turns grey, for
// 3 s. The window's fixture puts one on the timeline as a user does.

#include "VisibleFrame.h"
#include "WindowExport.h"

#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/Tool.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/Effect/SettingsFactory.h>

#include <interface/Effect/Helper.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

#include <ostream>
#include <string>

namespace MainWindowTests {

struct ClipShape {
    const char* name;
    // The frames as the file stores them.
    QSize stored;
    // The quarter turn of the file's display matrix, by its rotate tag in
    // degrees: 90, 270 the other way, or none.
    int turnTag;
    // Turned once with the edit strip's Rotate after it is added.
    bool turnedByRotate;

    // The picture as the program shows it.
    QSize shown() const { return turnTag || turnedByRotate ? stored.transposed() : stored; }

    QString file() const {
        const std::string size = std::to_string(stored.width()) + "x" + std::to_string(stored.height());
        const std::string upright = Korvel::Test::MakeWithFfmpeg(
            "checker_" + size + ".mp4",
            {"-f", "lavfi", "-i",
             "nullsrc=s=" + size + ":r=30:d=3,geq=lum='255*mod(floor(X/8)+floor(Y/8)\\,2)':cb=128:cr=128", "-c:v",
             "libx264", "-preset", "veryfast", "-crf", "12", "-pix_fmt", "yuv420p"});
        if (!turnTag)
            return QString::fromStdString(upright);
        const std::string turn = std::to_string(turnTag);
        return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
            "checker_" + size + "_turned" + turn + ".mp4",
            {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=" + turn}));
    }
};

inline std::ostream& operator<<(std::ostream& out, const ClipShape& shape) { return out << shape.name; }

inline const ClipShape clipShapes[] = {
    {"Turned4by3ByMetadata", QSize(640, 480), 90, false},
    {"Turned4by3BackByMetadata", QSize(640, 480), 270, false},
    {"Turned4by3ByRotate", QSize(640, 480), 0, true},
    {"Turned16by9ByMetadata", QSize(640, 360), 90, false},
    {"Portrait", QSize(360, 640), 0, false},
    {"Upright4by3", QSize(640, 480), 0, false},
};

class ClipShapeTest : public ExportingWindowFixture, public testing::WithParamInterface<ClipShape> {
protected:
    void SetUp() override {
        ExportingWindowFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The program's own effects turn, crop and mask the clips.
        chain->catalogue.answers = false;
        settings = std::make_unique<Effect::SettingsFactory>(QString(), QString());
        order = std::make_unique<Effect::Helper>();
    }

    void TearDown() override {
        ExportingWindowFixture::TearDown();
        order.reset();
        settings.reset();
    }

    // The clip of the shape on the timeline, turned as the shape asks and
    // selected; null on failure.
    const Timeline::Clip* addShapedClip() {
        addClip(GetParam().file());
        if (!lengthBecomes(3000))
            return nullptr;
        const Timeline::Clip* video = nullptr;
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                video = clip;
        if (!video)
            return nullptr;
        clickClip(video);
        if (!TestSupport::pumpUntil([&] { return timeline()->selection->items.count(video) == 1; }))
            return nullptr;
        if (GetParam().turnedByRotate) {
            QTest::mouseClick(child<QToolButton>("rotateButton"), Qt::LeftButton);
            const auto turned = [video] {
                return std::any_of(video->effects.begin(), video->effects.end(),
                                   [](const Effect::Object* effect) { return effect->id == Effect::Id::Transpose; });
            };
            if (!TestSupport::pumpUntil(turned))
                return nullptr;
        }
        return video;
    }

    // Opens the tool on the selected clip; true once its frame shows.
    bool openTool(Tool tool) {
        child<WorkspaceWidget>("workspaceWidget")->toolActions().value(tool)->trigger();
        return TestSupport::pumpUntil([&] { return frame() && view()->isVisible(); });
    }

    PlayerSceneView* view() const { return child<PlayerView>("playerView")->sceneView(); }
    FrameItem* frame() const { return VisibleFrame(*view()->scene()); }

    std::unique_ptr<Effect::SettingsFactory> settings;
    std::unique_ptr<Effect::Helper> order;
};

}  // namespace MainWindowTests
