#include "interface/FilePreset/Preset.h"

#include "interface/Serialize/Walkers.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace FilePreset {

using Serialize::Name;

namespace {

bool sameInfos(const std::map<int, Types::ClipInfo>& a, const std::map<int, Types::ClipInfo>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        const Types::ClipInfo& p = x.second;
        const Types::ClipInfo& q = y.second;
        return x.first == y.first && std::tie(p.type, p.trackLevel, p.position, p.pipScale) ==
                                         std::tie(q.type, q.trackLevel, q.position, q.pipScale);
    });
}

}  // namespace

template <class Archive>
void Preset::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"video2info"} & video2info & Name{"audio2info"} & audio2info;
}

SERIALIZE_DEFINE_OPERATIONS(Preset, "FilePreset::Preset")

bool Preset::operator==(const Preset& o) const {
    return sameInfos(video2info, o.video2info) && sameInfos(audio2info, o.audio2info);
}

}  // namespace FilePreset
