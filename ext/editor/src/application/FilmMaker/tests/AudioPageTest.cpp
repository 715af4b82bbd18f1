// The audio page over the film's real import stage: drops of music files
// and folders, the rows that mirror the main audio track, removal of rows
// while one plays, samples taken into the user's list, and a user's file
// that is a sample listed under the sample's title.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "SampleMusic.h"
#include "SettingsSandbox.h"

#include "FilmMaker/AudioPage.h"
#include "FilmMaker/PlaybackController.h"

#include <view/Wizards/FilmMaker/AudioItemWidgets.h>
#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <logic/Film/Controller.h>
#include <logic/Film/FilmImport.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/Import/Object.h>
#include <interface/Media/File.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using FilmMaker::SimpleAudioListModel;
using Row = SimpleAudioListModel::Description;
using TestSupport::pumpUntil;

class Requests : public PubSub::Subscriber<Film::AudioAddRequest> {
public:
    explicit Requests(const Timeline::Object* timeline) : PubSub::Agent("Requests") { subscribe(timeline); }
    void notify(const Film::AudioAddRequest& request) override { paths << QString(request.file); }
    QStringList paths;
};

class MusicEvents : public PubSub::Subscriber<Statistics::FileAddedInFilmMakerNotification> {
public:
    MusicEvents() : PubSub::Agent("MusicEvents") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::FileAddedInFilmMakerNotification& message) override {
        methods.push_back(message.method);
        categories << message.categoryName;
    }
    std::vector<Statistics::FilmMakerAddingMethod> methods;
    QStringList categories;
};

// Drops the paths on the widget as a file manager does; whether it was accepted.
bool drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

class AudioPageTest : public testing::Test {
protected:
    AudioPageTest() {
        page.setTimeline(import.timeline());
        page.resize(900, 600);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    SimpleAudioListModel& rows() const { return *page.addedModel(); }
    QStringList names() const {
        QStringList shown;
        for (int r = 0; r < rows().rowCount(); ++r)
            shown << rows().item(r).name;
        return shown;
    }
    static QString music(long long length) { return QString::fromStdString(FilmTests::clickTrack(length, 500, 4)); }
    bool invitationShown() const { return page.form().stackedWidget->currentWidget() == page.form().invitationPage; }

    SettingsSandbox sandbox;
    FilmTests::Controllers controllers;
    FilmMakerTests::SampleMusic sampleMusic;
    Film::Controller controller;
    FilmImport import{controller.film()};
    FilmMaker::AudioPage page;
};

TEST_F(AudioPageTest, DroppedFilesAreRequestedInOrderAndListedInTrackOrder) {
    Requests requests(import.timeline());
    MusicEvents events;
    QTemporaryDir folder;
    const QStringList files = {music(3000), music(4000), music(5000)};
    QStringList copies;
    for (int i = 0; i < files.size(); ++i) {
        copies << folder.filePath(QStringLiteral("track%1.wav").arg(i));
        ASSERT_TRUE(QFile::copy(files[i], copies.last()));
    }
    ASSERT_TRUE(invitationShown());
    EXPECT_FALSE(drop(page.form().stackedWidget, {QStringLiteral("/nowhere/notes.txt")})) << "not music";
    EXPECT_TRUE(requests.paths.isEmpty());

    EXPECT_TRUE(drop(page.form().stackedWidget, copies));
    EXPECT_EQ(requests.paths, copies);
    ASSERT_TRUE(pumpUntil([&] { return rows().rowCount() == 3 && rows().item(2).duration > 0; }));
    EXPECT_EQ(names(), (QStringList{"track0.wav", "track1.wav", "track2.wav"}));
    EXPECT_FALSE(invitationShown());
    for (int r = 0; r < 3; ++r)
        EXPECT_NE(qobject_cast<FilmMaker::AudioPlaybackWidget*>(page.form().audioListView->indexWidget(rows().index(r, 0))),
                  nullptr);
    ASSERT_FALSE(events.methods.empty());
    EXPECT_EQ(events.methods.back(), Statistics::FilmMakerAddingMethod::DragAndDrop);

    // A folder of no music is taken, adds nothing, and still counts as a drop.
    QTemporaryDir empty;
    requests.paths.clear();
    const std::size_t seen = events.methods.size();
    EXPECT_TRUE(drop(page.form().stackedWidget, {empty.path()}));
    EXPECT_TRUE(requests.paths.isEmpty());
    EXPECT_EQ(events.methods.size(), seen + 1);
}

TEST_F(AudioPageTest, RemovingThePlayingRowStopsFirstAndTheLastBringsTheInvitationBack) {
    FilmTests::Adder adder(import.timeline());
    adder.audio(music(3000).toStdString());
    adder.audio(music(4000).toStdString());
    ASSERT_TRUE(pumpUntil([&] { return rows().rowCount() == 2 && rows().item(0).enabled && rows().item(1).enabled; }));

    std::vector<std::string> order;
    QObject::connect(&page.player(), &FilmMaker::PlaybackController::stopped, [&](const Timeline::Clip* clip) {
        if (clip)
            order.push_back("stopped while on the track: " +
                            std::to_string(import.timeline()->clips.find(clip) != import.timeline()->clips.end()));
    });
    auto* first = qobject_cast<FilmMaker::AudioPlaybackWidget*>(page.form().audioListView->indexWidget(rows().index(0, 0)));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isVisible() && first->form().playButton->width() > 0; }));
    QTest::mouseClick(first->form().playButton, Qt::LeftButton);
    const Timeline::Clip* playing = rows().item(0).clip;
    ASSERT_EQ(page.player().playingClip(), playing) << "row state " << rows().item(0).state << ", button enabled "
                                                    << first->form().playButton->isEnabled();
    QTest::mouseClick(first->form().deleteButton, Qt::LeftButton);
    EXPECT_EQ(order, std::vector<std::string>{"stopped while on the track: 1"});
    EXPECT_EQ(page.player().playingClip(), nullptr);
    EXPECT_EQ(import.timeline()->clipsAt(TrackTypes::MainAudio).size(), 1u);
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_NE(rows().item(0).clip, playing);

    auto* last = qobject_cast<FilmMaker::AudioPlaybackWidget*>(page.form().audioListView->indexWidget(rows().index(0, 0)));
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return last->isVisible() && last->form().deleteButton->width() > 0; }));
    QTest::mouseClick(last->form().deleteButton, Qt::LeftButton);
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_TRUE(import.timeline()->clipsAt(TrackTypes::MainAudio).empty());
    EXPECT_TRUE(invitationShown());
}

TEST_F(AudioPageTest, ATakenSampleIsAddedByItsPathAndAUsersSampleFileShowsItsTitle) {
    // A sample row asks to be thrown over, as its widget does.
    Requests requests(import.timeline());
    MusicEvents events;
    SimpleAudioListModel samples;
    QObject::connect(&samples, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& index, const QModelIndex&, const QVector<int>& roles) {
                         page.handleIndex(index, &samples, roles);
                     });
    const QString path = music(3000);
    Row sample;
    sample.name = QStringLiteral("Sunny road");
    sample.path = path;
    sample.category = QStringLiteral("CATEGORY_TRAVEL");
    samples.addItem(sample);
    emit samples.dataChanged(samples.index(0, 0), samples.index(0, 0), {SimpleAudioListModel::ThrowOverRole});
    EXPECT_EQ(requests.paths, QStringList{path});
    ASSERT_FALSE(events.methods.empty());
    EXPECT_EQ(events.methods.back(), Statistics::FilmMakerAddingMethod::SampleTrack);
    EXPECT_EQ(events.categories.back(), QStringLiteral("CATEGORY_TRAVEL"));
    ASSERT_TRUE(pumpUntil([&] { return rows().rowCount() == 1; }));
    EXPECT_EQ(rows().item(0).name, QFileInfo(path).fileName()) << "no sample of that file is registered";

    // Once the file is a registered sample, its row takes the sample's title.
    sampleMusic.add("SAMPLE_SUNNY_ROAD", "CATEGORY_TRAVEL", path.toStdString());
    FilmTests::Adder(import.timeline()).audio(path.toStdString());
    ASSERT_TRUE(pumpUntil([&] { return rows().rowCount() == 2; }));
    EXPECT_TRUE(names().contains(QStringLiteral("SAMPLE_SUNNY_ROAD"))) << names().join(", ").toStdString();
}

// The page over a film's material whose files are made here, opened or not.
class AudioPageTotalTest : public testing::Test {
protected:
    AudioPageTotalTest() { page.setTimeline(material.root()); }
    const Media::File* file(bool opened, bool failed) {
        paths.emplace_back(QStringLiteral("song%1.wav").arg(paths.size()));
        auto* made = new Media::File;
        made->path = &paths.back();
        made->isOpened = opened;
        made->isFailed = failed;
        files.emplace_back(made);
        return made;
    }

    SettingsSandbox sandbox;
    FilmTests::Controllers controllers;
    Film::Controller controller;
    FilmTests::Material material{controller.film()};
    FilmMaker::AudioPage page;
    std::deque<Types::String> paths;
    std::vector<std::unique_ptr<Media::File>> files;
};

TEST_F(AudioPageTotalTest, TheTotalCountsTheOpenedMusicOnlyAndStaysWholePastADay) {
    QSignalSpy texts(&page, &FilmMaker::AudioPage::durationTextChangeRequested);
    page.show();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().at(0).toString(), QStringLiteral("00:00:00")) << "no music";
    struct Row {
        const char* name;
        bool opened;
        bool failed;
        long long length;
        QString total;
    };
    const Row rows[] = {
        {"an opened track counts", true, false, 3723000, QStringLiteral("01:02:03")},
        {"a track still opening does not", false, false, 5000, QStringLiteral("01:02:03")},
        {"a failed track does not", true, true, 7000, QStringLiteral("01:02:03")},
        {"a second opened track adds up", true, false, 57000, QStringLiteral("01:03:00")},
        {"past a day the hours go on", true, false, 86400000, QStringLiteral("25:03:00")},
    };
    for (const Row& row : rows) {
        material.music(file(row.opened, row.failed), row.length, {});
        EXPECT_EQ(texts.last().at(0).toString(), row.total) << row.name;
    }
}

}  // namespace
