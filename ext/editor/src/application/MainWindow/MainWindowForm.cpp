#include "MainWindow/MainWindowForm.h"

#include <view/Canvas/PlayerEditWidget.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/NavigationPanel.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtWidgets/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>
#include <vector>

namespace {

using Property = std::pair<const char*, const char*>;

// One action of the form: its field, object name, source text, the
// properties set once and those set again on every retranslation, and
// whether it keeps Qt's default menu role.
struct ActionRow {
    QAction* Ui_MainWindow::*field;
    const char* name;
    const char* text;
    std::vector<Property> properties;
    std::vector<Property> translatedProperties;
    bool defaultRole;
};

const std::vector<ActionRow>& actionRows() {
    using U = Ui_MainWindow;
    static const std::vector<ActionRow> rows = {
        {&U::actionExit, "actionExit", " E&xit", {{"platformTag", "win"}}, {}, false},
        {&U::actionOpenProject, "actionOpenProject", " &OpenProject", {{"hotkeyTag", "openProject"}},
         {{"condition", "projectActions"}}, false},
        {&U::actionSaveProject, "actionSaveProject", " &Save Project", {{"hotkeyTag", "save"}},
         {{"condition", "projectActions"}}, false},
        {&U::actionSaveProjectAs, "actionSaveProjectAs", " Save Project As\u2026", {{"hotkeyTag", "saveAs"}},
         {{"condition", "projectActions"}}, false},
        {&U::actionAddMediaFile, "actionAddMediaFile", " &Add Media File\u2026",
         {{"hotkeyTag", "open"}, {"condition", "projectActions"}}, {}, false},
        {&U::actionSaveMovieToMediaFile, "actionSaveMovieToMediaFile", " Save &Movie to Media File",
         {{"condition", "export"}, {"statisticsEvent", "EXPORT_MENU_FILE"}}, {}, false},
        {&U::actionNewProject, "actionNewProject", " &New Project", {{"hotkeyTag", "new"}},
         {{"condition", "projectActions"}}, false},
        {&U::actionUndo, "actionUndo", " &Undo", {{"hotkeyTag", "undo"}, {"condition", "undo"}}, {}, false},
        {&U::actionRedo, "actionRedo", " &Redo", {{"hotkeyTag", "redo"}, {"condition", "redo"}}, {}, false},
        {&U::actionDelete, "actionDelete", " &Delete", {{"condition", "remove"}}, {}, false},
        {&U::actionCopy, "actionCopy", " &Copy", {{"hotkeyTag", "copy"}, {"condition", "copy"}}, {}, false},
        {&U::actionPaste, "actionPaste", " &Paste", {{"hotkeyTag", "paste"}, {"condition", "paste"}}, {}, false},
        {&U::actionPlayPause, "actionPlayPause", " &Play / Pause",
         {{"hotkeyTag", "playpause"}, {"condition", "composition"}}, {}, false},
        {&U::action_Preferences, "action_Preferences", " Preferences", {{"hotkeyTag", "preferences"}}, {}, false},
        {&U::actionHelpTopics, "actionHelpTopics", " Help &Topics", {{"hotkeyTag", "help"}},
         {{"linkTag", "HELP_URL"}}, false},
        {&U::actionFAQ, "actionFAQ", " &FAQ", {}, {{"linkTag", "FAQ_URL"}}, false},
        {&U::actionVisitHomepage, "actionVisitHomepage", " Visit &Homepage", {}, {{"linkTag", "HOMEPAGE_URL"}},
         false},
        {&U::actionCheckForUpdates, "actionCheckForUpdates", " Check for &Updates\u2026", {{"platformTag", "win"}},
         {}, false},
        {&U::actionAbout, "actionAbout", " &About ", {{"platformTag", "win"}}, {}, false},
        {&U::action_Hide, "action_Hide", " &Hide", {{"hotkeyTag", "hide"}, {"macSpecificTag", "hide"}}, {}, false},
        {&U::action_Hide_Others, "action_Hide_Others", " Hide &Others",
         {{"hotkeyTag", "hideOther"}, {"macSpecificTag", "hideOther"}}, {}, false},
        {&U::action_Quit, "action_Quit", " &Quit", {{"hotkeyTag", "quit"}}, {}, false},
        {&U::actionPreferences, "actionPreferences", " &Preferences...", {}, {}, false},
        {&U::action_About, "action_About", " &About Product", {}, {}, false},
        {&U::action_CheckForUpdates, "action_CheckForUpdates", " &Check For Updates", {}, {}, false},
        {&U::actionGetMoreKorvelPrograms, "actionGetMoreKorvelPrograms", " Get more Korvel programs",
         {{"linkTag", "GET_MORE_SOFTWARE_URL"}}, {}, false},
        {&U::actionNextFrame, "actionNextFrame", " &Next frame",
         {{"condition", "canForward"}, {"hotkeyTag", "nextFrame"}, {"hotkeyContextTag", "application"}}, {}, false},
        {&U::actionPrevFrame, "actionPrevFrame", " P&revious frame",
         {{"condition", "canBackward"}, {"hotkeyTag", "prevFrame"}, {"hotkeyContextTag", "application"}}, {},
         false},
        {&U::actionToggleFullScreen, "actionToggleFullScreen", " Toggle &fullscreen",
         {{"hotkeyTag", "fullscreen"}, {"condition", "fullscreen"}, {"hotkeyContextTag", "application"}}, {},
         false},
        {&U::actionGoForward, "actionGoForward", " Go +0.5 sec",
         {{"hotkeyTag", "forward"}, {"hotkeyContextTag", "application"}, {"condition", "canForward"}}, {}, false},
        {&U::actionGoBackward, "actionGoBackward", " Go -0.5 sec",
         {{"hotkeyTag", "backward"}, {"hotkeyContextTag", "application"}, {"condition", "canBackward"}}, {},
         false},
        {&U::actionSplit, "actionSplit", " Spl&it clip", {{"condition", "split"}, {"hotkeyTag", "split"}}, {},
         false},
        {&U::actionCut, "actionCut", " Cu&t", {{"hotkeyTag", "cut"}, {"condition", "copy"}}, {}, false},
        {&U::actionFreeze_frame, "actionFreeze_frame", " Freeze frame", {},
         {{"condition", "freeze"}, {"hotkeyTag", "freeze"}}, true},
        {&U::actionFilmMaker, "actionFilmMaker", " Open Film Maker", {}, {{"condition", "projectActions"}}, false},
        {&U::actionExportVideo, "actionExportVideo", " Export video",
         {{"condition", "export"}, {"statisticsEvent", "EXPORT_MENU_VIDEO"}}, {}, true},
        {&U::actionExportAudio, "actionExportAudio", " Export audio",
         {{"condition", "export"}, {"statisticsEvent", "EXPORT_MENU_AUDIO"}}, {}, true},
        {&U::actionShareToYoutube, "actionShareToYoutube", " Share to Youtube",
         {{"condition", "export"}, {"statisticsEvent", "EXPORT_MENU_YOUTUBE"}}, {}, true},
        {&U::actionKorvelOnVKontakte, "actionKorvelOnVKontakte", " Korvel on VKontakte",
         {{"linkTag", "VKONTAKTE_URL"}}, {}, true},
        {&U::actionKorvelOnOdnoklassniki, "actionKorvelOnOdnoklassniki", " Korvel on Odnoklassniki",
         {{"linkTag", "ODNOKLASSNIKI_URL"}}, {}, true},
        {&U::actionKorvelOnFacebook, "actionKorvelOnFacebook", " Korvel on Facebook", {{"linkTag", "FACEBOOK_URL"}},
         {}, true},
        {&U::actionKorvelOnInstagram, "actionKorvelOnInstagram", " Korvel on Instagram",
         {{"linkTag", "INSTAGRAM_URL"}}, {}, true},
        {&U::actionKorvelOnYoutube, "actionKorvelOnYoutube", " Korvel on Youtube", {{"linkTag", "YOU_TUBE_URL"}},
         {}, true},
        {&U::actionKeyboardShortcuts, "actionKeyboardShortcuts", " Keyboard Shortcuts", {}, {}, true},
        {&U::actionZoomIn, "actionZoomIn", " Zoom in", {{"hotkeyTag", "zoomIn"}}, {}, false},
        {&U::actionZoomOut, "actionZoomOut", " Zoom out", {{"hotkeyTag", "zoomOut"}}, {}, false},
    };
    return rows;
}

QString tr(const char* text, const char* disambiguation = nullptr) {
    return QCoreApplication::translate("MainWindow", text, disambiguation);
}

QFrame* frame(QWidget* parent, const char* name) {
    auto* made = new QFrame(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

template <class L>
L* layout(QWidget* on, const char* name, int spacing = 0) {
    auto* made = new L(on);
    made->setObjectName(QString::fromLatin1(name));
    made->setSpacing(spacing);
    made->setContentsMargins(0, 0, 0, 0);
    return made;
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

// A page of the save-state stack: a grid without margins, with a label
// when it shows a text.
QWidget* saveStatePage(QStackedWidget* stack, const char* name, const char* grid, QGridLayout*& gridField,
                       QLabel** labelField, const char* labelName) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    gridField = layout<QGridLayout>(page, grid, -1);
    if (labelField) {
        *labelField = makeLabel(page, labelName);
        gridField->addWidget(*labelField, 0, 0);
    }
    stack->addWidget(page);
    return page;
}

}  // namespace

void Ui_MainWindow::setupUi(QMainWindow* window) {
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1280, 707);
    window->setMinimumSize(0, 0);
    window->setUnifiedTitleAndToolBarOnMac(false);
    createActions(window);
    createCentralWidget(window);
    createMenus(window);
    retranslateUi(window);
    connectSignals(window);
    stackedSaveState->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(window);
}

void Ui_MainWindow::createActions(QMainWindow* window) {
    for (const ActionRow& row : actionRows()) {
        auto* action = new QAction(window);
        action->setObjectName(QString::fromLatin1(row.name));
        if (!row.defaultRole)
            action->setMenuRole(QAction::NoRole);
        for (const auto& [name, value] : row.properties)
            action->setProperty(name, QString::fromLatin1(value));
        this->*row.field = action;
    }
}

void Ui_MainWindow::createCentralWidget(QMainWindow* window) {
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    verticalLayout_5 = layout<QVBoxLayout>(centralwidget, "verticalLayout_5");

    splitterMain = new QSplitter(Qt::Vertical, centralwidget);
    splitterMain->setObjectName(QStringLiteral("splitterMain"));
    splitterMain->setHandleWidth(3);
    splitterMain->setChildrenCollapsible(false);
    splitterMain->setMinimumSize(0, 0);

    splitterTopPanel = new QSplitter(Qt::Horizontal, splitterMain);
    splitterTopPanel->setObjectName(QStringLiteral("splitterTopPanel"));
    splitterTopPanel->setMinimumHeight(384);
    splitterTopPanel->setChildrenCollapsible(false);

    // The workspace with the navigation column beside it and the edit strip
    // under it, right above the timeline.
    workspace = frame(splitterTopPanel, "workspace");
    workspace->setProperty("condition", QStringLiteral("workspace"));
    workspaceLayout = layout<QGridLayout>(workspace, "workspaceLayout");
    workspaceLayout->setRowStretch(0, 1);
    navigationPanel = new NavigationPanel(workspace);
    navigationPanel->setObjectName(QStringLiteral("navigationPanel"));
    navigationPanel->setFixedWidth(23);
    workspaceLayout->addWidget(navigationPanel, 0, 0);
    workspaceFrame = frame(workspace, "workspaceFrame");
    workspaceFrame->setFrameShape(QFrame::StyledPanel);
    workspaceFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_4 = layout<QVBoxLayout>(workspaceFrame, "verticalLayout_4");
    workspaceWidget = new WorkspaceWidget(workspaceFrame);
    workspaceWidget->setObjectName(QStringLiteral("workspaceWidget"));
    workspaceWidget->setMinimumWidth(683);
    verticalLayout_4->addWidget(workspaceWidget);
    workspaceLayout->addWidget(workspaceFrame, 0, 1);
    editPanelFrame = frame(workspace, "editPanelFrame");
    editPanelFrame->setFrameShape(QFrame::StyledPanel);
    editPanelFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_3 = layout<QVBoxLayout>(editPanelFrame, "verticalLayout_3");
    editPanel = new EditPanel(editPanelFrame);
    editPanel->setObjectName(QStringLiteral("editPanel"));
    verticalLayout_3->addWidget(editPanel);
    workspaceLayout->addWidget(editPanelFrame, 1, 1);
    splitterTopPanel->addWidget(workspace);

    playerFrame = frame(splitterTopPanel, "playerFrame");
    playerFrame->setMinimumWidth(528);
    playerLayout = layout<QVBoxLayout>(playerFrame, "playerLayout");
    playerEditWidget = new PlayerEditWidget(playerFrame);
    playerEditWidget->setObjectName(QStringLiteral("playerEditWidget"));
    playerLayout->addWidget(playerEditWidget);
    playerViewFrame = frame(playerFrame, "playerViewFrame");
    playerViewFrame->setFrameShape(QFrame::NoFrame);
    playerViewFrame->setLineWidth(0);
    verticalLayout = layout<QVBoxLayout>(playerViewFrame, "verticalLayout");
    playerView = new PlayerView(playerViewFrame);
    playerView->setObjectName(QStringLiteral("playerView"));
    verticalLayout->addWidget(playerView);
    playerLayout->addWidget(playerViewFrame, 1);
    playerControlPanel = new PlayerControlPanel(playerFrame);
    playerControlPanel->setObjectName(QStringLiteral("playerControlPanel"));
    playerControlPanel->setTimerIdleColor(QColor(255, 255, 255));
    playerControlPanel->setTimerActiveColor(QColor(232, 110, 89));
    playerLayout->addWidget(playerControlPanel);
    splitterTopPanel->addWidget(playerFrame);
    splitterMain->addWidget(splitterTopPanel);

    timelineHolder = frame(splitterMain, "timelineHolder");
    timelineHolder->setFrameShape(QFrame::NoFrame);
    timelineHolder->setLineWidth(0);
    timelineHolder->setMinimumHeight(230);
    timelineHolder->setProperty("condition", QStringLiteral("timeline"));
    verticalLayout_2 = layout<QVBoxLayout>(timelineHolder, "verticalLayout_2");
    timeline = new TimelineWidget(timelineHolder);
    timeline->setObjectName(QStringLiteral("timeline"));
    timeline->setFrameShape(QFrame::NoFrame);
    verticalLayout_2->addWidget(timeline);
    splitterMain->addWidget(timelineHolder);
    verticalLayout_5->addWidget(splitterMain, 1);

    createStatusStrip();
    verticalLayout_5->addWidget(statusBar);
    window->setCentralWidget(centralwidget);
}

void Ui_MainWindow::createStatusStrip() {
    statusBar = frame(centralwidget, "statusBar");
    statusBar->setMinimumSize(1010, 69);
    gridLayout_4 = layout<QGridLayout>(statusBar, "gridLayout_4");
    gridLayout_4->setContentsMargins(0, 5, 0, 2);
    gridLayout_4->setRowStretch(0, 1);

    videoDuration = makeLabel(statusBar, "videoDuration");
    gridLayout_4->addWidget(videoDuration, 0, 0);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelScale = makeLabel(statusBar, "labelScale");
    horizontalLayout->addWidget(labelScale);
    zoomOut = new QToolButton(statusBar);
    zoomOut->setObjectName(QStringLiteral("zoomOut"));
    horizontalLayout->addWidget(zoomOut);
    scaleSlider = new QSlider(Qt::Horizontal, statusBar);
    scaleSlider->setObjectName(QStringLiteral("scaleSlider"));
    scaleSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    scaleSlider->setMinimumWidth(150);
    scaleSlider->setPageStep(1);
    horizontalLayout->addWidget(scaleSlider);
    zoomIn = new QToolButton(statusBar);
    zoomIn->setObjectName(QStringLiteral("zoomIn"));
    horizontalLayout->addWidget(zoomIn);
    horizontalSpacer = new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    gridLayout_4->addLayout(horizontalLayout, 0, 4);

    stackedSaveState = new QStackedWidget(statusBar);
    stackedSaveState->setObjectName(QStringLiteral("stackedSaveState"));
    pageSaveStateEmpty = saveStatePage(stackedSaveState, "pageSaveStateEmpty", "gridLayout_8", gridLayout_8,
                                       nullptr, nullptr);
    pageSaveStateSaved = saveStatePage(stackedSaveState, "pageSaveStateSaved", "gridLayout_5", gridLayout_5, &label,
                                       "label");
    pageSaveStateSaving = saveStatePage(stackedSaveState, "pageSaveStateSaving", "gridLayout_6", gridLayout_6,
                                        &label_2, "label_2");
    pageSaveStateAutoSaving = saveStatePage(stackedSaveState, "pageSaveStateAutoSaving", "gridLayout_7",
                                            gridLayout_7, &label_3, "label_3");
    gridLayout_4->addWidget(stackedSaveState, 1, 4);

    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_4->addItem(horizontalSpacer_2, 0, 5, 2, 1);
    labelProjectSettings = makeLabel(statusBar, "labelProjectSettings");
    gridLayout_4->addWidget(labelProjectSettings, 0, 6);
    labelTotalTime = makeLabel(statusBar, "labelTotalTime");
    gridLayout_4->addWidget(labelTotalTime, 1, 6);
    totalTime = makeLabel(statusBar, "totalTime");
    gridLayout_4->addWidget(totalTime, 1, 7, 1, 2);
    projectSettings = makeLabel(statusBar, "projectSettings");
    gridLayout_4->addWidget(projectSettings, 0, 8);
    projectSettingsButton = new QToolButton(statusBar);
    projectSettingsButton->setObjectName(QStringLiteral("projectSettingsButton"));
    gridLayout_4->addWidget(projectSettingsButton, 0, 9);
    horizontalSpacer_3 = new QSpacerItem(108, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout_4->addItem(horizontalSpacer_3, 0, 10, 2, 1);

    exportButtonFrame = frame(statusBar, "exportButtonFrame");
    exportButtonFrame->setFrameShape(QFrame::NoFrame);
    verticalLayout2 = layout<QVBoxLayout>(exportButtonFrame, "verticalLayout2");
    verticalLayout2->setContentsMargins(1, 0, 0, 0);
    exportButton = new QPushButton(exportButtonFrame);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setProperty("condition", QStringLiteral("export"));
    exportButton->setProperty("styleHint", QStringLiteral("activeButton"));
    exportButton->setProperty("tutorialID", QStringLiteral("exportButton"));
    exportButton->setProperty("statisticsEvent", QStringLiteral("EXPORT_BUTTON"));
    verticalLayout2->addWidget(exportButton);
    gridLayout_4->addWidget(exportButtonFrame, 0, 11, 2, 1);
}

void Ui_MainWindow::createMenus(QMainWindow* window) {
    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, 1280, 22));
    menubar->setProperty("platformTag", QString());
    menubar->setProperty("condition", QStringLiteral("tutorial"));
    menubar->setProperty("tutorialID", QStringLiteral("menuBar"));
    auto menu = [](const char* name, QWidget* parent) {
        auto* made = new QMenu(parent);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    menuMacOSMenu = menu("menuMacOSMenu", menubar);
    menuLanguage_mac = menu("menuLanguage_mac", menuMacOSMenu);
    menuLanguage_mac->setProperty("lafMenu", QStringLiteral("locale"));
    menuFile = menu("menuFile", menubar);
    menuRecentProjects = menu("menuRecentProjects", menuFile);
    menuRecentProjects->setProperty("recentProjects", QString());
    menuEdit = menu("menuEdit", menubar);
    menuEditItem = menu("menuEditItem", menuEdit);
    menuPlayback = menu("menuPlayback", menubar);
    menuSettings = menu("menuSettings", menubar);
    menuLanguage = menu("menuLanguage", menuSettings);
    menuLanguage->setProperty("lafMenu", QStringLiteral("locale"));
    menuExport = menu("menuExport", menubar);
    menuHelp = menu("menuHelp", menubar);
    window->setMenuBar(menubar);

    for (QMenu* top : {menuMacOSMenu, menuFile, menuEdit, menuPlayback, menuSettings, menuExport, menuHelp})
        menubar->addAction(top->menuAction());

    menuMacOSMenu->addAction(action_About);
    menuMacOSMenu->addSeparator();
    menuMacOSMenu->addAction(action_CheckForUpdates);
    menuMacOSMenu->addSeparator();
    menuMacOSMenu->addAction(menuLanguage_mac->menuAction());
    menuMacOSMenu->addAction(action_Preferences);
    menuMacOSMenu->addSeparator();
    menuMacOSMenu->addAction(action_Hide);
    menuMacOSMenu->addAction(action_Hide_Others);
    menuMacOSMenu->addSeparator();
    menuMacOSMenu->addAction(action_Quit);

    menuFile->addAction(actionAddMediaFile);
    menuFile->addSeparator();
    menuFile->addAction(actionSaveMovieToMediaFile);
    menuFile->addSeparator();
    menuFile->addAction(actionNewProject);
    menuFile->addAction(actionFilmMaker);
    menuFile->addAction(actionOpenProject);
    menuFile->addAction(menuRecentProjects->menuAction());
    menuFile->addSeparator();
    menuFile->addAction(actionSaveProject);
    menuFile->addAction(actionSaveProjectAs);
    menuFile->addSeparator();
    menuFile->addAction(actionExit);

    menuEdit->addAction(actionUndo);
    menuEdit->addAction(actionRedo);
    menuEdit->addSeparator();
    menuEdit->addAction(actionDelete);
    menuEdit->addAction(actionCopy);
    menuEdit->addAction(actionCut);
    menuEdit->addAction(actionPaste);
    menuEdit->addSeparator();
    menuEdit->addAction(menuEditItem->menuAction());
    menuEdit->addSeparator();
    menuEdit->addAction(actionSplit);
    menuEdit->addAction(actionFreeze_frame);
    menuEdit->addSeparator();

    menuPlayback->addAction(actionPlayPause);
    menuPlayback->addSeparator();
    menuPlayback->addAction(actionToggleFullScreen);
    menuPlayback->addAction(actionGoForward);
    menuPlayback->addAction(actionGoBackward);
    menuPlayback->addSeparator();
    menuPlayback->addAction(actionNextFrame);
    menuPlayback->addAction(actionPrevFrame);

    menuSettings->addAction(menuLanguage->menuAction());
    menuSettings->addAction(actionPreferences);

    menuExport->addAction(actionExportVideo);
    menuExport->addAction(actionExportAudio);
    menuExport->addSeparator();
    menuExport->addAction(actionShareToYoutube);

    menuHelp->addAction(actionHelpTopics);
    menuHelp->addAction(actionFAQ);
    menuHelp->addAction(actionKeyboardShortcuts);
    menuHelp->addSeparator();
    menuHelp->addAction(actionKorvelOnVKontakte);
    menuHelp->addAction(actionKorvelOnOdnoklassniki);
    menuHelp->addAction(actionKorvelOnFacebook);
    menuHelp->addAction(actionKorvelOnInstagram);
    menuHelp->addAction(actionKorvelOnYoutube);
    menuHelp->addSeparator();
    menuHelp->addAction(actionGetMoreKorvelPrograms);
    menuHelp->addSeparator();
    menuHelp->addAction(actionVisitHomepage);
    menuHelp->addAction(actionCheckForUpdates);
    menuHelp->addSeparator();
    menuHelp->addAction(actionAbout);

    window->addAction(actionZoomIn);
    window->addAction(actionZoomOut);
}

// By signature, as the window's slots are found at run time.
void Ui_MainWindow::connectSignals(QMainWindow* window) {
    QObject::connect(actionExit, SIGNAL(triggered()), window, SLOT(close()));
    QObject::connect(actionOpenProject, SIGNAL(triggered()), window, SLOT(openProject()));
    QObject::connect(actionSaveProject, SIGNAL(triggered()), window, SLOT(saveProject()));
    QObject::connect(actionSaveProjectAs, SIGNAL(triggered()), window, SLOT(saveProjectAs()));
    QObject::connect(actionAddMediaFile, SIGNAL(triggered()), window, SLOT(openAddFilesDialog()));
    QObject::connect(actionNewProject, SIGNAL(triggered()), window, SLOT(newProject()));
    QObject::connect(actionFilmMaker, SIGNAL(triggered()), window, SLOT(startFilmMaker()));
    QObject::connect(actionUndo, SIGNAL(triggered()), window, SLOT(executeUndo()));
    QObject::connect(actionRedo, SIGNAL(triggered()), window, SLOT(executeRedo()));
    QObject::connect(actionPlayPause, SIGNAL(triggered()), playerControlPanel, SLOT(togglePlaying()));
    QObject::connect(actionZoomIn, SIGNAL(triggered()), timeline, SLOT(zoomIn()));
    QObject::connect(actionZoomOut, SIGNAL(triggered()), timeline, SLOT(zoomOut()));
    QObject::connect(action_Preferences, SIGNAL(triggered()), actionPreferences, SLOT(trigger()));
    QObject::connect(action_Quit, SIGNAL(triggered()), window, SLOT(close()));
    QObject::connect(action_CheckForUpdates, SIGNAL(triggered()), actionCheckForUpdates, SLOT(trigger()));
    QObject::connect(actionNextFrame, SIGNAL(triggered()), playerControlPanel, SLOT(nextFrame()));
    QObject::connect(actionPrevFrame, SIGNAL(triggered()), playerControlPanel, SLOT(prevFrame()));
    QObject::connect(actionToggleFullScreen, SIGNAL(triggered()), playerControlPanel, SLOT(toggleFullScreen()));
    QObject::connect(actionGoForward, SIGNAL(triggered()), playerControlPanel, SLOT(stepForward()));
    QObject::connect(actionGoBackward, SIGNAL(triggered()), playerControlPanel, SLOT(stepBackward()));

    QObject::connect(actionDelete, SIGNAL(triggered()), timeline, SLOT(remove()));
    QObject::connect(actionCopy, SIGNAL(triggered()), timeline, SLOT(copy()));
    QObject::connect(actionCut, SIGNAL(triggered()), timeline, SLOT(cut()));
    QObject::connect(actionPaste, SIGNAL(triggered()), timeline, SLOT(paste()));
    QObject::connect(actionSplit, SIGNAL(triggered()), editPanel, SLOT(splitCurrent()));
    QObject::connect(actionFreeze_frame, SIGNAL(triggered()), timeline, SLOT(freeze()));

    QObject::connect(actionPreferences, SIGNAL(triggered()), window, SLOT(showPreferences()));
    QObject::connect(actionKeyboardShortcuts, SIGNAL(triggered()), window, SLOT(showHotkeyDialog()));

    QObject::connect(timeline, SIGNAL(focusRequested()), window, SLOT(showProjectComposition()));
    QObject::connect(timeline, SIGNAL(focusRequested()), window, SLOT(updateFocus()));
    QObject::connect(workspaceWidget, SIGNAL(addFilesRequested()), window, SLOT(openAddFilesDialog()));
    QObject::connect(workspaceWidget, SIGNAL(addDirectoryRequested()), window, SLOT(openAddDirectoryDialog()));
    QObject::connect(projectSettingsButton, SIGNAL(clicked()), window, SLOT(showProjectSettings()));
    QObject::connect(exportButton, SIGNAL(clicked()), window, SLOT(exportToMediaFile()));
    QObject::connect(actionSaveMovieToMediaFile, SIGNAL(triggered()), window, SLOT(exportToMediaFile()));
    QObject::connect(actionExportVideo, SIGNAL(triggered()), window, SLOT(showExportDialogVideo()));
    QObject::connect(actionExportAudio, SIGNAL(triggered()), window, SLOT(showExportDialogAudio()));
    QObject::connect(actionShareToYoutube, SIGNAL(triggered()), window, SLOT(showExportDialogOnline()));
    QObject::connect(timeline, SIGNAL(playbackStopRequested()), playerControlPanel, SLOT(stop()));
    QObject::connect(timeline, SIGNAL(playbackToggleRequested()), playerControlPanel, SLOT(togglePlaying()));
    QObject::connect(timeline, SIGNAL(playbackPlayAllRequested(bool)), playerControlPanel, SLOT(start(bool)));
    QObject::connect(timeline, SIGNAL(showFileRequested(const Media::File*)), window,
                     SLOT(showFile(const Media::File*)));
    QObject::connect(timeline, SIGNAL(fileInfoRequested(const Media::File*)), window,
                     SLOT(showFileInfo(const Media::File*)));
    QObject::connect(zoomOut, SIGNAL(clicked()), timeline, SLOT(zoomOut()));
    QObject::connect(zoomIn, SIGNAL(clicked()), timeline, SLOT(zoomIn()));
    QObject::connect(scaleSlider, SIGNAL(valueChanged(int)), timeline, SLOT(setScale(int)));
    QObject::connect(timeline, SIGNAL(scaleChanged(int)), scaleSlider, SLOT(setValue(int)));
    QObject::connect(timeline, SIGNAL(scaleChanged(QString)), window, SLOT(showTimelineScale(QString)));
}

void Ui_MainWindow::retranslateUi(QMainWindow* window) {
    window->setWindowTitle(tr("Reelmont [*]"));
    for (const ActionRow& row : actionRows()) {
        QAction* action = this->*row.field;
        action->setText(tr(row.text));
        for (const auto& [name, value] : row.translatedProperties)
            action->setProperty(name, tr(value));
    }
    action_About->setToolTip(tr("About"));

    menuMacOSMenu->setTitle(tr(" MacOSMenu"));
    menuMacOSMenu->setProperty("platformTag", tr("mac"));
    menuLanguage_mac->setTitle(tr(" Language"));
    menuFile->setTitle(tr(" &File"));
    menuRecentProjects->setTitle(tr(" &Recent Projects"));
    menuRecentProjects->setProperty("condition", tr("projectActions"));
    menuEdit->setTitle(tr(" &Edit"));
    menuEditItem->setTitle(tr(" Edit Item"));
    menuPlayback->setTitle(tr(" &Playback"));
    menuSettings->setTitle(tr(" &Settings"));
    menuSettings->setProperty("platformTag", tr("win"));
    menuLanguage->setTitle(tr(" Language"));
    menuExport->setTitle(tr("Export", "Menu category"));
    menuHelp->setTitle(tr(" &Help"));

    label->setText(tr("Saved"));
    label_2->setText(tr("Saving..."));
    label_3->setText(tr("Autosaving..."));
    labelScale->setText(tr("Scale"));
    labelScale->setToolTip(tr("Set the scale of the Timeline."));
    zoomOut->setToolTip(tr("Zoom out"));
    zoomIn->setToolTip(tr("Zoom in"));
    labelProjectSettings->setText(tr("Project settings:"));
    labelTotalTime->setText(tr("Total time:"));
    projectSettingsButton->setToolTip(tr("View and edit the current project settings"));
    projectSettingsButton->setProperty("condition", tr("projectSettings"));
    exportButton->setText(tr("Export", "Button"));
    exportButton->setToolTip(tr("Save project as a movie"));
}
