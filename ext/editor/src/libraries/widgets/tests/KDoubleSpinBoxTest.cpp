#include <widgets/KDoubleSpinBox.h>

#include "Printers.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    double step;
    int decimals;
    bool fixup;
    const char* prefix;
    const char* suffix;
    const char* text;
    QValidator::State expected;
};

class KDoubleSpinBoxValidationTest : public testing::TestWithParam<Case> {};

TEST_P(KDoubleSpinBoxValidationTest, TypedValuesFollowTheStep) {
    const Case& c = GetParam();
    KDoubleSpinBox box;
    box.setRange(-100, 100);
    box.setDecimals(c.decimals);
    box.setSingleStep(c.step);
    box.setFixupWithStep(c.fixup);
    box.setPrefix(c.prefix);
    box.setSuffix(c.suffix);
    QString text = c.text;
    int pos = text.size();
    EXPECT_EQ(box.validate(text, pos), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KDoubleSpinBoxValidationTest,
    testing::Values(
        Case{"HalfStepAcceptsMultiple", 0.5, 1, true, "", "", "1.5", QValidator::Acceptable},
        Case{"HalfStepRefusesOther", 0.5, 1, true, "", "", "1.2", QValidator::Invalid},
        Case{"NegativeMultiple", 0.5, 1, true, "", "", "-2.5", QValidator::Acceptable},
        Case{"WithoutFixupAnyValue", 0.5, 1, false, "", "", "1.2", QValidator::Acceptable},
        Case{"PrefixAndSuffixIgnored", 0.5, 1, true, "x", " s", "x1.5 s", QValidator::Acceptable},
        Case{"PrefixAndSuffixRefused", 0.5, 1, true, "x", " s", "x1.3 s", QValidator::Invalid},
        Case{"BinaryFractionsDoNotMisread", 0.05, 2, true, "", "", "1.15", QValidator::Acceptable},
        Case{"StepBelowOneUnitRestrictsNothing", 0.01, 1, true, "", "", "1.3", QValidator::Acceptable},
        Case{"IntermediateStaysIntermediate", 0.5, 1, true, "", "", "-", QValidator::Intermediate}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
