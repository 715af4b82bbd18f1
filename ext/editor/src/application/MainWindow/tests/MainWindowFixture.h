#pragma once

// The main window over the program's own controllers (media, composition,
// devices, playback, project state, rulers, timelines, slideshows), with
// settings and the project folder in a sandbox and media generated with
// ffmpeg. The player's OpenGL window needs a display: run under xvfb-run.

#include "CompositionChainSupport.h"
#include "ModalAnswer.h"
#include "SettingsSandbox.h"

#include <MainWindow/MainWindow.h>
#include <MainWindow/TimelineProvider.h>

#include <appaids/ActionParser.h>

#include <logic/Device/Controller.h>
#include <logic/Editor/Controller.h>
#include <logic/FilmStrip/Controller.h>
#include <logic/Playback/Controller.h>
#include <logic/Ruler/Controller.h>
#include <logic/Slideshow/Controller.h>
#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CollectionWidget;
class QStackedWidget;

namespace EditorCollection {
class CollectionItemBase;
}

namespace Overlay {
class Preset;
}

namespace Timeline {
class Clip;
class Object;
}

namespace MainWindowTests {

// A shown message box: its title, text and detail.
struct Message {
    QString title;
    QString text;
    QString detail;
};

// Answers the message boxes that come up, in order, by the text of a
// button, and notes each box shown. A box without an answer left is noted
// and closed with its escape button. Lives for one test.
class Boxes : public QObject {
public:
    Boxes();
    // `before` runs while the box is up, as input arriving meanwhile.
    void answer(const QString& button, std::function<void()> before = {});
    // The boxes shown with that title, in order.
    std::vector<Message> titled(const QString& title) const;

    std::vector<Message> shown;

private:
    struct Answer {
        QString button;
        std::function<void()> before;
    };
    void poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QMessageBox> handled_;
};

// The controllers of the program in their order of construction, and the
// window over them.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The controllers in their order, and their end in the reverse order.
    void makeControllers();
    void dropControllers();
    // A new window as the program makes it, shown.
    void makeWindow();
    // Closes the window without a question: the project counts as saved.
    void dropWindow();
    // Quits the program and starts it again, as a later session: new
    // controllers and a new window over the same settings and files.
    void restart();

    const Timeline::Object* timeline() const;
    MainWindow::TimelineProvider& provider() const { return *window->timelineProvider(); }

    // A generated clip of `seconds` seconds (numbered frames, 30 fps).
    static QString clip(int seconds = 3);
    // Adds the file through the window and waits until the timeline and its
    // composition hold it.
    void addClip(const QString& path);
    // Waits until the composition's length is `ms` milliseconds.
    bool lengthBecomes(long long ms);
    int clipCount() const;
    // A click in the middle of the clip on the timeline.
    void clickClip(const Timeline::Clip* clip, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the clip until the timeline's selection is that clip.
    void select(const Timeline::Clip* clip);
    // The speed typed into the clip's general settings, as a user types it
    // after selecting the clip and opening its settings.
    void typeSpeed(const Timeline::Clip* clip, const char* typed);
    // The first stock title, callout or sticker that `pick` takes, put on
    // the title track at `position` as a drop puts it; the clip, or null.
    const Timeline::Clip* addStockOverlay(const std::function<bool(const Overlay::Preset&)>& pick,
                                          long long position);
    // Moves the playhead with the player's slider, as a user drags it, and
    // waits until it is there.
    void seek(long long ms);
    // The keys pressed where the focus is, in the active window.
    void pressKeys(const QKeySequence& keys);
    // A drag with the left button held on the widget: pressed at `from`,
    // moved from there to `to` in `steps` even steps and released there.
    static void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4);

    // Answers the next file dialogs, one path each, in order; an empty
    // path cancels its dialog.
    void answerFiles(QStringList paths);
    // A bundle of `clips` generated clips saved at `path`; the window is
    // left with a new project.
    void writeProject(const QString& path, int clips);

    // The items the collection shows once its grid has placed them (the
    // last one away from the origin where new items sit), at least `count`
    // of them; empty when that does not come about.
    static QList<EditorCollection::CollectionItemBase*> placedItems(const CollectionWidget* collection,
                                                                    int count = 1);

    // A path in the sandbox's project folder.
    QString projectFile(const QString& name) const;
    // The window's widget of that name.
    template <class W>
    W* child(const char* name) const {
        return window->findChild<W*>(QString::fromLatin1(name));
    }

    SettingsSandbox sandbox;
    QString autosaveFolder;
    std::unique_ptr<CompositionTest::Chain> chain;
    std::unique_ptr<Device::Controller> devices;
    std::unique_ptr<Playback::Controller> playbacks;
    std::unique_ptr<State::Controller> states;
    std::unique_ptr<Ruler::Controller> rulers;
    std::unique_ptr<Timeline::Controller> timelines;
    std::unique_ptr<Slideshow::Controller> slideshows;
    std::unique_ptr<Editor::Controller> editors;
    std::unique_ptr<FilmStrip::Controller> filmStrips;
    std::unique_ptr<MainWindow> window;
    Shown fileDialog;
    Boxes boxes;
};

// The window over an action parser that the framework gives out, as the
// application installs its own; a test adds its handlers before SetUp.
class ParsedMainWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Korvel::App::ActionParser parser;
};

}  // namespace MainWindowTests
