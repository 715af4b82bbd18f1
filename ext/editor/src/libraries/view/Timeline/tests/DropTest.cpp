// Dropping onto the timeline as a drag from the collections or the file
// manager reaches the view: drag enter, moves and the drop on its viewport,
// with payloads built as the collections build them, archives of real
// catalogue items, and URLs of generated files.
#include "UserInput.h"

#include "view/Timeline/Items/PlaceholderLineItem.h"

#include <SettingsSandbox.h>

#include <logic/Effect/Registrator.h>
#include <logic/Transition/Registrator.h>
#include <util/MimeArchive.h>

#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace TimelineViewTests {
namespace {

// The first item that a stock registrator sends to the collection.
template <class T>
class FirstItem : public PubSub::Subscriber<EditorCollection::RegisterCategoriesRequest<T>,
                                            EditorCollection::RegisterItemRequest<T>> {
public:
    explicit FirstItem(std::string collection) : PubSub::Agent("CollectionController"), collection(std::move(collection)) {
        this->subscribeAll(typeid(T).name());
    }
    void notify(const EditorCollection::RegisterCategoriesRequest<T>&) override {}
    void notify(const EditorCollection::RegisterItemRequest<T>& request) override {
        std::unique_ptr<const T> object(request.object);
        std::unique_ptr<const Types::Image> preview(request.preview);
        if (request.collectionId == collection && !first)
            first = std::move(object);
    }
    std::string collection;
    std::unique_ptr<const T> first;
};

const Transition::Object& stockTransition() {
    static const std::unique_ptr<const Transition::Object> item = [] {
        FirstItem<Transition::Object> collected("Transitions");
        Transition::Registrator().registerTransitions();
        return std::move(collected.first);
    }();
    return *item;
}

const Effect::Object& stockEffect(bool video) {
    static const auto collect = [](bool isVideo) {
        FirstItem<Effect::Object> collected(isVideo ? "Effects" : "EffectsAudio");
        Effect::Registrator registrator;
        if (isVideo)
            registrator.registerVideoEffects();
        else
            registrator.registerAudioEffects();
        return std::move(collected.first);
    };
    static const std::unique_ptr<const Effect::Object> videoItem = collect(true);
    static const std::unique_ptr<const Effect::Object> audioItem = collect(false);
    return video ? *videoItem : *audioItem;
}

QByteArray archiveOf(const Serialize::ISerializable& root) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(&root, receiver);
}

// What the timeline's owner and the statistics were sent.
class Recorder : public PubSub::Subscriber<Timeline::FileAddRequest, Timeline::TransitionAddRequest,
                                           Timeline::OverlayAddRequest, Statistics::CollectionItemAddedNotification> {
public:
    struct File {
        QString path;
        long long position;
        TrackTypes::TrackType track;
    };
    struct Overlay {
        std::string tag;
        long long position;
        TrackTypes::TrackType track;
    };
    struct Statistic {
        int type;
        std::string name;
        int method;
    };
    explicit Recorder(const Timeline::Object* timeline) : PubSub::Agent("DropTest::Recorder") {
        subscribe(timeline);
        subscribe(Statistics::globalObject());
    }
    void notify(const Timeline::FileAddRequest& request) override {
        files.push_back({*request.path, request.position, request.track});
    }
    void notify(const Timeline::TransitionAddRequest& request) override {
        transitions.push_back({request.clip, request.transition ? request.transition->tag : std::string()});
        halves.push_back(request.halfDuration);
    }
    void notify(const Timeline::OverlayAddRequest& request) override {
        overlays.push_back({request.preset->tag, request.position, request.track});
    }
    void notify(const Statistics::CollectionItemAddedNotification& notification) override {
        statistics.push_back({static_cast<int>(notification.itemType), notification.name,
                              static_cast<int>(notification.method)});
    }
    int published() const {
        return static_cast<int>(files.size() + transitions.size() + overlays.size() + statistics.size());
    }

    std::vector<File> files;
    std::vector<std::pair<const Timeline::Clip*, std::string>> transitions;
    std::vector<long long> halves;
    std::vector<Overlay> overlays;
    std::vector<Statistic> statistics;
};

// On the main video track V1 (0 to 4000) and V2 (4000 to 8000); on the main
// audio track A (0 to 3000). Videos and pictures are "mp4" and "png",
// music "wav".
class DropTest : public UserInputTest {
protected:
    DropTest() {
        widget.setSupportedFileExtensions({"*.mp4", "*.png"}, {"*.wav"});
        edit([&](Timeline::Object& w) {
            v1 = newClip(w, TrackTypes::MainVideo, 0, 4000);
            v2 = newClip(w, TrackTypes::MainVideo, 4000, 4000);
            a = newClip(w, TrackTypes::MainAudio, 0, 3000);
        });
        scene().setScaleFactor(20);
        EXPECT_TRUE(waitForPlayhead());
        EXPECT_TRUE(folder.isValid());
    }

    // A generated file of the folder.
    QString file(const QString& name) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile written(path);
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("generated");
        return path;
    }
    std::unique_ptr<QMimeData> files(const QStringList& names) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(file(name));
        data->setUrls(urls);
        return data;
    }
    static std::unique_ptr<QMimeData> item(const Types::String* format, const Serialize::ISerializable& object) {
        auto data = std::make_unique<QMimeData>();
        data->setData(*format, archiveOf(object));
        return data;
    }
    static std::unique_ptr<QMimeData> bytes(const Types::String* format, const QByteArray& content) {
        auto data = std::make_unique<QMimeData>();
        data->setData(*format, content);
        return data;
    }

    // The drag events at a scene point, sent to the viewport as the
    // platform sends them; each gives whether the view accepted it.
    QPoint at(const QPointF& scenePoint) { return view().mapFromScene(scenePoint); }
    bool enter(const QMimeData& data, const QPointF& point) {
        QDragEnterEvent event(at(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.ignore();
        QApplication::sendEvent(view().viewport(), &event);
        return event.isAccepted();
    }
    bool move(const QMimeData& data, const QPointF& point) {
        QDragMoveEvent event(at(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.ignore();
        QApplication::sendEvent(view().viewport(), &event);
        return event.isAccepted();
    }
    bool drop(const QMimeData& data, const QPointF& point) {
        QDropEvent event(at(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.ignore();
        QApplication::sendEvent(view().viewport(), &event);
        return event.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(view().viewport(), &event);
    }
    // The whole gesture; false when any step was refused.
    bool dropAt(const QMimeData& data, const QPointF& point) {
        return enter(data, point) && move(data, point) && drop(data, point);
    }

    TimelineScene::PlaceholderLineItem& line() { return *scene().placeholderLineItem(); }

    // The project file types that a drop leaves to the application.
    SettingsSandbox sandbox;
    QTemporaryDir folder;
    Recorder recorder{timeline};
    const Timeline::Clip* v1 = nullptr;
    const Timeline::Clip* v2 = nullptr;
    const Timeline::Clip* a = nullptr;
};

TEST_F(DropTest, ATransitionGoesToTheEndOfTheClipLeftOfTheLine) {
    const Transition::Object& stock = stockTransition();
    const auto data = item(Transition::Object::mimeType, stock);
    const QPointF point(4300, rowOf(TrackTypes::MainVideo));
    ASSERT_TRUE(enter(*data, point));
    ASSERT_TRUE(move(*data, point));
    EXPECT_TRUE(line().isVisible());
    EXPECT_EQ(line().position(), 4000) << "the nearest clip end";
    EXPECT_EQ(line().track(), TrackTypes::MainVideo);
    EXPECT_EQ(timeline->composition->marker->position, 4000) << "the playhead follows the line";
    ASSERT_TRUE(drop(*data, point));
    EXPECT_FALSE(line().isVisible());

    ASSERT_EQ(recorder.transitions.size(), 1u);
    EXPECT_EQ(recorder.transitions[0].first, v1);
    EXPECT_EQ(recorder.transitions[0].second, stock.tag);
    EXPECT_EQ(recorder.halves, (std::vector<long long>{1000}));
    ASSERT_EQ(recorder.statistics.size(), 1u);
    EXPECT_EQ(recorder.statistics[0].type, 4);
    EXPECT_EQ(recorder.statistics[0].name, stock.tag);
    EXPECT_EQ(recorder.statistics[0].method, 0);
    ASSERT_NE(v1->transition, nullptr) << "the owner put it on the clip";
    EXPECT_EQ(v1->transition->tag, stock.tag);
}

TEST_F(DropTest, EveryPayloadKindLandsWhereItsRulesSay) {
    Overlay::Preset title;
    title.type = 1;
    title.tag = "title_simple";
    Overlay::Preset frame;
    frame.type = 7;
    frame.tag = "frame_other";
    Import::Object sound;
    sound.tag = "sample_birds";
    sound.kind = 0;
    sound.location = file("birds.wav").toStdString();
    Import::Object background;
    background.tag = "paper";
    background.kind = 3;
    background.location = file("paper.png").toStdString();

    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
        QPointF point;
        // Recorded: overlays (tag, position, track) and files.
        std::vector<Recorder::Overlay> overlays;
        std::vector<Recorder::File> files;
        std::vector<Recorder::Statistic> statistics;
    } cases[] = {
        {"a sample sound on the main audio row", item(Import::Object::mimeType, sound),
         QPointF(5000, rowOf(TrackTypes::MainAudio)), {},
         {{QString::fromStdString(sound.location), 5000, TrackTypes::MainAudio}}, {{5, "sample_birds", 0}}},
        {"a background picture on the overlay row", item(Import::Object::mimeType, background),
         QPointF(1500, rowOf(TrackTypes::OverlayVideo)), {},
         {{QString::fromStdString(background.location), 1500, TrackTypes::OverlayVideo}}, {{8, "paper", 0}}},
        {"three files share one place, in order", files({"one.mp4", "two.png", "three.mp4"}),
         QPointF(4900, rowOf(TrackTypes::MainVideo)), {},
         {{QDir(folder.path()).filePath("one.mp4"), 4000, TrackTypes::MainVideo},
          {QDir(folder.path()).filePath("two.png"), 4000, TrackTypes::MainVideo},
          {QDir(folder.path()).filePath("three.mp4"), 4000, TrackTypes::MainVideo}},
         {}},
        {"beyond the main track's end a file comes back to it", files({"late.mp4"}),
         QPointF(12000, rowOf(TrackTypes::OverlayVideo)), {},
         {{QDir(folder.path()).filePath("late.mp4"), 8000, TrackTypes::OverlayVideo}}, {}},
        {"music beyond the main track's end stays there", files({"song.wav"}),
         QPointF(12000, rowOf(TrackTypes::MainAudio)), {},
         {{QDir(folder.path()).filePath("song.wav"), 12000, TrackTypes::MainAudio}}, {}},
        // Overlay presets become clips: they come last, the one on the main
        // track the very last.
        {"a title on the titles row", item(Overlay::Preset::mimeType, title), QPointF(2600, rowOf(TrackTypes::Titles)),
         {{"title_simple", 2600, TrackTypes::Titles}}, {}, {{1, "title_simple", 0}}},
        {"a preset of another type is counted by no statistics", item(Overlay::Preset::mimeType, frame),
         QPointF(5000, rowOf(TrackTypes::Titles)), {{"frame_other", 5000, TrackTypes::Titles}}, {}, {}},
        {"a title snaps to the main track's nearest edge", item(Overlay::Preset::mimeType, title),
         QPointF(2600, rowOf(TrackTypes::MainVideo)), {{"title_simple", 4000, TrackTypes::MainVideo}}, {},
         {{1, "title_simple", 0}}},
    };
    for (const auto& drag : cases) {
        SCOPED_TRACE(drag.what);
        Recorder heard(timeline);
        EXPECT_TRUE(dropAt(*drag.data, drag.point));
        ASSERT_EQ(heard.overlays.size(), drag.overlays.size());
        for (size_t i = 0; i < drag.overlays.size(); ++i) {
            EXPECT_EQ(heard.overlays[i].tag, drag.overlays[i].tag);
            EXPECT_EQ(heard.overlays[i].position, drag.overlays[i].position);
            EXPECT_EQ(heard.overlays[i].track, drag.overlays[i].track);
        }
        ASSERT_EQ(heard.files.size(), drag.files.size());
        for (size_t i = 0; i < drag.files.size(); ++i) {
            EXPECT_EQ(heard.files[i].path, drag.files[i].path);
            EXPECT_EQ(heard.files[i].position, drag.files[i].position);
            EXPECT_EQ(heard.files[i].track, drag.files[i].track);
        }
        ASSERT_EQ(heard.statistics.size(), drag.statistics.size());
        for (size_t i = 0; i < drag.statistics.size(); ++i) {
            EXPECT_EQ(heard.statistics[i].type, drag.statistics[i].type);
            EXPECT_EQ(heard.statistics[i].name, drag.statistics[i].name);
            EXPECT_EQ(heard.statistics[i].method, drag.statistics[i].method);
        }
        EXPECT_FALSE(line().isVisible());
    }
}

TEST_F(DropTest, TheMainTracksEndThatHoldsADropFollowsTheTimeline) {
    for (const long long end : {8000LL, 11000LL}) {
        SCOPED_TRACE(end);
        Recorder heard(timeline);
        EXPECT_TRUE(dropAt(*files({"late.mp4"}), QPointF(20000, rowOf(TrackTypes::OverlayVideo))));
        ASSERT_EQ(heard.files.size(), 1u);
        EXPECT_EQ(heard.files[0].position, end);
        edit([&](Timeline::Object& w) { newClip(w, TrackTypes::MainVideo, 8000, 3000); });
    }
}

TEST_F(DropTest, AnEffectGoesOnTheClipOfItsKindUnderThePointer) {
    const Effect::Object& video = stockEffect(true);
    const Effect::Object& audio = stockEffect(false);
    const auto videoData = item(Effect::Object::videoMimeType, video);
    const auto audioData = item(Effect::Object::audioMimeType, audio);

    EXPECT_TRUE(enter(*videoData, center(v1)));
    EXPECT_FALSE(move(*videoData, center(a))) << "a video effect over a sound";
    drop(*videoData, center(a));
    EXPECT_TRUE(a->effects.empty());
    // A new drag, over the video.
    EXPECT_TRUE(enter(*videoData, center(v1)));
    EXPECT_TRUE(move(*videoData, center(v1)));
    EXPECT_TRUE(drop(*videoData, center(v1)));
    ASSERT_EQ(v1->effects.size(), 1u);
    EXPECT_EQ(v1->effects.back()->tag, video.tag);
    EXPECT_EQ(*v1->effects.back(), video);

    EXPECT_TRUE(enter(*audioData, center(a)));
    EXPECT_FALSE(move(*audioData, center(v2)));
    drop(*audioData, center(v2));
    EXPECT_TRUE(v2->effects.empty());
    EXPECT_TRUE(dropAt(*audioData, center(a)));
    ASSERT_EQ(a->effects.size(), 1u);
    EXPECT_EQ(*a->effects.back(), audio);
    EXPECT_EQ(v2->effects.size(), 0u);

    ASSERT_EQ(recorder.statistics.size(), 1u) << "only the video effect is counted";
    EXPECT_EQ(recorder.statistics[0].type, 0);
    EXPECT_EQ(recorder.statistics[0].name, video.tag);
}

TEST_F(DropTest, PayloadsThatFitNoRuleAreRefusedAtEnter) {
    const auto text = files({"notes.txt"});
    EXPECT_FALSE(enter(*text, center(v1)));
    const auto package = files({"pack.kpack"});
    EXPECT_FALSE(enter(*package, center(v1)));
    EXPECT_EQ(recorder.published(), 0);

    // A transition needs a clip on the main video track.
    edit([&](Timeline::Object& w) { w.clearTrack(TrackTypes::MainVideo); });
    const auto transition = item(Transition::Object::mimeType, stockTransition());
    EXPECT_FALSE(enter(*transition, QPointF(1000, rowOf(TrackTypes::MainAudio))));
    // No effect of a kind that no clip has.
    const auto video = item(Effect::Object::videoMimeType, stockEffect(true));
    EXPECT_FALSE(enter(*video, center(a)));
}

TEST_F(DropTest, CandidateRowsAtTheSameDistanceGoToTheLowerTrack) {
    const qreal between = (rowOf(TrackTypes::MainVideo) + rowOf(TrackTypes::OverlayVideo)) / 2;
    scene().updatePlaceholderLine({{TrackTypes::OverlayVideo, TimelineScene::AnchorArea},
                                   {TrackTypes::MainVideo, TimelineScene::NearestAnchor}},
                                  QPointF(1000, between));
    EXPECT_TRUE(line().isVisible());
    EXPECT_EQ(line().track(), TrackTypes::MainVideo);
    EXPECT_EQ(line().position(), 0) << "the main track's nearest edge";
    // A hidden row is no candidate.
    scene().updatePlaceholderLine({{TrackTypes::SecondAudio, TimelineScene::AnchorArea}},
                                  QPointF(1000, rowOf(TrackTypes::MainAudio)));
    EXPECT_EQ(line().track(), TrackTypes::MainVideo);

    const auto data = files({"clip.mp4"});
    ASSERT_TRUE(enter(*data, QPointF(1000, between)));
    ASSERT_TRUE(move(*data, QPointF(1000, between)));
    leave();
    EXPECT_FALSE(line().isVisible());
    EXPECT_EQ(recorder.published(), 0);
}

// Drags may come from any application: an archive that does not read as
// the kind its format names is refused from the start, and its drop
// publishes nothing.
TEST_F(DropTest, HostilePayloadsAreRefusedAndNothingIsPublished) {
    const QByteArray transition = archiveOf(stockTransition());
    Import::Object sound;
    sound.location = file("birds.wav").toStdString();
    const QByteArray oversized(MimeUtils::kMaxArchiveBytes + 1, ' ');
    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
    } cases[] = {
        {"a transition under the effect format", bytes(Effect::Object::videoMimeType, transition)},
        {"an import item under the transition format", bytes(Transition::Object::mimeType, archiveOf(sound))},
        {"a truncated archive", bytes(Transition::Object::mimeType, transition.left(transition.size() / 2))},
        {"no archive at all", bytes(Import::Object::mimeType, "not an archive")},
        {"an oversized payload", bytes(Overlay::Preset::mimeType, oversized)},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        const QPointF point = center(v1);
        EXPECT_FALSE(enter(*hostile.data, point));
        move(*hostile.data, point);
        EXPECT_FALSE(drop(*hostile.data, point));
        EXPECT_FALSE(line().isVisible());
    }
    // A good item beside a bad one does not carry it through.
    auto mixed = item(Import::Object::mimeType, sound);
    mixed->setData(*Transition::Object::mimeType, transition.left(10));
    EXPECT_FALSE(enter(*mixed, center(v1)));
    EXPECT_FALSE(drop(*mixed, center(v1)));

    EXPECT_EQ(recorder.published(), 0);
    EXPECT_TRUE(v1->effects.empty());
    EXPECT_EQ(v1->transition, nullptr);
}

TEST_F(DropTest, WithoutALineFilesGoToThePointersTimeAndTheOwnersTrack) {
    const auto data = files({"clip.mp4"});
    const QPointF point(2500, rowOf(TrackTypes::OverlayVideo));
    ASSERT_TRUE(enter(*data, point));
    ASSERT_TRUE(drop(*data, point));
    ASSERT_EQ(recorder.files.size(), 1u);
    EXPECT_NEAR(static_cast<double>(recorder.files[0].position), 2500, 20);
    EXPECT_EQ(recorder.files[0].track, TrackTypes::None);
}

// An empty timeline has no composition and so no playhead: no line shows
// while the files hover, and they go to the pointer's time on the track
// the owner chooses.
TEST_F(DropTest, WithoutAPlayheadFilesGoToThePointersTime) {
    edit([](Timeline::Object& w) { w.clips.clear(); });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition == nullptr; }));
    const auto data = files({"clip.mp4", "song.wav"});
    const QPointF point(2500, 40);
    ASSERT_TRUE(enter(*data, point));
    ASSERT_TRUE(move(*data, point));
    EXPECT_FALSE(line().isVisible());
    ASSERT_TRUE(drop(*data, point));
    ASSERT_EQ(recorder.files.size(), 2u);
    for (const Recorder::File& dropped : recorder.files) {
        EXPECT_NEAR(static_cast<double>(dropped.position), 2500, 20);
        EXPECT_EQ(dropped.track, TrackTypes::None);
    }
}

}  // namespace
}  // namespace TimelineViewTests
