#pragma once

class EditPanel;
class NavigationPanel;
class PlayerControlPanel;
class PlayerEditWidget;
class PlayerView;
class QAction;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QSpacerItem;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TimelineWidget;
class WorkspaceWidget;

// The form of the main window: its actions, menus, the central widget tree
// of workspace, player and timeline, and the status strip under the
// timeline. Every object is a Qt child of the window passed to setupUi; the
// form owns nothing. Keys, links and conditions are dynamic properties that
// generic code reads, never shortcuts or addresses of the form.
class Ui_MainWindow {
public:
    QAction* actionExit = nullptr;
    QAction* actionOpenProject = nullptr;
    QAction* actionSaveProject = nullptr;
    QAction* actionSaveProjectAs = nullptr;
    QAction* actionAddMediaFile = nullptr;
    QAction* actionSaveMovieToMediaFile = nullptr;
    QAction* actionNewProject = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionDelete = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionPlayPause = nullptr;
    QAction* action_Preferences = nullptr;
    QAction* actionHelpTopics = nullptr;
    QAction* actionFAQ = nullptr;
    QAction* actionVisitHomepage = nullptr;
    QAction* actionCheckForUpdates = nullptr;
    QAction* actionAbout = nullptr;
    QAction* action_Hide = nullptr;
    QAction* action_Hide_Others = nullptr;
    QAction* action_Quit = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* action_About = nullptr;
    QAction* action_CheckForUpdates = nullptr;
    QAction* actionGetMoreKorvelPrograms = nullptr;
    QAction* actionNextFrame = nullptr;
    QAction* actionPrevFrame = nullptr;
    QAction* actionToggleFullScreen = nullptr;
    QAction* actionGoForward = nullptr;
    QAction* actionGoBackward = nullptr;
    QAction* actionSplit = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionFreeze_frame = nullptr;
    QAction* actionFilmMaker = nullptr;
    QAction* actionExportVideo = nullptr;
    QAction* actionExportAudio = nullptr;
    QAction* actionShareToYoutube = nullptr;
    QAction* actionKorvelOnVKontakte = nullptr;
    QAction* actionKorvelOnOdnoklassniki = nullptr;
    QAction* actionKorvelOnFacebook = nullptr;
    QAction* actionKorvelOnInstagram = nullptr;
    QAction* actionKorvelOnYoutube = nullptr;
    QAction* actionKeyboardShortcuts = nullptr;
    // The timeline's zoom keys, in no menu: the window holds them.
    QAction* actionZoomIn = nullptr;
    QAction* actionZoomOut = nullptr;

    QWidget* centralwidget = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QSplitter* splitterMain = nullptr;
    QSplitter* splitterTopPanel = nullptr;
    QFrame* workspace = nullptr;
    QGridLayout* workspaceLayout = nullptr;
    NavigationPanel* navigationPanel = nullptr;
    QFrame* workspaceFrame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    WorkspaceWidget* workspaceWidget = nullptr;
    QFrame* editPanelFrame = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    EditPanel* editPanel = nullptr;
    QFrame* playerFrame = nullptr;
    QVBoxLayout* playerLayout = nullptr;
    PlayerEditWidget* playerEditWidget = nullptr;
    QFrame* playerViewFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    PlayerView* playerView = nullptr;
    PlayerControlPanel* playerControlPanel = nullptr;
    QFrame* timelineHolder = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    TimelineWidget* timeline = nullptr;

    QFrame* statusBar = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* videoDuration = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* labelScale = nullptr;
    QToolButton* zoomOut = nullptr;
    QSlider* scaleSlider = nullptr;
    QToolButton* zoomIn = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QStackedWidget* stackedSaveState = nullptr;
    QWidget* pageSaveStateEmpty = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QWidget* pageSaveStateSaved = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QLabel* label = nullptr;
    QWidget* pageSaveStateSaving = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* pageSaveStateAutoSaving = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QLabel* label_3 = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QLabel* labelProjectSettings = nullptr;
    QLabel* labelTotalTime = nullptr;
    QLabel* totalTime = nullptr;
    QLabel* projectSettings = nullptr;
    QToolButton* projectSettingsButton = nullptr;
    QSpacerItem* horizontalSpacer_3 = nullptr;
    QFrame* exportButtonFrame = nullptr;
    QVBoxLayout* verticalLayout2 = nullptr;
    QPushButton* exportButton = nullptr;

    QMenuBar* menubar = nullptr;
    QMenu* menuMacOSMenu = nullptr;
    QMenu* menuLanguage_mac = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuRecentProjects = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuEditItem = nullptr;
    QMenu* menuPlayback = nullptr;
    QMenu* menuSettings = nullptr;
    QMenu* menuLanguage = nullptr;
    QMenu* menuExport = nullptr;
    QMenu* menuHelp = nullptr;

    // Builds everything on the window, retranslates it and connects the
    // window's slots by signature.
    void setupUi(QMainWindow* window);
    // Sets every text and the tags that pass through translation; creates
    // and connects nothing.
    void retranslateUi(QMainWindow* window);

private:
    void createActions(QMainWindow* window);
    void createCentralWidget(QMainWindow* window);
    void createStatusStrip();
    void createMenus(QMainWindow* window);
    void connectSignals(QMainWindow* window);
};
