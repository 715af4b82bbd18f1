// The panel base as the toolset uses it: its two actions, its header text
// and its enabled state.
#include "../ToolPanel.h"

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

namespace {

class Panel : public ToolPanel {
public:
    using ToolPanel::ToolPanel;
    void retranslate() override { ++retranslations; }
    bool isApplied() const override { return false; }
    bool canAccept(const std::set<const Timeline::Clip*>&) const override { return true; }
    void clear() override {}
    int retranslations = 0;
};

TEST(ToolPanelTest, ANewPanelIsDisabledAndOffersNoMenuAction) {
    Panel panel;
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_TRUE(panel.headerText().isEmpty());
    EXPECT_FALSE(panel.menuAction()->isCheckable());
    EXPECT_FALSE(panel.menuAction()->isEnabled());
    EXPECT_FALSE(panel.menuAction()->isVisible());
    EXPECT_TRUE(panel.activityAction()->isCheckable());
    EXPECT_FALSE(panel.activityAction()->isChecked());
    EXPECT_EQ(panel.menuAction()->parent(), &panel);
    EXPECT_EQ(panel.activityAction()->parent(), &panel);
}

TEST(ToolPanelTest, TheMenuActionIsOfferedExactlyWhileThePanelIsEnabled) {
    QWidget parent;
    Panel panel(&parent);
    QSignalSpy enabled(&panel, &ToolPanel::enabledChanged);

    panel.setEnabled(true);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.takeFirst().at(0).toBool());
    EXPECT_TRUE(panel.menuAction()->isEnabled());
    EXPECT_TRUE(panel.menuAction()->isVisible());

    parent.setEnabled(false);
    ASSERT_EQ(enabled.count(), 1) << "a parent's change reaches the panel";
    EXPECT_FALSE(enabled.takeFirst().at(0).toBool());
    EXPECT_FALSE(panel.menuAction()->isEnabled());
    EXPECT_FALSE(panel.menuAction()->isVisible());

    parent.setEnabled(true);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(panel.menuAction()->isVisible());
}

TEST(ToolPanelTest, APanelMadeUnderADisabledParentStillOffersNoMenuAction) {
    QWidget parent;
    parent.setEnabled(false);
    Panel panel(&parent);
    EXPECT_FALSE(panel.menuAction()->isVisible());
    parent.setEnabled(true);
    EXPECT_FALSE(panel.isEnabled()) << "a new panel stays disabled";
    EXPECT_FALSE(panel.menuAction()->isVisible());
}

TEST(ToolPanelTest, TheHeaderTextSetThroughThePropertyNamesTheMenuAction) {
    Panel panel;
    QSignalSpy texts(&panel, &ToolPanel::headerTextChanged);
    ASSERT_TRUE(panel.setProperty("headerText", QStringLiteral("Crop")));
    EXPECT_EQ(panel.headerText(), QStringLiteral("Crop"));
    EXPECT_EQ(panel.menuAction()->text(), QStringLiteral("Crop"));
    ASSERT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.takeFirst().at(0).toString(), QStringLiteral("Crop"));

    panel.setHeaderText(QStringLiteral("Rotate"));
    EXPECT_EQ(panel.property("headerText").toString(), QStringLiteral("Rotate"));
    EXPECT_EQ(panel.menuAction()->text(), QStringLiteral("Rotate"));
}

TEST(ToolPanelTest, ALanguageChangeLeavesRetranslationToTheToolset) {
    Panel panel;
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&panel, &change);
    EXPECT_EQ(panel.retranslations, 0);
}

}  // namespace
