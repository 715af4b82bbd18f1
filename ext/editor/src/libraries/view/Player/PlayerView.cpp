#include "PlayerView.h"

#include "PlayerSceneView.h"

#include <handlers/DragAndDropHandler.h>

#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/View.h>
#include <interface/Playback/View.h>

#include <QtCore/QEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStackedLayout>

namespace {

using VideoOutput = Device::Output<Media::Video>;

const char* const AGENT = "PlayerView";

// The link of the view's output to the frame its picture goes into.
class FrameLink : public Connection::View<VideoOutput, QFrame> {
public:
    FrameLink() : PubSub::Agent(AGENT) {}
};

// The link of the view's output to the view, which gets the window's events.
class ExecutorLink : public Connection::View<VideoOutput, QObject> {
public:
    ExecutorLink() : PubSub::Agent(AGENT) {}
};

}  // namespace

class PlayerView::Impl : public Device::View<Media::Video>, public Playback::View {
public:
    explicit Impl(PlayerView& view);
    ~Impl() override;

    void setPlayback(const Playback::Object* shown);
    void setFullScreen(bool on);
    // The scene over the picture while editors use it and nothing plays.
    void updateScene();

    // Full screen is entered on request only while it is allowed.
    void changeRequested(VideoOutput* object, VideoOutput* wanted) override;
    void fullScreenChanged(const VideoOutput* changed) override;
    using Device::View<Media::Video>::fullScreenChanged;
    void stateChanged(const Playback::Object* changed) override;
    // Drags over the picture go to the drag-and-drop handler.
    void offer(QEvent* event);

    PlayerView& view;
    QStackedLayout* stack;
    QFrame* frame;
    PlayerSceneView* scene;
    VideoOutput output;
    FrameLink frameLink;
    ExecutorLink executorLink;
    bool fullscreenEnabled = true;
    const Playback::Object* playback = nullptr;
    QPointer<DragAndDropHandler> dragAndDrop;
};

PlayerView::Impl::Impl(PlayerView& view) : PubSub::Agent(AGENT), view(view) {
    stack = new QStackedLayout(&view);
    stack->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(&view);
    frame->setObjectName(QStringLiteral("playerContainer"));
    frame->setLineWidth(0);
    stack->addWidget(frame);
    scene = new PlayerSceneView(&view);
    scene->setObjectName(QStringLiteral("playerSceneView"));
    stack->addWidget(scene);
    QObject::connect(scene, &PlayerSceneView::inUseChanged, &view, [this] { updateScene(); });

    output.paddingColor = qRgb(0, 0, 0);
    Device::View<Media::Video>::doAdd(&output, true);
    // The window the frame link makes receives the events: frame first.
    frameLink.addConnection(&output, frame);
    executorLink.addConnection(&output, &view);
}

PlayerView::Impl::~Impl() {
    setPlayback(nullptr);
    executorLink.removeConnection(&output, &view);
    frameLink.removeConnection(&output, frame);
    Device::View<Media::Video>::doRemove(&output);
}

void PlayerView::Impl::setPlayback(const Playback::Object* shown) {
    if (shown == playback)
        return;
    if (playback && playbackIsObserved(playback))
        playbackForget(playback);
    playback = shown;
    if (playback)
        playbackObserve(playback);
    updateScene();
}

void PlayerView::Impl::setFullScreen(bool on) {
    if (output.fullScreen != on)
        Device::View<Media::Video>::change(&output)->fullScreen = on;
}

void PlayerView::Impl::updateScene() {
    const bool playing = playback && playbackIsObserved(playback) && playback->state == Playback::Object::Playing;
    stack->setCurrentWidget(scene->isInUse() && !playing ? static_cast<QWidget*>(scene) : frame);
}

void PlayerView::Impl::changeRequested(VideoOutput* object, VideoOutput* wanted) {
    if (wanted->fullScreen && !object->fullScreen && !fullscreenEnabled)
        wanted->fullScreen = false;
    Message::View<VideoOutput>::changeRequested(object, wanted);
}

void PlayerView::Impl::fullScreenChanged(const VideoOutput* changed) {
    if (changed == &output)
        emit view.fullscreenChanged(output.fullScreen);
}

void PlayerView::Impl::stateChanged(const Playback::Object* changed) {
    if (changed == playback)
        updateScene();
}

void PlayerView::Impl::offer(QEvent* event) {
    event->ignore();
    if (dragAndDrop)
        dragAndDrop->handleEvent(&view, event);
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent), impl(std::make_unique<Impl>(*this)) {}

PlayerView::~PlayerView() = default;

const Device::Output<Media::Video>* PlayerView::videoDevice() const { return &impl->output; }

void PlayerView::setPlayback(const Playback::Object* playback) { impl->setPlayback(playback); }

void PlayerView::setDragAndDropHandler(DragAndDropHandler* handler) {
    impl->dragAndDrop = handler;
    setAcceptDrops(handler != nullptr);
}

PlayerSceneView* PlayerView::sceneView() const { return impl->scene; }

void PlayerView::setFullscreenEnabled(bool enabled) {
    impl->fullscreenEnabled = enabled;
    if (!enabled)
        impl->setFullScreen(false);
}

bool PlayerView::isFullscreenEnabled() const { return impl->fullscreenEnabled; }

void PlayerView::toggleFullScreen() {
    if (impl->output.fullScreen || impl->fullscreenEnabled)
        impl->setFullScreen(!impl->output.fullScreen);
}

bool PlayerView::eventFilter(QObject* watched, QEvent* event) {
    // Full screen is left as players leave it: Escape or a double click.
    const bool leaves =
        event->type() == QEvent::MouseButtonDblClick ||
        (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape);
    if (impl->output.fullScreen && leaves) {
        // Once the event is delivered: leaving moves the picture's window.
        QMetaObject::invokeMethod(this, [this] { impl->setFullScreen(false); }, Qt::QueuedConnection);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        emit mouseDoubleClicked();
    return QWidget::eventFilter(watched, event);
}

void PlayerView::dragEnterEvent(QDragEnterEvent* event) { impl->offer(event); }

void PlayerView::dragMoveEvent(QDragMoveEvent* event) { impl->offer(event); }

void PlayerView::dropEvent(QDropEvent* event) { impl->offer(event); }
