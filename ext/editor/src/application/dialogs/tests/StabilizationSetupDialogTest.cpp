// The stabilization window as a user works it: the parameters and the
// start button's state, the original/stabilized switch, the prompt over the
// lent player, and the player given back when the window goes.
#include "dialogs/StabilizationSetupDialog.h"
#include "dialogs/StabilizationSetupWidget.h"

#include <widgets/KComboBox.h>
#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>

#include <interface/Device/Messages.h>
#include <interface/Device/Output.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The main window's side of the loan: answers a request with its player
// container and takes it back into its own layout on release.
class PlayerLender : public PubSub::Subscriber<Device::EmbeddedPlayerRequest, Device::ReleaseEmbeddedPlayerRequest>,
                     public PubSub::Publisher<Device::EmbeddedPlayerNotification> {
public:
    explicit PlayerLender(const Device::Output<Media::Video>* output)
        : PubSub::Agent("PlayerLender"), output_(output) {
        home.resize(600, 400);
        auto* layout = new QVBoxLayout(&home);
        player = new QWidget(&home);
        screen = new QWidget(player);
        screen->resize(320, 180);
        layout->addWidget(player);
        subscribe(output);
    }
    ~PlayerLender() override { unsubscribe(output_); }
    void notify(const Device::EmbeddedPlayerRequest& request) override {
        ++requests;
        PubSub::publish(Device::EmbeddedPlayerNotification(output_, player));
    }
    void notify(const Device::ReleaseEmbeddedPlayerRequest&) override {
        ++releases;
        home.layout()->addWidget(player);
    }

    QWidget home;
    QWidget* player;
    QWidget* screen;
    int requests = 0;
    int releases = 0;

private:
    const Device::Output<Media::Video>* output_;
};

template <class W>
W* in(QWidget* parent, const char* name) {
    W* found = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class StabilizationSetupDialogTest : public testing::Test {
protected:
    Device::Output<Media::Video> output;
};

TEST_F(StabilizationSetupDialogTest, TheStartButtonFollowsTheSettingsOfThePresentFile) {
    StabilizationSetupWidget widget;
    auto* start = in<QPushButton>(&widget, "startButton");
    EXPECT_FALSE(start->isEnabled()) << "nothing to stabilize yet";

    Stabilization::Object fresh;
    widget.setStabilization(&fresh, true);
    EXPECT_TRUE(start->isEnabled()) << "no stabilized file exists";
    EXPECT_EQ(in<KCustomSlider>(&widget, "shakiness")->value(), 5);
    EXPECT_EQ(in<KSpinBox>(&widget, "spinBox_accuracy")->value(), 15);
    EXPECT_EQ(in<KCustomSlider>(&widget, "stepsize")->value(), 6);
    EXPECT_EQ(in<KSpinBox>(&widget, "spinBox_smoothing")->value(), 15);
    EXPECT_EQ(in<KComboBox>(&widget, "optzoom")->currentText(), QStringLiteral("Static"));

    Stabilization::Object made;
    made.shakiness = 7;
    widget.setStabilization(&made, false);
    EXPECT_FALSE(start->isEnabled()) << "the present file was made with these settings";

    // A slider moves its spin box and the settings; back again keeps the button on.
    auto* shakiness = in<KCustomSlider>(&widget, "shakiness");
    shakiness->setValue(3);
    EXPECT_EQ(in<KSpinBox>(&widget, "spinBox_shakiness")->value(), 3);
    EXPECT_EQ(made.shakiness, 3);
    EXPECT_TRUE(start->isEnabled());
    in<KSpinBox>(&widget, "spinBox_shakiness")->setValue(7);
    EXPECT_EQ(shakiness->value(), 7);
    EXPECT_EQ(made.shakiness, 7);
    EXPECT_TRUE(start->isEnabled()) << "changing back never disables it";

    auto* optzoom = in<KComboBox>(&widget, "optzoom");
    optzoom->setCurrentIndex(2);
    EXPECT_EQ(made.optzoom, Stabilization::Object::Adaptive);

    Stabilization::Object odd;
    odd.optzoom = static_cast<Stabilization::Object::OptimalZooming>(9);
    widget.setStabilization(&odd, false);
    EXPECT_EQ(optzoom->currentText(), QStringLiteral("Disabled"));
}

// Under the program's style sheet, in a window wide and narrow.
TEST_F(StabilizationSetupDialogTest, TheStartButtonShowsItsWholeText) {
    QFile sheet(QStringLiteral(":/Dialogs/dialogs.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString style = QString::fromUtf8(sheet.readAll());
    for (const int width : {439, 300, 250}) {
        StabilizationSetupWidget widget;
        widget.setStyleSheet(style);
        widget.resize(width, 442);
        widget.show();
        auto* start = in<QPushButton>(&widget, "startButton");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.layout()->activate();
        EXPECT_GE(start->sizeHint().width(), QFontMetrics(start->font()).horizontalAdvance(start->text())) << width;
        EXPECT_GE(start->width(), start->sizeHint().width()) << width;
    }
}

TEST_F(StabilizationSetupDialogTest, TheButtonsSignalStartSaveAndCancel) {
    StabilizationSetupDialog dialog(&output, nullptr);
    Stabilization::Object settings;
    dialog.setStabilization(&settings, true);
    QSignalSpy start(&dialog, &StabilizationSetupDialog::stabilizationStart);
    QSignalSpy save(&dialog, &StabilizationSetupDialog::stabilizationSave);
    QSignalSpy cancel(&dialog, &StabilizationSetupDialog::stabilizationCancel);
    dialog.show();
    auto* buttons = in<QDialogButtonBox>(&dialog, "buttonBox");
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    EXPECT_EQ(ok->text(), QStringLiteral("Apply to Timeline"));
    QTest::mouseClick(in<QPushButton>(&dialog, "startButton"), Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(save.count(), 1);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(cancel.count(), 1);

    // Escape rejects, and the size stays as shown.
    dialog.show();
    const QSize shown = dialog.size();
    dialog.resize(shown + QSize(100, 100));
    EXPECT_EQ(dialog.size(), shown);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(StabilizationSetupDialogTest, TheSwitchAsksForAModeAndFollowsTheModeShown) {
    StabilizationSetupDialog dialog(&output, nullptr);
    QSignalSpy asked(&dialog, &StabilizationSetupDialog::previewModeChangeRequested);
    dialog.show();
    auto* origin = in<QRadioButton>(&dialog, "origin");
    auto* stabilized = in<QRadioButton>(&dialog, "stabilized");
    EXPECT_TRUE(origin->isChecked());
    QTest::mouseClick(stabilized, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_TRUE(asked.takeFirst().at(0).toBool());
    QTest::mouseClick(origin, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_FALSE(asked.takeFirst().at(0).toBool());

    dialog.previewModeChanged(true);
    EXPECT_TRUE(stabilized->isChecked());
    dialog.previewModeChanged(false);
    EXPECT_TRUE(origin->isChecked());
    EXPECT_EQ(asked.count(), 0) << "a mode shown asks for nothing";
}

TEST_F(StabilizationSetupDialogTest, WithoutALentPlayerItOpensWithoutPlayerOrPrompt) {
    StabilizationSetupDialog dialog(&output, nullptr);
    dialog.show();
    EXPECT_TRUE(in<QWidget>(&dialog, "playerFrame")->findChildren<QWidget*>().isEmpty());
    dialog.showStabilizePrompt(QStringLiteral("Please start stabilizing"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("playerStabilizePrompt")), nullptr);
}

TEST_F(StabilizationSetupDialogTest, ALentPlayerShowsThePromptAndGoesBackHome) {
    PlayerLender lender(&output);
    QPointer<QWidget> player = lender.player;
    {
        StabilizationSetupDialog dialog(&output, nullptr);
        dialog.show();
        EXPECT_EQ(lender.requests, 1);
        EXPECT_TRUE(dialog.isAncestorOf(player)) << "the player sits in the dialog";

        dialog.showStabilizePrompt(QStringLiteral("Please start stabilizing"));
        auto* prompt = player->findChild<QLabel*>(QStringLiteral("playerStabilizePrompt"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->isVisible());
        // Whole, in the player's middle, also once the player's size changes.
        for (const QSize size : {QSize(), QSize(700, 500)}) {
            if (size.isValid())
                player->resize(size);
            EXPECT_GE(prompt->contentsRect().width(), prompt->fontMetrics().horizontalAdvance(prompt->text()));
            EXPECT_GE(prompt->contentsRect().height(), prompt->fontMetrics().height());
            EXPECT_TRUE(player->rect().contains(prompt->geometry()));
            EXPECT_LE((prompt->geometry().center() - player->rect().center()).manhattanLength(), 2);
        }
        dialog.showStabilizePrompt(QStringLiteral("Something else"));
        EXPECT_EQ(prompt->text(), QStringLiteral("Please start stabilizing")) << "the first text stays";
        dialog.hideStabilizePrompt();
        EXPECT_FALSE(prompt->isVisible());
    }
    EXPECT_EQ(lender.releases, 1);
    ASSERT_FALSE(player.isNull()) << "the dialog did not take the player with it";
    EXPECT_EQ(player->parentWidget(), &lender.home);
    EXPECT_EQ(player->findChild<QLabel*>(QStringLiteral("playerStabilizePrompt")), nullptr);
}

}  // namespace
