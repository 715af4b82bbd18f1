#include <widgets/AdvancedComboView.h>
#include <widgets/KComboBox.h>

#include "Printers.h"
#include "Input.h"
#include "Screenshots.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("A rather long track name that never fits a narrow box");

class KComboBoxTest : public testing::Test {
protected:
    void SetUp() override {
        combo.addItems({"One", kLong, "Three"});
        combo.resize(120, combo.sizeHint().height());
    }

    KComboBox combo;
};

TEST_F(KComboBoxTest, WheelCanBeLockedOut) {
    WidgetInput::wheel(&combo, -120);
    EXPECT_EQ(combo.currentIndex(), 1) << "the wheel works by default";
    QSignalSpy spy(&combo, &KComboBox::mouseWheelEnabledChanged);
    combo.setMouseWheelEnabled(false);
    combo.setMouseWheelEnabled(false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(WidgetInput::wheel(&combo, -120));
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(KComboBoxTest, LongCurrentItemIsElidedWithItsTextAsTooltip) {
    combo.setCurrentIndex(1);
    combo.grab();
    EXPECT_EQ(combo.toolTip(), kLong);
    saveScreenshot(&combo, "KComboBox-elided");
    combo.setCurrentIndex(0);
    combo.grab();
    EXPECT_TRUE(combo.toolTip().isEmpty());
}

TEST_F(KComboBoxTest, DisplayTextShowsWhateverItemIsCurrent) {
    const int standard = combo.minimumSizeHint().width();
    QSignalSpy spy(&combo, &KComboBox::displayTextChanged);
    const QString text = QStringLiteral("Select one of our tracks");
    combo.setDisplayText(text);
    combo.setDisplayText(text);
    EXPECT_EQ(spy.count(), 1);
    const QSize hint = combo.minimumSizeHint();
    EXPECT_GT(hint.width(), combo.fontMetrics().horizontalAdvance(text) + 10);
    EXPECT_NE(hint.width(), standard);

    combo.resize(hint.width(), combo.height());
    combo.setCurrentIndex(0);
    const QImage first = combo.grab().toImage();
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.grab().toImage(), first) << "the same text for every item";
    combo.setDisplayText(QString());
    EXPECT_NE(combo.grab().toImage(), first);
    saveScreenshot(&combo, "KComboBox-display-text");
}

TEST_F(KComboBoxTest, WidePopupIsReplacedByANarrowOne) {
    auto* wide = dynamic_cast<AdvancedComboView*>(combo.view());
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isWide());
    EXPECT_EQ(wide->textElideMode(), Qt::ElideNone);

    QSignalSpy spy(&combo, &KComboBox::widePopupEnabledChanged);
    combo.setWidePopupEnabled(false);
    auto* narrow = dynamic_cast<AdvancedComboView*>(combo.view());
    ASSERT_NE(narrow, nullptr);
    EXPECT_FALSE(narrow->isWide());
    EXPECT_NE(narrow->textElideMode(), Qt::ElideNone);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(KComboBoxTest, WidePopupGrowsToTheLongestItem) {
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = combo.view();
    EXPECT_GE(view->minimumWidth(), view->sizeHintForColumn(0));
    EXPECT_GT(view->width(), combo.width());
    combo.hidePopup();
}

TEST_F(KComboBoxTest, CustomPopupOpensAboveWhenThereIsRoomElseBelow) {
    QLabel popup("popup", nullptr, Qt::Popup);
    popup.resize(80, 50);
    combo.setCustomPopup(&popup);
    struct Case {
        int top;
        bool above;
    };
    for (const Case& c : {Case{300, true}, Case{20, false}}) {
        combo.move(40, c.top);
        combo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        ASSERT_TRUE(popup.isVisible());
        const QPoint corner = combo.mapToGlobal(QPoint(0, 0));
        const int expectedY = c.above ? corner.y() - popup.height() : corner.y() + combo.height();
        EXPECT_EQ(popup.x(), corner.x()) << "top " << c.top;
        EXPECT_EQ(popup.y(), expectedY) << "top " << c.top;
        combo.hidePopup();
        EXPECT_FALSE(popup.isVisible());
        combo.hide();
    }
}

}  // namespace
