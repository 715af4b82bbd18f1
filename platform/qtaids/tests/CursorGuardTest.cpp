#include "qtaids/CursorGuard.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

using Korvel::Util::QtRAII::CursorGuard;

TEST(CursorGuardTest, WithoutAWidgetItPopsTheOverrideCursorItsOwnerPushed) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
    {
        const CursorGuard guard;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor) << "only its own level goes";
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CursorGuardTest, WithAWidgetItGivesTheWidgetItsCursorBackAndLeavesTheOverrideCursor) {
    QWidget widget;
    widget.setCursor(Qt::CrossCursor);
    QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
    {
        const CursorGuard guard(&widget, widget.cursor());
        widget.setCursor(Qt::IBeamCursor);
    }
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::restoreOverrideCursor();
}

TEST(CursorGuardTest, AWidgetThatWentFirstIsNotTouchedNorTheOverrideCursor) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto widget = std::make_unique<QWidget>();
    auto guard = std::make_unique<CursorGuard>(widget.get(), QCursor(Qt::CrossCursor));
    widget.reset();
    guard.reset();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "a guard of a widget pops nothing";
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
