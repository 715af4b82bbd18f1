#include "interface/State/NewProject.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace State {

using Serialize::Name;

template <class Archive>
void NewProject::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"isEasyMode"} & isEasyMode & Name{"isDialogShown"} & isDialogShown;
}

SERIALIZE_DEFINE_OPERATIONS(NewProject, "State::NewProject")

bool NewProject::operator==(const NewProject& o) const {
    return isEasyMode == o.isEasyMode && isDialogShown == o.isDialogShown;
}

}  // namespace State
