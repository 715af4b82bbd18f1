#include "logic/Device/VideoImpl.h"

#include "logic/Device/FullScreenHook.h"

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace Device {

namespace {

const char* const AGENT = "Device::Controller";

void setBackground(Korvel::Player::VideoPlaybackOpenglWindow* window, unsigned int color) {
    if (window)
        window->SetBackgroundColor(qRed(color), qGreen(color), qBlue(color));
}

QLayout* layoutOf(QWidget* widget) {
    if (QLayout* layout = widget->layout())
        return layout;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The actions of the window and of the widgets in it: the keys that work there.
QList<QAction*> keyActions(const QWidget* window) {
    QList<QAction*> actions = window->actions();
    for (const QWidget* widget : window->findChildren<QWidget*>())
        actions += widget->actions();
    return actions;
}

}  // namespace

FrameLinks::FrameLinks(Controller::VideoImpl& impl) : PubSub::Agent(AGENT), impl(impl) {}

void FrameLinks::connectionAdded(const VideoOutput* output, const QFrame* frame) {
    impl.frameLinked(output, const_cast<QFrame*>(frame));
}

void FrameLinks::connectionRemoved(const VideoOutput* output, const QFrame*) { impl.frameUnlinked(output); }

ExecutorLinks::ExecutorLinks(Controller::VideoImpl& impl) : PubSub::Agent(AGENT), impl(impl) {}

void ExecutorLinks::connectionAdded(const VideoOutput* output, const QObject* executor) {
    impl.executorLinked(output, const_cast<QObject*>(executor));
}

void ExecutorLinks::connectionRemoved(const VideoOutput* output, const QObject*) { impl.executorUnlinked(output); }

RendererLinks::RendererLinks() : PubSub::Agent(AGENT) {}

Controller::VideoImpl::VideoImpl(Controller& controller)
    : controller(controller), frameLinks(*this), executorLinks(*this) {}

Controller::VideoImpl::~VideoImpl() {
    delete fullScreenWidget;
    for (const QPointer<QWidget>& container : containers)
        delete container;
}

Korvel::Player::VideoPlaybackOpenglWindow* Controller::VideoImpl::window(const VideoOutput* output) const {
    return windows.value(output);
}

void Controller::VideoImpl::outputAdded(const VideoOutput* output) {
    frameLinks.addSource(output);
    executorLinks.addSource(output);
}

void Controller::VideoImpl::outputRemoved(const VideoOutput* output) {
    executorLinks.removeSource(output);
    frameLinks.removeSource(output);
}

void Controller::VideoImpl::outputChanged(const VideoOutput* output, const VideoOutput* old) {
    if (output->fullScreen != old->fullScreen)
        changeFullScreen(output);
    if (output->paddingColor != old->paddingColor)
        setBackground(windows.value(output), output->paddingColor);
}

void Controller::VideoImpl::frameLinked(const VideoOutput* output, QFrame* frame) {
    // The window is embedded only through its container, which owns it.
    auto* window = new Korvel::Player::VideoPlaybackOpenglWindow;
    window->SetResizeMode(Korvel::Player::ResizeFit);
    QWidget* container = QWidget::createWindowContainer(window, frame);
    container->setAcceptDrops(false);
    layoutOf(frame)->addWidget(container);
    frames.insert(output, frame);
    windows.insert(output, window);
    containers.insert(output, container);
    rendererLinks.addConnection(output, window);
    QObject::connect(window, &Korvel::Player::VideoPlaybackOpenglWindow::initialized, container,
                     [this, output] { controller.markInitialized(output); });
    setBackground(window, output->paddingColor);
}

void Controller::VideoImpl::frameUnlinked(const VideoOutput* output) {
    // The players let go of the window before it goes.
    if (Korvel::Player::VideoPlaybackOpenglWindow* window = windows.value(output))
        rendererLinks.removeConnection(output, window);
    if (output->fullScreen && fullScreenWidget)
        leaveFullScreen(output);
    delete containers.take(output);
    windows.remove(output);
    frames.remove(output);
}

void Controller::VideoImpl::executorLinked(const VideoOutput* output, QObject* executor) {
    Korvel::Player::VideoPlaybackOpenglWindow* window = windows.value(output);
    if (!window)
        return;
    window->installEventFilter(executor);
    executors.insert(output, executor);
}

void Controller::VideoImpl::executorUnlinked(const VideoOutput* output) {
    QObject* executor = executors.take(output);
    if (Korvel::Player::VideoPlaybackOpenglWindow* window = windows.value(output); window && executor)
        window->removeEventFilter(executor);
}

void Controller::VideoImpl::changeFullScreen(const VideoOutput* output) {
    if (!frames.value(output) || !containers.value(output))
        return;
    if (output->fullScreen)
        enterFullScreen(output);
    else
        leaveFullScreen(output);
}

void Controller::VideoImpl::enterFullScreen(const VideoOutput* output) {
    QFrame* frame = frames.value(output);
    QObject* executor = executors.value(output);
    if (!fullScreenWidget) {
        fullScreenWidget = new QWidget;
        // The keys of the window the picture leaves work in full screen.
        fullScreenWidget->addActions(keyActions(frame->window()));
    }
    if (executor) {
        frame->removeEventFilter(executor);
        fullScreenWidget->installEventFilter(executor);
        fullScreenHook = new FullScreenHook(executor, fullScreenWidget);
        fullScreenWidget->installEventFilter(fullScreenHook);
    }
    layoutOf(fullScreenWidget)->addWidget(containers.value(output));
    if (!QGuiApplication::screens().isEmpty())
        fullScreenWidget->setGeometry(QGuiApplication::screens().first()->availableGeometry());
    fullScreenWidget->showFullScreen();
}

void Controller::VideoImpl::leaveFullScreen(const VideoOutput* output) {
    if (!fullScreenWidget)
        return;
    QFrame* frame = frames.value(output);
    QObject* executor = executors.value(output);
    if (QWidget* container = containers.value(output))
        layoutOf(frame)->addWidget(container);
    if (executor) {
        frame->installEventFilter(executor);
        fullScreenWidget->removeEventFilter(executor);
    }
    // The window system's close or resize of the full-screen window may be
    // what brought the player back: that event is still being delivered to
    // the window and its filters, so they go once it has been.
    QWidget* window = fullScreenWidget;
    fullScreenWidget = nullptr;
    if (fullScreenHook) {
        window->removeEventFilter(fullScreenHook);
        fullScreenHook->deleteLater();
        fullScreenHook = nullptr;
    }
    window->hide();
    window->deleteLater();
}

void Controller::VideoImpl::setOverlayImage(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& overlay) {
    if (windows.isEmpty() || !windows.first())
        return;
    windows.first()->DisplayOverlayImage(
        overlay, static_cast<Korvel::Player::IVideoRenderer::AlignmentFlag>(
                     Korvel::Player::IVideoRenderer::AlignHCenter | Korvel::Player::IVideoRenderer::AlignVCenter));
}

}  // namespace Device
