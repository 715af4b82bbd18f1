// The film maker's import page over a film's import timeline: the total
// length of the opened videos, the files and folders that its buttons add,
// and its delete button following the clip collection's selection.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "ModalAnswer.h"
#include "SettingsSandbox.h"

#include "FilmMaker/ImportPage.h"

#include <view/Wizards/FilmMaker/ClipCollectionScene.h>
#include <view/Wizards/FilmMaker/ClipCollectionWidget.h>

#include <logic/Film/Controller.h>

#include <interface/Media/File.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <util/Dialog/Dialog.h>

#include <EventLoop.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The paths of the video add requests of one timeline.
class Requests : public PubSub::Subscriber<Film::VideoAddRequest> {
public:
    explicit Requests(const Timeline::Object* timeline) : PubSub::Agent("Requests") { subscribe(timeline); }
    void notify(const Film::VideoAddRequest& request) override {
        paths << QFileInfo(request.file).fileName();
        positions.push_back(request.position);
    }
    QStringList paths;
    std::vector<int> positions;
};

Media::File* file(bool opened) {
    auto* made = new Media::File;
    made->isOpened = opened;
    return made;
}

class ImportPageTest : public testing::Test {
protected:
    void SetUp() override {
        Dialog::initialize(false);
        page.setTimeline(material.root());
        page.resize(600, 400);
    }
    QString lastText(const QSignalSpy& spy) const { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }

    SettingsSandbox sandbox;
    FilmTests::Controllers controllers;
    Film::Controller controller;
    FilmTests::Material material{controller.film()};
    FilmMaker::ImportPage page;
    std::vector<std::unique_ptr<Media::File>> files;
};

TEST_F(ImportPageTest, TheTotalCountsOpenedVideosOnlyInSixtyFourBits) {
    QSignalSpy texts(&page, &FilmMaker::ImportPage::durationTextChangeRequested);
    page.show();
    EXPECT_EQ(lastText(texts), QStringLiteral("00:00:00")) << "an empty timeline";
    struct Row {
        const char* name;
        bool opened;
        long long length;
        bool still;
        QString total;
    };
    const Row rows[] = {
        {"an opened video counts", true, 3723000, false, QStringLiteral("01:02:03")},
        {"a video still opening does not", false, 5000, false, QStringLiteral("01:02:03")},
        {"a picture does not", true, 4000, true, QStringLiteral("01:02:03")},
        {"a sum past 32 bits stays whole", true, 3000000000LL, false, QStringLiteral("834:22:03")},
    };
    for (const Row& row : rows) {
        files.emplace_back(file(row.opened));
        material.video(files.back().get(), row.length, {}, row.still);
        EXPECT_EQ(lastText(texts), row.total) << row.name;
        EXPECT_EQ(page.totalDuration(), row.total) << row.name;
    }
}

TEST_F(ImportPageTest, FilesAndFoldersAreAddedInDialogOrder) {
    Requests requests(material.root());
    Shown shown;
    const QString folder = sandbox.makeFolder(QStringLiteral("clips"));
    sandbox.makeFile(QStringLiteral("clips/a.JPG"));
    sandbox.makeFile(QStringLiteral("clips/b.txt"));
    sandbox.makeFile(QStringLiteral("clips/c.mp4"));
    answerFileDialog(shown, {folder});
    page.form().buttonAddFolder->click();
    EXPECT_EQ(requests.paths, (QStringList{QStringLiteral("a.JPG"), QStringLiteral("c.mp4")}));
    EXPECT_EQ(requests.positions, (std::vector<int>{-1, -1}));

    requests.paths.clear();
    answerFileDialog(shown, {});
    page.form().buttonAddFile->click();
    EXPECT_TRUE(requests.paths.isEmpty()) << "a cancelled dialog adds nothing";

    const QString z = sandbox.makeFile(QStringLiteral("in/z.mp4"));
    const QString y = sandbox.makeFile(QStringLiteral("in/y.png"));
    answerFileDialog(shown, {z, y});
    page.form().buttonAddFile->click();
    EXPECT_EQ(requests.paths.size(), 2);
    EXPECT_TRUE(requests.paths.contains(QStringLiteral("z.mp4")) && requests.paths.contains(QStringLiteral("y.png")));
}

TEST_F(ImportPageTest, SupportedFilesAreMatchedByTheirLowerCaseSuffix) {
    EXPECT_EQ(page.supportedOnly({QStringLiteral("/a.JPG"), QStringLiteral("/b.txt"), QStringLiteral("/c.Mp4"),
                                  QStringLiteral("/d")}),
              (QStringList{QStringLiteral("/a.JPG"), QStringLiteral("/c.Mp4")}));
}

TEST_F(ImportPageTest, TheDeleteButtonFollowsTheSelection) {
    files.emplace_back(file(true));
    material.video(files.back().get(), 2000, {});
    files.emplace_back(file(true));
    material.video(files.back().get(), 3000, {});
    page.show();
    QToolButton* remove = page.form().deleteButton;
    EXPECT_FALSE(remove->isEnabled()) << "nothing is selected when the page opens";
    FilmMaker::ClipCollectionScene* scene = page.form().clipCollection->scene();
    ASSERT_EQ(scene->tiles().size(), 2);
    scene->tiles().first()->setSelected(true);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(material.root()->clipsAt(TrackTypes::MainVideo).size(), 1u);
    EXPECT_FALSE(remove->isEnabled()) << "the selection went with the clip";
    EXPECT_FALSE(page.form().undoButton->isVisible());
}

}  // namespace
