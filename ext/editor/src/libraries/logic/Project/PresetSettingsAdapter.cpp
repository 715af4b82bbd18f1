#include "logic/Project/PresetSettingsAdapter.h"

#include "logic/Project/TagFieldWriter.h"

namespace Project {

namespace {

TagFieldWriter::Table presetTable() {
    using F = TagFieldWriter;
    TagFieldWriter::Table table;
    auto& matrix = table[QStringLiteral("Transition::Matrix")];
    matrix[QStringLiteral("MatrixMediumBlocksSmooth")] = {F::field("blockCount", "uint32_t", "3")};
    matrix[QStringLiteral("MatrixSmallBlocksSmooth")] = {F::field("blockCount", "uint32_t", "15")};
    auto& waterbrush = table[QStringLiteral("Transition::Waterbrush")];
    waterbrush[QStringLiteral("Waterbrush - Smooth")] = {F::field("angle", "int32_t", "-45"),
                                                         F::field("type", "int32_t", "0")};
    waterbrush[QStringLiteral("Waterbrush - Rough")] = {F::field("angle", "int32_t", "45"),
                                                        F::field("type", "int32_t", "1")};
    const struct {
        const char* tag;
        const char* amplitude;
        const char* period;
    } ripples[] = {{"Ripple2WavesFromCenter", "32", "7"}, {"Ripple2WavesRightUp", "32", "24"},
                   {"Ripple3WavesLeftDown", "24", "35"},  {"Ripple4WavesRightDown", "24", "10"},
                   {"Warp1WaveFromCenter", "64", "16"},   {"Warp2WavesLeftDown", "48", "24"},
                   {"Warp3WavesRightUp", "48", "32"}};
    for (const auto& ripple : ripples)
        table[QStringLiteral("Transition::Ripple")][QString::fromLatin1(ripple.tag)] = {
            F::field("amplitude", "uint32_t", ripple.amplitude), F::field("period", "uint32_t", ripple.period)};
    for (const char* tag : {"DirectCrossFadeUp", "DirectCrossFadeDown", "DirectCrossFadeLeftUp",
                            "DirectCrossFadeRightUp", "DirectCrossFadeLeft", "DirectCrossFadeRight"})
        table[QStringLiteral("Transition::DirectCrossFade")][QString::fromLatin1(tag)] = {
            F::field("smoothPart", "int32_t", "4")};
    table[QStringLiteral("Effect::FindEdges")][QStringLiteral("FindEdges")] = {F::field("sensibility", "double", "2"),
                                                                               F::field("type", "int32_t", "0")};
    return table;
}

}  // namespace

struct PresetSettingsAdapter::Impl : TagFieldWriter {
    Impl() : TagFieldWriter(presetTable()) {}
};

PresetSettingsAdapter::PresetSettingsAdapter() : impl_(std::make_unique<Impl>()) {}

PresetSettingsAdapter::~PresetSettingsAdapter() = default;

void PresetSettingsAdapter::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
