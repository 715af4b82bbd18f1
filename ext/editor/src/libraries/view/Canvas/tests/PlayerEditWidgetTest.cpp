// The player's edit area as the tools use it: each registered client's bar
// shows while that client holds the area, and the area hides for a client
// without a bar and when nobody holds it.
#include "../PlayerEditWidget.h"

#include <qtaids/ExclusiveClient.h>
#include <qtaids/ExclusiveService.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

namespace {

struct Step {
    const char* what;
    std::function<void()> act;
    // The bar the area shows; null: the area is hidden.
    QWidget* shown;
};

TEST(PlayerEditWidgetTest, TheAreaShowsTheHoldersBarAndHidesWithoutOne) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* widget = new PlayerEditWidget(&host);
    layout->addWidget(widget);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(widget->objectName(), QStringLiteral("playerEditWidget"));
    EXPECT_FALSE(widget->isVisible()) << "nobody holds the area yet";

    ExclusiveClient conceal(nullptr);
    ExclusiveClient highlight(nullptr);
    ExclusiveClient bare(nullptr);
    auto* concealBar = new QLabel(QStringLiteral("conceal"));
    auto* highlightBar = new QLabel(QStringLiteral("highlight"));
    widget->registerClient(&conceal, concealBar);
    widget->registerClient(&highlight, highlightBar);
    widget->registerClient(&bare, nullptr);
    EXPECT_EQ(conceal.service(), widget->editArea());
    EXPECT_EQ(bare.service(), widget->editArea());
    EXPECT_TRUE(widget->isAncestorOf(concealBar)) << "the area takes the bar over";
    EXPECT_TRUE(widget->isAncestorOf(highlightBar));
    EXPECT_FALSE(widget->isVisible()) << "registering takes nothing";

    int concealIntercepted = 0;
    QObject::connect(&conceal, &ExclusiveClient::intercepted, [&] { ++concealIntercepted; });

    const Step steps[] = {
        {"a client with a bar takes the area", [&] { conceal.use(); }, concealBar},
        {"another client's bar replaces it", [&] { highlight.use(); }, highlightBar},
        {"the first takes it back", [&] { conceal.use(); }, concealBar},
        {"a client without a bar hides the area", [&] { bare.use(); }, nullptr},
        {"a bar shows again when its client takes the area", [&] { highlight.use(); }, highlightBar},
        {"giving the area back leaves nothing to show", [&] { highlight.finalize(); }, nullptr},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(widget->isVisible(), step.shown != nullptr) << step.what;
        if (step.shown) {
            EXPECT_TRUE(step.shown->isVisible()) << step.what;
            for (QWidget* bar : {static_cast<QWidget*>(concealBar), static_cast<QWidget*>(highlightBar)})
                if (bar != step.shown) {
                    EXPECT_FALSE(bar->isVisible()) << step.what;
                }
        }
    }
    EXPECT_EQ(concealIntercepted, 2) << "the bare client and the highlight client took the area from it";

    // A bar that goes with its client leaves the area to the others.
    auto late = std::make_unique<ExclusiveClient>(nullptr);
    widget->registerClient(late.get(), new QLabel(QStringLiteral("late")));
    late->use();
    EXPECT_TRUE(widget->isVisible());
    late.reset();
    EXPECT_FALSE(widget->isVisible()) << "a destroyed holder leaves the area to nobody";
    conceal.use();
    EXPECT_TRUE(concealBar->isVisible());
}

}  // namespace
