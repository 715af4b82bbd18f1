// The program's own sheet gives the edit strip's and the navigation
// column's buttons their pictures: each button shows one, no two alike, and
// the column's pop-up has a thumbnail of each.
#include "../EditPanel.h"
#include "../NavigationButton.h"
#include "../NavigationPanel.h"

#include <appshell/StyleSheets.h>

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <map>
#include <string>

namespace {

class ProgramLook : public testing::Test {
protected:
    ProgramLook() { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); }
    ~ProgramLook() override { qApp->setStyleSheet(QString()); }
};

// How many pixels of the button's grab are dark, as its picture's lines are.
int darkPixels(QWidget* button) {
    const QImage grab = button->grab().toImage();
    int dark = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            dark += qGray(grab.pixel(x, y)) < 128;
    return dark;
}

// Every button has a picture of its own that shows when it is drawn.
void expectOwnPictures(const QList<QToolButton*>& buttons) {
    ASSERT_FALSE(buttons.isEmpty());
    std::map<QByteArray, std::string> seen;
    for (QToolButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        SCOPED_TRACE(name);
        const QIcon icon = button->icon();
        ASSERT_FALSE(icon.isNull());
        const QImage picture = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        const auto [other, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << "same picture as " << other->second;
        EXPECT_GT(darkPixels(button), 10);
    }
}

TEST_F(ProgramLook, EachEditStripButtonShowsAPictureOfItsOwn) {
    EditPanel panel;
    panel.show();
    expectOwnPictures(panel.findChildren<QToolButton*>());
}

TEST_F(ProgramLook, EachNavigationButtonShowsAPictureOfItsOwnAndHasAThumbnail) {
    NavigationPanel panel;
    panel.resize(98, 400);
    panel.show();
    QList<QToolButton*> buttons;
    for (NavigationButton* button : panel.findChildren<NavigationButton*>()) {
        EXPECT_FALSE(button->thumbnail().isNull()) << button->id().toStdString();
        button->show();
        buttons << button;
    }
    expectOwnPictures(buttons);
}

}  // namespace
