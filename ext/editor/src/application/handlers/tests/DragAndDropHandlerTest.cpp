#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>
#include <handlers/DragAndDropHandler.h>
#include <interface/AppEvents/Messages.h>
#include <interface/Command/Messages.h>
#include <interface/Media/Video.h>
#include <interface/Overlay/Preset.h>
#include <interface/Package/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// Hears what the handler sends: projects to open, packages to deploy and
// usage events.
class Receivers : public PubSub::Subscriber<Command::OpenProject, Package::DeployRequest,
                                            Statistics::CollectionItemAddedNotification> {
public:
    Receivers() : PubSub::Agent("Receivers") {
        subscribe(Command::globalCommandObject());
        subscribe(Statistics::globalObject());
        subscribeAll(typeid(Package::Object).name());
    }
    void notify(const Command::OpenProject& request) override { opened.push_back(*request.path); }
    void notify(const Package::DeployRequest& request) override {
        QStringList files;
        for (const Types::String& file : request.files)
            files << file;
        deployed.push_back(files);
    }
    void notify(const Statistics::CollectionItemAddedNotification& notification) override {
        statistics.push_back(
            {static_cast<int>(notification.itemType), notification.name, static_cast<int>(notification.method)});
    }

    struct Usage {
        int type;
        std::string name;
        int method;
        bool operator==(const Usage& other) const {
            return type == other.type && name == other.name && method == other.method;
        }
    };

    QStringList opened;
    std::vector<QStringList> deployed;
    std::vector<Usage> statistics;
};

// Answers overlay requests as the timeline controller does: keeps the
// preset in a new clip and selects that clip.
class TimelineController : public PubSub::Subscriber<Timeline::OverlayAddRequest> {
public:
    explicit TimelineController(Timeline::Object* timeline) : PubSub::Agent("TimelineController"), timeline_(timeline) {
        timeline_->selection = &selection;
        subscribe(timeline_);
    }
    void notify(const Timeline::OverlayAddRequest& request) override {
        presets.emplace_back(const_cast<Overlay::Preset*>(request.preset));
        clips.push_back(std::make_unique<Timeline::Clip>());
        selection.items = {clips.back().get()};
    }

    Selection::Set<Timeline::Clip> selection;
    std::vector<std::unique_ptr<Overlay::Preset>> presets;
    std::vector<std::unique_ptr<Timeline::Clip>> clips;

private:
    Timeline::Object* timeline_;
};

QByteArray archiveOf(const Serialize::ISerializable* root) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(root, receiver);
}

QByteArray presetArchive(int type, const std::string& tag) {
    Overlay::Preset preset;
    preset.type = type;
    preset.tag = tag;
    return archiveOf(&preset);
}

class DragAndDropHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Korvel::App::Application::instance().SetCustomizationManager(
            std::make_shared<Korvel::App::CustomizationManager>(dir.filePath("none.ini")));
        QDir(dir.path()).mkpath("packs/inner");
        for (const char* name : {"a.rmpj", "b.rmpj", "p.kpack", "packs/x.kpack", "packs/inner/y.kpack"}) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Data with the local files of those names in the temporary folder.
    std::unique_ptr<QMimeData> files(const QStringList& names) const {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(path(name));
        data->setUrls(urls);
        return data;
    }

    static std::unique_ptr<QMimeData> payload(const QString& format, const QByteArray& bytes) {
        auto data = std::make_unique<QMimeData>();
        data->setData(format, bytes);
        return data;
    }

    // Sends one event of that type to the handler, as coming from `from` or
    // else from `source`, and tells whether it was accepted.
    bool offer(QEvent::Type type, const QMimeData* data, bool acceptedBefore = false, QObject* from = nullptr) {
        const QPoint point(10, 10);
        std::unique_ptr<QDropEvent> event;
        if (type == QEvent::DragEnter)
            event = std::make_unique<QDragEnterEvent>(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        else if (type == QEvent::DragMove)
            event = std::make_unique<QDragMoveEvent>(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        else
            event = std::make_unique<QDropEvent>(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        event->setAccepted(acceptedBefore);
        handler.handleEvent(from ? from : &source, event.get());
        return event->isAccepted();
    }

    QTemporaryDir dir;
    QObject window;
    DragAndDropHandler handler{&window};
    QObject source;
    Receivers receivers;
    Timeline::Object timeline;
    TimelineController controller{&timeline};
};

const QString presetFormat = "x-application/OverlayPreset-serialized";

TEST_F(DragAndDropHandlerTest, DragsAreTakenByTheHandlersOfTheRegisteredKinds) {
    struct Row {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
        // Accepted with the kinds 1, 2 and 3.
        bool projects, overlays, both;
    };
    const Row rows[] = {
        {"project file", [&] { return files({"a.rmpj"}); }, true, false, true},
        {"project file in upper case", [&] { return files({"A.RMPJ"}); }, true, false, true},
        {"package", [&] { return files({"p.kpack"}); }, false, false, true},
        {"folder of packages", [&] { return files({"packs"}); }, false, false, false},
        {"overlay preset", [] { return payload(presetFormat, presetArchive(1, "t")); }, false, true, true},
        {"format name in another case", [] { return payload(presetFormat.toUpper(), "x"); }, false, false, false},
        {"plain text",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setText("a.rmpj");
             return data;
         },
         false, false, false},
        {"remote address",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl("https://example.org/a.rmpj")});
             return data;
         },
         false, false, false},
    };
    const DragAndDropHandler::Types kinds[] = {DragAndDropHandler::Projects, DragAndDropHandler::Overlays,
                                               DragAndDropHandler::Projects | DragAndDropHandler::Overlays};
    for (const Row& row : rows) {
        const bool expected[] = {row.projects, row.overlays, row.both};
        for (int k = 0; k < 3; ++k) {
            QObject registered;
            handler.registerSource(&registered, kinds[k]);
            const auto data = row.data();
            for (QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove})
                EXPECT_EQ(offer(type, data.get(), false, &registered), expected[k])
                    << row.name << ", kinds " << int(kinds[k]) << ", event " << type;
        }
    }
    EXPECT_TRUE(receivers.opened.isEmpty()) << "drags send nothing";
    EXPECT_TRUE(receivers.deployed.empty());
}

TEST_F(DragAndDropHandlerTest, DropsTurnIntoTheirActions) {
    struct Row {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
        bool accepted;
        QStringList opened;
        std::vector<QStringList> deployed;
        std::size_t overlays;
    };
    const Row rows[] = {
        {"project file", [&] { return files({"a.rmpj"}); }, true, {path("a.rmpj")}, {}, 0},
        {"two project files open the first only",
         [&] {
             return files({"b.rmpj", "a.rmpj"});
         },
         true,
         {path("b.rmpj")},
         {},
         0},
        {"package with a project: only the package",
         [&] {
             return files({"a.rmpj", "p.kpack"});
         },
         true,
         {},
         {{path("p.kpack")}},
         0},
        {"package with a folder of packages",
         [&] {
             return files({"p.kpack", "packs"});
         },
         true,
         {},
         {{path("p.kpack"), path("packs/x.kpack"), path("packs/inner/y.kpack")}},
         0},
        {"folder alone", [&] { return files({"packs"}); }, false, {}, {}, 0},
        {"overlay preset", [] { return payload(presetFormat, presetArchive(2, "callout.cloud")); }, true, {}, {}, 1},
        {"plain text",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setText("hello");
             return data;
         },
         false,
         {},
         {},
         0},
        {"empty preset payload", [] { return payload(presetFormat, QByteArray()); }, false, {}, {}, 0},
        {"preset payload that is no archive", [] { return payload(presetFormat, "<html><b>x</b>"); }, false, {}, {}, 0},
        {"preset payload of another type",
         [] {
             Media::Video video;
             return payload(presetFormat, archiveOf(&video));
         },
         false,
         {},
         {},
         0},
        {"preset payload without a root", [] { return payload(presetFormat, archiveOf(nullptr)); }, false, {}, {}, 0},
    };
    handler.registerSource(&source, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    handler.setTimeline(&timeline);
    for (const Row& row : rows) {
        receivers.opened.clear();
        receivers.deployed.clear();
        controller.presets.clear();
        const auto data = row.data();
        EXPECT_EQ(offer(QEvent::Drop, data.get()), row.accepted) << row.name;
        EXPECT_EQ(receivers.opened, row.opened) << row.name;
        EXPECT_EQ(receivers.deployed, row.deployed) << row.name;
        EXPECT_EQ(controller.presets.size(), row.overlays) << row.name;
    }
}

TEST_F(DragAndDropHandlerTest, OverlayDropAddsTheClipAndReportsIt) {
    const struct {
        int presetType;
        int itemType;
    } rows[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {7, 1}};
    handler.registerSource(&source, DragAndDropHandler::Overlays);
    handler.setTimeline(&timeline);
    std::vector<const Timeline::Clip*> edited;
    QObject::connect(&handler, &DragAndDropHandler::editRequested,
                     [&](const Timeline::Clip* clip) { edited.push_back(clip); });
    for (const auto& row : rows) {
        receivers.statistics.clear();
        edited.clear();
        const auto data = payload(presetFormat, presetArchive(row.presetType, "sticker.star"));
        ASSERT_TRUE(offer(QEvent::Drop, data.get())) << row.presetType;

        ASSERT_FALSE(controller.presets.empty());
        EXPECT_EQ(controller.presets.back()->tag, "sticker.star");
        EXPECT_EQ(controller.presets.back()->type, row.presetType);
        EXPECT_EQ(edited, std::vector<const Timeline::Clip*>{controller.clips.back().get()}) << row.presetType;
        const std::vector<Receivers::Usage> expected = {{row.itemType, "sticker.star", 2}};
        EXPECT_EQ(receivers.statistics, expected) << row.presetType;
    }
}

TEST_F(DragAndDropHandlerTest, PresetPayloadsAboveTheLimitAreRefusedUnread) {
    handler.registerSource(&source, DragAndDropHandler::Overlays);
    handler.setTimeline(&timeline);
    // A large preset: a thousand shapes of a kilobyte each.
    Overlay::Preset large;
    large.tag = "sticker.many";
    for (int i = 0; i < 1000; ++i) {
        Overlay::Item& item = large.items.emplace_back();
        item.type = Overlay::Item::Svg;
        item.text = std::string(1024, 'x');
    }
    const QByteArray archive = archiveOf(&large);
    ASSERT_LT(archive.size(), DragAndDropHandler::kMaxArchiveBytes);
    // White space after the root element leaves the archive as it was.
    const QByteArray atTheLimit = archive + QByteArray(DragAndDropHandler::kMaxArchiveBytes - archive.size(), ' ');
    const auto fits = payload(presetFormat, atTheLimit);
    EXPECT_TRUE(offer(QEvent::Drop, fits.get()));
    ASSERT_EQ(controller.presets.size(), 1u);
    EXPECT_EQ(controller.presets.back()->items.size(), 1000u);

    const auto tooLarge = payload(presetFormat, atTheLimit + ' ');
    EXPECT_FALSE(offer(QEvent::Drop, tooLarge.get()));
    EXPECT_EQ(controller.presets.size(), 1u);
}

TEST_F(DragAndDropHandlerTest, OverlayDropWithoutATimelineAddsNothing) {
    handler.registerSource(&source, DragAndDropHandler::Overlays);
    handler.setTimeline(&timeline);
    handler.setTimeline(nullptr);
    const auto data = payload(presetFormat, presetArchive(1, "title.plain"));
    offer(QEvent::Drop, data.get());
    EXPECT_TRUE(controller.presets.empty());
    EXPECT_TRUE(receivers.statistics.empty());
}

// Owns a timeline as the timeline controller does.
class TimelineOwner : public Timeline::Details::ObjectViewBase {
public:
    TimelineOwner() : PubSub::Agent("TimelineOwner") {}
    void add(Timeline::Object* timeline) { doAdd(timeline, true); }
    void remove(const Timeline::Object* timeline) { doRemove(timeline); }
};

TEST_F(DragAndDropHandlerTest, ARemovedTimelineIsNoLongerFollowed) {
    Timeline::Object owned;
    TimelineController ownedController(&owned);
    TimelineOwner owner;
    owner.add(&owned);
    handler.registerSource(&source, DragAndDropHandler::Overlays);
    handler.setTimeline(&owned);
    owner.remove(&owned);

    const auto data = payload(presetFormat, presetArchive(1, "title.plain"));
    offer(QEvent::Drop, data.get());
    EXPECT_TRUE(ownedController.presets.empty());
    EXPECT_TRUE(receivers.statistics.empty());
}

TEST_F(DragAndDropHandlerTest, DisabledOrDuringATutorialNoEventIsTouched) {
    handler.registerSource(&source, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    const auto data = files({"a.rmpj"});
    PubSub::Publisher<AppEvents::TutorialStateNotification> tutorial;

    const struct {
        const char* name;
        std::function<void()> before;
        bool handled;
    } rows[] = {
        {"disabled", [&] { handler.setEnabled(false); }, false},
        {"enabled again", [&] { handler.setEnabled(true); }, true},
        {"tutorial shown", [&] { PubSub::publish(AppEvents::TutorialStateNotification(true)); }, false},
        {"tutorial closed", [&] { PubSub::publish(AppEvents::TutorialStateNotification(false)); }, true},
    };
    for (const auto& row : rows) {
        row.before();
        receivers.opened.clear();
        for (bool acceptedBefore : {true, false}) {
            const bool accepted = offer(QEvent::Drop, data.get(), acceptedBefore);
            EXPECT_EQ(accepted, row.handled ? true : acceptedBefore) << row.name;
        }
        EXPECT_EQ(receivers.opened.size(), row.handled ? 2 : 0) << row.name;
    }
}

TEST_F(DragAndDropHandlerTest, OnlyDragAndDropEventsReachTheHandlers) {
    handler.registerSource(&source, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    QDragLeaveEvent leave;
    leave.setAccepted(true);
    handler.handleEvent(&source, &leave);
    EXPECT_TRUE(leave.isAccepted()) << "a drag leave is left alone";

    QEvent other(QEvent::MouseButtonPress);
    other.setAccepted(true);
    handler.handleEvent(&source, &other);
    EXPECT_TRUE(other.isAccepted());
}

TEST_F(DragAndDropHandlerTest, ADestroyedSourceHasNoHandlersLeft) {
    auto transient = std::make_unique<QObject>();
    QObject* address = transient.get();
    handler.registerSource(address, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    EXPECT_EQ(address->findChildren<QObject*>().size(), 3) << "the handlers are children of the source";
    transient.reset();

    const auto data = files({"a.rmpj"});
    QDropEvent drop(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(true);
    handler.handleEvent(address, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_TRUE(receivers.opened.isEmpty());
}

// Counts the events that reach it.
class CountingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Drop)
            ++drops;
        return QObject::event(e);
    }
    int drops = 0;
};

TEST_F(DragAndDropHandlerTest, InstalledFilterHandsEventsOnAndLetsThemGo) {
    CountingObject watched;
    handler.registerSource(&watched, DragAndDropHandler::Projects);
    handler.installEventFilterTo(&watched);
    handler.installEventFilterTo(nullptr);

    const auto data = files({"a.rmpj"});
    QDropEvent drop(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&watched, &drop);

    EXPECT_EQ(receivers.opened, QStringList{path("a.rmpj")});
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(watched.drops, 1) << "the filter never consumes an event";
}

}  // namespace
