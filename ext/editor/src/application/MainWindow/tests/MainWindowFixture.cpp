#include "MainWindowFixture.h"

#include <util/TutorialConditions.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>
#include <settings/Settings.h>
#include <util/Dialog/Dialog.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <overlays/StockPresets.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <CounterClip.h>
#include <EventLoop.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsView>
#include <QtGui/QOpenGLContext>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QSlider>

#include <set>

namespace MainWindowTests {

namespace {

// The look the application object installs: the process's locale.
class Look final : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return "Default"; }
};

}  // namespace

Boxes::Boxes() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, &Boxes::poll);
    timer_.start();
}

void Boxes::answer(const QString& button, std::function<void()> before) {
    answers_.push_back({button, std::move(before)});
}

std::vector<Message> Boxes::titled(const QString& title) const {
    std::vector<Message> found;
    for (const Message& message : shown)
        if (message.title == title)
            found.push_back(message);
    return found;
}

void Boxes::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == handled_ || !box->isVisible())
        return;
    handled_ = box;
    shown.push_back({box->windowTitle(), box->text(), box->detailedText()});
    if (answers_.empty()) {
        box->reject();
        return;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.before)
        answer.before();
    for (QAbstractButton* button : box->buttons())
        if (button->text().remove(QLatin1Char('&')) == answer.button) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << answer.button.toStdString() << " on " << box->windowTitle().toStdString();
    box->reject();
}

void MainWindowFixture::SetUp() {
    QOpenGLContext context;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
        GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
    sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj"));
    Korvel::App::Application::instance().SetLookAndFeel(std::make_shared<Look>());
    Dialog::initialize(false);
    // A new project goes on without the start dialog unless a test asks.
    Settings::setDontShowStartDialog(true);
    // The first-use tutorials would cover the window; a test that wants
    // them takes them off the achieved list.
    TutorialConditions().achieveAllTutorials(true);
    autosaveFolder = sandbox.makeFolder(QStringLiteral("autosave"));
    makeControllers();
    makeWindow();
}

void MainWindowFixture::TearDown() {
    if (window)
        dropWindow();
    dropControllers();
    Korvel::App::Application::instance().SetLookAndFeel(nullptr);
}

void MainWindowFixture::makeControllers() {
    chain = std::make_unique<CompositionTest::Chain>(Composition::Controller::Providers::Own);
    devices = std::make_unique<Device::Controller>();
    playbacks = std::make_unique<Playback::Controller>();
    states = std::make_unique<State::Controller>(false, QStringLiteral("rmpj"), autosaveFolder);
    rulers = std::make_unique<Ruler::Controller>();
    timelines = std::make_unique<Timeline::Controller>();
    slideshows = std::make_unique<Slideshow::Controller>();
    editors = std::make_unique<Editor::Controller>();
    filmStrips = std::make_unique<FilmStrip::Controller>();
}

void MainWindowFixture::dropControllers() {
    filmStrips.reset();
    editors.reset();
    slideshows.reset();
    timelines.reset();
    rulers.reset();
    states.reset();
    playbacks.reset();
    devices.reset();
    chain.reset();
    TestSupport::settle();
}

void MainWindowFixture::restart() {
    dropWindow();
    dropControllers();
    makeControllers();
    makeWindow();
}

void MainWindowFixture::makeWindow() {
    window = std::make_unique<MainWindow>();
    window->show();
    TestSupport::settle();
}

void MainWindowFixture::dropWindow() {
    window->hide();
    window.reset();
    TestSupport::settle();
}

const Timeline::Object* MainWindowFixture::timeline() const { return provider().timeline(); }

QList<EditorCollection::CollectionItemBase*> MainWindowFixture::placedItems(const CollectionWidget* collection,
                                                                           int count) {
    QList<EditorCollection::CollectionItemBase*> items;
    const bool placed = TestSupport::pumpUntil([&] {
        items = collection->scene()->currentItems();
        return items.size() >= count && items.last()->pos() != QPointF(0, 0);
    });
    return placed ? items : QList<EditorCollection::CollectionItemBase*>();
}

QString MainWindowFixture::clip(int seconds) {
    return QString::fromStdString(Korvel::Test::CounterClip(320, 180, 30, seconds));
}

void MainWindowFixture::addClip(const QString& path) {
    const int before = clipCount();
    window->addFile(path);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > before; }));
}

bool MainWindowFixture::lengthBecomes(long long ms) {
    return TestSupport::pumpUntil([&] {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->range && composition->range->to - composition->range->from == ms;
    });
}

void MainWindowFixture::clickClip(const Timeline::Clip* clip, Qt::KeyboardModifiers modifiers) {
    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    TimelineScene::ClipItem* item = scene->clipItem(clip);
    ASSERT_NE(item, nullptr);
    QGraphicsView* view = scene->views().front();
    view->ensureVisible(item, 0, 0);
    const QPoint at = view->mapFromScene(item->mapToScene(item->boundingRect().center()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
    TestSupport::settle();
}

void MainWindowFixture::select(const Timeline::Clip* clip) {
    ASSERT_NE(clip, nullptr);
    clickClip(clip);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clip) == 1; }));
    TestSupport::settle();
}

void MainWindowFixture::typeSpeed(const Timeline::Clip* clip, const char* typed) {
    select(clip);
    if (HasFatalFailure())
        return;
    QToolButton* edit = child<EditPanel>("editPanel")->findChild<QToolButton*>(QStringLiteral("editButton"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return edit->isEnabled(); }));
    QTest::mouseClick(edit, Qt::LeftButton);
    QDoubleSpinBox* box = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (QDoubleSpinBox* candidate :
             child<WorkspaceWidget>("workspaceWidget")->findChildren<QDoubleSpinBox*>(QStringLiteral("speedSpinBox")))
            if (candidate->isVisible() && candidate->isEnabled())
                box = candidate;
        return box != nullptr;
    }));
    const long long before = timeline()->clips.at(clip).duration;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(typed));
    QTest::keyClick(box, Qt::Key_Enter);
    // A new speed gives the clip a new length.
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(clip).duration != before; })) << typed;
    TestSupport::settle();
}

const Timeline::Clip* MainWindowFixture::addStockOverlay(const std::function<bool(const Overlay::Preset&)>& pick,
                                                         long long position) {
    std::set<const Timeline::Clip*> before;
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->overlay)
            before.insert(clip);
    for (const Overlay::Stock::Entry& entry : Overlay::Stock::presets())
        if (pick(entry.preset)) {
            Timeline::OverlayAddRequest request(timeline());
            request.preset = new Overlay::Preset(entry.preset);
            request.position = position;
            request.track = TrackTypes::Titles;
            PubSub::publish(request);
            break;
        }
    const Timeline::Clip* added = nullptr;
    TestSupport::pumpUntil([&] {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->overlay && !before.count(clip))
                added = clip;
        return added != nullptr;
    });
    return added;
}

void MainWindowFixture::seek(long long ms) {
    auto* panel = child<PlayerControlPanel>("playerControlPanel");
    panel->findChild<QSlider*>(QStringLiteral("positionSlider"))->setValue(static_cast<int>(ms));
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->marker && composition->marker->position == ms;
    }));
    TestSupport::settle();
}

void MainWindowFixture::pressKeys(const QKeySequence& keys) {
    if (QApplication::activeWindow() != window.get())
        QApplication::setActiveWindow(window.get());
    QWidget* focused = QApplication::focusWidget();
    const int key = keys[0];
    QTest::keyClick(focused ? focused : window.get(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    TestSupport::settle();
}

void MainWindowFixture::drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps) {
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    TestSupport::settle();
}

int MainWindowFixture::clipCount() const { return static_cast<int>(timeline()->clips.size()); }

void MainWindowFixture::answerFiles(QStringList paths) {
    if (paths.isEmpty())
        return;
    whenModal<QFileDialog>([this, paths](QFileDialog& dialog) {
        const QString path = paths.first();
        answerFileDialogNow(dialog, fileDialog, path.isEmpty() ? QStringList() : QStringList{path});
        answerFiles(paths.mid(1));
    });
}

void MainWindowFixture::writeProject(const QString& path, int clips) {
    for (int made = 0; made < clips; ++made)
        addClip(clip(1 + made));
    ASSERT_TRUE(provider().save(path));
    ASSERT_TRUE(window->newProject());
    ASSERT_EQ(clipCount(), 0);
}

QString MainWindowFixture::projectFile(const QString& name) const {
    return sandbox.makeFolder(QStringLiteral("projects")) + QLatin1Char('/') + name;
}

void ParsedMainWindowFixture::SetUp() {
    Korvel::App::Application::instance().SetActionParser(&parser);
    MainWindowFixture::SetUp();
}

void ParsedMainWindowFixture::TearDown() {
    MainWindowFixture::TearDown();
    Korvel::App::Application::instance().SetActionParser(nullptr);
}

}  // namespace MainWindowTests
