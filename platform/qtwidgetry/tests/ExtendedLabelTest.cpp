#include "qtwidgetry/ExtendedLabel.h"

#include <gtest/gtest.h>

#include <EventLoop.h>

#include <QtTest/QTest>

namespace {

TEST(ExtendedLabel, ShortensItsTextToItsWidthAndRestoresItWhenWider) {
    Korvel::Gui::ExtendedLabel label;
    label.resize(400, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const QString text = QStringLiteral("Sound effects of the seaside");
    label.SetOriginalText(text);
    EXPECT_EQ(label.text(), text);

    label.resize(label.fontMetrics().horizontalAdvance(text) / 2, 20);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return label.text() != text; }));
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    EXPECT_EQ(label.OriginalText(), text);

    label.resize(400, 20);
    TestSupport::pumpUntil([&] { return label.text() == text; });
    ASSERT_EQ(label.text(), text);
}

}  // namespace
