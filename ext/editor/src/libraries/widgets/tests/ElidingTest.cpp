#include <widgets/ElidedText.h>
#include <widgets/KLabel.h>
#include <widgets/KLineEdit.h>

#include "Printers.h"
#include "Input.h"
#include "Screenshots.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using KWidgets::withoutDirectionMarks;

const QString kLong = QStringLiteral("A long name of a music file.mp3");
const QChar kEmbedding(0x202A);

TEST(KLabelTest, KeepsTheFullTextAndElidesWhatItShows) {
    KLabel label;
    EXPECT_EQ(label.text(), "KLabel");
    EXPECT_EQ(label.originalText(), "KLabel");
    label.resize(60, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &KLabel::originalTextChanged);
    label.setOriginalText(kLong);
    label.setOriginalText(kLong);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), kLong);
    EXPECT_EQ(label.originalText(), kLong) << "no direction marks";
    EXPECT_NE(withoutDirectionMarks(label.text()), kLong);
    EXPECT_EQ(withoutDirectionMarks(label.toolTip()), kLong);
    EXPECT_TRUE(label.toolTip().startsWith(kEmbedding));
    saveScreenshot(&label, "KLabel-elided");

    label.resize(600, 20);
    EXPECT_TRUE(label.toolTip().isEmpty()) << "a text that fits has no tooltip";
    EXPECT_EQ(withoutDirectionMarks(label.text()), kLong);
}

TEST(KLabelTest, WithoutElidingShowsTheWholeText) {
    KLabel label;
    label.resize(60, 20);
    label.setOriginalText(kLong);
    label.setEliding(false);
    EXPECT_EQ(withoutDirectionMarks(label.text()), kLong);
    EXPECT_TRUE(label.toolTip().isEmpty());
}

TEST(KLabelTest, PressEmitsClickedWhenClickable) {
    KLabel label;
    QSignalSpy spy(&label, &KLabel::clicked);
    WidgetInput::press(&label, QPoint(2, 2));
    EXPECT_EQ(spy.count(), 1);
    label.setProperty(KLabel::CLICKABLE, false);
    WidgetInput::press(&label, QPoint(2, 2));
    EXPECT_EQ(spy.count(), 1);
}

class KLineEditTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new KLineEdit(&window);
        other = new KLineEdit(&window);
        edit->setFixedWidth(70);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    QWidget window;
    KLineEdit* edit = nullptr;
    KLineEdit* other = nullptr;
};

TEST_F(KLineEditTest, ElidesOnlyWithoutFocus) {
    edit->setOriginalText(kLong);
    EXPECT_NE(withoutDirectionMarks(edit->text()), kLong);
    EXPECT_EQ(withoutDirectionMarks(edit->toolTip()), kLong);
    saveScreenshot(&window, "KLineEdit-elided");

    edit->setFocus();
    EXPECT_EQ(withoutDirectionMarks(edit->text()), kLong) << "the whole text for editing";
    EXPECT_TRUE(edit->toolTip().isEmpty());

    other->setFocus();
    EXPECT_NE(withoutDirectionMarks(edit->text()), kLong) << "elided again, unedited";
    EXPECT_EQ(edit->originalText(), kLong);
}

TEST_F(KLineEditTest, EditedTextBecomesTheFullTextOnFocusOut) {
    edit->setOriginalText(kLong);
    edit->setFocus();
    QSignalSpy spy(edit, &KLineEdit::originalTextChanged);
    edit->end(false);
    QTest::keyClicks(edit, "x");
    other->setFocus();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(edit->originalText(), kLong + "x");
    EXPECT_EQ(spy.at(0).at(0).toString(), kLong + "x");
}

}  // namespace
