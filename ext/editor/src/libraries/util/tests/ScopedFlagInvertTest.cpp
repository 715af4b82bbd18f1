#include "util/ScopedFlagInvert.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Korvel::Util::ScopedFlagInvert;

TEST(ScopedFlagInvert, InvertsForTheScopeAndNestsInReverse) {
    bool flag = true;
    {
        ScopedFlagInvert outer(flag);
        EXPECT_FALSE(flag);
        {
            ScopedFlagInvert inner(flag);
            EXPECT_TRUE(flag);
        }
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(flag);
}

TEST(ScopedFlagInvert, RestoresWhenLeftByAnException) {
    bool busy = false;
    EXPECT_THROW(
        {
            ScopedFlagInvert guard(busy);
            throw std::runtime_error("Failed");
        },
        std::runtime_error);
    EXPECT_FALSE(busy);
}

}  // namespace
