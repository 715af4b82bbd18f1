#include <qtaids/FileSize.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Util::FormatFileSize;

TEST(FormatFileSize, PicksTheLargestUnitOfAtLeastOne) {
    EXPECT_EQ(FormatFileSize(0, -1, 0, 1000), "0 B");
    EXPECT_EQ(FormatFileSize(999, -1, 0, 1000), "999 B");
    EXPECT_EQ(FormatFileSize(1000, -1, 0, 1000), "1 KB");
    EXPECT_EQ(FormatFileSize(1500, -1, 0, 1000), "1.5 KB");
    EXPECT_EQ(FormatFileSize(12345678, -1, 0, 1000), "12.3 MB");
    EXPECT_EQ(FormatFileSize(3000000000LL, -1, 0, 1000), "3 GB");
    EXPECT_EQ(FormatFileSize(5000000000000000LL, -1, 0, 1000), "5000 TB") << "no unit past the last";
}

TEST(FormatFileSize, KiloSizeUnitAndPrecisionAreHonoured) {
    EXPECT_EQ(FormatFileSize(1024), "1 KB");
    EXPECT_EQ(FormatFileSize(1000), "1000 B");
    EXPECT_EQ(FormatFileSize(1500000, -1, 1, 1000), "1500 KB");
    EXPECT_EQ(FormatFileSize(1500, 2, 0, 1000), "1.50 KB");
    EXPECT_EQ(FormatFileSize(1234, 0, 0, 1000), "1 KB");
}

}  // namespace
