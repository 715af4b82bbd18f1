#include "view/Collection/CategoryItemDelegate.h"
#include "view/Collection/CategoryItemWidget.h"
#include "view/Collection/CategoryRoles.h"

#include <qtwidgetry/ExtendedLabel.h>

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

namespace {

using namespace EditorCollection;

// A shown category list of two rows, "Music" downloadable and "Mine" not,
// each with its row widget.
class CategoryItemTest : public ::testing::Test {
protected:
    CategoryItemTest() {
        list.setItemDelegate(new CategoryItemDelegate(&list));
        list.setModel(&model);
        for (const char* name : {"Music", "Mine"}) {
            auto* row = new QStandardItem(QString::fromLatin1(name));
            row->setData(QString::fromLatin1(name) == "Music", DownloadableRole);
            model.appendRow(row);
            list.openPersistentEditor(model.index(model.rowCount() - 1, 0));
        }
        list.resize(300, 200);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    CategoryItemWidget* row(int index) const {
        return qobject_cast<CategoryItemWidget*>(list.indexWidget(model.index(index, 0)));
    }
    template <class W>
    W* part(int index, const char* name) const {
        return row(index)->findChild<W*>(QString::fromLatin1(name));
    }
    void select(int index) {
        list.selectionModel()->select(model.index(index, 0), QItemSelectionModel::ClearAndSelect);
        list.viewport()->repaint();
    }

    QStandardItemModel model;
    QListView list;
};

TEST_F(CategoryItemTest, EachRowShowsItsNameInItsWidget) {
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(part<Korvel::Gui::ExtendedLabel>(0, "name")->OriginalText(), "Music");
    EXPECT_EQ(part<Korvel::Gui::ExtendedLabel>(1, "name")->OriginalText(), "Mine");
}

TEST_F(CategoryItemTest, OnlyASelectedDownloadableRowShowsItsControls) {
    EXPECT_FALSE(part<QFrame>(0, "controlsFrame")->isVisible());
    select(1);
    EXPECT_TRUE(row(1)->isSelected());
    EXPECT_FALSE(part<QFrame>(1, "controlsFrame")->isVisible());
    select(0);
    EXPECT_TRUE(row(0)->isSelected());
    EXPECT_FALSE(row(1)->isSelected());
    EXPECT_TRUE(part<QFrame>(0, "controlsFrame")->isVisible());
    EXPECT_TRUE(part<QToolButton>(0, "downloadButton")->isVisible());
    EXPECT_FALSE(part<QLabel>(0, "progressLabel")->isVisible());
    EXPECT_EQ(part<Korvel::Gui::ExtendedLabel>(0, "name")->property("selected").toBool(), true);
}

TEST_F(CategoryItemTest, TheRowFollowsDownloadingAndFailure) {
    select(0);
    model.setData(model.index(0, 0), true, DownloadingRole);
    EXPECT_FALSE(part<QToolButton>(0, "downloadButton")->isVisible());
    EXPECT_TRUE(part<QLabel>(0, "progressLabel")->isVisible());
    EXPECT_FALSE(part<QLabel>(0, "errorLabel")->isVisible());

    model.setData(model.index(0, 0), false, DownloadingRole);
    model.setData(model.index(0, 0), true, DownloadFailedRole);
    EXPECT_TRUE(part<QToolButton>(0, "downloadButton")->isVisible());
    EXPECT_FALSE(part<QLabel>(0, "progressLabel")->isVisible());
    EXPECT_TRUE(part<QLabel>(0, "errorLabel")->isVisible());
    EXPECT_EQ(part<QLabel>(0, "errorLabel")->toolTip(), "Downloading failed");
}

TEST_F(CategoryItemTest, TheDownloadButtonAsksForTheRowOnceAndChangesNoRole) {
    select(0);
    QSignalSpy changes(&model, &QStandardItemModel::dataChanged);
    QTest::mouseClick(part<QToolButton>(0, "downloadButton"), Qt::LeftButton);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>{DownloadRequestRole});
    EXPECT_EQ(model.index(0, 0).data(Qt::DisplayRole).toString(), "Music");
    EXPECT_FALSE(model.index(0, 0).data(DownloadingRole).toBool());
}

TEST_F(CategoryItemTest, HoveringADownloadingRowSwitchesItsAnimation) {
    model.setData(model.index(0, 0), true, DownloadingRole);
    QLabel* progress = part<QLabel>(0, "progressLabel");
    QMovie* normal = progress->movie();
    ASSERT_NE(normal, nullptr);
    row(0)->showHoverAnimation(true);
    EXPECT_NE(progress->movie(), normal);
    row(0)->showHoverAnimation(false);
    EXPECT_EQ(progress->movie(), normal);
}

}  // namespace
