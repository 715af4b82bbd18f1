// The start dialog as the user meets it: its rows in their shown order,
// the help link, the open-project file dialog starting at the most recent
// project, the logo sized by the look, the outcome published when it goes,
// and the mode buttons painted from their properties.
#include "dialogs/StartDialog/ModeButton.h"
#include "dialogs/StartDialog/StartDialog.h"

#include "ModalAnswer.h"
#include "StartDialogOutcomes.h"
#include "SettingsSandbox.h"

#include <settings/RecentPaths.h>
#include <settings/Settings.h>
#include <widgets/KLabel.h>

#include <appshell/Application.h>
#include <appshell/ILinksManager.h>
#include <appshell/StyleSheets.h>


#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The framework's link manager: notes what it is asked to open.
class OpenedLinks : public Korvel::App::ILinksManager {
public:
    explicit OpenedLinks(std::string guide = "https://example.org/guide") : guide(std::move(guide)) {}
    std::string GetLink(Korvel::URLKeys) const override { return {}; }
    std::string GetLinkOfKeyText(const std::string& keyText) const override {
        return keyText == "USER_GUIDE_URL_newprojectdialog" ? guide : std::string();
    }
    bool OpenLink(const std::string& keyText) const override {
        opened.push_back(keyText);
        return true;
    }
    std::string guide;
    mutable std::vector<std::string> opened;
};

class StartDialogTest : public testing::Test {
protected:
    void SetUp() override { sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj")); }

    template <class W>
    static W* child(const StartDialog& dialog, const char* name) {
        return dialog.findChild<W*>(QString::fromLatin1(name));
    }

    SettingsSandbox sandbox;
};

TEST_F(StartDialogTest, RowsAreShownReversedAndTheDialogIsFrameless) {
    StartDialog dialog(nullptr);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New project"));
    auto* top = child<QBoxLayout>(dialog, "topLayout");
    ASSERT_EQ(top->count(), 4);
    EXPECT_EQ(top->itemAt(0)->widget(), child<QToolButton>(dialog, "close"));
    EXPECT_EQ(top->itemAt(1)->widget(), child<QToolButton>(dialog, "help"));
    EXPECT_NE(top->itemAt(2)->spacerItem(), nullptr);
    EXPECT_EQ(top->itemAt(3)->widget(), child<QLabel>(dialog, "logo"));
    auto* project = child<QBoxLayout>(dialog, "projectLayout");
    EXPECT_NE(project->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(project->itemAt(1)->widget(), child<KLabel>(dialog, "openProject"));
    EXPECT_EQ(child<ModeButton>(dialog, "fullMode")->text(), QStringLiteral("Create project in\nFULL FEATURE MODE"));
    EXPECT_EQ(child<ModeButton>(dialog, "easyMode")->text(), QStringLiteral("Create project in\nEASY MODE"));
}

TEST_F(StartDialogTest, HelpOpensTheUserGuideLinkAndTheDialogStaysOpen) {
    auto& framework = Korvel::App::Application::instance();
    const auto before = framework.GetLinksManager();
    const auto links = std::make_shared<OpenedLinks>();
    framework.SetLinksManager(links);
    {
        StartDialog dialog(nullptr);
        dialog.show();
        QTest::mouseClick(child<QToolButton>(dialog, "help"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(links->opened, std::vector<std::string>{"USER_GUIDE_URL_newprojectdialog"});
    }
    framework.SetLinksManager(before);
}

TEST_F(StartDialogTest, HelpWithoutAUserGuideLinkIsDisabled) {
    auto& framework = Korvel::App::Application::instance();
    const auto before = framework.GetLinksManager();
    for (const char* guide : {"", "file:///usr/share/doc/guide.html"}) {
        const auto links = std::make_shared<OpenedLinks>(guide);
        framework.SetLinksManager(links);
        StartDialog dialog(nullptr);
        dialog.show();
        auto* help = child<QToolButton>(dialog, "help");
        EXPECT_FALSE(help->isEnabled()) << guide;
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_TRUE(links->opened.empty()) << guide;
    }
    framework.SetLinksManager(nullptr);
    {
        StartDialog dialog(nullptr);
        EXPECT_FALSE(child<QToolButton>(dialog, "help")->isEnabled()) << "no links at all";
    }
    framework.SetLinksManager(before);
}

TEST_F(StartDialogTest, OpenProjectStartsInTheFolderOfTheMostRecentProject) {
    const QString recent = sandbox.makeFile(QStringLiteral("films/last.rmpj"));
    const QString older = sandbox.makeFile(QStringLiteral("older/first.rmpj"));
    const QString chosen = sandbox.makeFile(QStringLiteral("elsewhere/chosen.rmpj"));
    for (const bool withRecent : {false, true}) {
        Filesystem::saveRecentProjects(withRecent ? QStringList{recent, older} : QStringList());
        StartDialog dialog(nullptr);
        dialog.show();
        Shown shown;
        answerFileDialog(shown, {});
        QTest::mouseClick(child<KLabel>(dialog, "openProject"), Qt::LeftButton);
        EXPECT_EQ(shown.folder, withRecent ? QFileInfo(recent).absolutePath() : QDir(Settings::projectPath()).absolutePath());
        EXPECT_TRUE(dialog.isVisible()) << "a cancel leaves the dialog open";
        EXPECT_TRUE(dialog.selectedProjectPath().isEmpty());

        answerFileDialog(shown, {chosen});
        QTest::mouseClick(child<KLabel>(dialog, "openProject"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(QFileInfo(dialog.selectedProjectPath()), QFileInfo(chosen));
        EXPECT_EQ(dialog.mode, StartDialog::FullFeatureMode);
    }
}

TEST_F(StartDialogTest, TheOutcomeGoesOutOnceWhenTheDialogGoesShownOrNot) {
    const struct {
        const char* name;
        bool show;
        const char* button;
        bool easy;
    } rows[] = {
        {"never shown", false, nullptr, false},
        {"full mode", true, "fullMode", false},
        {"easy mode", true, "easyMode", true},
        {"closed", true, "close", false},
    };
    for (const auto& row : rows) {
        StartDialogOutcomes outcomes;
        {
            StartDialog dialog(nullptr);
            if (row.show) {
                dialog.show();
                QTest::mouseClick(dialog.findChild<QAbstractButton*>(QString::fromLatin1(row.button)), Qt::LeftButton);
                EXPECT_FALSE(dialog.isVisible()) << row.name;
                EXPECT_EQ(dialog.mode, row.easy ? StartDialog::EasyMode : StartDialog::FullFeatureMode) << row.name;
            }
            EXPECT_TRUE(outcomes.seen.empty()) << row.name;
        }
        ASSERT_EQ(outcomes.seen.size(), 1u) << row.name;
        EXPECT_EQ(outcomes.seen[0].isDialogShown, row.show) << row.name;
        EXPECT_EQ(outcomes.seen[0].isEasyMode, row.easy) << row.name;
    }
}

TEST_F(StartDialogTest, TheLogoTakesHalfThePicturesSize) {
    StartDialog dialog(nullptr);
    auto* logo = child<QLabel>(dialog, "logo");
    dialog.setLogoPixmap(QPixmap(200, 101));
    EXPECT_EQ(logo->minimumSize(), QSize(100, 51));
    EXPECT_EQ(logo->maximumSize(), QSize(100, 51));
    dialog.setLogoPixmap(QPixmap());
    EXPECT_EQ(logo->maximumSize(), QSize(100, 51)) << "a null picture changes nothing";
}

TEST_F(StartDialogTest, TheLookGivesTheLogoAndTheModeButtonsTheirPictures) {
    StartDialog dialog(nullptr);
    dialog.setStyleSheet(Korvel::App::OwnStyleSheet());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(child<QLabel>(dialog, "logo")->size(), QSize(100, 24)) << "half the logo's 200 x 48";
    for (const char* name : {"fullMode", "easyMode"}) {
        auto* button = child<ModeButton>(dialog, name);
        EXPECT_FALSE(button->property("backgroundPixmap").value<QPixmap>().isNull()) << name;
        EXPECT_FALSE(button->property("pixmap").value<QPixmap>().isNull()) << name;
        // The pictures are dark at the top left, the button's fill lighter.
        const QImage image = button->grab().toImage();
        const QColor corner = image.pixelColor(6, 6);
        EXPECT_LT(corner.lightness(), 48) << name;
        EXPECT_GT(image.pixelColor(6, image.height() - 6).lightness(), corner.lightness()) << name;
    }
}

QPixmap filled(const QSize& size, const QColor& colour) {
    QPixmap made(size);
    made.fill(colour);
    return made;
}

// Whether some pixel of the rows has about the colour.
bool bandHas(const QImage& image, int top, int bottom, const QColor& colour) {
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

class ModeButtonTest : public testing::Test {
protected:
    void SetUp() override {
        button.resize(100, 120);
        button.setProperty("background", QColor(Qt::red));
        button.setProperty("borderColor", QColor(Qt::blue));
        button.setProperty("borderWidth", 2);
        button.setProperty("pixmap", filled(QSize(10, 10), Qt::yellow));
    }
    QImage painted() { return button.grab().toImage(); }

    ModeButton button;
};

TEST_F(ModeButtonTest, PictureFrameLineAndBadgeArePaintedFromTheProperties) {
    button.setProperty("backgroundPixmap", filled(QSize(200, 100), Qt::green));
    const QImage image = painted();
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::green)) << "the picture fits the width, at the top";
    EXPECT_EQ(image.pixelColor(50, 80), QColor(Qt::red)) << "the background below it";
    EXPECT_EQ(image.pixelColor(0, 80), QColor(Qt::blue)) << "the frame";
    EXPECT_EQ(image.pixelColor(98, 80), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(20, 49), QColor(Qt::blue)) << "the line under the picture";
    EXPECT_EQ(image.pixelColor(50, 46), QColor(Qt::yellow)) << "the badge sits on the line's middle";
    EXPECT_EQ(image.pixelColor(50, 53), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(50, 56), QColor(Qt::red));
}

TEST_F(ModeButtonTest, WithoutAPictureTheBadgeSitsOnTheTopLeftCorner) {
    const QImage image = painted();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::red));
}

TEST_F(ModeButtonTest, PointerAndPressTintTheButton) {
    button.setProperty("hoverColor", QColor(Qt::green));
    button.setProperty("pressedColor", QColor(Qt::magenta));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_EQ(painted().pixelColor(50, 80), QColor(Qt::red));
    QTest::mouseMove(&button, QPoint(50, 80));
    ASSERT_TRUE(QTest::qWaitFor([this] { return button.underMouse(); }));
    EXPECT_EQ(painted().pixelColor(50, 80), QColor(Qt::green));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 80));
    EXPECT_EQ(painted().pixelColor(50, 80), QColor(Qt::magenta));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 80));
}

TEST_F(ModeButtonTest, OnlyTheFirstTwoTextLinesArePaintedInTheirColours) {
    QFont font = button.font();
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    button.setProperty("background", QColor(Qt::black));
    button.setProperty("textColor", QColor(Qt::green));
    button.setProperty("textAltColor", QColor(Qt::cyan));
    button.setProperty("textShift", 10);
    button.setProperty("textSpacing", 35);
    button.setText(QStringLiteral("WWW\nMMM\nHHH"));
    const int height = QFontMetrics(font).height();
    const QImage image = painted();
    EXPECT_TRUE(bandHas(image, 10, 10 + height, Qt::green));
    EXPECT_FALSE(bandHas(image, 10, 10 + height, Qt::cyan));
    EXPECT_TRUE(bandHas(image, 45, 45 + height, Qt::cyan));
    EXPECT_FALSE(bandHas(image, 45, 45 + height, Qt::green));
    EXPECT_FALSE(bandHas(image, 80, 120, Qt::green) || bandHas(image, 80, 120, Qt::cyan)) << "no third line";

    button.setText(QStringLiteral("WWW"));
    const QImage single = painted();
    EXPECT_TRUE(bandHas(single, 10, 10 + height, Qt::green));
    EXPECT_FALSE(bandHas(single, 45, 45 + height, Qt::cyan));
}

}  // namespace
