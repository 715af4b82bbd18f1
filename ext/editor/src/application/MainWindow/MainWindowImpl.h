#pragma once

#include "MainWindow/MainWindow.h"
#include "MainWindow/MainWindowForm.h"
#include "MainWindow/Waiter.h"

#include <QtCore/QPointer>

#include <memory>

namespace Action {
class ControlAvailabilityController;
}
class BeatDetectionHandler;
class CompositionProvider;
class DragAndDropHandler;
class ExportDialog;
class FileStabilizeHandler;
class ModalWork;
class QTimer;
class ReportHelper;
class SceneHelper;
class TutorialHandler;

// What the window holds besides its Qt children's tree.
struct MainWindow::Impl {
    std::unique_ptr<Ui_MainWindow> form = std::make_unique<Ui_MainWindow>();
    std::unique_ptr<Action::ControlAvailabilityController> availability;
    Autotester* autotester = nullptr;
    QTimer* saveStateTimer = nullptr;
    QTimer* projectInfoTimer = nullptr;
    DragAndDropHandler* dragAndDrop = nullptr;
    FreeStandingPlayerWorker* freeStanding = nullptr;
    EmbeddedPlayerWorker* embedded = nullptr;
    CompositionProvider* emptyProvider = nullptr;
    CompositionProvider* projectProvider = nullptr;
    SceneHelper* sceneHelper = nullptr;
    TimelineProvider* timelineProvider = nullptr;
    // A child of the window.
    TimelineEditHelper* editHelper = nullptr;
    // Made by the first start; a child of the window.
    CommandProvider* commandProvider = nullptr;
    ReportHelper* reportHelper = nullptr;
    // A child of the window; gone in test mode.
    TutorialHandler* tutorials = nullptr;
    FileStabilizeHandler* fileStabilize = nullptr;
    BeatDetectionHandler* beatDetection = nullptr;
    // Made in deferredInit; a child of the window.
    ExportDialog* exportDialog = nullptr;
    // The waiter of the modal step running now; null when none runs.
    QPointer<Waiter> currentWaiter;
    // A child of the window.
    ModalWork* modalWork = nullptr;
    // A close waits for the modal work to end.
    bool closeHeld = false;
    bool startPending = false;

    Impl();
    ~Impl();
};
