// The film maker's music lists: the row model's roles and its change
// announcements, the delegate that applies an item widget's queued edits,
// and the item widgets and category headers as the user clicks them.
#include "view/Wizards/FilmMaker/AudioItemWidgets.h"
#include "view/Wizards/FilmMaker/AudioListDelegate.h"
#include "view/Wizards/FilmMaker/AudioThemeHeader.h"
#include "view/Wizards/FilmMaker/SimpleAudioListModel.h"

#include <widgets/KLabel.h>
#include <widgets/KTimelineSlider.h>

#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

using FilmMaker::SimpleAudioListModel;
using Row = SimpleAudioListModel::Description;

Row row(const char* name, long long duration = 60000, bool enabled = true, bool loading = false) {
    Row made;
    made.name = QString::fromLatin1(name);
    made.path = QStringLiteral("/music/") + made.name;
    made.duration = duration;
    made.enabled = enabled;
    made.loading = loading;
    return made;
}

// The roles of every dataChanged, in order.
QList<QVector<int>> roles(const QSignalSpy& spy) {
    QList<QVector<int>> seen;
    for (const QList<QVariant>& call : spy)
        seen << call.at(2).value<QVector<int>>();
    return seen;
}

TEST(SimpleAudioListModelTest, SetDataStoresKnownRolesAndAnnouncesOnlyChanges) {
    SimpleAudioListModel model;
    model.addItem(row("a"));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex first = model.index(0, 0);
    struct Case {
        int role;
        QVariant value;
        bool announced;
    };
    const Case cases[] = {
        {SimpleAudioListModel::NameRole, QStringLiteral("b"), true},
        {SimpleAudioListModel::NameRole, QStringLiteral("b"), false},
        {SimpleAudioListModel::DurationRole, QVariant::fromValue<qint64>(5000000000LL), true},
        {SimpleAudioListModel::PositionRole, QVariant::fromValue<qint64>(1500), true},
        {SimpleAudioListModel::PlayingStateRole, static_cast<int>(Row::PlayRequested), true},
        {SimpleAudioListModel::EnabledRole, true, false},
        {SimpleAudioListModel::CategoryRole, QStringLiteral("CATEGORY_TRAVEL"), true},
        {SimpleAudioListModel::LoadingRole, true, true},
        {SimpleAudioListModel::ExpandedRole, true, false},
        {SimpleAudioListModel::ThrowOverRole, true, false},
        {Qt::DisplayRole, QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        changes.clear();
        EXPECT_TRUE(model.setData(first, c.value, c.role)) << c.role;
        ASSERT_EQ(changes.size(), c.announced ? 1 : 0) << c.role;
        if (c.announced) {
            EXPECT_EQ(roles(changes).front(), QVector<int>{c.role});
        }
        if (c.role != SimpleAudioListModel::ExpandedRole && c.role != SimpleAudioListModel::ThrowOverRole &&
            c.role != Qt::DisplayRole)
            EXPECT_EQ(model.data(first, c.role), c.value) << c.role;
        else
            EXPECT_FALSE(model.data(first, c.role).isValid()) << c.role;
    }
    EXPECT_EQ(model.item(0).duration, 5000000000LL) << "lengths keep 64 bits";
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("past the end"), SimpleAudioListModel::NameRole));
    EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("invalid"), SimpleAudioListModel::NameRole));
    EXPECT_FALSE(model.data(model.index(3, 0), SimpleAudioListModel::NameRole).isValid());
}

TEST(SimpleAudioListModelTest, RemovesArrangesAndChangesRowsAnnouncingOnlyDifferences) {
    SimpleAudioListModel model;
    for (const char* name : {"a", "b", "c", "d"})
        model.addItem(row(name));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    const auto byName = [](const Row& x, const Row& y) { return x.name < y.name; };
    model.arrangeItems(byName);
    EXPECT_TRUE(changes.isEmpty()) << "an order that keeps every row in place announces nothing";
    model.arrangeItems([](const Row& x, const Row& y) { return x.name > y.name; });
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(model.item(0).name, QStringLiteral("d"));

    changes.clear();
    model.changeItem(model.item(1), 1);
    EXPECT_TRUE(changes.isEmpty()) << "an identical record";
    Row renamed = model.item(1);
    renamed.name = QStringLiteral("z");
    model.changeItem(renamed, 1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(roles(changes).front(), QVector<int>{}) << "every role may have changed";

    EXPECT_TRUE(model.removeRows(2, 5)) << "two rows left from row 2";
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.removeRows(2, 1));
    EXPECT_FALSE(model.removeRows(-1, 1));
    EXPECT_EQ(model.rowCount(), 2);
}

// A list of the user's music as the audio page shows it: a view with the
// delegate and a persistent item widget per row.
class AudioListViewTest : public testing::Test {
protected:
    AudioListViewTest() {
        view.setModel(&model);
        view.setItemDelegate(new FilmMaker::AudioListDelegate(new FilmMaker::PlaybackWidgetFactory, &view));
        view.resize(500, 400);
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &view, [this](const QModelIndex&, int a, int b) {
            for (int r = a; r <= b; ++r)
                view.openPersistentEditor(model.index(r, 0));
        });
    }
    FilmMaker::AudioPlaybackWidget* widget(int r) const {
        return qobject_cast<FilmMaker::AudioPlaybackWidget*>(view.indexWidget(model.index(r, 0)));
    }
    int state(int r) const { return model.item(r).state; }

    SimpleAudioListModel model;
    QListView view;
};

TEST_F(AudioListViewTest, RowsReportTheSizeOfTheirWidgetOnceOneExists) {
    FilmMaker::AudioListDelegate delegate(new FilmMaker::PlaybackWidgetFactory);
    EXPECT_EQ(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(-1, -1));
    model.addItem(row("a"));
    ASSERT_NE(widget(0), nullptr);
    EXPECT_EQ(view.sizeHintForRow(0), widget(0)->sizeHint().height());
}

TEST_F(AudioListViewTest, ClicksAndDragsBecomeRoleChangesOfTheRow) {
    model.addItem(row("first", 90000));
    model.addItem(row("broken", 0, false));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    FilmMaker::AudioPlaybackWidget* item = widget(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->form().nameLabel->originalText(), QStringLiteral("first"));
    EXPECT_EQ(item->form().durationLabel->originalText(), QStringLiteral("01:30"));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    QTest::mouseClick(item->form().playButton, Qt::LeftButton);
    EXPECT_EQ(state(0), Row::PlayRequested);
    EXPECT_EQ(item->form().playButton->property("styleHint").toString(), QStringLiteral("stop"))
        << "the button answers at once";
    // No report turned the row into Playing: the busy bar shows after 500 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->form().stackedWidget->currentWidget() == item->form().waitingPage; }));
    model.setData(model.index(0, 0), static_cast<int>(Row::Playing), SimpleAudioListModel::PlayingStateRole);
    QTest::mouseClick(item->form().playButton, Qt::LeftButton);
    EXPECT_EQ(state(0), Row::StopRequested);
    EXPECT_EQ(item->form().playButton->property("styleHint").toString(), QStringLiteral("play"));

    // A refresh that moves the slider queues nothing.
    changes.clear();
    model.setData(model.index(0, 0), static_cast<int>(Row::Stopped), SimpleAudioListModel::PlayingStateRole);
    model.setData(model.index(0, 0), QVariant::fromValue<qint64>(45000), SimpleAudioListModel::PositionRole);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(item->form().timeSlider->time(), 45000);
    // Dragging the slider of a stopped row starts it there.
    changes.clear();
    emit item->form().timeSlider->timeChanged(30000);
    EXPECT_EQ(state(0), Row::PlayRequested);
    EXPECT_EQ(model.item(0).position, 30000);
    EXPECT_EQ(roles(changes), (QList<QVector<int>>{{SimpleAudioListModel::PlayingStateRole},
                                                    {SimpleAudioListModel::PositionRole}}));

    // A disabled row: play, name and slider off, remove still on.
    FilmMaker::AudioPlaybackWidget* broken = widget(1);
    EXPECT_FALSE(broken->form().playButton->isEnabled());
    EXPECT_FALSE(broken->form().timeSlider->isEnabled());
    EXPECT_FALSE(broken->form().nameLabel->isEnabled());
    EXPECT_TRUE(broken->form().deleteButton->isEnabled());
    QTest::mouseClick(broken->form().deleteButton, Qt::LeftButton);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.item(0).name, QStringLiteral("first"));
}

TEST(AudioThemeWidgetTest, LoadingHidesTheThrowButtonAndAnimatesUntilItEnds) {
    SimpleAudioListModel model;
    model.addItem(row("sample", 0, false, true));
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(new FilmMaker::AudioListDelegate(new FilmMaker::ThemeWidgetFactory, &view));
    view.openPersistentEditor(model.index(0, 0));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* item = qobject_cast<FilmMaker::AudioThemeWidget*>(view.indexWidget(model.index(0, 0)));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->form().throwButton->isVisible());
    EXPECT_TRUE(item->form().loadLabel->isVisible());
    EXPECT_TRUE(item->animationTimer().isActive());
    EXPECT_EQ(item->animationTimer().interval(), 70);

    Row ready = model.item(0);
    ready.loading = false;
    ready.enabled = true;
    ready.duration = 20000;
    model.changeItem(ready, 0);
    EXPECT_TRUE(item->form().throwButton->isVisible());
    EXPECT_FALSE(item->form().loadLabel->isVisible());
    EXPECT_FALSE(item->animationTimer().isActive());
    EXPECT_TRUE(item->form().throwButton->isEnabled());

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QTest::mouseClick(item->form().throwButton, Qt::LeftButton);
    EXPECT_EQ(roles(changes), (QList<QVector<int>>{{SimpleAudioListModel::ThrowOverRole}}));
    EXPECT_EQ(model.item(0), ready) << "nothing is stored";
}

TEST(AudioThemeHeaderTest, ExpandingFitsTheInnerListAndSettingTheSameValueDoesNothing) {
    SimpleAudioListModel samples;
    FilmMaker::AudioThemeHeader header(&samples);
    QSignalSpy sizes(&header, &FilmMaker::AbstractItemWidget::sizeHintChanged);
    header.setExpanded(true);
    EXPECT_EQ(header.form().listView->height(), 0) << "no rows";
    sizes.clear();
    header.setExpanded(true);
    EXPECT_TRUE(sizes.isEmpty());
    header.setExpanded(false);
    samples.addItem(row("one"));
    samples.addItem(row("two"));
    header.setExpanded(true);
    const int rowHeight = header.form().listView->sizeHintForRow(0);
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(header.form().listView->height(), 2 * rowHeight);
    header.setExpanded(false);
    EXPECT_EQ(header.form().listView->height(), 0);

    // The category row drives it.
    QStandardItemModel categories;
    categories.appendRow(new QStandardItem(QStringLiteral("Travel")));
    categories.setData(categories.index(0, 0), true, SimpleAudioListModel::ExpandedRole);
    header.updateView(categories.index(0, 0));
    EXPECT_TRUE(header.isExpanded());
    EXPECT_EQ(header.form().indicator->property("styleHint").toString(), QStringLiteral("up"));
    categories.setData(categories.index(0, 0), false, SimpleAudioListModel::ExpandedRole);
    header.updateView(categories.index(0, 0));
    EXPECT_EQ(header.form().indicator->property("styleHint").toString(), QStringLiteral("down"));
}

}  // namespace
