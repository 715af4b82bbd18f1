// The transition properties dialog as a user works it, over the real
// timeline and project state controllers and the catalogue's transitions:
// each edit reaches the timeline while the dialog is open, OK keeps them
// all as one undo step, any other ending gives the timeline back as it was.
#include "dialogs/TransitionSettingsDialog.h"

#include "DialogTestSupport.h"

#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>

#include <interface/Timeline/Clip.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QTime>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

#include <set>
#include <utility>

namespace {

using namespace DialogTests;
using Strategy = Transition::OverlapStrategy;

class TransitionSettingsDialogTest : public ::testing::Test {
protected:
    // Main clips A, B and C of 4 s, B and C with transitions of 1 s and
    // 0.6 s; a title on B and music below.
    TransitionSettingsDialogTest()
        : project({TimelineTests::mainClip('A', 0, 4000), TimelineTests::mainClip('B', 4000, 4000),
                   TimelineTests::mainClip('C', 8000, 4000),
                   TimelineTests::onTrack(TrackTypes::Titles, 'T', 5000, 1000, 'B', 1000),
                   TimelineTests::onTrack(TrackTypes::MainAudio, 'm', 0, 6000)}) {
        project.addTransition('B', transitions.items().at(0), 500);
        project.addTransition('C', transitions.items().at(1), 300);
        dialog.setTimeline(project.timeline);
        TestSupport::settle();
        steps = project.undoSteps();
    }

    // Opens the dialog on the clip's transition and works it with `act`.
    void inspect(char id, const std::function<void()>& act) {
        whileOpen(dialog, [&] { dialog.showTransitionInspector(project.clip(id)); }, act);
        TestSupport::settle();
    }

    QTimeEdit* durationEdit() { return child<QTimeEdit>(dialog, "transitionDurationEdit"); }
    long long shownDuration() { return QTime(0, 0).msecsTo(durationEdit()->time()); }
    // Steps the section of the duration edit.
    void step(QDateTimeEdit::Section section, Qt::Key key, int times = 1) {
        durationEdit()->setCurrentSection(section);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(durationEdit(), key);
    }
    void press(QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
    }
    Strategy strategyOf(char id) { return project.clip(id)->transition->strategy; }
    // The transitions that the timeline's clips carry.
    std::multiset<const Transition::Object*> carried() const {
        std::multiset<const Transition::Object*> all;
        for (const auto& entry : std::as_const(project.timeline->clips))
            if (entry.first->transition)
                all.insert(entry.first->transition);
        return all;
    }

    // The links of the timeline's ranges and the composition they reach.
    Connection::Synchronizer synchronizer;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    TransitionCollection transitions;
    Project project;
    UsageEvents usage;
    TransitionSettingsDialog dialog;
    int steps = 0;
};

TEST_F(TransitionSettingsDialogTest, ShowsTheClipsTransition) {
    inspect('C', [&] {
        EXPECT_FALSE(child<QFrame>(dialog, "transitionFrame")->isHidden());
        EXPECT_EQ(shownDuration(), 600);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Transition Properties"));
        EXPECT_EQ(child<QLabel>(dialog, "transitionNameLabel")->text().toStdString(), transitions.items().at(1)->tag);
        EXPECT_TRUE(child<QRadioButton>(dialog, "strategySmart")->isChecked());
        press(QDialogButtonBox::Cancel);
    });
}

TEST_F(TransitionSettingsDialogTest, EachEditReachesTheTimelineWhileOpenAndOkKeepsThemAsOneStep) {
    inspect('B', [&] {
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        EXPECT_TRUE(waitFor([&] { return project.half('B') == 1000; })) << "the duration arrives while open";
        click(dialog, "strategyFreeze");
        EXPECT_TRUE(waitFor([&] { return strategyOf('B') == Strategy::Freeze; })) << "the strategy arrives while open";
        EXPECT_EQ(project.half('C'), 300) << "the other transition keeps its duration";
        EXPECT_EQ(strategyOf('C'), Strategy::Smart);
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(project.half('B'), 1000);
    EXPECT_EQ(strategyOf('B'), Strategy::Freeze);
    EXPECT_EQ(project.undoSteps(), steps + 1);
    ASSERT_EQ(usage.done.size(), 1u);
    EXPECT_EQ(usage.done[0].duration, 2000);
    EXPECT_FALSE(usage.done[0].allClips);
    EXPECT_EQ(usage.done[0].strategy, Strategy::Freeze);
    EXPECT_EQ(usage.events, (std::vector<std::string>{"TRANSITION_SETTINGS_CLICKED", "TRANSITION_SETTINGS_APPLIED"}));

    project.undo();
    EXPECT_EQ(project.half('B'), 500) << "one undo takes the whole edit back";
    EXPECT_EQ(strategyOf('B'), Strategy::Smart);
}

TEST_F(TransitionSettingsDialogTest, ApplyToAllSetsEveryTransitionButTheStrategyOfTheInspectedOnly) {
    inspect('B', [&] {
        click(dialog, "applyToAllTransitions");
        EXPECT_TRUE(waitFor([&] { return project.half('C') == 500; })) << "the shown duration goes to every transition";
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        EXPECT_TRUE(waitFor([&] { return project.half('B') == 1000 && project.half('C') == 1000; }));
        click(dialog, "strategyStretch");
        EXPECT_TRUE(waitFor([&] { return strategyOf('B') == Strategy::Stretch; }));
        EXPECT_EQ(project.half('A'), 0) << "a clip without a transition is left alone";
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(strategyOf('C'), Strategy::Smart);
    EXPECT_EQ(project.undoSteps(), steps + 1);
    ASSERT_EQ(usage.done.size(), 1u);
    EXPECT_TRUE(usage.done[0].allClips);
}

TEST_F(TransitionSettingsDialogTest, RestoreDefaultsResetsTheDurationsInScopeAndTheInspectedStrategy) {
    struct Row {
        bool all;
        long long halfOfC;
    };
    for (const Row row : {Row{false, 300}, Row{true, 1000}}) {
        inspect('C', [&] {
            click(dialog, "strategyFreeze");
            EXPECT_TRUE(waitFor([&] { return strategyOf('C') == Strategy::Freeze; }));
            press(QDialogButtonBox::Ok);
        });
        const int before = project.undoSteps();
        inspect('B', [&] {
            click(dialog, "strategyFreeze");
            EXPECT_TRUE(waitFor([&] { return strategyOf('B') == Strategy::Freeze; }));
            if (row.all)
                click(dialog, "applyToAllTransitions");
            press(QDialogButtonBox::RestoreDefaults);
            EXPECT_TRUE(waitFor([&] { return project.half('B') == 1000; })) << row.all;
            EXPECT_EQ(strategyOf('B'), Strategy::Smart) << row.all;
            EXPECT_TRUE(waitFor([&] { return shownDuration() == 2000; })) << "the refill shows the defaults";
            EXPECT_FALSE(child<QCheckBox>(dialog, "applyToAllTransitions")->isChecked());
            press(QDialogButtonBox::Ok);
        });
        EXPECT_EQ(project.half('C'), row.halfOfC) << row.all;
        EXPECT_EQ(strategyOf('C'), Strategy::Freeze) << "only the inspected clip's strategy is reset";
        EXPECT_EQ(project.undoSteps(), before + 1);
        project.undo();
        project.undo();
        EXPECT_EQ(project.half('B'), 500);
        EXPECT_EQ(project.half('C'), 300);
    }
}

TEST_F(TransitionSettingsDialogTest, RemovingTheTransitionClosesTheDialogAsAccepted) {
    inspect('B', [&] {
        click(dialog, "removeTransitionButton");
        EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(project.clip('B')->transition, nullptr);
    EXPECT_EQ(project.half('B'), 0);
    EXPECT_NE(project.clip('C')->transition, nullptr);
    EXPECT_EQ(project.undoSteps(), steps + 1);
    EXPECT_EQ(usage.done.size(), 1u) << "a removal ends as OK does";
    project.undo();
    ASSERT_NE(project.clip('B')->transition, nullptr);
    EXPECT_EQ(project.half('B'), 500);
}

TEST_F(TransitionSettingsDialogTest, CancelGivesTheTimelineBackExactlyAlsoForAnEditJustBefore) {
    const std::string before = project.archive();
    inspect('B', [&] {
        click(dialog, "applyToAllTransitions");
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        click(dialog, "strategyFreeze");
        EXPECT_TRUE(waitFor([&] { return project.half('C') == 1000 && strategyOf('B') == Strategy::Freeze; }));
        // An edit that the timer has not applied yet.
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        press(QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(project.archive(), before);
    // The edit's timer has long fired: it finds nothing to apply.
    QTest::qWait(300);
    EXPECT_EQ(project.archive(), before);
    EXPECT_EQ(project.undoSteps(), steps);
    EXPECT_TRUE(usage.done.empty());
}

TEST_F(TransitionSettingsDialogTest, EscapeRollsBackAsCancelDoes) {
    const std::string before = project.archive();
    inspect('C', [&] {
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        EXPECT_TRUE(waitFor([&] { return project.half('C') == 800; }));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(project.archive(), before);
}

TEST_F(TransitionSettingsDialogTest, AnOddDurationIsStoredAsHalfTruncatedAndShownAgainEven) {
    inspect('B', [&] {
        step(QDateTimeEdit::SecondSection, Qt::Key_Up);
        step(QDateTimeEdit::MSecSection, Qt::Key_Up);
        EXPECT_EQ(shownDuration(), 2001);
        EXPECT_TRUE(waitFor([&] { return project.half('B') == 1000; })) << "2001 ms gives a half of 1000 ms";
        EXPECT_TRUE(waitFor([&] { return shownDuration() == 2000; })) << "the refill shows the stored half twice";
        step(QDateTimeEdit::SecondSection, Qt::Key_Down);
        step(QDateTimeEdit::MSecSection, Qt::Key_Up);
        EXPECT_EQ(shownDuration(), 1001);
        EXPECT_TRUE(waitFor([&] { return project.half('B') == 500; })) << "1001 ms gives a half of 500 ms";
        EXPECT_EQ(shownDuration(), 1000);
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(project.half('B'), 500);
}

TEST_F(TransitionSettingsDialogTest, ChoosingTheStrategyInForceChangesNoClip) {
    TimelineTests::Journal journal;
    inspect('B', [&] {
        click(dialog, "strategySmart");
        QTest::qWait(300);
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(journal.count("Changed<Clip>"), 0);
    EXPECT_EQ(project.undoSteps(), steps);
}

TEST_F(TransitionSettingsDialogTest, EveryOpeningStartsWithApplyToAllUnchecked) {
    inspect('B', [&] {
        click(dialog, "applyToAllTransitions");
        press(QDialogButtonBox::Cancel);
    });
    inspect('C', [&] {
        EXPECT_FALSE(child<QCheckBox>(dialog, "applyToAllTransitions")->isChecked());
        EXPECT_EQ(shownDuration(), 600);
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(project.half('B'), 500);
    EXPECT_EQ(project.half('C'), 300);
    EXPECT_EQ(usage.events, (std::vector<std::string>{"TRANSITION_SETTINGS_CLICKED", "TRANSITION_SETTINGS_CLICKED",
                                                      "TRANSITION_SETTINGS_APPLIED"}));
}

TEST_F(TransitionSettingsDialogTest, AClipWithoutTransitionShowsNoTransitionBlock) {
    inspect('A', [&] {
        EXPECT_TRUE(child<QFrame>(dialog, "transitionFrame")->isHidden());
        press(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(project.undoSteps(), steps);
}

// What the dialog takes off a clip leaves the links of the composition's
// ranges at once, as the stream providers see them: none of them lists a
// transition that the composition's rebuild deletes.
TEST_F(TransitionSettingsDialogTest, ATransitionTheDialogTakesOffLeavesTheCompositionsLinks) {
    ASSERT_TRUE(waitFor([&] { return project.timeline->composition != nullptr; }));
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"strategy changed, OK",
         [&] {
             click(dialog, "strategyFreeze");
             EXPECT_TRUE(waitFor([&] { return strategyOf('B') == Strategy::Freeze; }));
             press(QDialogButtonBox::Ok);
         }},
        {"strategy changed, Cancel",
         [&] {
             click(dialog, "strategyStretch");
             EXPECT_TRUE(waitFor([&] { return strategyOf('B') == Strategy::Stretch; }));
             press(QDialogButtonBox::Cancel);
         }},
        {"transition removed",
         [&] {
             click(dialog, "removeTransitionButton");
             EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
         }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        TimelineTests::TransitionLinks watching;
        watching.follow(project.timeline->composition);
        const std::multiset<const Transition::Object*> before = watching.linked();
        ASSERT_EQ(before, carried());
        inspect('B', action.act);
        const std::multiset<const Transition::Object*> now = carried();
        for (const Transition::Object* transition : before) {
            if (!now.count(transition)) {
                EXPECT_EQ(watching.linked().count(transition), 0u) << "a transition taken off is still linked";
            }
        }
        TimelineTests::TransitionLinks later;
        later.follow(project.timeline->composition);
        EXPECT_EQ(later.linked(), now);
    }
    EXPECT_EQ(project.clip('B')->transition, nullptr);
}

}  // namespace
