// The look of every window a person meets, in the program's main window with
// the program's style sheet: the window with each workspace page, each
// dialog that a menu, button or the edit strip opens with each of its pages,
// both wizards with each of their pages, the start dialog and each tutorial. Set KORVEL_LOOK_SHOTS to a folder to
// keep a picture of each.
#include "MainWindowFixture.h"
#include "OverlayMaker.h"

#include <dialogs/AccelerationBackend.h>
#include <dialogs/StartDialog/StartDialog.h>
#include <FilmMaker/AudioPage.h>
#include <FilmMaker/ExportPage.h>
#include <FilmMaker/FilmMaker.h>
#include <FilmMaker/ImportPage.h>
#include <SlideshowMaster/SlideshowMaster.h>
#include <SlideshowMaster/StepMusic.h>
#include <view/Wizards/FilmMaker/ClipCollectionWidget.h>
#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>
#include <settings/Folders.h>
#include <settings/Settings.h>
#include <view/ClipEditors/StabilizeControlEditor.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TransitionItem.h>
#include <view/Timeline/Items/VideoClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Timeline/tests/ContextMenuReader.h>
#include <view/Tutorial/TutorialWidget.h>
#include <view/Workspace/Tool.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <imports/Registrator.h>
#include <logic/EditorCollection/Controller.h>
#include <logic/Transition/Registrator.h>

#include <interface/AppEvents/Sender.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Slideshow/Object.h>
#include <interface/Transition/Object.h>

#include <appshell/LookAndFeelManager.h>
#include <appshell/StyleSheets.h>
#include <basekit/ioPath.h>

#include <EventLoop.h>
#include <FaultyMachineBackend.h>
#include <LookCheck.h>
#include <MediaFixtures.h>
#include <ModalAnswer.h>
#include <SelectionMarks.h>

#include <QtCore/QAbstractAnimation>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace MainWindowTests {
namespace {

// The program as a user has it: its export presets among its resources,
// its English catalogue, the stock transitions, the import collection's
// categories, and a machine with each hardware accelerator.
class LookTest : public MainWindowFixture {
protected:
    void SetUp() override {
        for (const std::string& file : {Settings::presetFilePath(), Settings::presetOrderFilePath()}) {
            const QString target = QString::fromStdString(file);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KORVEL_PRESET_DIR "/") + QFileInfo(target).fileName(), target));
        }
        auto machine = std::make_shared<FaultyMachineBackend>();
        machine->available = machine->supported = {Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW,
                                                   Korvel::Conf::ACCELERATOR_INTEL_SW};
        AccelerationBackend::install(machine);
        catalogue.Load("en_US", "Default");
        // The program applies its sheet before it makes its window.
        Korvel::App::ApplyStyleSheet();
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        Transition::Registrator().registerTransitions();
        Import::Registrator().registerImports();
        Settings::setAchievedTutorials({});
        Settings::setDontShowStartDialog(true);
    }
    void TearDown() override {
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
        AccelerationBackend::install(nullptr);
    }

    Korvel::App::LookAndFeelManager catalogue{Korvel::ioPath(KORVEL_RESOURCES), "ThemeName", {"ProductResources"}, {}};
    EditorCollection::Controller<Transition::Object> transitions;
    EditorCollection::Controller<Import::Object> imports;
};

// Checks the shown window as it looks now and keeps its picture when asked to.
// Every window wears the program's one look, on dark ground.
void expectFinished(QWidget* shown, const QString& name) {
    TestSupport::settle();
    const QStringList faults = TestSupport::lookFaults(shown);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    const QImage picture = shown->grab().toImage();
    const QColor ground = TestSupport::mostPainted(picture, picture.rect());
    EXPECT_LT(TestSupport::contrast(ground, Qt::black), 3.0) << name.toStdString() << ": on " << ground.name().toStdString();
    const QString folder = QString::fromLocal8Bit(qgetenv("KORVEL_LOOK_SHOTS"));
    if (!folder.isEmpty())
        shown->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Runs `open`, looks at the dialog that comes up with `look` and closes it;
// tells whether one came up.
bool lookAtDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    bool cameUp = false;
    whenModal<QDialog>([&cameUp, look](QDialog& dialog) {
        cameUp = true;
        look(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    open();
    // A dialog that is shown rather than run comes up on a later turn.
    TestSupport::pumpUntil([&cameUp] { return cameUp; });
    TestSupport::settle();
    return cameUp;
}

void clickChild(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    // What the click sets moving comes to rest first; what runs for ever
    // (a busy mark) is left running.
    TestSupport::pumpUntil([&dialog] {
        const QList<QAbstractAnimation*> animations = dialog.findChildren<QAbstractAnimation*>();
        return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
            return animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0;
        });
    });
    TestSupport::settle();
}

// Looks at the dialog once as it opens and once after each button of
// `pages` is clicked.
std::function<void(QDialog&)> pagesOf(const QString& name, std::vector<const char*> pages) {
    return [name, pages](QDialog& dialog) {
        expectFinished(&dialog, name);
        for (const char* page : pages) {
            clickChild(dialog, page);
            expectFinished(&dialog, name + QLatin1Char('-') + QLatin1String(page));
        }
    };
}

TEST_F(LookTest, TheWindowWithEachWorkspacePage) {
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    const std::vector<std::pair<const char*, void (WorkspaceWidget::*)()>> pages{
        {"media", &WorkspaceWidget::gotoAddMediaPage},       {"transitions", &WorkspaceWidget::gotoTransitionsPage},
        {"titles", &WorkspaceWidget::gotoTitlesPage},        {"callouts", &WorkspaceWidget::gotoCalloutsPage},
        {"stickers", &WorkspaceWidget::gotoStickersPage},    {"voiceover", &WorkspaceWidget::gotoVoiceOverPage},
        {"effects", &WorkspaceWidget::gotoEffectsPage},      {"tools", &WorkspaceWidget::gotoToolsPage}};
    for (const auto& [name, go] : pages) {
        (workspace->*go)();
        expectFinished(window.get(), QStringLiteral("window-") + QLatin1String(name));
    }
}

// Each entry of the window's menus, and of their sub-menus, reads as
// words: no form key ("OpenProject") shows where a text belongs.
TEST_F(LookTest, TheMenusEntriesReadAsWords) {
    const QRegularExpression runTogether(QStringLiteral("[a-z][A-Z]"));
    QStringList read;
    std::function<void(const QMenu*)> readMenu = [&](const QMenu* menu) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString text = QString(action->text()).remove(QLatin1Char('&')).trimmed();
            read << text;
            EXPECT_FALSE(text.isEmpty()) << action->objectName().toStdString() << " has no text";
            EXPECT_FALSE(text.contains(runTogether)) << action->objectName().toStdString() << ": \""
                                                     << text.toStdString() << "\"";
            if (action->menu())
                readMenu(action->menu());
        }
    };
    for (const QAction* action : window->menuBar()->actions())
        if (action->isVisible() && action->menu())
            readMenu(action->menu());
    EXPECT_TRUE(read.contains(QStringLiteral("Open Project"))) << read.join(QStringLiteral(", ")).toStdString();
}

// The track area under the clips shows the timeline's own background, the
// colour behind its track headers.
TEST_F(LookTest, TheTrackAreaShowsTheTimelinesBackground) {
    addClip(clip(2));
    ASSERT_TRUE(lengthBecomes(2000));
    TestSupport::settle();
    auto* view = child<TimelineWidget>("timeline")->findChild<QGraphicsView*>(QStringLiteral("timelineView"));
    ASSERT_NE(view, nullptr);
    const QImage picture = view->viewport()->grab().toImage();
    // Right of the clip, where no clip lies.
    const QRect free(picture.width() * 3 / 4, 0, picture.width() / 4, picture.height());
    EXPECT_EQ(TestSupport::mostPainted(picture, free).name(), view->property("sceneBackground").value<QColor>().name());
}

// A clip chosen by a click stands out of its clip and its track on every
// kind of clip: the mark its selection adds to the view's picture has at
// least 3:1 contrast against both, and the look check finds no faint mark.
TEST_F(LookTest, ASelectedClipOfEveryKindStandsOutOfItsClipAndTrack) {
    addClip(clip(2));
    addClip(clip(2));
    std::vector<const Timeline::Clip*> mainClips;
    for (const auto& entry : timeline()->trackTiming(TrackTypes::MainVideo))
        mainClips.push_back(entry.second);
    ASSERT_EQ(mainClips.size(), 2u);
    const Timeline::Clip* video = mainClips.front();
    const Timeline::Clip* over = mainClips.back();
    OverlayMaker().overlay(timeline(), over, video, 500);
    addClip(QString::fromStdString(Korvel::Test::Fixture("tone.wav")));
    const auto stock = [this](const char* tag, long long position) {
        return addStockOverlay([tag](const Overlay::Preset& preset) { return preset.tag == tag; }, position);
    };
    const Timeline::Clip* title = stock("SimpleText", 0);
    const Timeline::Clip* callout = stock("Balloon", 2500);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(callout, nullptr);
    ASSERT_NE(callout, title);
    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    QGraphicsView* view = scene->views().front();
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        return timeline()->clips.at(over).track == TrackTypes::OverlayVideo && scene->clipItem(over) &&
               scene->clipItem(over)->timing().track == TrackTypes::OverlayVideo;
    }));
    const auto soundOf = [this](const Timeline::Clip* master) -> const Timeline::Clip* {
        for (const auto& [clip, link] : timeline()->links)
            if (link.master == master && timeline()->clips.at(clip).track == TrackTypes::LinkedAudio)
                return clip;
        return nullptr;
    };
    const Timeline::Clip* music = nullptr;
    for (const auto& [clip, timing] : timeline()->clips)
        if (timing.track == TrackTypes::MainAudio)
            music = clip;
    const struct {
        const char* kind;
        const Timeline::Clip* clip;
    } kinds[] = {
        {"a video on the main track", video}, {"its own sound", soundOf(video)}, {"a video over it", over},
        {"the sound of the video over it", soundOf(over)}, {"music", music}, {"a title", title},
        {"a callout", callout},
    };
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    // The clip with some ground around it, as the view shows it now.
    const int margin = 6;
    const auto shot = [view, margin](TimelineScene::ClipItem* item) {
        view->ensureVisible(item, margin, margin);
        TestSupport::settle();
        const QImage picture = view->viewport()->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const QRectF area = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        return picture.copy(QRectF(area.topLeft() * ratio, area.size() * ratio)
                                .toAlignedRect()
                                .adjusted(-margin, -margin, margin, margin));
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        ASSERT_NE(kind.clip, nullptr);
        TimelineScene::ClipItem* item = scene->clipItem(kind.clip);
        ASSERT_NE(item, nullptr);
        clickClip(kind.clip);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(kind.clip) == 1; }));
        ASSERT_TRUE(item->isSelected());
        const QImage selected = shot(item);
        const QStringList faults = TestSupport::lookFaults(window.get()).filter(QStringLiteral("selected item"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

        // A click where no clip lies chooses nothing.
        QPoint empty;
        const QRect viewport = view->viewport()->rect();
        for (int y = viewport.bottom() - 2; y > viewport.top() && empty.isNull(); y -= 6)
            for (int x = viewport.right() - 2; x > viewport.center().x() && empty.isNull(); x -= 20)
                if (!scene->itemAt(view->mapToScene(QPoint(x, y)), view->transform()))
                    empty = QPoint(x, y);
        ASSERT_FALSE(empty.isNull());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.empty(); }));
        const QImage unselected = shot(item);
        ASSERT_EQ(selected.size(), unselected.size());
        const QRect clipArea = selected.rect().adjusted(margin, margin, -margin, -margin);
        EXPECT_GT(TestSupport::differingPixels(selected, unselected), 0) << "a mark shows";
        EXPECT_GE(TestSupport::markContrast(selected, unselected, clipArea), 3.0);
    }
}

// What the project holds before a dialog opens.
enum class Project { Empty, OneClip, TwoClipsWithTransition };

class DialogLookTest;

struct DialogRow {
    const char* name;
    Project project;
    void (DialogLookTest::*open)();
    std::vector<const char*> pages;
};

class DialogLookTest : public LookTest, public testing::WithParamInterface<DialogRow> {
public:
    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << TestSupport::objectPath(button).toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    void openProjectSettings() { click(child<QToolButton>("projectSettingsButton")); }
    void openPreferences() { trigger("action_Preferences"); }
    void openShortcuts() { trigger("actionKeyboardShortcuts"); }
    void openTransitionWizard() { click(child<QToolButton>("slideShowButton")); }
    void openSlideshow() { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "startSlideshow")); }
    void openFilmMaker() { trigger("actionFilmMaker"); }
    // The export button of the window's status bar; the export dialog has
    // a button of that name too.
    void openExport() { click(child<QWidget>("exportButtonFrame")->findChild<QPushButton*>("exportButton")); }
    // The stabilization tool on the clip selected on the timeline, and its
    // button.
    void openStabilization() {
        selectVideoClip();
        workspace()->toolActions().value(Tool::Stabilization)->trigger();
        TestSupport::settle();
        click(workspace()->findChild<StabilizeControlEditor*>()->findChild<QPushButton*>("stabilize"));
    }
    // The clip's entry in its right-click menu on the timeline.
    void openFileInformation() {
        TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
        for (const auto& entry : timeline()->clips)
            if (entry.first->type == Timeline::Clip::Video) {
                QGraphicsView* view = scene->views().front();
                const QPointF at = scene->clipItem(entry.first)->sceneBoundingRect().center();
                view->ensureVisible(QRectF(at, QSizeF(1, 1)), 0, 0);
                TimelineViewTests::openContextMenu(*view, at, QStringLiteral("File information"));
                return;
            }
        FAIL() << "no video clip";
    }
    // The transition's entry in its right-click menu on the timeline.
    void openTransitionSettings() {
        TimelineScene::TransitionItem* transition = nullptr;
        TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
        // The first transition, between the two clips.
        for (const auto& entry : timeline()->clips)
            if (auto* item = dynamic_cast<TimelineScene::VideoClipItem*>(scene->clipItem(entry.first)))
                if (TimelineScene::TransitionItem* shown = item->transitionItem();
                    shown && shown->isVisible() && !shown->boundingRect().isEmpty() &&
                    (!transition || shown->scenePos().x() < transition->scenePos().x()))
                    transition = shown;
        ASSERT_NE(transition, nullptr);
        QGraphicsView* view = scene->views().front();
        // A point of the box that nothing covers.
        const QRectF box = transition->sceneBoundingRect();
        QPointF at;
        for (qreal x = box.left() + 1; x < box.right() && at.isNull(); x += box.width() / 16)
            if (scene->itemAt(QPointF(x, box.center().y()), view->transform()) == transition)
                at = QPointF(x, box.center().y());
        ASSERT_FALSE(at.isNull());
        view->ensureVisible(QRectF(at, QSizeF(1, 1)), 0, 0);
        const QStringList entries =
            TimelineViewTests::openContextMenu(*view, at, QStringLiteral("Transition properties"));
        EXPECT_TRUE(entries.contains(QStringLiteral("Transition properties"))) << entries.join(", ").toStdString();
    }

protected:
    // Puts what the project lacks for `project` on the timeline.
    void prepare(Project project) {
        if (project == Project::Empty)
            return;
        if (clipCount() == 0) {
            addClip(clip(2));
            ASSERT_TRUE(lengthBecomes(2000));
        }
        if (project == Project::OneClip)
            return;
        addClip(clip(2));
        ASSERT_TRUE(lengthBecomes(4000));
        // The transition wizard puts a transition on each clip.
        whenModal<QDialog>([](QDialog& wizard) { wizard.accept(); });
        openTransitionWizard();
        TestSupport::settle();
        ASSERT_TRUE(TestSupport::pumpUntil([this] {
            return std::any_of(timeline()->clips.begin(), timeline()->clips.end(),
                               [](const auto& entry) { return entry.first->transition != nullptr; });
        }));
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    void selectVideoClip() {
        for (const auto& entry : timeline()->clips)
            if (entry.first->type == Timeline::Clip::Video) {
                clickClip(entry.first);
                return;
            }
        FAIL() << "no video clip";
    }
};

TEST_P(DialogLookTest, TheDialogAndEachOfItsPages) {
    const DialogRow& row = GetParam();
    prepare(row.project);
    const QString name = QString::fromLatin1(row.name);
    EXPECT_TRUE(lookAtDialog([&] { (this->*row.open)(); }, pagesOf(name, row.pages))) << row.name;
}

const DialogRow dialogs[] = {
    {"projectsettings", Project::Empty, &DialogLookTest::openProjectSettings, {}},
    {"preferences", Project::Empty, &DialogLookTest::openPreferences, {"files", "sharing", "acceleration"}},
    {"shortcuts", Project::Empty, &DialogLookTest::openShortcuts, {}},
    {"transitionwizard", Project::OneClip, &DialogLookTest::openTransitionWizard, {}},
    {"slideshow", Project::Empty, &DialogLookTest::openSlideshow, {"buttonTransition", "buttonMusic"}},
    {"filmmaker", Project::Empty, &DialogLookTest::openFilmMaker,
     {"themeButton", "audioButton", "previewButton", "saveShareButton"}},
    {"export", Project::OneClip, &DialogLookTest::openExport,
     {"saveOnlyAudioButton", "saveForMobileDevicesButton", "saveForTVsButton", "uploadOnlineButton",
      "saveAsVideoButton"}},
    {"stabilization", Project::OneClip, &DialogLookTest::openStabilization, {"stabilized", "origin", "expandButton"}},
    {"transitionsettings", Project::TwoClipsWithTransition, &DialogLookTest::openTransitionSettings, {}},
    {"fileinformation", Project::OneClip, &DialogLookTest::openFileInformation, {}},
};

// Texts whose source words are a key or misspelt read as words in English.
struct WordsRow {
    const char* name;
    Project project;
    void (DialogLookTest::*open)();
    const char* label;
    const char* text;
};

class DialogWordsTest : public DialogLookTest {
protected:
    static const WordsRow rows[];
};

const WordsRow DialogWordsTest::rows[] = {
    {"projectsettings", Project::Empty, &DialogLookTest::openProjectSettings, "whLabel", "Width x Height"},
    {"stabilization", Project::OneClip, &DialogLookTest::openStabilization, "label_optzoom", "Optimal zoom"},
    {"export", Project::OneClip, &DialogLookTest::openExport, "infoFrame/labelTitle", "Title:"},
    {"slideshow", Project::Empty, &DialogLookTest::openSlideshow, "enableBeatDetectionLabel",
     "Your slideshow is about to be created. One last thing to decide: should the slides last as long as the "
     "music's beats?"},
    {"slideshow", Project::Empty, &DialogLookTest::openSlideshow, "shortestSlideLabel",
     "With quick music the slides could change very rapidly. What is the shortest slide you want to see in the "
     "slideshow?"},
};

TEST_F(DialogWordsTest, TextsOfTheDialogsReadInWords) {
    for (const WordsRow& row : rows) {
        prepare(row.project);
        EXPECT_TRUE(lookAtDialog([&] { (this->*row.open)(); }, [&row](QDialog& dialog) {
            // "frame/label" names a label in the frame of that name.
            const QStringList path = QString::fromLatin1(row.label).split(QLatin1Char('/'));
            QObject* holder = path.size() > 1 ? dialog.findChild<QWidget*>(path.front()) : &dialog;
            ASSERT_NE(holder, nullptr) << row.name << ": " << row.label;
            auto* label = holder->findChild<QLabel*>(path.back());
            ASSERT_NE(label, nullptr) << row.name << ": " << row.label;
            EXPECT_EQ(label->text().toStdString(), row.text) << row.name;
        })) << row.name;
    }
}

// The prompt over the player in the stabilization window before anything
// is stabilized shows its whole text inside the player, also once the
// window's advanced parameters unfold.
TEST_F(DialogLookTest, TheStabilizationPromptShowsItsWholeTextInsideThePlayer) {
    prepare(Project::OneClip);
    EXPECT_TRUE(lookAtDialog([this] { openStabilization(); }, [](QDialog& dialog) {
        clickChild(dialog, "stabilized");
        auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("playerStabilizePrompt"));
        ASSERT_NE(prompt, nullptr);
        const auto expectWhole = [prompt](const char* when) {
            EXPECT_TRUE(prompt->isVisible()) << when;
            const QFontMetrics metrics = prompt->fontMetrics();
            EXPECT_LE(metrics.horizontalAdvance(prompt->text()), prompt->contentsRect().width()) << when;
            EXPECT_LE(metrics.height(), prompt->contentsRect().height()) << when;
            EXPECT_TRUE(prompt->parentWidget()->rect().contains(prompt->geometry())) << when;
        };
        expectWhole("as shown");
        clickChild(dialog, "expandButton");
        expectWhole("unfolded");
    }));
}

// Each tool of a selected video clip as it opens, and the list of the
// tools' headers after it.
TEST_F(DialogLookTest, EachToolOfAVideoClipAndTheListOfToolsAfterIt) {
    prepare(Project::OneClip);
    selectVideoClip();
    const std::vector<std::pair<const char*, Tool>> tools{
        {"crop", Tool::CropAndRotate},      {"panzoom", Tool::PanAndZoom},    {"chromakey", Tool::ChromaKey},
        {"censor", Tool::HighlightConceal}, {"slowmotion", Tool::SlowMotion}, {"color", Tool::Color}};
    // The tools as they look once the tutorials are read.
    const auto closeTutorials = [this] {
        TestSupport::settle();
        for (TutorialWidget* page : window->findChildren<TutorialWidget*>())
            page->close();
    };
    for (const auto& [name, tool] : tools) {
        QAction* open = workspace()->toolActions().value(tool);
        ASSERT_NE(open, nullptr) << name;
        open->trigger();
        closeTutorials();
        const QString shot = QStringLiteral("tool-") + QLatin1String(name);
        expectFinished(window.get(), shot);
        // The censor's second kind shows modes of its own.
        if (auto* kind = workspace()->findChild<QComboBox*>(QStringLiteral("typeCombo")); kind && kind->isVisible()) {
            EXPECT_EQ(kind->itemText(0), QStringLiteral("Conceal"));
            kind->setCurrentIndex(1);
            expectFinished(window.get(), shot + QStringLiteral("-second"));
        }
        click(workspace()->findChild<QToolButton*>(QStringLiteral("backButton")));
        closeTutorials();
        expectFinished(window.get(), QStringLiteral("tools-after-") + QLatin1String(name));
    }
}

// The Files page shows each folder from its start: as the program stores
// it at first, and, where a path is too long for its field, elided in the
// middle with the whole path as the field's tooltip. The field keeps the
// whole path for editing.
TEST_F(DialogLookTest, TheFilesPageShowsEveryFolderFromItsStart) {
    QString deep = sandbox.makeFolder(QStringLiteral("store"));
    for (int level = 0; level < 12; ++level)
        deep += QStringLiteral("/folder-of-level-%1").arg(level);
    const struct {
        const char* field;
        QString (*stored)();
        void (*store)(const QString&);
    } folders[] = {
        {"projectSavePath", Settings::projectPath, Settings::setProjectPath},
        {"videoSavePath", Settings::exportPath, Settings::setExportPath},
        {"audioRecordPath", Settings::audioRecordPath, Settings::setAudioRecordPath},
        {"stabilizedFilePath", Settings::stabilizedFilePath, Settings::setStabilizedFilePath},
    };
    for (const bool tooLong : {false, true}) {
        if (tooLong)
            for (const auto& folder : folders)
                folder.store(deep + QLatin1Char('/') + QLatin1String(folder.field));
        EXPECT_TRUE(lookAtDialog([this] { openPreferences(); }, [&](QDialog& dialog) {
            clickChild(dialog, "files");
            for (const auto& folder : folders) {
                SCOPED_TRACE(std::string(folder.field) + (tooLong ? ", too long" : ", as stored at first"));
                auto* field = dialog.findChild<QLineEdit*>(QLatin1String(folder.field));
                ASSERT_NE(field, nullptr);
                const QString path = folder.stored();
                EXPECT_EQ(field->text(), path);
                const QString shown = field->property("shownText").toString();
                const QString last = path.section(QLatin1Char('/'), -1);
                EXPECT_TRUE(shown.startsWith(path.left(8))) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(last)) << shown.toStdString();
                const bool fits = field->fontMetrics().horizontalAdvance(path) < field->width() - 12;
                if (tooLong) {
                    EXPECT_FALSE(fits);
                    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
                    EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width());
                    EXPECT_EQ(field->toolTip(), path);
                } else if (fits) {
                    EXPECT_EQ(shown, path);
                    EXPECT_EQ(field->toolTip(), QString());
                }
            }
        }));
    }
}

// The key fields of the keyboard shortcuts stand in one column of one width
// through all the groups.
TEST_F(DialogLookTest, TheShortcutsKeyFieldsStandInOneColumn) {
    EXPECT_TRUE(lookAtDialog([this] { openShortcuts(); }, [](QDialog& dialog) {
        const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
        ASSERT_GT(fields.size(), 8);
        const QRect first(fields.front()->mapTo(&dialog, QPoint(0, 0)), fields.front()->size());
        for (QLineEdit* field : fields) {
            const QRect shown(field->mapTo(&dialog, QPoint(0, 0)), field->size());
            EXPECT_EQ(shown.left(), first.left()) << TestSupport::objectPath(field).toStdString();
            EXPECT_EQ(shown.width(), first.width()) << TestSupport::objectPath(field).toStdString();
        }
    }));
}

// The stabilization window's parameters, basic and advanced, stand in
// columns: their sliders start and end at one place, and so do their
// values.
TEST_F(DialogLookTest, TheStabilizationParametersStandInColumns) {
    prepare(Project::OneClip);
    EXPECT_TRUE(lookAtDialog([this] { openStabilization(); }, [](QDialog& dialog) {
        clickChild(dialog, "expandButton");
        const auto placed = [&dialog](const char* name) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(name));
            return widget && widget->isVisible() ? QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()) : QRect();
        };
        const QRect slider = placed("accuracy");
        const QRect value = placed("spinBox_accuracy");
        ASSERT_FALSE(slider.isNull());
        for (const char* name : {"shakiness", "stepsize", "smoothing"}) {
            const QRect other = placed(name);
            EXPECT_EQ(other.left(), slider.left()) << name;
            EXPECT_EQ(other.right(), slider.right()) << name;
            const QRect otherValue = placed((std::string("spinBox_") + name).c_str());
            EXPECT_EQ(otherValue.left(), value.left()) << name;
            EXPECT_EQ(otherValue.right(), value.right()) << name;
        }
    }));
}

// The transport bar's buttons, the window buttons (full screen and free
// player) among them, stand out of the bar where the window shows the bar,
// in the stabilization window that borrows it, and in the free player,
// paused and playing.
TEST_F(DialogLookTest, TheTransportBarsWindowButtonsStandOutOfTheBar) {
    prepare(Project::OneClip);
    auto* bar = child<QWidget>("playerControlPanel");
    ASSERT_NE(bar, nullptr);
    const auto expectReadable = [bar](const char* where) {
        for (const char* name : {"fullScreenButton", "freestandingButton"}) {
            auto* button = bar->findChild<QToolButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isVisible() && button->isEnabled()) << where << ": " << name;
        }
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->isVisible() && !button->icon().isNull()) {
                EXPECT_GE(TestSupport::pictureContrast(button), 3.0)
                    << where << ": " << button->objectName().toStdString();
            }
    };
    expectReadable("the window");
    EXPECT_TRUE(lookAtDialog([this] { openStabilization(); },
                             [&](QDialog& dialog) {
                                 ASSERT_TRUE(dialog.isAncestorOf(bar)) << "the dialog shows the bar";
                                 expectReadable("the stabilization window");
                             }));
    TestSupport::settle();
    click(bar->findChild<QToolButton*>(QStringLiteral("freestandingButton")));
    ASSERT_TRUE(TestSupport::pumpUntil([bar, this] { return bar->window() != window.get(); })) << "the free player";
    expectReadable("the free player");
    // Playing, the play button shows its pause picture.
    auto* play = bar->findChild<QToolButton*>(QStringLiteral("playButton"));
    const QImage paused = play->grab().toImage();
    click(play);
    ASSERT_TRUE(TestSupport::pumpUntil([play] { return play->isChecked(); })) << "playing";
    EXPECT_GT(TestSupport::differingPixels(play->grab().toImage(), paused), 10) << "the pause picture";
    EXPECT_GE(TestSupport::pictureContrast(play), 3.0) << "the pause picture";
    click(play);
    click(bar->findChild<QToolButton*>(QStringLiteral("freestandingButton")));
    TestSupport::pumpUntil([bar, this] { return bar->window() == window.get(); });
}

// A square photo and a song, as a user brings them to the wizards.
QString squarePhoto(int number) {
    const std::string name = "look_photo_64_" + std::to_string(number) + ".png";
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        name, {"-f", "lavfi", "-i", "testsrc=size=64x64:rate=1", "-frames:v", "1"}));
}
QString song() {
    return QString::fromStdString(
        Korvel::Test::MakeWithFfmpeg("look_song_6s.wav", {"-f", "lavfi", "-i", "sine=frequency=440:duration=6"}));
}

// The slideshow at its own size with two photos, on each of its pages, its
// music page with a song.
TEST_F(DialogLookTest, TheSlideshowWithPhotosAndMusicOnEachPage) {
    EXPECT_TRUE(lookAtDialog([this] { openSlideshow(); }, [](QDialog& dialog) {
        auto& master = static_cast<SlideshowMaster&>(dialog);
        Shown shown;
        answerFileDialog(shown, {squarePhoto(0), squarePhoto(1)});
        clickChild(dialog, "buttonAddFile");
        EXPECT_FALSE(shown.caption.isEmpty()) << "no file dialog";
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return master.slideshow()->slides.size() == 2; }));
        expectFinished(&dialog, QStringLiteral("slideshow-photos"));
        clickChild(dialog, "buttonTransition");
        expectFinished(&dialog, QStringLiteral("slideshow-transitions"));
        clickChild(dialog, "buttonMusic");
        master.musicStep()->addFiles({song()});
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return master.slideshow()->audios.size() == 1; }));
        // The song's row as it stays, once its length is read.
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return (*master.slideshow()->audios.begin())->length > 0; }));
        expectFinished(&dialog, QStringLiteral("slideshow-music"));
    }));
}

// The film maker with a clip, on its import page, its music page with a
// song and its export page.
TEST_F(DialogLookTest, TheFilmMakerWithAClipAndASongOnEachPage) {
    EXPECT_TRUE(lookAtDialog([this] { openFilmMaker(); }, [](QDialog& dialog) {
        auto& maker = static_cast<FilmMaker::FilmMaker&>(dialog);
        maker.importPage()->findChild<FilmMaker::ClipCollectionWidget*>()->addFiles({clip(2)});
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return maker.form().nextButton->isEnabled(); }));
        expectFinished(&dialog, QStringLiteral("filmmaker-clips"));
        clickChild(dialog, "audioButton");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(song())});
        QWidget* target = maker.audioPage()->form().stackedWidget;
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return maker.audioPage()->addedModel()->rowCount() == 1; }));
        expectFinished(&dialog, QStringLiteral("filmmaker-music"));
        // The export page as it comes up after the preview; the film itself
        // is the film maker's own tests' business.
        maker.form().workspace->setCurrentWidget(maker.exportPage());
        expectFinished(&dialog, QStringLiteral("filmmaker-export"));
    }));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLookTest, testing::ValuesIn(dialogs),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

// The five page buttons of the export dialog each show a picture of their
// own, whichever page is open.
TEST_F(DialogLookTest, TheExportPageButtonsShowTheirPictures) {
    prepare(Project::OneClip);
    const char* const buttons[] = {"saveAsVideoButton", "saveOnlyAudioButton", "saveForMobileDevicesButton",
                                   "saveForTVsButton", "uploadOnlineButton"};
    EXPECT_TRUE(lookAtDialog([this] { openExport(); }, [&buttons](QDialog& dialog) {
        TestSupport::settle();
        std::vector<QImage> looks;
        for (const char* name : buttons) {
            auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            const QImage look = button->grab().toImage();
            const QImage empty = TestSupport::withoutPicture(button);
            EXPECT_GT(TestSupport::differingPixels(look, empty), look.width() * look.height() / 20) << name;
            for (std::size_t other = 0; other < looks.size(); ++other)
                EXPECT_GT(TestSupport::differingPixels(look, looks[other]), look.width() * look.height() / 50)
                    << name << " looks like " << buttons[other];
            looks.push_back(look);
        }
    }));
}

// A picture button whose sheet leaves its picture too little room, as the
// base look's padding of 3 by 8 pixels once did in the navigation column,
// is a fault; the button as the program dresses it is none.
TEST_F(LookTest, APictureButtonThatItsPaddingShrinksIsAFault) {
    QToolButton* button = nullptr;
    for (QToolButton* candidate : window->findChildren<QToolButton*>())
        if (candidate->property("tutorialID").toString() == QLatin1String("effectsButton"))
            button = candidate;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_FALSE(button->icon().isNull());
    const QString fault = TestSupport::objectPath(button) + QStringLiteral(": its picture is drawn at");
    const auto named = [&] {
        const QStringList faults = TestSupport::lookFaults(window.get());
        return std::any_of(faults.begin(), faults.end(), [&](const QString& one) { return one.startsWith(fault); });
    };
    EXPECT_FALSE(named());
    // At its size in the column, whatever the padding asks.
    button->setFixedSize(button->size());
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 8px; }"));
    EXPECT_TRUE(named()) << "a " << button->width() << " x " << button->height() << " button";
    button->setStyleSheet(QString());
    EXPECT_FALSE(named());
}

TEST_F(LookTest, TheStartDialog) {
    Settings::setDontShowStartDialog(false);
    bool shown = false;
    whenModal<StartDialog>([&](StartDialog& dialog) {
        shown = true;
        expectFinished(&dialog, QStringLiteral("start"));
        dialog.reject();
    });
    window->newProject();
    TestSupport::settle();
    EXPECT_TRUE(shown);
}

TEST_F(LookTest, EachTutorial) {
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    const std::vector<std::tuple<const char*, AppEvents::Event, void (WorkspaceWidget::*)()>> tutorials{
        {"start", AppEvents::EditorStarted, &WorkspaceWidget::gotoAddMediaPage},
        {"clips", AppEvents::ClipsAdded, &WorkspaceWidget::gotoAddMediaPage},
        {"effects", AppEvents::EffectsPageOpened, &WorkspaceWidget::gotoEffectsPage},
        {"transitions", AppEvents::TransitionsPageOpened, &WorkspaceWidget::gotoTransitionsPage},
        {"titles", AppEvents::TitlesPageOpened, &WorkspaceWidget::gotoTitlesPage},
        {"callouts", AppEvents::CalloutsPageOpened, &WorkspaceWidget::gotoCalloutsPage},
        {"stickers", AppEvents::StickersPageOpened, &WorkspaceWidget::gotoStickersPage}};
    for (const auto& [name, event, go] : tutorials) {
        (workspace->*go)();
        AppEvents::publish(event);
        TestSupport::settle();
        TutorialWidget* shown = nullptr;
        for (TutorialWidget* page : window->findChildren<TutorialWidget*>())
            if (page->isVisible())
                shown = page;
        ASSERT_NE(shown, nullptr) << name;
        expectFinished(window.get(), QStringLiteral("tutorial-") + QLatin1String(name));
        shown->close();
    }
}

}  // namespace
}  // namespace MainWindowTests
