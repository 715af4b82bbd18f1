#include "../../media/tests/LogCapture.h"
#include "OverlayTestSupport.h"

#include <engine/CropInfo.h>
#include <engine/FrameInfo.h>

#include <QtCore/QPointer>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvel::Conf::FrameInfo;
using Korvel::Proc::CropInfo;
using Korvel::Proc::GraphicsSceneRenderer;
using namespace OverlayTest;

// A frame description whose allocation throws: an overlay that asks for a
// buffer with it fails, so a quiet null shows that nothing was allocated.
const FrameInfo kUnallocatable{0, 0};

// ---------------------------------------------------------------------------
// Unconfigured overlays.

struct UnconfiguredCase {
    const char* name;
    std::function<void(Korvel::Proc::GraphicsSceneOverlay&)> setUp;
};

class UnconfiguredOverlay : public testing::TestWithParam<UnconfiguredCase> {};

TEST_P(UnconfiguredOverlay, GivesNoPictureAndAllocatesNothing) {
    const auto overlay = makeOverlay();
    GetParam().setUp(*overlay);
    CropInfo crop;
    EXPECT_FALSE(overlay->GetPicture(0, kUnallocatable, crop));
    EXPECT_FALSE(overlay->GetPicture(1'000'000, FrameInfo{64, 64}, crop));
    EXPECT_EQ(overlay->GetStatistic()["Count"].GetInt64(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, UnconfiguredOverlay,
    testing::Values(UnconfiguredCase{"NeverConfigured", [](auto&) {}},
                    UnconfiguredCase{"EmptyConfigurator",
                                     [](auto& overlay) { overlay.Configure(GraphicsSceneRenderer::Configurator()); }},
                    UnconfiguredCase{"ConfiguratorBuildsNothing",
                                     [](auto& overlay) { overlay.Configure([](GraphicsSceneRenderer*) {}); }},
                    UnconfiguredCase{"ClockWithoutScene",
                                     [](auto& overlay) {
                                         overlay.Configure([](GraphicsSceneRenderer* renderer) {
                                             renderer->setTimeline(new QTimeLine(1000, renderer));
                                         });
                                     }},
                    UnconfiguredCase{"SceneTakenBackByTheConfigurator",
                                     [](auto& overlay) {
                                         overlay.Configure([](GraphicsSceneRenderer* renderer) {
                                             addRect(buildScene(renderer), QRectF(0, 0, 9, 9), Qt::red);
                                             renderer->setScene(nullptr);
                                         });
                                     }}),
    [](const testing::TestParamInfo<UnconfiguredCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Reconfiguring.

// What happens in the overlay's thread, in order.
struct Journal {
    std::vector<std::string> events;  // written by the overlay's thread between blocking calls
    QThread* sceneDeletedIn = nullptr;

    void watch(QObject* object, const std::string& name) {
        QObject::connect(object, &QObject::destroyed, [this, name] {
            events.push_back(name + " deleted");
            sceneDeletedIn = QThread::currentThread();
        });
    }
};

void buildWatchedScene(GraphicsSceneRenderer* renderer, Journal& journal, const std::string& name) {
    QGraphicsScene* scene = buildScene(renderer);
    addRect(scene, QRectF(0, 0, 16, 16), Qt::red);
    journal.watch(scene, name + " scene");
    journal.watch(renderer->timeline(), name + " clock");
}

struct ReconfigureCase {
    const char* name;
    std::function<void(GraphicsSceneRenderer*, Journal&)> second;
    bool showsPicture;
};

class OverlayReconfigure : public testing::TestWithParam<ReconfigureCase> {};

// The old scene and clock are gone before the new configurator runs; a new
// configuration without a scene also lets go of the picture held.
TEST_P(OverlayReconfigure, DeletesTheOldSceneBeforeTheNewConfiguratorRuns) {
    const ReconfigureCase c = GetParam();
    Journal journal;  // outlives the overlay, whose scenes report to it
    const auto overlay = makeOverlay();
    overlay->Configure([&](GraphicsSceneRenderer* renderer) { buildWatchedScene(renderer, journal, "old"); });
    CropInfo crop;
    const auto before = overlay->GetPicture(0, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(before);

    LogCapture log(google::GLOG_ERROR);
    overlay->Configure([&](GraphicsSceneRenderer* renderer) {
        journal.events.push_back("second runs");
        c.second(renderer, journal);
    });
    ASSERT_GE(journal.events.size(), 3u);
    EXPECT_EQ(journal.events[0], "old scene deleted");
    EXPECT_EQ(journal.events[1], "old clock deleted");
    EXPECT_EQ(journal.events[2], "second runs");
    EXPECT_EQ(before->GetRefCount(), c.showsPicture ? 2 : 1);
    EXPECT_EQ(bool(overlay->GetPicture(0, FrameInfo{32, 32}, crop)), c.showsPicture);
    EXPECT_TRUE(log.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Configurators, OverlayReconfigure,
    testing::Values(ReconfigureCase{"BuildsANewScene",
                                    [](GraphicsSceneRenderer* renderer, Journal& journal) {
                                        buildWatchedScene(renderer, journal, "new");
                                    },
                                    true},
                    ReconfigureCase{"BuildsNothing", [](GraphicsSceneRenderer*, Journal&) {}, false}),
    [](const testing::TestParamInfo<ReconfigureCase>& info) { return info.param.name; });

TEST(GraphicsSceneOverlay, AnEmptyConfiguratorDeletesTheOldScene) {
    Journal journal;  // outlives the overlay, whose scenes report to it
    const auto overlay = makeOverlay();
    overlay->Configure([&](GraphicsSceneRenderer* renderer) { buildWatchedScene(renderer, journal, "old"); });
    overlay->Configure(GraphicsSceneRenderer::Configurator());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"old scene deleted", "old clock deleted"}));
    CropInfo crop;
    EXPECT_FALSE(overlay->GetPicture(0, kUnallocatable, crop));
}

// ---------------------------------------------------------------------------
// Configurators that fail.

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    const char* logged;
};

class FailingConfigurator : public testing::TestWithParam<FailureCase> {};

// The exception stays in the overlay's thread: it is logged as an error,
// whatever the configurator built is deleted there, and the overlay shows
// nothing until a later configure succeeds.
TEST_P(FailingConfigurator, IsLoggedAndLeavesTheOverlayUnconfigured) {
    const FailureCase c = GetParam();
    Journal journal;  // outlives the overlay, whose scenes report to it
    const auto overlay = makeOverlay();
    overlay->Configure([&](GraphicsSceneRenderer* renderer) { buildWatchedScene(renderer, journal, "old"); });
    CropInfo crop;
    const auto before = overlay->GetPicture(0, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(before);

    LogCapture log(google::GLOG_ERROR);
    QThread* builtIn = nullptr;
    overlay->Configure([&](GraphicsSceneRenderer* renderer) {
        builtIn = QThread::currentThread();
        buildWatchedScene(renderer, journal, "partial");
        c.fail();
    });
    EXPECT_EQ(journal.events, (std::vector<std::string>{"old scene deleted", "old clock deleted",
                                                        "partial scene deleted", "partial clock deleted"}));
    EXPECT_EQ(journal.sceneDeletedIn, builtIn);
    EXPECT_EQ(before->GetRefCount(), 1);
    EXPECT_FALSE(overlay->GetPicture(0, kUnallocatable, crop));
    const std::vector<std::string> messages = log.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.logged), std::string::npos) << messages[0];

    overlay->Configure([&](GraphicsSceneRenderer* renderer) { buildWatchedScene(renderer, journal, "next"); });
    EXPECT_TRUE(overlay->GetPicture(0, FrameInfo{32, 32}, crop));
}

INSTANTIATE_TEST_SUITE_P(Failures, FailingConfigurator,
                         testing::Values(FailureCase{"StandardException",
                                                     [] { throw std::runtime_error("No such title script"); },
                                                     "No such title script"},
                                         FailureCase{"OtherException", [] { throw 42; }, "type: int"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// An item that fails to paint.
class ThrowingItem : public QGraphicsRectItem {
public:
    ThrowingItem() : QGraphicsRectItem(0, 0, 8, 8) {}

    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {
        throw std::runtime_error("Broken title item");
    }
};

// A failure while painting stays in the overlay's thread as well: it is
// logged, and the scene, which Qt leaves unusable, is dropped until the next
// configure.
TEST(GraphicsSceneOverlay, LogsAnItemThatFailsToPaintAndDropsTheScene) {
    Journal journal;  // outlives the overlay, whose scenes report to it
    const auto overlay = makeOverlay();
    overlay->Configure([&](GraphicsSceneRenderer* renderer) {
        buildWatchedScene(renderer, journal, "broken");
        auto* broken = new ThrowingItem;
        renderer->scene()->addItem(broken);
        showBetween(renderer, broken, 1000, 2000);
    });
    CropInfo crop;
    ASSERT_TRUE(overlay->GetPicture(0, FrameInfo{32, 32}, crop));

    LogCapture log(google::GLOG_ERROR);
    EXPECT_FALSE(overlay->GetPicture(1'500'000, FrameInfo{32, 32}, crop));
    const std::vector<std::string> messages = log.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Broken title item"), std::string::npos) << messages[0];
    EXPECT_EQ(journal.events, (std::vector<std::string>{"broken scene deleted", "broken clock deleted"}));
    EXPECT_FALSE(overlay->GetPicture(0, FrameInfo{32, 32}, crop));
    EXPECT_EQ(overlay->GetStatistic()["Count"].GetInt64(), 1);

    overlay->Configure([&](GraphicsSceneRenderer* renderer) { buildWatchedScene(renderer, journal, "next"); });
    const auto picture = overlay->GetPicture(0, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0).a, 255);
}

// ---------------------------------------------------------------------------
// The overlay's thread.

// What one overlay's thread did, seen from the test.
struct ThreadWatch {
    QThread* configuredIn = nullptr;
    QThread* rendererIn = nullptr;
    QThread* sceneIn = nullptr;
    QThread* clockIn = nullptr;
    QThread* itemsDeletedIn = nullptr;
    bool threadFinished = false;
    bool threadDeleted = false;
};

GraphicsSceneRenderer::Configurator watchingConfigurator(ThreadWatch& watch) {
    return [&watch](GraphicsSceneRenderer* renderer) {
        QThread* thread = QThread::currentThread();
        watch.configuredIn = thread;
        watch.rendererIn = renderer->thread();
        QGraphicsScene* scene = buildScene(renderer);
        watch.sceneIn = scene->thread();
        watch.clockIn = renderer->timeline()->thread();
        QObject::connect(scene, &QObject::destroyed, [&watch] { watch.itemsDeletedIn = QThread::currentThread(); });
        QObject::connect(thread, &QThread::finished, [&watch] { watch.threadFinished = true; });
        QObject::connect(thread, &QObject::destroyed, [&watch] { watch.threadDeleted = true; });
    };
}

// Each overlay has a thread of its own where its scene is made, used and
// deleted; the last release ends that thread and deletes it.
TEST(GraphicsSceneOverlay, KeepsItsSceneInAThreadOfItsOwnUntilTheLastRelease) {
    ThreadWatch first;
    ThreadWatch second;
    auto one = makeOverlay();
    auto two = makeOverlay();
    one->Configure(watchingConfigurator(first));
    two->Configure(watchingConfigurator(second));

    for (const ThreadWatch* watch : {&first, &second}) {
        ASSERT_TRUE(watch->configuredIn);
        EXPECT_NE(watch->configuredIn, QThread::currentThread());
        EXPECT_EQ(watch->rendererIn, watch->configuredIn);
        EXPECT_EQ(watch->sceneIn, watch->configuredIn);
        EXPECT_EQ(watch->clockIn, watch->configuredIn);
    }
    EXPECT_NE(first.configuredIn, second.configuredIn);

    auto extra = one;  // a reference held elsewhere keeps the overlay and its thread
    one.reset();
    EXPECT_EQ(extra->GetRefCount(), 1);
    EXPECT_EQ(extra->AddRef(), 2);
    EXPECT_EQ(extra->Release(), 1);
    EXPECT_FALSE(first.threadFinished);
    EXPECT_FALSE(first.itemsDeletedIn);

    extra.reset();
    two.reset();
    for (const ThreadWatch* watch : {&first, &second}) {
        EXPECT_EQ(watch->itemsDeletedIn, watch->configuredIn);
        EXPECT_TRUE(watch->threadFinished);
        EXPECT_TRUE(watch->threadDeleted);
    }
}

// An item that paints only when let through, noting that it did.
class GatedItem : public QGraphicsRectItem {
public:
    GatedItem(QSemaphore& started, QSemaphore& gate, std::vector<std::string>& events)
        : QGraphicsRectItem(0, 0, 8, 8), started_(started), gate_(gate), events_(events) {
        setBrush(Qt::red);
        setPen(Qt::NoPen);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
        started_.release();
        gate_.acquire();
        QGraphicsRectItem::paint(painter, option, widget);
        events_.push_back("painted");
    }

private:
    QSemaphore& started_;
    QSemaphore& gate_;
    std::vector<std::string>& events_;
};

// A render still queued in the overlay's thread when the last reference
// goes is finished before the scene is deleted and the release returns.
TEST(GraphicsSceneOverlay, DestroyingWaitsForARenderStillQueued) {
    using Korvel::Proc::avTime;
    QSemaphore started;
    QSemaphore gate;
    std::vector<std::string> events;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    auto overlay = makeOverlay();
    overlay->Configure([&](GraphicsSceneRenderer* renderer) {
        QGraphicsScene* scene = buildScene(renderer);
        scene->addItem(new GatedItem(started, gate, events));
        QObject::connect(scene, &QObject::destroyed, [&events] { events.push_back("scene deleted"); });
        QMetaObject::invokeMethod(renderer, "render", Qt::QueuedConnection, Q_ARG(avTime, 0),
                                  Q_ARG(QImage*, &image));
    });
    ASSERT_TRUE(started.tryAcquire(1, 60'000)) << "the queued render never began";

    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.release();
    });
    overlay.reset();
    opener.join();
    EXPECT_EQ(events, (std::vector<std::string>{"painted", "scene deleted"}));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
}

}  // namespace
