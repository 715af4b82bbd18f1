// The program's own style sheet, loaded through the look and feel, sets
// every style value of the timeline view and its ruler; without it the
// values keep their empty defaults.
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineRuler.h"

#include <appshell/StyleSheets.h>

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>
#include <QtWidgets/QApplication>

namespace {

// A property that the sheet did not reach: an invalid colour, a null
// picture, an empty string or font family, or a zero number.
bool isUnset(const QVariant& value) {
    switch (value.userType()) {
    case QMetaType::QColor:
        return !value.value<QColor>().isValid();
    case QMetaType::QPixmap:
        return value.value<QPixmap>().isNull();
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::QFont:
        return value.value<QFont>() == QFont();
    default:
        return value.toDouble() == 0;
    }
}

QStringList unsetProperties(const QObject& object, const QMetaObject& own) {
    QStringList unset;
    for (int i = own.propertyOffset(); i < own.propertyCount(); ++i) {
        const QMetaProperty property = own.property(i);
        if (isUnset(property.read(&object)))
            unset << QString::fromLatin1(property.name());
    }
    return unset;
}

class StyleTest : public testing::Test {
protected:
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

TEST_F(StyleTest, TheProgramsSheetSetsEveryPropertyOfTheViewAndTheRuler) {
    Korvel::App::ApplyStyleSheet();
    TimelineGraphicsView view(nullptr);
    TimelineRuler ruler(nullptr);
    view.ensurePolished();
    ruler.ensurePolished();

    EXPECT_EQ(TimelineGraphicsView::staticMetaObject.propertyCount() -
                  TimelineGraphicsView::staticMetaObject.propertyOffset(),
              155);
    EXPECT_EQ(unsetProperties(view, TimelineGraphicsView::staticMetaObject), QStringList());
    EXPECT_EQ(unsetProperties(ruler, TimelineRuler::staticMetaObject), QStringList());

    // Values that the scene reads through the interface, not the properties.
    const TimelineStyle& style = view;
    EXPECT_FALSE(style.invitationPixmap().isNull());
    EXPECT_GT(style.sceneBeginPadding(), 0);
    EXPECT_GT(style.textFont().pointSizeF(), 0);
    EXPECT_TRUE(style.primaryHeaderStyle().contains("QToolButton#mute"));
}

TEST_F(StyleTest, WithoutASheetEveryValueStaysEmpty) {
    TimelineGraphicsView view(nullptr);
    view.ensurePolished();
    const QStringList unset = unsetProperties(view, TimelineGraphicsView::staticMetaObject);
    EXPECT_EQ(unset.size(), 155);
    EXPECT_TRUE(view.invitationPixmap().isNull());
}

TEST_F(StyleTest, TheInvitationTemplateTakesTheTranslatedLocaleName) {
    TimelineGraphicsView view(nullptr);
    view.setInvitationPixmapTpl(":/Timeline/invitation_%1.svg");
    EXPECT_FALSE(view.invitationPixmap().isNull());
    view.setInvitationPixmapTpl(":/Timeline/missing_%1.svg");
    EXPECT_TRUE(view.invitationPixmap().isNull());
}

}  // namespace
