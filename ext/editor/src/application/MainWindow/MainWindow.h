#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

namespace Media {
class File;
}
namespace Export {
enum class ExportTab : int;
}

// The one top-level window of the editor and the composition root of its
// views: it builds the form, hands the project timeline, the player's
// playback and video output and the editing scene to the views, keeps the
// title, the project information and the save-state indicator current,
// saves and restores its layout, and runs the project life cycle (first
// start with autosave recovery, new, open, load, save, close) through its
// timeline provider. Made without a parent once every model controller
// exists; deletes itself once a close has been accepted. GUI thread only.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    class CommandProvider;
    class TimelineProvider;
    class VoiceOverObserver;
    class FreeStandingPlayerWorker;
    class EmbeddedPlayerWorker;
    class TimelineEditHelper;
    class Autotester;

    MainWindow();
    ~MainWindow() override;

    TimelineProvider* timelineProvider() const;

    // Loads the project at once, or, while a modal step runs, after it.
    void loadProject(const QString& path);
    // Runs work that arrives from outside the window (a handed-over project
    // or file, a command) at once, or, while modal work runs in a nested
    // event loop, after it: a modal step of the window is cancelled for it
    // first, other modal windows are left to end.
    void runOutsideModalWork(std::function<void()> call);
    void saveSettings();
    // Applies the stored layout and arms the first start.
    void restoreSettings();
    void retranslate();
    void acceptExternalDragAndDrop(bool accept);
    void updateWindowTitle();
    // In test mode progress and messages are not shown.
    void setTestMode(bool testMode);

signals:
    void projectLoaded(QString path);
    // A project was loaded or saved under a new name.
    void recentProjectsChanged();
    void windowReady();
    void windowClosed();
    // The user chose easy mode in the start dialog.
    void filmMakerRequested();

public slots:
    // Shows, raises and activates the window.
    void activate();
    // Asks to save a modified project first; an empty path asks for a file.
    void openProject(QString path = QString());
    void addFile(QString path);
    void deferredInit();
    // The first start: autosave recovery, else a new project.
    void start();
    void openAddFilesDialog();
    void openAddDirectoryDialog();
    // Whether a new project was started. Unless skipped or switched off in
    // the settings, the start dialog then offers the editor, easy mode or
    // an existing project.
    bool newProject(bool skipStartDialog = false);
    // Whether the project was saved; false also when the user cancelled
    // the save-as dialog.
    bool saveProject();
    bool saveProjectAs();
    // Whether the user chose to restore the autosave.
    bool restoreProject();
    void showProjectSettings();
    // The export dialog on no particular tab, or on the video, audio or
    // online tab.
    void exportToMediaFile();
    void showExportDialogVideo();
    void showExportDialogAudio();
    void showExportDialogOnline();
    void executeUndo();
    void executeRedo();
    void showPreferences();
    void showHotkeyDialog();
    // The program's about box.
    void showAbout();
    // The transition wizard over the project timeline.
    void showSlideshowDialog();
    // A new project without the start dialog, then the slideshow wizard.
    void startSlideshow();
    // Empties the project and runs the film maker, which fills it; asks for
    // the export the user chose there.
    void startFilmMaker();
    void showMissingStabilizedFilesError();
    // `reason`, when given, is shown on request.
    void showProjectLoadError(QString path, QString reason = QString());
    void showProjectLoadObsoleteError(QString path);
    void showProjectLoadNewerError(QString path);
    // A project to load that is not there.
    void showProjectNotFoundError(QString path);
    void showProjectAdaptedVersion();
    // Tells what of the loaded project could not be read: its lost pictures
    // and the fields a project of the current version lacked.
    void showProjectPartlyRead(const QString& path, const QStringList& pictures, const QStringList& fields);
    void showFile(const Media::File* file);
    void showFileInfo(const Media::File* file);
    void showEmptyComposition();
    void showProjectComposition();
    void showTimelineScale(QString text);
    void updateFocus();
    // Editing and the project actions rest while the player is full screen.
    void playerFullscreenChanged(bool fullScreen);
    void updateProjectInfo();
    void updateSaveState(bool isSaving, bool isAutoSaving);
    void updateSaveStateDelayed();
    void scheduleProjectInfoUpdate();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Wires the edit strip and the navigation column to the workspace, the
    // timeline and the window.
    void connectSidePanels();
    // Tags the window's widgets for usage events and connects the update
    // check that the user asks for and the about box.
    void connectServices();
    // The companion capture buttons go to the action parser, and their
    // availability follows the suite connection, when the program has one.
    void connectCompanions();
    // Runs the export dialog on the tab while the project has a
    // composition; the player shows nothing meanwhile.
    void showExportDialog(Export::ExportTab tab);
    // Runs the slideshow wizard over the project timeline.
    void showSlideshowMaster();

    enum class SaveAs { Saved, Failed, Cancelled };
    SaveAs saveAs();
    // Asks whether to save a modified project that an operation is about
    // to leave, and saves it when the user says so. False when the
    // operation must end: the user cancelled, `guard` was cancelled
    // meanwhile, or the save did not happen. `saved` tells whether the
    // project was saved.
    bool settleModifiedProject(const class Waiter* guard, bool& saved);
    // A close that arrives while modal work runs ends that work (the
    // step, the load and every modal window) and runs once, after it.
    void holdClose();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
