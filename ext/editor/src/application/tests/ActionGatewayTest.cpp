#include "util/ActionGateway.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

using Proposal = Korvel::ExternalStimulus::Action;

class ActionGatewayTest : public testing::Test {
protected:
    Proposal record(const std::string& id) {
        return {id, [this, id] { ran.push_back(id); }};
    }
    // Runs the events of the dialog's hiding and of the deferred deletions.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Calls `whileUp` while `dialog` runs modally, then closes it.
    static void whileModal(QDialog& dialog, const std::function<void()>& whileUp) {
        QTimer::singleShot(0, &dialog, [&] {
            whileUp();
            dialog.reject();
        });
        dialog.exec();
    }

    std::vector<std::string> ran;
};

TEST_F(ActionGatewayTest, AProposalRunsAtOnceWhenNothingHoldsIt) {
    Action::Gateway gateway;
    gateway.ProposeAction(record("update"));
    EXPECT_EQ(ran, std::vector<std::string>{"update"});
    QDialog plain;
    whileModal(plain, [&] {
        gateway.ProposeAction(record("plain"));
        EXPECT_EQ(ran.size(), 2u) << "a modal window without the flag holds nothing";
    });
    QDialog unflagged;
    unflagged.setProperty("blockSpontaneousActivityFlag", false);
    whileModal(unflagged, [&] { gateway.ProposeAction(record("unflagged")); });
    EXPECT_EQ(ran, (std::vector<std::string>{"update", "plain", "unflagged"}));
}

TEST_F(ActionGatewayTest, ABlockingWindowHoldsProposalsUntilItHides) {
    Action::Gateway gateway;
    QDialog progress;
    progress.setProperty("blockSpontaneousActivityFlag", true);
    whileModal(progress, [&] {
        gateway.ProposeAction(record("first"));
        gateway.ProposeAction(record("second"));
        gateway.ProposeAction(record("cancelled"));
        gateway.CancelActions("cancelled");
        EXPECT_TRUE(ran.empty());
    });
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionGatewayTest, TheLockHoldsProposalsUntilItIsGivenBack) {
    Action::Gateway gateway;
    gateway.lock();
    gateway.lock();
    gateway.ProposeAction(record("held"));
    gateway.unlock();
    EXPECT_TRUE(ran.empty()) << "the lock is recursive";
    gateway.unlock();
    EXPECT_EQ(ran, std::vector<std::string>{"held"});
}

TEST_F(ActionGatewayTest, AProposalFromARunningActionRunsInTheSameFlush) {
    Action::Gateway gateway;
    gateway.ProposeAction({"outer", [&] {
                               ran.push_back("outer");
                               gateway.ProposeAction(record("inner"));
                               EXPECT_EQ(ran.size(), 1u) << "only queued while the queue runs";
                           }});
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ActionGatewayTest, TheEmptyGatewayDropsEveryProposal) {
    Action::GatewayEmpty gateway;
    gateway.ProposeAction(record("dropped"));
    gateway.lock();
    gateway.unlock();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ActionGatewayTest, AWatcherOfADestroyedGatewayDoesNothing) {
    auto gateway = std::make_unique<Action::Gateway>();
    QDialog progress;
    progress.setProperty("blockSpontaneousActivityFlag", true);
    whileModal(progress, [&] {
        gateway->ProposeAction(record("lost"));
        gateway.reset();
    });
    settle();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
