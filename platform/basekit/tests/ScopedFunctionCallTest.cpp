#include <basekit/ScopedFunctionCall.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Korvel::Core::ScopedFunctionCall;

TEST(ScopedFunctionCall, RunsTheFirstAtOnceAndTheSecondAtTheEnd) {
    std::string calls;
    {
        ScopedFunctionCall call([&] { calls += "on "; }, [&] { calls += "off"; });
        EXPECT_EQ(calls, "on ");
    }
    EXPECT_EQ(calls, "on off");
}

TEST(ScopedFunctionCall, RunsTheSecondWhenTheScopeThrows) {
    std::string calls;
    EXPECT_THROW(
        {
            ScopedFunctionCall call([&] { calls += "on "; }, [&] { calls += "off"; });
            throw std::runtime_error("inside");
        },
        std::runtime_error);
    EXPECT_EQ(calls, "on off");
}

TEST(ScopedFunctionCall, SkipsTheSecondWhenTheFirstThrows) {
    std::string calls;
    EXPECT_THROW(ScopedFunctionCall([&]() -> void { throw std::runtime_error("first"); }, [&] { calls += "off"; }),
                 std::runtime_error);
    EXPECT_EQ(calls, "");
}

TEST(ScopedFunctionCall, TakesEmptyFunctions) {
    std::string calls;
    { ScopedFunctionCall call(nullptr, [&] { calls += "off"; }); }
    { ScopedFunctionCall call([&] { calls += "on"; }, nullptr); }
    EXPECT_EQ(calls, "offon");
}

}  // namespace
