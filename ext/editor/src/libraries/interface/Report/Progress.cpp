#include "interface/Report/Progress.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Report {

using Serialize::Name;

template <class Archive>
void Progress::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"total"} & total & Name{"passed"} & passed;
        archive & Name{"label"} & label & Name{"title"} & title & Name{"cancelButtonText"} & cancelButtonText;
        archive & Name{"isCanceled"} & isCanceled & Name{"uniqueModal"} & uniqueModal;
    }
}

SERIALIZE_DEFINE(Progress, "Report::Progress")

bool operator==(const Progress& a, const Progress& b) {
    return a.total == b.total && a.passed == b.passed && a.label == b.label && a.title == b.title &&
           a.cancelButtonText == b.cancelButtonText &&
           a.isCanceled == b.isCanceled && a.uniqueModal == b.uniqueModal;
}

}  // namespace Report
