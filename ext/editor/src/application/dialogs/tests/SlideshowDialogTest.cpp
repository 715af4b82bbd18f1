// The transition wizard as a user works it, over the real timeline
// controller and the catalogue's transitions in the collection: OK gives
// the main track's clips one transition each (chosen, drawn or none) and
// the stills there one slide duration; other tracks keep their clips as
// they were; Cancel changes nothing.
#include "dialogs/SlideshowDialog.h"

#include "DialogTestSupport.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QTime>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <algorithm>
#include <set>

namespace {

using namespace DialogTests;
using TimelineTests::ClipShape;

ClipShape still(TrackTypes::TrackType track, char id, long long start, long long duration, char master = 0,
                long long offset = 0) {
    ClipShape shape = TimelineTests::onTrack(track, id, start, duration, master, offset);
    shape.source = 0;
    return shape;
}

// The transition requests that reach the timeline's owner.
class TransitionRequests : public PubSub::Subscriber<Timeline::TransitionAddRequest> {
public:
    explicit TransitionRequests(const Timeline::Object* timeline) : PubSub::Agent("TransitionRequests") {
        subscribe(timeline);
    }
    void notify(const Timeline::TransitionAddRequest& request) override {
        clips.push_back(request.clip);
        copies.insert(request.transition);
        halves.push_back(request.halfDuration);
    }
    std::vector<const Timeline::Clip*> clips;
    std::set<const void*> copies;
    std::vector<long long> halves;
};

long long msecs(const QTimeEdit* edit) { return QTime(0, 0).msecsTo(edit->time()); }

class SlideshowDialogTest : public ::testing::Test {
protected:
    // Stills P and Q and video V on the main track, V with a transition, its
    // sound a; an overlay video O and an overlay still S, a title T and
    // music m.
    Project makeProject() {
        return Project({still(TrackTypes::MainVideo, 'P', 0, 3000), TimelineTests::mainClip('V', 3000, 5000),
                        still(TrackTypes::MainVideo, 'Q', 8000, 3000),
                        TimelineTests::linkedAudio('a', 'V', 3000, 5000),
                        TimelineTests::onTrack(TrackTypes::OverlayVideo, 'O', 1000, 1500, 'P', 1000),
                        still(TrackTypes::OverlayVideo, 'S', 4000, 1500, 'V', 1000),
                        TimelineTests::onTrack(TrackTypes::Titles, 'T', 9000, 1000, 'Q', 1000),
                        TimelineTests::onTrack(TrackTypes::MainAudio, 'm', 0, 6000)});
    }

    // Works the wizard over the project with `act`, which ends it.
    void run(Project& project, const std::function<void(SlideshowDialog&)>& act) {
        SlideshowDialog dialog;
        dialog.setTimeline(project.timeline);
        whileOpen(dialog, [&] { dialog.exec(); }, [&] { act(dialog); });
        TestSupport::settle();
    }

    // Chooses the item of the text in the list's pop-up.
    static void choose(SlideshowDialog& dialog, const QString& text) {
        auto* box = child<QComboBox>(dialog, "transitions");
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(waitFor([&] { return list->isVisible(); }));
        const QModelIndex item = list->model()->index(index, 0);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        EXPECT_TRUE(waitFor([&] { return box->currentIndex() == index; })) << text.toStdString();
    }
    static void press(SlideshowDialog& dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
    }
    // Steps the seconds of a duration edit.
    static void stepSeconds(SlideshowDialog& dialog, const char* edit, Qt::Key key, int times) {
        auto* field = child<QTimeEdit>(dialog, edit);
        field->setCurrentSection(QDateTimeEdit::SecondSection);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(field, key);
    }

    // What OK must leave of the clips outside the main video track.
    static void expectOthersKept(const Project& project) {
        for (char id : {'O', 'S', 'T', 'm'}) {
            EXPECT_EQ(project.clip(id)->transition, nullptr) << id;
            EXPECT_EQ(project.half(id), 0) << id;
        }
        EXPECT_EQ(project.timing('O').duration, 1500);
        EXPECT_EQ(project.timing('S').duration, 1500) << "a still outside the main track keeps its length";
        EXPECT_EQ(project.timing('T').duration, 1000);
        EXPECT_EQ(project.timing('m').duration, 6000);
    }

    TransitionCollection transitions;
};

TEST_F(SlideshowDialogTest, OneChosenTransitionGoesToEveryMainClipAndTheStillsTakeTheSlideDuration) {
    Project project = makeProject();
    project.addTransition('V', transitions.items().at(2), 400);
    const Transition::Object* chosen = transitions.items().at(0);
    TransitionRequests requests(project.timeline);
    run(project, [&](SlideshowDialog& dialog) {
        choose(dialog, Translator::translate(chosen->tag));
        stepSeconds(dialog, "slideDuration", Qt::Key_Up, 1);
        stepSeconds(dialog, "transitoinDuration", Qt::Key_Down, 1);
        EXPECT_EQ(msecs(child<QTimeEdit>(dialog, "slideDuration")), 5000);
        EXPECT_EQ(msecs(child<QTimeEdit>(dialog, "transitoinDuration")), 1000);
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(requests.clips.size(), 3u) << "every main clip, stills and video alike";
    EXPECT_EQ(requests.copies.size(), 3u) << "a copy each";
    EXPECT_EQ(requests.halves, (std::vector<long long>{500, 500, 500}));
    for (char id : {'P', 'V', 'Q'}) {
        const Transition::Object* transition = project.clip(id)->transition;
        ASSERT_NE(transition, nullptr) << id;
        EXPECT_EQ(transition->tag, chosen->tag) << id;
        EXPECT_NE(transition, chosen) << "the collection keeps its item";
        EXPECT_EQ(project.half(id), 500) << id;
    }
    EXPECT_EQ(project.timing('P').duration, 5000);
    EXPECT_EQ(project.timing('Q').duration, 5000);
    EXPECT_EQ(project.timing('V').duration, 5000) << "a video keeps its length";
    expectOthersKept(project);
}

TEST_F(SlideshowDialogTest, RandomTransitionsDrawAndCopyOneForEachMainClip) {
    std::vector<ClipShape> shapes;
    for (int i = 0; i < 10; ++i)
        shapes.push_back(TimelineTests::mainClip(static_cast<char>('A' + i), i * 4000, 4000));
    Project project(shapes);
    TransitionRequests requests(project.timeline);
    run(project, [&](SlideshowDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "transitions")->currentText(), QStringLiteral("Random transitions"));
        press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_EQ(requests.clips.size(), 10u);
    EXPECT_EQ(requests.copies.size(), 10u);
    const auto items = transitions.items();
    const std::set<const Transition::Object*> catalogue(items.begin(), items.end());
    std::set<std::string> tags;
    for (const Transition::Object* item : items)
        tags.insert(item->tag);
    for (const auto& [id, clip] : project.clips) {
        ASSERT_NE(clip->transition, nullptr) << id;
        EXPECT_EQ(catalogue.count(clip->transition), 0u) << "a copy, not the collection's item";
        EXPECT_EQ(tags.count(clip->transition->tag), 1u) << "drawn from the collection";
        EXPECT_EQ(project.half(id), 1000) << id;
    }
}

TEST_F(SlideshowDialogTest, NoTransitionsTakesEveryTransitionOffAndStillSetsTheSlides) {
    Project project = makeProject();
    project.addTransition('V', transitions.items().at(0), 400);
    project.addTransition('P', transitions.items().at(1), 400);
    TransitionRequests requests(project.timeline);
    run(project, [&](SlideshowDialog& dialog) {
        choose(dialog, QStringLiteral("No transitions"));
        EXPECT_FALSE(child<QTimeEdit>(dialog, "transitoinDuration")->isEnabled());
        EXPECT_FALSE(child<QLabel>(dialog, "labelTransitionDuration")->isEnabled());
        EXPECT_TRUE(child<QTimeEdit>(dialog, "slideDuration")->isEnabled());
        stepSeconds(dialog, "slideDuration", Qt::Key_Down, 2);
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(requests.clips.empty());
    for (const auto& [id, clip] : project.clips) {
        EXPECT_EQ(clip->transition, nullptr) << id;
        EXPECT_EQ(project.half(id), 0) << id;
    }
    EXPECT_EQ(project.timing('P').duration, 2000);
    EXPECT_EQ(project.timing('Q').duration, 2000);
    EXPECT_EQ(project.timing('V').duration, 5000);
    expectOthersKept(project);
}

TEST_F(SlideshowDialogTest, DurationsHoldEachOthersBounds) {
    Project project = makeProject();
    run(project, [&](SlideshowDialog& dialog) {
        auto* transition = child<QTimeEdit>(dialog, "transitoinDuration");
        auto* slide = child<QTimeEdit>(dialog, "slideDuration");
        EXPECT_EQ(msecs(slide), 4000);
        EXPECT_EQ(msecs(transition), 2000);
        stepSeconds(dialog, "transitoinDuration", Qt::Key_Up, 3);
        EXPECT_EQ(msecs(transition), 3990) << "10 ms shorter than a slide";
        stepSeconds(dialog, "slideDuration", Qt::Key_Down, 3);
        EXPECT_EQ(msecs(slide), 1000);
        EXPECT_EQ(msecs(transition), 990) << "follows a shorter slide";
        // The shortest slide, as typed.
        slide->setTime(slide->minimumTime());
        EXPECT_EQ(msecs(slide), 10);
        EXPECT_EQ(msecs(transition), 10) << "never under 10 ms";
        press(dialog, QDialogButtonBox::Cancel);
    });
}

TEST_F(SlideshowDialogTest, CancelChangesNothing) {
    Project project = makeProject();
    project.addTransition('V', transitions.items().at(0), 400);
    const std::string before = project.archive();
    const int steps = project.undoSteps();
    TransitionRequests requests(project.timeline);
    run(project, [&](SlideshowDialog& dialog) {
        stepSeconds(dialog, "slideDuration", Qt::Key_Up, 2);
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(project.archive(), before);
    EXPECT_EQ(project.undoSteps(), steps);
    EXPECT_TRUE(requests.clips.empty());
}

TEST_F(SlideshowDialogTest, WithoutStillsTheSlideDurationIsOffButOkStillRedoesTheTransitions) {
    Project project({TimelineTests::mainClip('A', 0, 4000), TimelineTests::mainClip('B', 4000, 4000),
                     TimelineTests::onTrack(TrackTypes::OverlayVideo, 'O', 1000, 1500, 'A', 1000)});
    project.addTransition('A', transitions.items().at(1), 300);
    const Transition::Object* chosen = transitions.items().at(0);
    run(project, [&](SlideshowDialog& dialog) {
        EXPECT_FALSE(child<QTimeEdit>(dialog, "slideDuration")->isEnabled());
        EXPECT_FALSE(child<QLabel>(dialog, "labelSlideDuration")->isEnabled());
        choose(dialog, Translator::translate(chosen->tag));
        press(dialog, QDialogButtonBox::Ok);
    });
    for (char id : {'A', 'B'}) {
        ASSERT_NE(project.clip(id)->transition, nullptr) << id;
        EXPECT_EQ(project.clip(id)->transition->tag, chosen->tag) << id;
        EXPECT_EQ(project.half(id), 1000) << id;
        EXPECT_EQ(project.timing(id).duration, 4000) << id;
    }
}

TEST_F(SlideshowDialogTest, TransitionsOfOneNameAreListedOnceAsTheLaterOne) {
    const auto items = transitions.items();
    ASSERT_GE(items.size(), 3u);
    const std::string earlier = items.at(0)->tag;
    const std::string later = items.at(2)->tag;
    Translator::registerTranslation(earlier, Types::String(QStringLiteral("One name")));
    Translator::registerTranslation(later, Types::String(QStringLiteral("One name")));
    Project project = makeProject();
    run(project, [&](SlideshowDialog& dialog) {
        auto* box = child<QComboBox>(dialog, "transitions");
        EXPECT_EQ(box->itemText(0), QStringLiteral("Random transitions"));
        EXPECT_EQ(box->itemText(1), QStringLiteral("No transitions"));
        const int index = box->findText(QStringLiteral("One name"));
        ASSERT_GE(index, 3);
        EXPECT_EQ(box->itemData(index).toInt(), 2);
        int named = 0;
        QStringList names;
        for (int i = 3; i < box->count(); ++i) {
            named += box->itemText(i) == QStringLiteral("One name");
            names << box->itemText(i);
        }
        EXPECT_EQ(named, 1);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted) << "by display name";
        EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->property("statisticsEvent"),
                  QVariant(QStringLiteral("TRANSITION_WIZARD_STARTED")));
        press(dialog, QDialogButtonBox::Cancel);
    });
    Translator::registerTranslation(earlier, Types::String(QString::fromStdString(earlier)));
    Translator::registerTranslation(later, Types::String(QString::fromStdString(later)));
}

TEST(SlideshowDialogWithoutTransitions, RandomOverAnEmptyCollectionGivesNoTransition) {
    TransitionCollection empty(false);
    Project project({still(TrackTypes::MainVideo, 'P', 0, 3000), TimelineTests::mainClip('V', 3000, 5000)});
    Transition::Object old;
    old.tag = "old";
    project.addTransition('V', &old, 400);
    ASSERT_NE(project.clip('V')->transition, nullptr);
    TransitionRequests requests(project.timeline);
    SlideshowDialog dialog;
    dialog.setTimeline(project.timeline);
    whileOpen(dialog, [&] { dialog.exec(); }, [&] {
        auto* box = child<QComboBox>(dialog, "transitions");
        EXPECT_EQ(box->count(), 3) << "the two choices and the separator";
        EXPECT_EQ(box->currentText(), QStringLiteral("Random transitions"));
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(requests.clips.empty());
    EXPECT_EQ(project.clip('V')->transition, nullptr);
    EXPECT_EQ(project.half('V'), 0);
    EXPECT_EQ(project.timing('P').duration, 4000) << "the slides are still set";
}

}  // namespace
