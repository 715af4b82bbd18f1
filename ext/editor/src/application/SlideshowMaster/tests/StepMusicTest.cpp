// The music step's box of sample tracks, over the imports collection and
// the sample folder: the tracks whose files have arrived, and a look again
// that leaves an open pop-up and its highlighted track alone until a track
// arrives.
#include "SampleMusic.h"
#include "SettingsSandbox.h"
#include "SlideshowTestSupport.h"

#include "SlideshowMaster/StepMusic.h"

#include <imports/Registrator.h>
#include <imports/StockImports.h>
#include <interface/PubSub/Subscriber.h>
#include <logic/Download/Controller.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <interface/Slideshow/Messages.h>
#include <settings/Folders.h>
#include <settings/Settings.h>
#include <widgets/KComboBox.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>

#include <gtest/gtest.h>

namespace {

using TestSupport::pumpUntil;

// The tracks the step asks the slideshow to add.
class TrackRequests : public PubSub::Subscriber<Slideshow::AudioAddRequest> {
public:
    explicit TrackRequests(const Slideshow::Object* slideshow) : PubSub::Agent("TrackRequests") { subscribe(slideshow); }
    void notify(const Slideshow::AudioAddRequest& request) override { paths << QString(request.file); }
    QStringList paths;
};

class StepMusicSamplesTest : public testing::Test {
protected:
    StepMusicSamplesTest() {
        Settings::setDownloadableResourcesPath(sandbox.makeFolder(QStringLiteral("resources")));
        QDir().mkpath(Settings::downloadableResourcesPath() + Settings::stockMusicPath());
        for (const char* name : {"coast", "dunes", "later"})
            samples.add("SAMPLE_" + QString::fromLatin1(name).toUpper().toStdString(), "CATEGORY_TRAVEL",
                        sample(name).toStdString());
        arrive("coast");
        arrive("dunes");
    }
    static QString sample(const char* name) {
        return Settings::downloadableResourcesPath() + Settings::stockMusicPath() + QString::fromLatin1(name) +
               QStringLiteral(".mp3");
    }
    void arrive(const char* name) {
        sandbox.makeFile(QStringLiteral("resources") + Settings::stockMusicPath() + QString::fromLatin1(name) +
                         QStringLiteral(".mp3"));
    }
    static QStringList tracks(const KComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The look that the retry timer takes.
    static void lookAgain(StepMusic& step) { QMetaObject::invokeMethod(&step, "updateAudioSamples"); }

    SettingsSandbox sandbox;
    FilmMakerTests::SampleMusic samples;
    SlideshowTests::Stack stack;
    SlideshowTests::Client client;
};

TEST_F(StepMusicSamplesTest, ALookAgainLeavesTheOpenPopUpAloneUntilAMissingTrackArrives) {
    StepMusic step(client.object());
    step.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
    auto* box = step.findChild<KComboBox*>(QStringLiteral("korvelTracksCombobox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(tracks(box), (QStringList{QStringLiteral("SAMPLE_COAST"), QStringLiteral("SAMPLE_DUNES")}))
        << "the track still to come is left out";

    // The user opens the box and moves to the second track, when the retry
    // for the missing one comes.
    TrackRequests requests(client.object());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return box->view()->isVisible(); }));
    QTest::keyClick(box->view(), Qt::Key_Down);
    ASSERT_EQ(box->view()->currentIndex().row(), 1);
    lookAgain(step);
    TestSupport::settle();
    EXPECT_TRUE(box->view()->isVisible()) << "the pop-up stays open";
    EXPECT_EQ(box->view()->currentIndex().row(), 1) << "on the track the user moved to";
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(requests.paths, QStringList{sample("dunes")});

    arrive("later");
    lookAgain(step);
    EXPECT_EQ(tracks(box), (QStringList{QStringLiteral("SAMPLE_COAST"), QStringLiteral("SAMPLE_DUNES"),
                                        QStringLiteral("SAMPLE_LATER")}));
    EXPECT_EQ(box->itemData(2).toString(), sample("later"));
}

// The program's own tracks, fetched from its stock folder into the music
// library when the step opens, are offered by name and added when chosen.
TEST(StepMusicStockTracks, TheProgramsOwnTracksArriveAndAreAddedWhenChosen) {
    SettingsSandbox sandbox;
    Settings::setDownloadableResourcesPath(sandbox.makeFolder(QStringLiteral("content")));
    FilmMakerTests::SampleMusic collection;
    EditorCollection::PersistentItemController<Import::Object> saved{Settings::userOverlaysPath(),
                                                                     Settings::downloadableResourcesPath()};
    Download::Controller<Import::Object> downloads;
    ASSERT_TRUE(Import::Stock::write());
    Import::Register();
    SlideshowTests::Stack stack;
    SlideshowTests::Client client;
    StepMusic step(client.object());
    step.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
    auto* box = step.findChild<KComboBox*>(QStringLiteral("korvelTracksCombobox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return box->count() == 4; })) << box->count();
    const QString library = Settings::downloadableResourcesPath() + Settings::stockMusicPath();
    QStringList names;
    for (int i = 0; i < box->count(); ++i) {
        names << box->itemText(i);
        EXPECT_TRUE(QFileInfo(box->itemData(i).toString()).isFile());
        EXPECT_EQ(box->itemData(i).toString(), library + box->itemText(i) + QStringLiteral(".wav"));
    }
    EXPECT_EQ(names, (QStringList{"Fast Lane", "Gentle Loop", "Moonlit Waltz", "Open Road"}));

    TrackRequests requests(client.object());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return box->view()->isVisible(); }));
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(requests.paths, QStringList{library + QStringLiteral("Gentle Loop.wav")});
}

}  // namespace
