#include "CanvasFixture.h"
#include "TitlePresetSupport.h"

#include <view/Player/PlayerSceneView.h>

#include <interface/Effect/Cutaway.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/PreviewChange.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsItem>

namespace CanvasTest {

PipEffects::PipEffects() : PubSub::Agent("PipEffects") { subscribeAll(typeid(Effect::Object).name()); }

void PipEffects::notify(const Effect::Details::AddBlankPiPEffectRequest& request) {
    request.effects->push_back(new Effect::Cutaway);
}

void PipEffects::notify(const Effect::Details::AddDefaultPiPEffectRequest& request) {
    request.effects->push_back(new Effect::PictureInPicture);
}

Log::Log() : PubSub::Agent("Log") { subscribeAll(typeid(Timeline::Clip).name()); }

void Log::notify(const Message::Types::Changed<Timeline::Clip>& message) {
    const auto* clip = static_cast<const Timeline::Clip*>(message.object);
    if (Timeline::isPreviewChange(*message.previous, *clip))
        return;
    entries.push_back(clip->overlay ? "changed title" : "changed video");
}

namespace {

const Timeline::Clip* onTrack(const Timeline::Object* timeline, TrackTypes::TrackType track,
                              Timeline::Clip::ClipType type) {
    for (const auto& entry : timeline->clips)
        if (entry.second.track == track && entry.first->type == type)
            return entry.first;
    return nullptr;
}

}  // namespace

void CanvasFixture::SetUp() {
    for (const std::string& id :
         {Effect::Id::PictureInPicture, Effect::Id::Cutaway, Effect::Id::SideBySide, Effect::Id::Opacity}) {
        chain.catalogue.entries[id] = {[]() -> Korvel::Proc::Settings* { return nullptr; }, "DEFAULT"};
        chain.catalogue.pips.insert(id);
    }
    mainPath = Types::String(QString::fromStdString(Korvel::Test::Fixture("h264_aac.mp4")));
    pipPath = Types::String(QString::fromStdString(Korvel::Test::Fixture("vp9_opus.webm")));

    auto* made = new Timeline::Object;
    requester.add(made);
    timeline = made;
    Timeline::FileAddRequest main(timeline);
    main.path = &mainPath;
    main.position = -1;
    PubSub::publish(main);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition && timeline->clips.size() == 2; }));
    Timeline::FileAddRequest overlay(timeline);
    overlay.path = &pipPath;
    overlay.position = 0;
    overlay.track = TrackTypes::OverlayVideo;
    PubSub::publish(overlay);
    ASSERT_TRUE(TestSupport::pumpUntil(
        [&] { return onTrack(timeline, TrackTypes::OverlayVideo, Timeline::Clip::Video) != nullptr; }));
    // Two lines, at (200, 150) and (700, 450) of the 1280 by 720 reference frame.
    TitleTest::requestTextTitle(timeline,
                                {{"<p style=\"font-size:72px\">Moving title</p>", 200, 150},
                                 {"<p style=\"font-size:72px\">Second line</p>", 700, 450}},
                                0);
    mainClip = onTrack(timeline, TrackTypes::MainVideo, Timeline::Clip::Video);
    pipClip = onTrack(timeline, TrackTypes::OverlayVideo, Timeline::Clip::Video);
    titleClip = onTrack(timeline, TrackTypes::Titles, Timeline::Clip::Overlay);
    ASSERT_NE(mainClip, nullptr);
    ASSERT_NE(pipClip, nullptr);
    ASSERT_NE(titleClip, nullptr);
    ASSERT_NE(CompositionTest::availableStream(player, timeline->composition->video), nullptr);
    state.target = timeline;
    states.follow(&state);

    auto plain = std::make_unique<QGraphicsView>(scene.scene());
    plain->setFrameShape(QFrame::NoFrame);
    plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The plain view shows the whole scene, whatever size the editors give it.
    QGraphicsView* shown = plain.get();
    QObject::connect(scene.scene(), &QGraphicsScene::sceneRectChanged, shown, [shown](const QRectF& rect) {
        shown->setSceneRect(rect);
        shown->setTransform(QTransform::fromScale(shown->viewport()->width() / rect.width(),
                                                  shown->viewport()->height() / rect.height()));
    });
    showIn(std::move(plain));

    widget = std::make_unique<PlayerEditWidget>();
    widget->setTimeline(timeline);
    widget->setSceneHelper(&scene);
    // As the main window's edit helper does: each edit is a transaction of
    // the project's undo history.
    QObject::connect(widget.get(), &PlayerEditWidget::editStarted, [this] {
        log.entries.push_back("started");
        states.startTransaction(timeline);
    });
    QObject::connect(widget.get(), &PlayerEditWidget::editRestarted, [this] {
        log.entries.push_back("restarted");
        states.commitTransaction(timeline);
        states.startTransaction(timeline);
    });
    QObject::connect(widget.get(), &PlayerEditWidget::editFinished, [this] {
        log.entries.push_back("finished");
        states.commitTransaction(timeline);
    });
    QObject::connect(widget.get(), &PlayerEditWidget::undoRequested, [this] { log.entries.push_back("undo"); });
    projects.commitScheduledCommands();
}

void CanvasFixture::TearDown() {
    widget.reset();
    view.reset();
    if (timeline) {
        states.drop(&state);
        requester.remove(timeline);
    }
}

void CanvasFixture::showIn(std::unique_ptr<QGraphicsView> shown) {
    view = std::move(shown);
    if (auto* player = qobject_cast<PlayerSceneView*>(view.get()))
        player->setSceneHelper(&scene);
    view->setFixedSize(640, 360);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
}

QPoint CanvasFixture::viewPointOf(const QGraphicsItem* item) const {
    return view->mapFromScene(item->sceneBoundingRect().center());
}

void CanvasFixture::drag(QPoint from, QPoint by) {
    // Plain events, so that no click before this one makes a double click
    // of the press, and the moves carry the held button.
    QWidget* viewport = view->viewport();
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Several steps, as a hand moves.
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + by * step / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

}  // namespace CanvasTest
