#include "logic/Project/PopArtPresetAdapter.h"

#include "logic/Project/TagFieldWriter.h"

namespace Project {

namespace {

TagFieldWriter::Table popArtTable() {
    TagFieldWriter::Table table;
    auto& tags = table[QStringLiteral("Effect::PopArt")];
    tags[QStringLiteral("PopArt4Tiles")] = {TagFieldWriter::field("preset", "int32_t", "0")};
    tags[QStringLiteral("PopArt9Tiles")] = {TagFieldWriter::field("preset", "int32_t", "1")};
    tags[QStringLiteral("PopArt16Tiles")] = {TagFieldWriter::field("preset", "int32_t", "2")};
    tags[QStringLiteral("PopArt25Tiles")] = {TagFieldWriter::field("preset", "int32_t", "3")};
    return table;
}

}  // namespace

struct PopArtPresetAdapter::Impl : TagFieldWriter {
    Impl() : TagFieldWriter(popArtTable()) {}
};

PopArtPresetAdapter::PopArtPresetAdapter() : impl_(std::make_unique<Impl>()) {}

PopArtPresetAdapter::~PopArtPresetAdapter() = default;

void PopArtPresetAdapter::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
