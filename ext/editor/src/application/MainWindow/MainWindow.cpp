#include "MainWindow/MainWindowImpl.h"

#include "MainWindow/Actions.h"
#include "MainWindow/Autotester.h"
#include "MainWindow/ControlAvailabilityController.h"
#include "MainWindow/EmbeddedPlayerWorker.h"
#include "MainWindow/FileOpenHandler.h"
#include "MainWindow/UnreadableFileHandler.h"
#include "MainWindow/FreeStandingPlayerWorker.h"
#include "MainWindow/ModalWork.h"
#include "MainWindow/PlatformTags.h"
#include "MainWindow/ReportHelper.h"
#include "MainWindow/TimelineEditHelper.h"
#include "MainWindow/TimelineProvider.h"
#include "MainWindow/VoiceOverObserver.h"

#include <dialogs/AboutDialog.h>
#include <dialogs/ExportDialog.h>
#include <dialogs/HotkeyDialog.h>
#include <dialogs/PreferencesDialog.h>
#include <dialogs/ProjectSettingsDialog.h>
#include <dialogs/SlideshowDialog.h>
#include <SlideshowMaster/SlideshowMaster.h>
#include <logic/Slideshow/SlideshowBuilder.h>
#include <interface/AppEvents/Sender.h>
#include <util/StatisticsWidgetsParser.h>
#include <dialogs/TransitionSettingsDialog.h>
#include <handlers/BeatDetectionHandler.h>
#include <handlers/DragAndDropHandler.h>
#include <handlers/FileStabilizeHandler.h>
#include <settings/Customization.h>
#include <settings/Filesystem.h>
#include <settings/Settings.h>
#include <qtaids/ExclusiveClient.h>
#include <stagetools/SceneHelper.h>
#include <util/Dialog/Dialog.h>
#include <util/Format.h>
#include <util/TutorialHandler.h>
#include <view/Canvas/PlayerEditWidget.h>
#include <view/Collection/ContextMenuController.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Player/PlayerStyling.h>
#include <view/Timeline/TimelineWidget.h>
#include <logic/IPC/Controller.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/NavigationPanel.h>
#include <view/Workspace/WorkspaceWidget.h>
#include <widgets/PreviewProviders/PreviewProviders.h>
#include <widgets/Workaround/Ui.h>


#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Media/File.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QEvent>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>

namespace {

QSet<QString> setOf(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

// The stabilized files that the timeline's clips use.
QSet<QString> stabilizedFiles(const Timeline::Object* timeline) {
    QSet<QString> files;
    for (const auto& entry : timeline->clips)
        if (const Stabilization::Object* settings = entry.first->stabilization; settings && settings->pathStabilized)
            files.insert(*settings->pathStabilized);
    return files;
}

}  // namespace

MainWindow::Impl::Impl() : availability(std::make_unique<Action::ControlAvailabilityController>()) {}

MainWindow::Impl::~Impl() = default;

MainWindow::MainWindow() : impl_(std::make_unique<Impl>()) {
    impl_->autotester = new Autotester(this);
    Ui_MainWindow& form = *impl_->form;
    Action::ControlAvailabilityController* availability = impl_->availability.get();
    impl_->saveStateTimer = new QTimer(this);
    impl_->projectInfoTimer = new QTimer(this);
    impl_->dragAndDrop = new DragAndDropHandler(this);
    auto* transitionSettings = new TransitionSettingsDialog(this);
    impl_->reportHelper = new ReportHelper(this);

    form.setupUi(this);
    impl_->tutorials = new TutorialHandler(this);
    Workaround::Ui::apply(this);
    applyPlatformTags(this);
    // The menus' and the window's actions get their hotkeys and links;
    // the recent-projects menu is filled again when the list changes.
    Action::parse(form.menubar);
    Action::parse(actions());
    Action::parse(form.timeline->menuActions());
    connect(this, &MainWindow::recentProjectsChanged, this, [] { Action::update(); });
    // The timeline's keyframe and beat commands open their tools.
    WorkspaceWidget* workspace = form.workspaceWidget;
    const auto opens = [workspace](Tool tool) { return [workspace, tool] { workspace->gotoTool(tool); }; };
    connect(form.timeline, &TimelineWidget::beatDetectionRequested, workspace, opens(Tool::BeatDetection));
    connect(form.timeline, &TimelineWidget::panAndZoomRequested, workspace, opens(Tool::PanAndZoom));
    connect(form.timeline, &TimelineWidget::animationRequested, workspace, opens(Tool::Animation));
    connectSidePanels();
    auto* freeStanding = impl_->freeStanding = new FreeStandingPlayerWorker(this, form.playerFrame);
    auto* embedded = impl_->embedded = new EmbeddedPlayerWorker(this, form.playerFrame);

    impl_->dragAndDrop->registerSource(this, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    impl_->dragAndDrop->registerSource(form.playerView, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    impl_->dragAndDrop->installEventFilterTo(this);
    form.playerView->setDragAndDropHandler(impl_->dragAndDrop);

    // The panel's playback exists once the panel has its video output.
    form.playerControlPanel->setVideoDevice(form.playerView->videoDevice());
    freeStanding->setVideoDevice(form.playerView->videoDevice());
    embedded->setVideoDevice(form.playerView->videoDevice());
    connect(freeStanding, &FreeStandingPlayerWorker::freestandingPlayerChanged, embedded,
            &EmbeddedPlayerWorker::freestandingPlayerChanged);
    const Playback::Object* playback = form.playerControlPanel->playback();
    form.playerView->setPlayback(playback);
    form.playerEditWidget->setPlayback(playback);
    form.workspaceWidget->setPlayback(playback);
    availability->setPlayback(playback);

    auto* transitionPreviews = new TransitionPreviewProvider(this);
    auto* titlePreviews = new TitlePreviewProvider(this);
    auto* calloutPreviews = new CalloutPreviewProvider(this);
    auto* stickerPreviews = new CalloutPreviewProvider(this);
    auto* effectPreviews = new EffectPreviewProvider(this);
    auto* importPreviews = new ImportPreviewProvider(this);
    impl_->emptyProvider = new CompositionProvider(this);
    impl_->projectProvider = new CompositionProvider(this);
    CompositionProviderRegistrator(impl_->emptyProvider, false);
    CompositionProviderRegistrator(impl_->projectProvider, true);

    impl_->timelineProvider = new TimelineProvider(this);
    impl_->modalWork = new ModalWork(
        [this] {
            const Waiter* waiter = impl_->currentWaiter;
            return (waiter && waiter->isDeferring()) || impl_->timelineProvider->isBusy();
        },
        [this] {
            if (Waiter* waiter = impl_->currentWaiter; waiter && waiter->isDeferring() && !waiter->isCancelled())
                waiter->cancel();
            impl_->timelineProvider->abortLoad();
        },
        this);
    const Timeline::Object* timeline = impl_->timelineProvider->timeline();
    (new FileOpenHandler(this))->setTimeline(timeline);
    new UnreadableFileHandler(this);
    form.timeline->setTimeline(timeline);
    form.timeline->setSupportedFileExtensions(setOf(Filesystem::videoExtensions() + Filesystem::pictureExtensions()),
                                              setOf(Filesystem::musicExtensions()));
    // The collection pages point these previews at the items the user clicks.
    workspace->setTransitionPreview(transitionPreviews->preview());
    workspace->setTitlePreview(titlePreviews->preview());
    workspace->setCalloutPreview(calloutPreviews->preview());
    workspace->setStickerPreview(stickerPreviews->preview());
    workspace->setEffectPreview(effectPreviews->preview());
    workspace->setImportPreview(importPreviews->preview());

    // Editing follows the player: on while it shows the project, an emptied
    // one (no composition) included.
    const auto compositionShown = [this, availability](const Composition::Object* composition) {
        availability->setComposition(composition);
        availability->setEditingEnabled(composition == impl_->projectProvider->composition());
    };
    connect(form.playerControlPanel, &PlayerControlPanel::newCompositionSet, this, compositionShown);
    availability->setComposition(form.playerControlPanel->composition());
    connect(form.playerView, &PlayerView::fullscreenChanged, this, &MainWindow::playerFullscreenChanged);

    setAcceptDrops(true);
    availability->setTimeline(timeline);
    transitionSettings->setTimeline(timeline);
    impl_->autotester->setTimeline(timeline);
    new VoiceOverObserver(this);
    form.playerEditWidget->setTimeline(timeline);
    form.workspaceWidget->setTimeline(timeline);
    form.editPanel->setTimeline(timeline);
    impl_->dragAndDrop->setTimeline(timeline);
    auto* contextMenu = new EditorCollection::ContextMenuController(this);
    contextMenu->setTimeline(timeline);

    impl_->sceneHelper = new SceneHelper(new QGraphicsScene, this);
    impl_->sceneHelper->setStylingObject(makePlayerStyling(impl_->sceneHelper));
    form.playerEditWidget->setSceneHelper(impl_->sceneHelper);
    form.playerView->sceneView()->setSceneHelper(impl_->sceneHelper);
    form.workspaceWidget->setSceneHelper(impl_->sceneHelper);
    form.workspaceWidget->setPlayerHelper(form.playerEditWidget);
    // Ends with the controller, which goes before the editors that free the scene.
    connect(impl_->sceneHelper, &ExclusiveService::holderChanged, availability,
            [availability](ExclusiveClient* holder) { availability->setPlayerSceneUsed(holder != nullptr); });
    auto* editHelper = impl_->editHelper = new TimelineEditHelper(this, impl_->timelineProvider, form.timeline, form.playerEditWidget,
                                              workspace, form.playerControlPanel, availability, transitionSettings,
                                              impl_->sceneHelper, impl_->dragAndDrop, contextMenu, form.playerView);
    connect(form.editPanel, &EditPanel::editRequested, editHelper, [editHelper] { editHelper->editSelection(); });
    connect(form.editPanel, &EditPanel::audioEditRequested, editHelper, [editHelper] { editHelper->editAudio(); });

    impl_->beatDetection = new BeatDetectionHandler(this);
    impl_->beatDetection->setPlayback(playback);
    impl_->beatDetection->setTimeline(timeline);
    impl_->fileStabilize = new FileStabilizeHandler(this);
    impl_->fileStabilize->setPlayback(playback);
    impl_->fileStabilize->setSceneHelper(impl_->sceneHelper);
    impl_->fileStabilize->setVideoDevice(form.playerView->videoDevice());

    connect(this, &MainWindow::windowClosed, form.playerControlPanel, &PlayerControlPanel::exitFullScreen);
    connect(this, &MainWindow::filmMakerRequested, this, &MainWindow::startFilmMaker);

    form.scaleSlider->setRange(0, form.timeline->scalesCount() - 1);
    form.scaleSlider->setValue(form.timeline->defaultScale());

    QTimer::singleShot(0, this, &MainWindow::deferredInit);
    impl_->saveStateTimer->setInterval(500);
    impl_->saveStateTimer->setSingleShot(true);
    impl_->projectInfoTimer->setInterval(100);
    impl_->projectInfoTimer->setSingleShot(true);
    connect(impl_->saveStateTimer, &QTimer::timeout, this, &MainWindow::updateSaveStateDelayed);
    updateWindowTitle();
    form.workspaceWidget->registerToolMenu(form.menuEditItem);
    form.workspaceWidget->registerToolMenu(form.timeline->toolMenu());
    Customization::apply(this);

    availability->parse(static_cast<QWidget*>(this));
    availability->parse(form.menubar);
    availability->parse(form.timeline->menuActions());
    availability->setEditingEnabled(true);
    connectCompanions();
    connectServices();
}

void MainWindow::connectCompanions() {
    IPC::Controller* suite = IPC::Controller::existing();
    if (!suite)
        return;
    Ui_MainWindow& form = *impl_->form;
    Action::parse(form.editPanel->actionButtons() + form.workspaceWidget->actionButtons());
    connect(suite, &IPC::Controller::startStateChanged, impl_->availability.get(),
            &Action::ControlAvailabilityController::handleStartState);
    impl_->availability->handleStartState();
    connect(suite, &IPC::Controller::childProcessTerminated, this, &MainWindow::activate);
}

void MainWindow::activate() {
    show();
    raise();
    activateWindow();
}

void MainWindow::connectSidePanels() {
    Ui_MainWindow& form = *impl_->form;
    WorkspaceWidget* workspace = form.workspaceWidget;
    NavigationPanel* navigation = form.navigationPanel;
    EditPanel* editPanel = form.editPanel;
    for (QAbstractButton* button : editPanel->navigationButtons())
        navigation->addExclusiveButton(button);
    navigation->setToolActions(workspace->toolActions());
    connect(navigation, &NavigationPanel::gotoMedia, workspace, &WorkspaceWidget::gotoAddMediaPage);
    connect(navigation, &NavigationPanel::gotoTransitions, workspace, &WorkspaceWidget::gotoTransitionsPage);
    connect(navigation, &NavigationPanel::gotoTitles, workspace, &WorkspaceWidget::gotoTitlesPage);
    connect(navigation, &NavigationPanel::gotoCallouts, workspace, &WorkspaceWidget::gotoCalloutsPage);
    connect(navigation, &NavigationPanel::gotoStickers, workspace, &WorkspaceWidget::gotoStickersPage);
    connect(navigation, &NavigationPanel::gotoEffects, workspace, &WorkspaceWidget::gotoEffectsPage);

    const auto opens = [workspace](Tool tool) { return [workspace, tool] { workspace->gotoTool(tool); }; };
    connect(editPanel, &EditPanel::colorCorrectionRequested, workspace, opens(Tool::Color));
    connect(editPanel, &EditPanel::cropRequested, workspace, opens(Tool::CropAndRotate));
    connect(editPanel, &EditPanel::voiceOverRequested, workspace, &WorkspaceWidget::gotoVoiceOverPage);
    connect(editPanel, &EditPanel::undoRequested, this, &MainWindow::executeUndo);
    connect(editPanel, &EditPanel::redoRequested, this, &MainWindow::executeRedo);
    connect(editPanel, &EditPanel::slideshowMasterRequested, this, &MainWindow::showSlideshowDialog);
    connect(form.timeline, &TimelineWidget::splitRequested, editPanel, &EditPanel::splitCurrent);
    connect(workspace, &WorkspaceWidget::transitionsPageOpened, editPanel, &EditPanel::highlightSlideshowButton);
    connect(workspace, &WorkspaceWidget::currentPageChanged, editPanel, &EditPanel::clearHighlight);
}

MainWindow::~MainWindow() {
    impl_->timelineProvider->disableMainWindowUpdates();
    // The panel lets its composition go while the widgets it updates exist.
    impl_->form->playerControlPanel->setComposition(nullptr);
    // The player view's video output goes with the view, before the
    // window's other children: the workers that follow it let it go first.
    impl_->freeStanding->setVideoDevice(nullptr);
    impl_->embedded->setVideoDevice(nullptr);
    impl_->form.reset();
    impl_->currentWaiter.clear();
    impl_->availability.reset();
}

MainWindow::TimelineProvider* MainWindow::timelineProvider() const { return impl_->timelineProvider; }

void MainWindow::setTestMode(bool testMode) {
    impl_->reportHelper->setAutotestMode(testMode);
    // A self-test sees no tutorial.
    if (testMode && impl_->tutorials) {
        delete impl_->tutorials;
        impl_->tutorials = nullptr;
    }
}

void MainWindow::deferredInit() {
    impl_->form->workspaceWidget->init();
    const Timeline::Object* timeline = impl_->timelineProvider->timeline();
    impl_->exportDialog = new ExportDialog(this);
    StatisticsWidgetsParser().parseWidgets(impl_->exportDialog);
    impl_->exportDialog->timelineObserve(timeline);
    impl_->exportDialog->videoObserve(timeline);
    impl_->exportDialog->audioObserve(timeline);
    connect(impl_->projectInfoTimer, &QTimer::timeout, this, &MainWindow::updateProjectInfo);
    retranslate();
}

void MainWindow::retranslate() {
    impl_->form->retranslateUi(this);
    impl_->fileStabilize->retranslate();
    updateProjectInfo();
    setWindowModified(impl_->timelineProvider->isModified());
    Customization::apply(this);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Customization::apply(this);
        retranslate();
    }
    QMainWindow::changeEvent(event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        acceptExternalDragAndDrop(false);
    else if (event->type() == QEvent::WindowUnblocked)
        acceptExternalDragAndDrop(true);
    return QMainWindow::event(event);
}

void MainWindow::acceptExternalDragAndDrop(bool accept) {
    impl_->form->timeline->setEnabled(accept);
    impl_->dragAndDrop->setEnabled(accept);
}

void MainWindow::showProjectSettings() {
    const Timeline::Object* timeline = impl_->timelineProvider->timeline();
    ProjectSettingsDialog dialog(this);
    dialog.setSources(timeline, timeline);
    dialog.exec();
}

void MainWindow::showPreferences() {
    PreferencesDialog dialog(impl_->form->menuLanguage->actions(), this);
    dialog.exec();
    Customization::apply(this);
}

void MainWindow::showAbout() {
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::showHotkeyDialog() {
    HotkeyDialog dialog(this);
    dialog.exec();
}

void MainWindow::showSlideshowDialog() {
    SlideshowDialog dialog(this);
    dialog.setTimeline(impl_->timelineProvider->timeline());
    StatisticsWidgetsParser().parseWidgets(&dialog);
    dialog.exec();
}

void MainWindow::startSlideshow() {
    if (newProject(true))
        showSlideshowMaster();
}

void MainWindow::showSlideshowMaster() {
    auto* builder = new SlideshowBuilder(impl_->timelineProvider->timeline());
    connect(builder, &SlideshowBuilder::done, impl_->form->navigationPanel, &NavigationPanel::clickButtonTitles);
    SlideshowMaster master(this);
    master.setBuilder(builder);
    master.setSupportedFileExtensions(setOf(Filesystem::pictureExtensions()));
    AppEvents::publish(AppEvents::SlideshowStarted);
    master.exec();
    AppEvents::publish(builder->state() == SlideshowBuilder::Done ? AppEvents::SlideshowDone
                                                                  : AppEvents::SlideshowCancelled);
}

void MainWindow::executeUndo() { impl_->editHelper->undo(); }

void MainWindow::executeRedo() { impl_->editHelper->redo(); }

void MainWindow::showFile(const Media::File* file) {
    if (file && file->path)
        Filesystem::showFile(QString(*file->path));
}

void MainWindow::showFileInfo(const Media::File* file) { Dialog::showFileInfo(file); }

void MainWindow::showEmptyComposition() { impl_->emptyProvider->activate(); }

void MainWindow::showProjectComposition() {
    if (!impl_->projectProvider->active)
        impl_->projectProvider->activate();
}

void MainWindow::showTimelineScale(QString text) { impl_->form->scaleSlider->setToolTip(text); }

void MainWindow::updateFocus() {
    if (auto* widget = qobject_cast<QWidget*>(sender()))
        widget->setFocus(Qt::MouseFocusReason);
}

void MainWindow::playerFullscreenChanged(bool fullScreen) {
    impl_->availability->setEditingEnabled(!fullScreen);
    impl_->availability->setProjectActionsEnabled(!fullScreen);
}

void MainWindow::scheduleProjectInfoUpdate() {
    if (!impl_->projectInfoTimer->isActive())
        impl_->projectInfoTimer->start();
}

void MainWindow::updateProjectInfo() {
    Ui_MainWindow& form = *impl_->form;
    if (impl_->exportDialog) {
        const QString name = impl_->timelineProvider->projectName();
        impl_->exportDialog->setProjectName(name.isEmpty() ? Settings::projectNameDefault() : name);
    }
    // The provider holds its timeline from its construction to the end.
    const Timeline::Object* timeline = impl_->timelineProvider->timeline();
    const Composition::Object* composition = timeline->composition;
    const Composition::Range* range = composition ? composition->range : nullptr;
    const long long length = range ? range->to - range->from : 0;
    form.totalTime->setText(Format::time(static_cast<int>(length / 1000)));
    form.projectSettings->setText(Format::projectSettings(timeline, timeline));
    updateWindowTitle();
}

void MainWindow::updateWindowTitle() {
    QString name = impl_->timelineProvider->projectName();
    if (name.isEmpty())
        name = Settings::projectNameDefault();
    setWindowTitle(tr("%1 - %2 [*]").arg(Customization::applicationName(), name));
    setWindowModified(impl_->timelineProvider->isModified());
}

void MainWindow::updateSaveState(bool isSaving, bool isAutoSaving) {
    Ui_MainWindow& form = *impl_->form;
    // Stabilized files that a saved project or the autosave offered at the
    // next start uses outlive the run.
    const TimelineProvider& provider = *impl_->timelineProvider;
    if (isSaving)
        impl_->fileStabilize->keepFiles(stabilizedFiles(provider.timeline()), provider.projectPath());
    if (isAutoSaving)
        impl_->fileStabilize->keepFiles(stabilizedFiles(provider.timeline()), provider.autoSavePath());
    QStackedWidget* stack = form.stackedSaveState;
    if (stack->currentWidget() == form.pageSaveStateEmpty && isAutoSaving) {
        stack->setCurrentWidget(form.pageSaveStateAutoSaving);
        impl_->saveStateTimer->start();
    }
    if (isSaving) {
        stack->setCurrentWidget(form.pageSaveStateSaving);
        impl_->saveStateTimer->start();
    }
    setWindowModified(impl_->timelineProvider->isModified());
}

void MainWindow::updateSaveStateDelayed() {
    Ui_MainWindow& form = *impl_->form;
    if (form.stackedSaveState->currentWidget() == form.pageSaveStateSaving) {
        form.stackedSaveState->setCurrentWidget(form.pageSaveStateSaved);
        impl_->saveStateTimer->start();
    } else {
        form.stackedSaveState->setCurrentWidget(form.pageSaveStateEmpty);
    }
}

void MainWindow::saveSettings() {
    Ui_MainWindow& form = *impl_->form;
    Settings::setMainWindowGeometry(saveGeometry());
    Settings::setMainWindowState(saveState());
    Settings::setSplitterMainGeometry(form.splitterMain->saveGeometry());
    Settings::setSplitterMainState(form.splitterMain->saveState());
    Settings::setSplitterTopPanelGeometry(form.splitterTopPanel->saveGeometry());
    Settings::setSplitterTopPanelState(form.splitterTopPanel->saveState());
}

void MainWindow::restoreSettings() {
    Ui_MainWindow& form = *impl_->form;
    auto apply = [](const QByteArray& value, const auto& restore) {
        if (!value.isEmpty())
            restore(value);
    };
    apply(Settings::mainWindowGeometry(), [this](const QByteArray& v) { restoreGeometry(v); });
    apply(Settings::mainWindowState(), [this](const QByteArray& v) { restoreState(v); });
    apply(Settings::splitterMainGeometry(), [&form](const QByteArray& v) { form.splitterMain->restoreGeometry(v); });
    apply(Settings::splitterMainState(), [&form](const QByteArray& v) { form.splitterMain->restoreState(v); });
    apply(Settings::splitterTopPanelGeometry(),
          [&form](const QByteArray& v) { form.splitterTopPanel->restoreGeometry(v); });
    apply(Settings::splitterTopPanelState(), [&form](const QByteArray& v) { form.splitterTopPanel->restoreState(v); });
    impl_->startPending = true;
}

void MainWindow::showProjectLoadError(QString path, QString reason) {
    Dialog::showWarning(tr("Can't load project file"),
                        tr("Cannot open the project file '%1'. Wrong format or corrupted file.").arg(path.toHtmlEscaped()),
                        reason);
}

void MainWindow::showProjectLoadObsoleteError(QString) {
    Dialog::showWarning(tr("Can't load project file"),
                        tr("This project was created using an older version of %1 and cannot be opened in the "
                           "current version.")
                            .arg(Customization::applicationName()));
}

void MainWindow::showProjectLoadNewerError(QString path) {
    Dialog::showWarning(tr("Can't load project file"),
                        tr("The project file '%1' was made by a newer version of %2 and cannot be opened in this "
                           "version.")
                            .arg(path.toHtmlEscaped(), Customization::applicationName()));
}

void MainWindow::showProjectNotFoundError(QString path) {
    Dialog::showWarning(tr("Can't load project file"),
                        tr("The project file '%1' was not found.").arg(path.toHtmlEscaped()));
}

void MainWindow::showMissingStabilizedFilesError() {
    Dialog::showWarning(tr("Stabilized files missing"), tr("One or several stabilized files have not been found"));
}

void MainWindow::showProjectPartlyRead(const QString& path, const QStringList& pictures, const QStringList& fields) {
    QStringList lines;
    for (const QString& picture : pictures)
        lines << tr("The picture %1").arg(picture);
    for (const QString& field : fields)
        lines << tr("The field %1").arg(field);
    Dialog::showWarning(tr("Project partly read"),
                        tr("Some parts of the project file '%1' could not be read. The project opens without them.")
                            .arg(path.toHtmlEscaped()),
                        lines.join(QLatin1Char('\n')));
}

void MainWindow::showProjectAdaptedVersion() {
    Dialog::showWarning(tr("Basic Version Project"),
                        tr("<b>This project was created in the basic version of the Editor</b><br><br>You will be "
                           "asked to save a copy of the project file. If you continue work on this project, you "
                           "will only be able to open the project with this edition of the Reelmont."));
}
