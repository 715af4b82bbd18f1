#include "MainWindow/FreeStandingPlayerWorker.h"

#include "MainWindow/ControlAvailabilityController.h"
#include "MainWindow/MainWindowImpl.h"

#include <view/Player/PlayerView.h>

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAction>
#include <QtWidgets/QLayout>

namespace {

// The widget's rectangle in global coordinates, right and bottom inclusive.
QRect globalRect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Changes whether the shown `window` stays on top while it stays shown.
// QWidget::setWindowFlags would hide it, and on X11 the show that follows
// makes a new native window, whose old one takes the player's video window,
// a native child of it, down with it.
void setStaysOnTop(QWidget* window, bool onTop) {
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
}

}  // namespace

MainWindow::FreeStandingPlayerWorker::FreeStandingPlayerWorker(MainWindow* window, QWidget* playerFrame)
    : PubSub::Agent("MainWindow::FreeStandingPlayerWorker"),
      QObject(window),
      window_(window),
      playerFrame_(playerFrame) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &FreeStandingPlayerWorker::handleAppStateChanged);
    connect(window, &MainWindow::windowClosed, this, &FreeStandingPlayerWorker::close, Qt::DirectConnection);
}

MainWindow::FreeStandingPlayerWorker::~FreeStandingPlayerWorker() { setVideoDevice(nullptr); }

void MainWindow::FreeStandingPlayerWorker::setVideoDevice(const Device::Output<Media::Video>* output) {
    if (output_) {
        outputForget(output_);
        unsubscribe(output_);
    }
    output_ = output;
    if (output_) {
        outputObserve(output_);
        subscribe(output_);
    }
}

void MainWindow::FreeStandingPlayerWorker::notify(const Device::FreestandingPlayerRequest& request) {
    makeFree(request.freestanding);
}

void MainWindow::FreeStandingPlayerWorker::makeFree(bool free) {
    if (free && !free_)
        detach();
    else if (!free && free_)
        free_->close();
}

void MainWindow::FreeStandingPlayerWorker::close() {
    if (!free_)
        return;
    free_->removeEventFilter(this);
    // The player stays in it: it goes with the main window, not before.
    free_->setAttribute(Qt::WA_DeleteOnClose, false);
    free_->close();
}

QList<QAction*> MainWindow::FreeStandingPlayerWorker::parseActions(QObject* object) {
    QList<QAction*> actions;
    if (!object)
        return actions;
    if (auto* widget = qobject_cast<QWidget*>(object))
        actions += widget->actions();
    for (QObject* child : object->children())
        actions += parseActions(child);
    return actions;
}

void MainWindow::FreeStandingPlayerWorker::detach() {
    free_ = new QWidget(window_);
    free_->setWindowTitle(window_->windowTitle());
    connect(window_, &QWidget::windowTitleChanged, free_.data(), &QWidget::setWindowTitle);
    free_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint);
    free_->setWindowFlags(free_->windowFlags() | Qt::WindowStaysOnTopHint);
    free_->setAttribute(Qt::WA_DeleteOnClose);
    free_->installEventFilter(this);
    free_->addActions(parseActions(window_));
    free_->setObjectName(QStringLiteral("freeStandingPlayer"));
    // Its native window is made now, with these flags: made when the
    // player's video window moves in, it would have others, and the first
    // show would make it again without that child.
    free_->winId();
    free_->setLayout(playerFrame_->layout());

    if (output_ && outputIsObserved(output_) && output_->fullScreen)
        Device::View<Media::Video>::change(output_)->fullScreen = false;
    PlayerView* view = window_->impl_->form->playerView;
    free_->resize(openingSize());
    free_->show();
    playerFrame_->hide();
    view->setFullscreenEnabled(false);

    const QRect main = globalRect(window_);
    const QRect own = globalRect(free_);
    free_->move((main.left() + main.right()) / 2 - (own.right() - own.left()) / 2,
                (main.top() + main.bottom()) / 2 - (own.bottom() - own.top()) / 2);

    window_->impl_->availability->setPlayerFreestanding(true);
    publish(true);
    emit freestandingPlayerChanged(free_);
}

QSize MainWindow::FreeStandingPlayerWorker::openingSize() const {
    if (!size_.isEmpty())
        return size_;
    const QScreen* screen = window_->screen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize();
    return free_->sizeHint().expandedTo(room / 2);
}

void MainWindow::FreeStandingPlayerWorker::putBack() {
    size_ = free_->size();
    playerFrame_->show();
    // Lent meanwhile, the player comes back to the frame on its release.
    if (QLayout* layout = free_->layout())
        playerFrame_->setLayout(layout);
    // The window is going: a new detach makes a new one.
    free_ = nullptr;
    // The window may close while the main window is going away.
    if (window_->impl_->availability)
        window_->impl_->availability->setPlayerFreestanding(false);
    if (window_->impl_->form)
        window_->impl_->form->playerView->setFullscreenEnabled(true);
    publish(false);
    emit freestandingPlayerChanged(nullptr);
}

void MainWindow::FreeStandingPlayerWorker::publish(bool free) {
    PubSub::publish(Device::FreestandingPlayerNotification(output_, free));
}

bool MainWindow::FreeStandingPlayerWorker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && free_ && watched == free_)
        putBack();
    return QObject::eventFilter(watched, event);
}

void MainWindow::FreeStandingPlayerWorker::handleAppStateChanged(Qt::ApplicationState state) {
    if (!free_)
        return;
    if (state == Qt::ApplicationInactive) {
        geometry_ = free_->geometry();
        setStaysOnTop(free_, false);
    } else if (state == Qt::ApplicationActive) {
        setStaysOnTop(free_, true);
        free_->setGeometry(geometry_);
    }
}
