#include "MainWindow/EmbeddedPlayerWorker.h"

#include "MainWindow/ControlAvailabilityController.h"
#include "MainWindow/MainWindowImpl.h"

#include <view/Player/PlayerView.h>

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {

// The widget as the screen shows it, the video window's picture in it
// included; null where the platform grabs nothing.
QPixmap shownPicture(QWidget* widget) {
    QWidget* top = widget->window();
    const QWindow* handle = top->windowHandle();
    QScreen* screen = handle ? handle->screen() : nullptr;
    if (!screen)
        return {};
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return screen->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height());
}

}  // namespace

MainWindow::EmbeddedPlayerWorker::EmbeddedPlayerWorker(MainWindow* window, QWidget* playerFrame)
    : PubSub::Agent("MainWindow::EmbeddedPlayerWorker"), QObject(window), window_(window), playerFrame_(playerFrame) {}

MainWindow::EmbeddedPlayerWorker::~EmbeddedPlayerWorker() { setVideoDevice(nullptr); }

void MainWindow::EmbeddedPlayerWorker::setVideoDevice(const Device::Output<Media::Video>* output) {
    if (output_)
        unsubscribe(output_);
    output_ = output;
    if (output_)
        subscribe(output_);
}

void MainWindow::EmbeddedPlayerWorker::freestandingPlayerChanged(QPointer<QWidget> window) { free_ = window; }

void MainWindow::EmbeddedPlayerWorker::notify(const Device::EmbeddedPlayerRequest& request) {
    makeEmbedded(request.parent, request.part);
}

void MainWindow::EmbeddedPlayerWorker::notify(const Device::ReleaseEmbeddedPlayerRequest&) { release(); }

void MainWindow::EmbeddedPlayerWorker::makeEmbedded(QWidget* parent, Device::EmbeddedPlayerRequest::PlayerPart part) {
    if (container_)
        return;
    Ui_MainWindow& form = *window_->impl_->form;
    host_ = free_ ? free_.data() : playerFrame_.data();
    source_ = part == Device::EmbeddedPlayerRequest::WholePlayer ? host_.data() : form.playerView->parentWidget();
    const QPixmap shown = free_ ? QPixmap() : shownPicture(source_);
    container_ = new QWidget(parent, Qt::WindowFlags());
    container_->setObjectName(QStringLiteral("embeddedPlayer"));
    container_->setLayout(source_->layout());

    hostMaximized_ = free_ && host_->isMaximized();
    if (free_) {
        host_->hide();
    } else {
        // The main window stays as it was: the part's place shows its still.
        auto* still = new QLabel(source_);
        still->setObjectName(QStringLiteral("playerStill"));
        still->setAlignment(Qt::AlignCenter);
        // The picture takes the place as it is; it asks for no room of its own.
        still->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        still->setPixmap(shown);
        auto* layout = new QVBoxLayout(source_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(still);
        still_ = still;
    }
    form.splitterTopPanel->refresh();
    window_->repaint();
    fullscreenEnabled_ = form.playerView->isFullscreenEnabled();
    form.playerView->setFullscreenEnabled(false);
    window_->impl_->availability->setPlayerEmbedded(true);
    PubSub::publish(Device::EmbeddedPlayerNotification(output_, container_));
}

void MainWindow::EmbeddedPlayerWorker::release() {
    if (!container_)
        return;
    // A free window that closed meanwhile hands its part to the player frame.
    if (!host_) {
        if (!source_)
            source_ = playerFrame_;
        host_ = playerFrame_;
        hostMaximized_ = false;
    }
    if (!source_)
        return;
    PubSub::publish(Device::EmbeddedPlayerNotification(output_, nullptr));
    // One state change: a normal show followed by a maximized one leaves the
    // window system's late answer to the first to undo the second.
    if (hostMaximized_)
        host_->showMaximized();
    else
        host_->showNormal();
    delete still_;
    delete source_->layout();
    source_->setLayout(container_->layout());
    // A borrower may give the player back while the main window goes away.
    if (window_->impl_->availability)
        window_->impl_->availability->setPlayerEmbedded(false);
    if (window_->impl_->form)
        window_->impl_->form->playerView->setFullscreenEnabled(fullscreenEnabled_);
    source_ = nullptr;
    host_ = nullptr;
    container_->deleteLater();
    container_ = nullptr;
}
