// Display names of collection items as image file names: nothing that
// leaves the check folder, and no two items on one name.
#include "util/Autotest/CollectionChecker.h"

#include <gtest/gtest.h>

namespace {

TEST(CollectionCheckNames, NamesBecomeSafeAndUniqueFileNames) {
    struct Case {
        QString name;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"Blur", "Blur"},
        {"Blur", "Blur-2"},
        {"Blur", "Blur-3"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"Wipe\\Left", "Wipe_Left"},
        {"A:B*C?\"<>|", "A_B_C_____"},
        {"..", "_.."},
        {"", "_"},
        {"Fade / Black", "Fade _ Black"},
        {"Fade _ Black", "Fade _ Black-2"},
    };
    QStringList taken;
    for (const Case& c : cases)
        EXPECT_EQ(Checker::safeUniqueName(c.name, taken).toStdString(), c.expected.toStdString())
            << c.name.toStdString();
    EXPECT_EQ(taken.size(), int(cases.size()));
}

}  // namespace
