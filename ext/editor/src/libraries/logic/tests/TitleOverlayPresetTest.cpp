#include "TitleSceneSupport.h"

#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transformation/Object.h>

#include <stagetools/Items/FrameItem.h>

#include <QtWidgets/QGraphicsRectItem>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TitleTest::TitleScene;
using TitleTest::lightPixels;
using TitleTest::textElement;

Overlay::Preset preset(const std::string& script, double x = 100) {
    Overlay::Preset made;
    made.scriptId = script;
    made.items.push_back(textElement("Title", x, 100));
    return made;
}

// Shifts by a quarter of the scene's width over the clip and fades to half.
Envelope::Transformation moving() {
    Envelope::Transformation envelope;
    for (const auto& [step, shift, opacity] : {std::tuple{0.0, 0.0, 100}, std::tuple{1.0, 0.25, 50}}) {
        Animation::KeyValue<Transformation::Object> key;
        key.step = step;
        key.value.matrix.m31 = shift;
        key.value.opacity = opacity;
        envelope.addKeyValue(key);
    }
    return envelope;
}

QList<QGraphicsItem*> topLevel(const QGraphicsScene& scene) {
    QList<QGraphicsItem*> items;
    for (QGraphicsItem* item : scene.items())
        if (!item->parentItem())
            items.append(item);
    return items;
}

class TitleOverlayPreset : public ::testing::Test {
protected:
    void build(const Overlay::Preset& made, int from, int to, const Envelope::Transformation* envelope = nullptr) {
        titles.createOverlayPreset(made, from, to, 0, to - from, &title.clock, &title.scene, envelope);
    }

    const TitleOverlayProvider& titles = *TitleOverlayProvider::instance();
    TitleScene title;
};

TEST_F(TitleOverlayPreset, ShowsTheTitleOnlyWithinItsRange) {
    struct Case {
        const char* script;
        bool withEnvelope;
    };
    const Envelope::Transformation envelope = moving();
    for (const Case& c : {Case{"TitleStandard", false}, Case{"TitleStandard", true}, Case{"titlestandard", false},
                          Case{"", true}}) {
        TitleScene scene;
        titles.createOverlayPreset(preset(c.script), 1000, 3000, 0, 2000, &scene.clock, &scene.scene,
                                   c.withEnvelope ? &envelope : nullptr);
        for (const auto& [ms, shown] : {std::pair{500, false}, std::pair{1500, true}, std::pair{3500, false}}) {
            scene.showTime(ms);
            const auto light = lightPixels(scene.render(), QRectF(0, 0, 1280, 720));
            EXPECT_EQ(light.inside > 0, shown) << c.script << (c.withEnvelope ? " moved" : "") << " at " << ms;
        }
    }
}

TEST_F(TitleOverlayPreset, WithoutAnEnvelopeTheScriptsItemsStayTopLevel) {
    build(preset("TitleStandard"), 0, 2000);
    ASSERT_FALSE(title.scene.items().isEmpty());
    for (QGraphicsItem* item : topLevel(title.scene))
        EXPECT_EQ(dynamic_cast<FrameItem*>(item), nullptr);
}

TEST_F(TitleOverlayPreset, EachTitleWithAnEnvelopeGetsAGroupOfItsOwnItems) {
    auto* before = title.scene.addRect(QRectF(0, 0, 10, 10));
    const Envelope::Transformation envelope = moving();
    build(preset("TitleStandard", 100), 0, 2000, &envelope);
    build(preset("TitleStandard", 600), 0, 2000, &envelope);

    QList<FrameItem*> groups;
    for (QGraphicsItem* item : topLevel(title.scene))
        if (auto* group = dynamic_cast<FrameItem*>(item))
            groups.append(group);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(before->parentItem(), nullptr) << "items that were there stay where they were";
    for (FrameItem* group : groups) {
        EXPECT_EQ(group->boundingRect(), title.scene.sceneRect());
        EXPECT_EQ(group->childItems().size(), 1) << "one text each";
        EXPECT_EQ(group->transformations().size(), 1);
    }
}

TEST_F(TitleOverlayPreset, TheEnvelopeMovesAndFadesTheWholeTitle) {
    const Envelope::Transformation envelope = moving();
    build(preset("Empty"), 1000, 3000, &envelope);
    FrameItem* group = nullptr;
    for (QGraphicsItem* item : topLevel(title.scene))
        group = group ? group : dynamic_cast<FrameItem*>(item);
    ASSERT_NE(group, nullptr);
    auto leftEdge = [this](int ms) {
        title.showTime(ms);
        const QImage image = title.render();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) > 100)
                    return x;
        return -1;
    };
    const int start = leftEdge(1000);
    EXPECT_NEAR(group->opacity(), 1.0, 1e-3);
    const int late = leftEdge(2999);
    EXPECT_NEAR(group->opacity(), 0.5, 1e-2);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(late - start, 0.25 * 1280, 3);
}

TEST_F(TitleOverlayPreset, RefusesASpeedNoAnimationPlaysAt) {
    Overlay::Preset stopped = preset("TitleStandard");
    stopped.scriptSpeed = 0;
    EXPECT_THROW(build(stopped, 0, 2000), std::invalid_argument);
    EXPECT_TRUE(title.scene.items().isEmpty());
}

}  // namespace
