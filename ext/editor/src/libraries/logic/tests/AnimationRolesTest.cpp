#include "TitleSceneSupport.h"

#include <logic/Overlay/AnimationRoles.h>
#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>

#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/VideoItem.h>

#include <QtCore/QPauseAnimation>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsTextItem>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using TitleTest::TitleScene;
using TitleTest::textElement;

// The steps of an animation: "fade in 2000 | pause 2000 | fade out 2000";
// other properties by name; "null" for no animation.
std::string steps(const QAbstractAnimation* animation) {
    if (!animation)
        return "null";
    if (auto* group = qobject_cast<const QSequentialAnimationGroup*>(animation)) {
        std::string all;
        for (int i = 0; i < group->animationCount(); ++i)
            all += (i ? " | " : "") + steps(group->animationAt(i));
        return all;
    }
    const std::string length = std::to_string(animation->duration());
    if (qobject_cast<const QPauseAnimation*>(animation))
        return "pause " + length;
    auto* property = qobject_cast<const PropertyAnimationControlled*>(animation);
    if (!property)
        return "other " + length;
    if (property->propertyName() == "opacity")
        return (property->startValue().toDouble() < property->endValue().toDouble() ? "fade in " : "fade out ") +
               length;
    return property->propertyName().toStdString() + " " + length;
}

struct RoleCase {
    const char* role;
    int range;
    double speed;
    const char* steps;
};

std::ostream& operator<<(std::ostream& out, const RoleCase& c) {
    return out << c.role << " over " << c.range << " ms at speed " << c.speed;
}

class RoleDurations : public testing::TestWithParam<RoleCase> {
protected:
    RoleDurations() { TitleOverlayProvider::instance(); }
};

TEST_P(RoleDurations, BuildsItsStepsForTheWindowAndSpeed) {
    const RoleCase& c = GetParam();
    TitleScene title;
    auto* item = TitleHelper::addTimedItem(textElement("Role text", 300, 300), title.timing(0, 100), &title.scene);
    const auto role = TitleHelper::standardRoleMap.find(QString::fromLatin1(c.role));
    ASSERT_NE(role, TitleHelper::standardRoleMap.end()) << c.role;
    EXPECT_EQ(steps(role->second(item, title.timing(1000, 1000 + c.range, c.speed))), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, RoleDurations,
    testing::Values(RoleCase{"Fade In Out", 1, 1.0, "null"},
                    RoleCase{"Fade In Out", 3000, 1.0, "fade in 1500 | fade out 1500"},
                    RoleCase{"Fade In Out", 6000, 1.0, "fade in 2000 | pause 2000 | fade out 2000"},
                    RoleCase{"Fade In Out", 6000, 2.0, "fade in 1000 | pause 4000 | fade out 1000"},
                    RoleCase{"Fade In Out Gradient", 10000, 2.0, "fade in 500 | pause 9000 | fade out 500"},
                    RoleCase{"Fade In Out Gradient", 1, 1.0, "null"},
                    RoleCase{"Fade In", 5000, 1.0, "fade in 2000 | pause 3000"},
                    RoleCase{"Fade In", 1000, 1.0, "fade in 1000 | pause 0"},
                    RoleCase{"Fade Out", 1500, 1.0, "fade out 1500"},
                    RoleCase{"Fade Out", 5000, 0.5, "pause 1000 | fade out 4000"},
                    RoleCase{"Callout Fade Out", 5000, 1.0, "pause 3000 | fade out 2000"},
                    RoleCase{"Callout Fade Out", 3000, 1.0, "pause 2000 | fade out 1000"},
                    RoleCase{"Callout Fade Out", 1500, 1.0, "pause 1500 | fade out 0"},
                    RoleCase{"Roll Up", 4000, 0.5, "y 4000"},
                    RoleCase{"Roll Down", 4000, 2.0, "y 2000"},
                    RoleCase{"Roll Left", 4000, 1.0, "x 4000"},
                    RoleCase{"Roll Right", 4000, 4.0, "x 1000"},
                    RoleCase{"Zoom Out", 10000, 2.0, "scale 2000 | pause 8000"},
                    RoleCase{"Zoom In", 1500, 2.0, "scale 1500 | pause 0"},
                    RoleCase{"Typewriter", 5000, 1.0, "currentVisibleChar 2000 | pause 3000"},
                    RoleCase{"Typewriter", 1000, 0.25, "currentVisibleChar 1000 | pause 0"},
                    RoleCase{"Creeping Line", 5000, 3.0, "x 5000"},
                    RoleCase{"Scrolling Credits", 5000, 3.0, "y 5000"},
                    RoleCase{"Clipping", 5000, 1.0, "clipRect 5000"}));

// The values an animation moves through, step by step.
std::string trace(const QAbstractAnimation* animation) {
    if (auto* group = qobject_cast<const QAnimationGroup*>(animation)) {
        std::string all;
        for (int i = 0; i < group->animationCount(); ++i)
            all += trace(group->animationAt(i)) + "; ";
        return all;
    }
    auto* property = qobject_cast<const QPropertyAnimation*>(animation);
    if (!property)
        return steps(animation);
    return steps(animation) + " from " + property->startValue().toString().toStdString() + " to " +
           property->endValue().toString().toStdString();
}

// Each name of the table is bound to its role class, in the table's order of
// names.
TEST(AnimationRoles, AreTheFifteenRoleClassesUnderTheirNames) {
    TitleOverlayProvider::instance();
    const std::pair<const char*, TitleHelper::RoleFunction> roles[] = {
        {"Callout Fade Out", Role::CalloutFadeOut::description()},
        {"Clipping", Role::Clipping::description()},
        {"Creeping Line", Role::CreepingLine::description()},
        {"Fade In", Role::FadeIn::description()},
        {"Fade In Out", Role::FadeInOut::description()},
        {"Fade In Out Gradient", Role::FadeInOutGradient::description()},
        {"Fade Out", Role::FadeOut::description()},
        {"Roll Down", Role::RollDown::description()},
        {"Roll Left", Role::RollLeft::description()},
        {"Roll Right", Role::RollRight::description()},
        {"Roll Up", Role::RollUp::description()},
        {"Scrolling Credits", Role::ScrollingCredits::description()},
        {"Typewriter", Role::Typewriter::description()},
        {"Zoom In", Role::ZoomIn::description()},
        {"Zoom Out", Role::ZoomOut::description()},
    };
    ASSERT_EQ(TitleHelper::standardRoleMap.size(), 15u);
    auto row = TitleHelper::standardRoleMap.begin();
    for (const auto& [name, description] : roles) {
        ASSERT_EQ(row->first, QString::fromLatin1(name));
        TitleScene title;
        auto* stored = TitleHelper::addTimedItem(textElement("Role", 300, 200), title.timing(0, 100), &title.scene);
        auto* own = TitleHelper::addTimedItem(textElement("Role", 300, 200), title.timing(0, 100), &title.scene);
        const std::string expected = trace(description(own, title.timing(0, 6000)));
        EXPECT_EQ(trace(row->second(stored, title.timing(0, 6000))), expected) << name;
        EXPECT_NE(expected, "null") << name;
        ++row;
    }
}

struct Travel {
    TitleHelper::RoleFunction role;
    const char* name;
    // The item's scene bounds against the scene's at the start and the end.
    double (*startGap)(const QRectF& item, const QRectF& scene);
    double (*endGap)(const QRectF& item, const QRectF& scene);
};

// Every moving role starts with the item just outside one edge of the scene
// and ends with it just outside the opposite one.
TEST(AnimationRoles, MoveTheItemFromJustOutsideOneEdgeToJustOutsideTheOther) {
    const Travel travels[] = {
        {Role::RollUp::description(), "Roll Up", [](auto& i, auto& s) { return i.top() - s.bottom(); },
         [](auto& i, auto& s) { return s.top() - i.bottom(); }},
        {Role::RollDown::description(), "Roll Down", [](auto& i, auto& s) { return s.top() - i.bottom(); },
         [](auto& i, auto& s) { return i.top() - s.bottom(); }},
        {Role::RollLeft::description(), "Roll Left", [](auto& i, auto& s) { return i.left() - s.right(); },
         [](auto& i, auto& s) { return s.left() - i.right(); }},
        {Role::RollRight::description(), "Roll Right", [](auto& i, auto& s) { return s.left() - i.right(); },
         [](auto& i, auto& s) { return i.left() - s.right(); }},
        {Role::CreepingLine::description(), "Creeping Line",
         [](auto& i, auto& s) { return i.left() - s.right(); }, [](auto& i, auto& s) { return s.left() - i.right(); }},
        {Role::ScrollingCredits::description(), "Scrolling Credits",
         [](auto& i, auto& s) { return i.top() - s.bottom(); }, [](auto& i, auto& s) { return s.top() - i.bottom(); }},
    };
    for (const Travel& travel : travels) {
        TitleScene title;
        auto* item = TitleHelper::addTimedItem(textElement("Moving", 400, 300), title.timing(0, 4000), &title.scene);
        auto* move = qobject_cast<QPropertyAnimation*>(travel.role(item, title.timing(0, 4000)));
        ASSERT_NE(move, nullptr) << travel.name;
        const QRectF scene = title.scene.sceneRect();
        item->setProperty(move->propertyName(), move->startValue());
        EXPECT_NEAR(travel.startGap(item->sceneBoundingRect(), scene), 0.0, 1e-9) << travel.name;
        item->setProperty(move->propertyName(), move->endValue());
        EXPECT_NEAR(travel.endGap(item->sceneBoundingRect(), scene), 0.0, 1e-9) << travel.name;
    }
}

TEST(AnimationRoles, ZoomBetweenTheItemsSizeAndOneThatFillsTheScene) {
    TitleScene title;
    auto* item = TitleHelper::addTimedItem(textElement("Zoom", 400, 300), title.timing(0, 4000), &title.scene);
    const double height = item->sceneBoundingRect().height();
    auto* zoom =
        qobject_cast<QSequentialAnimationGroup*>(Role::ZoomOut::description()(item, title.timing(0, 4000)));
    auto* scale = qobject_cast<QPropertyAnimation*>(zoom->animationAt(0));
    EXPECT_DOUBLE_EQ(scale->startValue().toDouble(), 720 / (0.6 * height));
    EXPECT_DOUBLE_EQ(scale->endValue().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(item->scale(), 1.0);
}

TEST(AnimationRoles, TypewriterRevealsNothingButTextItems) {
    TitleScene title;
    auto* video = new VideoItem(QSizeF(10, 10), nullptr);
    title.scene.addItem(video);
    EXPECT_EQ(Role::Typewriter::description()(nullptr, title.timing(0, 1000)), nullptr);
    EXPECT_EQ(Role::Typewriter::description()(video, title.timing(0, 1000)), nullptr);
    EXPECT_TRUE(video->children().isEmpty());
}

// A typewriter on the scene clock shows the characters it has reached: ten
// characters plus the closing separator counted over 2000 ms.
TEST(AnimationRoles, TypewriterRevealsCharactersAsTheClockRuns) {
    TitleOverlayProvider::instance();
    TitleScene title;
    auto* item = qobject_cast<QGraphicsTextItem*>(
        TitleHelper::addTimedItem(textElement("Typewriter", 200, 200, "Typewriter"), title.timing(1000, 5000),
                                  &title.scene));
    ASSERT_NE(item, nullptr);
    auto visible = [item] {
        int shown = 0;
        QTextDocument* doc = item->document();
        for (int i = 1; i < doc->characterCount(); ++i) {
            QTextCursor cursor(doc);
            cursor.setPosition(i);
            shown += cursor.charFormat().foreground().color().alpha() != 0;
        }
        return shown;
    };
    const std::pair<int, int> expected[] = {{1000, 0}, {1500, 2}, {2000, 5}, {2800, 9}, {3000, 10}, {4500, 10}};
    for (const auto& [time, count] : expected) {
        title.showTime(time);
        EXPECT_EQ(visible(), count) << "at " << time << " ms";
    }
    // Scrubbing back hides them again.
    title.showTime(1500);
    EXPECT_EQ(visible(), 2);
}

TEST(AnimationRoles, RefuseASpeedOfZeroOrBelowWhereTheyScaleByIt) {
    TitleScene title;
    auto* item = TitleHelper::addTimedItem(textElement("x", 400, 300), title.timing(0, 4000), &title.scene);
    for (const auto& role :
         {Role::FadeIn::description(), Role::FadeOut::description(), Role::FadeInOut::description(),
          Role::FadeInOutGradient::description(), Role::CalloutFadeOut::description(), Role::RollUp::description(),
          Role::RollDown::description(), Role::RollLeft::description(), Role::RollRight::description(),
          Role::ZoomIn::description(), Role::ZoomOut::description(), Role::Typewriter::description()})
        for (double speed : {0.0, -2.0})
            EXPECT_THROW(role(item, title.timing(0, 4000, speed)), std::invalid_argument) << speed;
}

}  // namespace
