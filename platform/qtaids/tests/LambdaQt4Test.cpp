#include "qtaids/LambdaQt4.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>

namespace {

TEST(LambdaQt4Test, RunsOnceAfterTheEventLoopTurnsAndGoes) {
    int runs = 0;
    QPointer<Korvel::Util::LambdaQt4> call = new Korvel::Util::LambdaQt4([&] { ++runs; }, nullptr);
    QTimer::singleShot(0, call.data(), SLOT(execute()));
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(call.isNull());
}

TEST(LambdaQt4Test, AFunctionThatDeletesTheParentLeavesNoDanglingCall) {
    auto* parent = new QObject;
    QPointer<QObject> watch = parent;
    int runs = 0;
    auto* call = new Korvel::Util::LambdaQt4(
        [&] {
            ++runs;
            delete parent;
        },
        parent);
    call->execute();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(watch.isNull());
}

TEST(LambdaQt4Test, DeletedWithItsParentBeforeTheTimerFiresRunsNothing) {
    int runs = 0;
    auto parent = std::make_unique<QObject>();
    auto* call = new Korvel::Util::LambdaQt4([&] { ++runs; }, parent.get());
    QTimer::singleShot(0, call, SLOT(execute()));
    parent.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
