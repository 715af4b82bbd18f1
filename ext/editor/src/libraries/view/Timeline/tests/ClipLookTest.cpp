// How each kind of clip item looks on each track: the style values it
// answers with, plain and muted (the clip off, or its track muted or
// hidden), its height, and the pixels of its background on screen.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/TitleClipItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Overlay/Item.h>
#include <interface/Transformation/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Types/String.h>

#include <QtGui/QImage>
#include <QtTest/QTest>

#include <algorithm>
#include <deque>
#include <set>
#include <vector>
#include <string>

namespace TimelineViewTests {
namespace {

using Color = QColor (TimelineStyle::*)() const;
using Picture = QPixmap (TimelineStyle::*)() const;

// The clips of every kind: a main video with its sound, an overlay video
// with its sound, a sound on the second audio track, music, a title and a
// callout.
class ClipLookTest : public TimelineViewTest {
protected:
    ClipLookTest() {
        follow();
        edit([&](Timeline::Object& w) {
            video = newClip(w, TrackTypes::MainVideo, 0, 20000);
            linked = newClip(w, TrackTypes::LinkedAudio, 0, 20000, video);
            pip = newClip(w, TrackTypes::OverlayVideo, 2000, 6000, video, 2000);
            pipAudio = newClip(w, TrackTypes::LinkedAudio, 2000, 6000, pip);
            second = newClip(w, TrackTypes::SecondAudio, 9000, 6000, video, 9000);
            music = newClip(w, TrackTypes::MainAudio, 0, 12000);
            titleClip = newClip(w, TrackTypes::Titles, 1000, 4000, video, 1000);
            calloutClip = newClip(w, TrackTypes::Titles, 12000, 4000, video, 12000);
            const_cast<Timeline::Clip*>(titleClip)->overlay = preset(1, "title_plain");
            const_cast<Timeline::Clip*>(calloutClip)->overlay = preset(2, "callout_speech");
        });
    }

    // A new preset, which the clip's owner takes.
    static Overlay::Preset* preset(int type, const std::string& tag, std::deque<Overlay::Item> items = {}) {
        auto* made = new Overlay::Preset;
        made->type = type;
        made->tag = tag;
        made->items = std::move(items);
        return made;
    }

    QColor colour(Color getter) { return (view().*getter)(); }
    QImage picture(Picture getter) { return (view().*getter)().toImage(); }

    // The colour on screen in the middle of the right quarter of the
    // visible painted part of the clip's item.
    QColor shownBackground(const Timeline::Clip* clip) {
        TimelineScene::ClipItem* shown = item(clip);
        view().ensureVisible(shown, 0, 0);
        // Near the top right corner, away from the name and the picture.
        const QRectF visible = shown->paintedRect() & scene().visibleArea(shown);
        const QPointF at(visible.right() - visible.width() / 8, visible.top() + 2);
        const QPoint pixel = view().mapFromScene(shown->mapToScene(at));
        return QColor(view().viewport()->grab().toImage().pixel(pixel));
    }

public:  // named by the table of looks
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* linked = nullptr;
    const Timeline::Clip* pip = nullptr;
    const Timeline::Clip* pipAudio = nullptr;
    const Timeline::Clip* second = nullptr;
    const Timeline::Clip* music = nullptr;
    const Timeline::Clip* titleClip = nullptr;
    const Timeline::Clip* calloutClip = nullptr;
};

struct LookRow {
    const char* kind;
    const Timeline::Clip* ClipLookTest::*clip;
    int height;
    Color normal, hover, pressed, selected, muted, mutedFont, link, envelope, envelopeMuted;
    Picture leftHandle, rightHandle, envelopeHandle, arrow, arrowMuted;
};

using S = TimelineStyle;
const LookRow rows[] = {
    {"main video", &ClipLookTest::video, 74, &S::videoClipNormalBg, &S::videoClipHoverBg, &S::videoClipPressedBg,
     &S::videoClipSelectedBg, &S::videoClipMutedBg, &S::videoClipMutedFontColor, &S::pipLinkColor,
     &S::envelopeColorVideo, &S::envelopeColorVideoMuted, &S::leftResizeHandle, &S::rightResizeHandle,
     &S::envelopeHandleVideo, &S::envelopeArrowVideo, &S::envelopeArrowVideoMuted},
    {"overlay video", &ClipLookTest::pip, 48, &S::pipClipNormalBg, &S::pipClipHoverBg, &S::pipClipPressedBg,
     &S::pipClipSelectedBg, &S::pipClipMutedBg, &S::videoClipMutedFontColor, &S::pipLinkColor,
     &S::envelopeColorPip, &S::envelopeColorPipMuted, &S::leftResizeHandlePip, &S::rightResizeHandlePip,
     &S::envelopeHandlePip, &S::envelopeArrowPip, &S::envelopeArrowPipMuted},
    {"sound of the main video", &ClipLookTest::linked, 48, &S::nativeClipNormalBg, &S::nativeClipHoverBg,
     &S::nativeClipPressedBg, &S::nativeClipSelectedBg, &S::nativeClipMutedBg, &S::nativeClipMutedFontColor,
     &S::nativeLinkColor, &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::leftResizeHandlePip,
     &S::rightResizeHandlePip, &S::envelopeHandleAudio, nullptr, nullptr},
    {"sound of the overlay video", &ClipLookTest::pipAudio, 48, &S::nativePipClipNormalBg,
     &S::nativePipClipHoverBg, &S::nativePipClipPressedBg, &S::nativePipClipSelectedBg, &S::nativePipClipMutedBg,
     &S::nativePipClipMutedFontColor, &S::nativeLinkColor, &S::envelopeColorAudio, &S::envelopeColorAudioMuted,
     &S::leftResizeHandlePip, &S::rightResizeHandlePip, &S::envelopeHandleAudio, nullptr, nullptr},
    {"second audio", &ClipLookTest::second, 48, &S::audioClipNormalBg, &S::audioClipHoverBg,
     &S::audioClipPressedBg, &S::audioClipSelectedBg, &S::audioClipMutedBg, &S::audioClipMutedFontColor,
     &S::audioLinkColor, &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::leftResizeHandlePip,
     &S::rightResizeHandlePip, &S::envelopeHandleAudio, nullptr, nullptr},
    {"music", &ClipLookTest::music, 48, &S::audioClipNormalBg, &S::audioClipHoverBg, &S::audioClipPressedBg,
     &S::audioClipSelectedBg, &S::audioClipMutedBg, &S::audioClipMutedFontColor, &S::audioLinkColor,
     &S::envelopeColorAudio, &S::envelopeColorAudioMuted, &S::leftResizeHandlePip, &S::rightResizeHandlePip,
     &S::envelopeHandleAudio, nullptr, nullptr},
    {"title", &ClipLookTest::titleClip, 38, &S::titleClipNormalBg, &S::titleClipHoverBg, &S::titleClipPressedBg,
     &S::titleClipSelectedBg, &S::titleClipMutedBg, &S::titleClipMutedFontColor, &S::titleLinkColor,
     &S::envelopeColorTitle, &S::envelopeColorTitleMuted, &S::leftResizeHandleSmall, &S::rightResizeHandleSmall,
     &S::envelopeHandleTitle, &S::envelopeArrowTitle, &S::envelopeArrowTitleMuted},
    {"callout", &ClipLookTest::calloutClip, 38, &S::overlayClipNormalBg, &S::overlayClipHoverBg,
     &S::overlayClipPressedBg, &S::overlayClipSelectedBg, &S::overlayClipMutedBg, &S::overlayClipMutedFontColor,
     &S::overlayLinkColor, &S::envelopeColorOverlay, &S::envelopeColorOverlayMuted, &S::leftResizeHandleSmall,
     &S::rightResizeHandleSmall, &S::envelopeHandleOverlay, &S::envelopeArrowOverlay,
     &S::envelopeArrowOverlayMuted},
};

TEST_F(ClipLookTest, EachKindAnswersWithItsStyleValuesPlainAndMuted) {
    const auto picked = [this](Picture getter) { return getter ? picture(getter) : QImage(); };
    for (const LookRow& row : rows) {
        const Timeline::Clip* clip = this->*row.clip;
        TimelineScene::ClipItem* shown = item(clip);
        ASSERT_NE(shown, nullptr) << row.kind;
        EXPECT_EQ(shown->height(), row.height) << row.kind;
        EXPECT_EQ(shown->boundingRect().height(), row.height) << row.kind;
        EXPECT_EQ(shown->normalBgColor(), colour(row.normal)) << row.kind;
        EXPECT_EQ(shown->hoverBgColor(), colour(row.hover)) << row.kind;
        EXPECT_EQ(shown->pressedBgColor(), colour(row.pressed)) << row.kind;
        EXPECT_EQ(shown->selectedBgColor(), colour(row.selected)) << row.kind;
        EXPECT_EQ(shown->mutedBgColor(), colour(row.muted)) << row.kind;
        EXPECT_EQ(shown->linkColor(), colour(row.link)) << row.kind;
        EXPECT_EQ(shown->leftResizeHandler().toImage(), picture(row.leftHandle)) << row.kind;
        EXPECT_EQ(shown->rightResizeHandler().toImage(), picture(row.rightHandle)) << row.kind;
        EXPECT_EQ(shown->envelopeHandlePixmap().toImage(), picture(row.envelopeHandle)) << row.kind;
        EXPECT_EQ(shown->envelopeActiveHandlePixmap().toImage(), picture(&S::envelopeHandleActive)) << row.kind;
        EXPECT_EQ(shown->envelopeActiveColor(), colour(&S::envelopeColorActive)) << row.kind;

        EXPECT_FALSE(shown->isMuted()) << row.kind;
        EXPECT_EQ(shown->fontColor(), colour(&S::fontColor)) << row.kind;
        EXPECT_EQ(shown->envelopeColor(), colour(row.envelope)) << row.kind;
        EXPECT_EQ(shown->envelopeArrowPixmap().toImage(), picked(row.arrow)) << row.kind;
        EXPECT_EQ(shown->backgroundBrush(nullptr).color(), colour(row.normal)) << row.kind;

        changeClip(clip, [](Timeline::Clip& c) { c.enabled = false; });
        EXPECT_TRUE(shown->isMuted()) << row.kind;
        EXPECT_EQ(shown->fontColor(), colour(row.mutedFont)) << row.kind;
        EXPECT_EQ(shown->envelopeColor(), colour(row.envelopeMuted)) << row.kind;
        EXPECT_EQ(shown->envelopeArrowPixmap().toImage(), picked(row.arrowMuted)) << row.kind;
        EXPECT_EQ(shown->backgroundBrush(nullptr).color(), colour(row.muted)) << row.kind;
        changeClip(clip, [](Timeline::Clip& c) { c.enabled = true; });
        EXPECT_FALSE(shown->isMuted()) << row.kind;
    }
}

TEST_F(ClipLookTest, AMutedTrackMutesItsSoundsAHiddenOneItsPictures) {
    const struct {
        const char* what;
        std::set<TrackTypes::TrackType> Timeline::Object::*tracks;
        TrackTypes::TrackType track;
        std::vector<const Timeline::Clip* ClipLookTest::*> muted;
    } cases[] = {
        {"muted music", &Timeline::Object::mutedTracks, TrackTypes::MainAudio, {&ClipLookTest::music}},
        {"hidden music", &Timeline::Object::hiddenTracks, TrackTypes::MainAudio, {}},
        {"muted main video", &Timeline::Object::mutedTracks, TrackTypes::MainVideo, {&ClipLookTest::linked}},
        {"hidden main video", &Timeline::Object::hiddenTracks, TrackTypes::MainVideo, {&ClipLookTest::video}},
        {"hidden titles", &Timeline::Object::hiddenTracks, TrackTypes::Titles,
         {&ClipLookTest::titleClip, &ClipLookTest::calloutClip}},
    };
    for (const auto& c : cases) {
        edit([&](Timeline::Object& w) { (w.*c.tracks).insert(c.track); });
        for (const LookRow& row : rows) {
            const bool muted = std::find(c.muted.begin(), c.muted.end(), row.clip) != c.muted.end();
            EXPECT_EQ(item(this->*row.clip)->isMuted(), muted) << c.what << ": " << row.kind;
            EXPECT_EQ(item(this->*row.clip)->backgroundBrush(nullptr).color(), colour(muted ? row.muted : row.normal))
                << c.what << ": " << row.kind;
        }
        edit([&](Timeline::Object& w) { (w.*c.tracks).clear(); });
    }
}

TEST_F(ClipLookTest, HighlightsAndTheMutedStateChooseTheBackgroundLaterRulesWinning) {
    TimelineScene::ClipItem* shown = item(video);
    const struct {
        int highlight;
        bool enabled;
        Color expected;
    } cases[] = {
        {0, true, &S::videoClipNormalBg},
        {TimelineScene::ClipItem::PlaybackHighlight, true, &S::videoClipHoverBg},
        {TimelineScene::ClipItem::EditHighlight, true, &S::videoClipSelectedBg},
        {TimelineScene::ClipItem::PlaybackHighlight | TimelineScene::ClipItem::EditHighlight, true,
         &S::videoClipSelectedBg},
        {TimelineScene::ClipItem::EditHighlight, false, &S::videoClipMutedBg},
    };
    for (const auto& c : cases) {
        changeClip(video, [&](Timeline::Clip& clip) { clip.enabled = c.enabled; });
        shown->setHighlight(c.highlight);
        EXPECT_EQ(shown->backgroundBrush(nullptr).color(), colour(c.expected)) << c.highlight << c.enabled;
        EXPECT_EQ(shownBackground(video), colour(c.expected)) << c.highlight << c.enabled;
    }
}

TEST_F(ClipLookTest, TheScreenShowsEachKindsBackgroundAndTheMutedOneWhenOff) {
    for (const LookRow& row : rows) {
        const Timeline::Clip* clip = this->*row.clip;
        EXPECT_EQ(shownBackground(clip), colour(row.normal)) << row.kind;
        changeClip(clip, [](Timeline::Clip& c) { c.enabled = false; });
        EXPECT_EQ(shownBackground(clip), colour(row.muted)) << row.kind;
        changeClip(clip, [](Timeline::Clip& c) { c.enabled = true; });
    }
}

// A changed clip is drawn again where the view shows it; one out of sight
// asks for no drawing: the view draws what it shows once scrolled to it.
TEST_F(ClipLookTest, AChangedClipIsDrawnAgainWhereItIsSeen) {
    const Timeline::Clip* far = nullptr;
    edit([&](Timeline::Object& w) { far = newClip(w, TrackTypes::MainAudio, 3600000, 6000); });
    // The new clip is selected; a click selects the music instead, so that
    // no decoration follows the far clip.
    view().ensureVisible(item(music), 0, 0);
    const QPointF middle = item(music)->mapToScene(item(music)->boundingRect().center());
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, view().mapFromScene(middle));
    TestSupport::settle();
    ASSERT_EQ(timeline->selection->items, std::set<const Timeline::Clip*>{music});
    ASSERT_FALSE(scene().inSight(item(far)));
    QList<QRectF> drawn;
    QObject::connect(&scene(), &QGraphicsScene::changed, [&](const QList<QRectF>& rects) { drawn += rects; });
    const auto drawnOver = [&](const Timeline::Clip* clip) {
        const QRectF area = item(clip)->sceneBoundingRect();
        return std::any_of(drawn.begin(), drawn.end(), [&](const QRectF& rect) { return rect.intersects(area); });
    };
    changeClip(music, [](Timeline::Clip& c) { c.enabled = false; });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return drawnOver(music); })) << "the clip in sight is not drawn again";
    drawn.clear();
    changeClip(far, [](Timeline::Clip& c) { c.enabled = false; });
    TestSupport::settle();
    EXPECT_FALSE(drawnOver(far)) << "the clip out of sight asks for drawing";
}

TEST_F(ClipLookTest, BrokenClipsShowTheBrokenPictures) {
    changeClip(video, [](Timeline::Clip& c) { c.broken = true; });
    changeClip(music, [](Timeline::Clip& c) { c.broken = true; });
    EXPECT_EQ(item(video)->image().toImage(), view().videoBrokenPreview().toImage());
    // The audio item takes its picture when it draws its background.
    view().viewport()->grab();
    EXPECT_EQ(item(music)->image().toImage(), view().audioClipBrokenIcon().toImage());
    EXPECT_GT(item(music)->imageContentRect().width(), 0);
}

TEST_F(ClipLookTest, TitlesShowTheirTextOrAPromptAndOthersTheirTranslatedTag) {
    EXPECT_EQ(item(titleClip)->text(), QStringLiteral("Enter text here..."));
    EXPECT_EQ(item(calloutClip)->text(), QStringLiteral("callout_speech"));
    EXPECT_TRUE(item(titleClip)->toolTip().startsWith(QStringLiteral("Enter text here...\n00:00:04.000")));

    Overlay::Item shape;
    shape.type = 2;
    shape.text = "<svg/>";
    Overlay::Item text;
    text.type = 1;
    text.text = "<p>Hello   <b>big</b></p>";
    Overlay::Item empty;
    empty.type = 4;
    empty.text = "<p> </p>";
    Overlay::Item timer;
    timer.type = 4;
    timer.text = "<p>world</p>";
    changeClip(titleClip, [&](Timeline::Clip& c) { c.overlay = preset(1, "title_plain", {shape, text, empty, timer}); });
    changeClip(calloutClip, [&](Timeline::Clip& c) { c.overlay = preset(2, "callout_speech", {text}); });
    EXPECT_EQ(item(titleClip)->text(), QStringLiteral("Hello big world"));
    EXPECT_EQ(item(calloutClip)->text(), QStringLiteral("callout_speech"));

    // The kind's icon, the muted one while the clip is off.
    view().ensureVisible(item(titleClip), 0, 0);
    view().viewport()->grab();
    EXPECT_EQ(item(titleClip)->image().toImage(), view().titleClipIcon().toImage());
    EXPECT_EQ(item(calloutClip)->image().toImage(), view().calloutClipIcon().toImage());
    changeClip(titleClip, [](Timeline::Clip& c) { c.enabled = false; });
    view().viewport()->grab();
    EXPECT_EQ(item(titleClip)->image().toImage(), view().titleClipMutedIcon().toImage());
}

// A move envelope: opacity 100 at the source's start, 40 at 0.2 and at 0.3
// (equal: no line), 100 again at 0.5.
Envelope::Transformation* moveEnvelope() {
    auto* envelope = new Envelope::Transformation;
    const std::pair<double, int> keys[] = {{0.0, 100}, {0.2, 40}, {0.3, 40}, {0.5, 100}};
    for (const auto& [step, opacity] : keys) {
        Envelope::Transformation::Key key;
        key.step = step;
        key.value.opacity = opacity;
        envelope->addKeyValue(key);
    }
    return envelope;
}

TEST_F(ClipLookTest, KeyframeEnvelopesDrawLinesBetweenDifferingKeysOnlyWhileShown) {
    widget.setScale(17);
    // The main video plays its whole 20 s source from its start: step s
    // lies at s * 20000 ms.
    edit([&](Timeline::Object& w) { w.clips.at(video).sourceDuration = 20000; });
    changeClip(video, [](Timeline::Clip& c) { c.moveEnvelope = moveEnvelope(); });
    TimelineScene::ClipItem* shown = item(video);
    view().ensureVisible(shown, 0, 0);
    const QRectF painted = shown->mapRectToScene(shown->paintedRect());
    const int y = view().mapFromScene(QPointF(0, painted.top())).y() + shown->moveEnvelopeMargin();
    const QColor line = shown->envelopeColor();
    const auto drawnAt = [&](long long ms) {
        const QImage screen = view().viewport()->grab().toImage();
        const int x = view().mapFromScene(QPointF(static_cast<qreal>(ms), 0)).x();
        for (int dy = -1; dy <= 1; ++dy)
            if (QColor(screen.pixel(x, y + dy)) == line)
                return true;
        return false;
    };
    EXPECT_TRUE(drawnAt(1000)) << "between the first two keys";
    EXPECT_FALSE(drawnAt(5000)) << "between two equal keys";
    EXPECT_TRUE(drawnAt(8000)) << "between the last two keys";
    EXPECT_FALSE(drawnAt(15000)) << "after the last key";

    shown->setEnvelopesVisible(false);
    EXPECT_FALSE(drawnAt(1000));
    shown->setEnvelopesVisible(true);

    // A decoration's copy is drawn instead of the clip's own.
    Envelope::Transformation flat;
    Envelope::Transformation::Key key;
    flat.addKeyValue(key);
    flat.addKeyValue(key);
    shown->overrideMoveEnvelope(&flat);
    EXPECT_EQ(shown->moveEnvelope(), &flat);
    EXPECT_FALSE(drawnAt(1000));
    shown->overrideMoveEnvelope(nullptr);
    EXPECT_EQ(shown->moveEnvelope(), video->moveEnvelope);
    EXPECT_TRUE(drawnAt(1000));
}

}  // namespace
}  // namespace TimelineViewTests
