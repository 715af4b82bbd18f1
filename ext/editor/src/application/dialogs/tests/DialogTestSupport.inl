#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace DialogTests {

template <class W>
W* child(const QWidget& parent, const char* name) {
    auto* found = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace DialogTests
