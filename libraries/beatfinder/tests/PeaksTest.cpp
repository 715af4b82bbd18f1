#include <beatfinder/Peaks.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

TEST(PeaksTest, Normalise) {
    struct Case {
        std::vector<double> in, out;
    };
    const Case cases[] = {{{}, {}}, {{1, 1, 1}, {0, 0, 0}}, {{0, 2}, {-1, 1}}, {{3, 5, 7}, {-1.224744871391589, 0, 1.224744871391589}}};
    for (const Case& c : cases) {
        auto v = c.in;
        Peaks::normalise(v);
        ASSERT_EQ(v.size(), c.out.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.out[i], 1e-12);
    }
}

TEST(PeaksTest, FindPeaks) {
    using Map = std::map<int, double>;
    struct Case {
        const char* name;
        std::vector<double> v;
        int width;
        bool relative;
        Map expected;
    };
    const Case cases[] = {
        {"one spike, height above its local mean", {0, 0, 0, 5, 0, 0, 0}, 1, true, {{3, 3.75}}},
        {"flat start fails the threshold", {0, 0, 0, 0}, 1, true, {}},
        {"a plateau gives at most its first index", {0, 0, 4, 4, 4, 0, 0, 0}, 1, true, {{2, 4 - 4.0 / 3}}},
        {"a smaller neighbour within the width is no peak", {0, 0, 5, 0, 3, 0, 0, 0}, 2, true, {{2, 3.75}}},
        {"absolute peaks have value 0", {0, 2, 0, 0, 0.2, 0}, 1, false, {{1, 0.0}}},
        {"empty", {}, 3, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Peaks::findPeaks(c.v, c.width, 0.35, 0.84, c.relative), c.expected) << c.name;
}

}  // namespace
