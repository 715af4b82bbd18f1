#include "interface/State/LoadState.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Object.h"

#include <tuple>
#include <type_traits>

namespace State {

using Serialize::Name;

template <class T>
template <class Archive>
void LoadState<T>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"target"} & target & Name{"path"} & path;
        archive & Name{"isStarted"} & isStarted & Name{"isFinished"} & isFinished;
        archive & Name{"isAborted"} & isAborted & Name{"isFailed"} & isFailed;
        archive & Name{"isObsolete"} & isObsolete & Name{"isAdapted"} & isAdapted;
        archive & Name{"invalidPath2updatedPath"} & invalidPath2updatedPath;
    }
}

template <class T>
bool LoadState<T>::operator==(const LoadState& o) const {
    return std::tie(target, path, isStarted, isFinished, isAborted, isFailed, failure, isObsolete, isNewer, isAdapted,
                    stabilizedFilesMissing, lostPictures, unreadFields, invalidPath2updatedPath) ==
           std::tie(o.target, o.path, o.isStarted, o.isFinished, o.isAborted, o.isFailed, o.failure, o.isObsolete,
                    o.isNewer, o.isAdapted, o.stabilizedFilesMissing, o.lostPictures, o.unreadFields,
                    o.invalidPath2updatedPath);
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (LoadState<T>))

template <>
const char* LoadState<Timeline::Object>::NameInArchive() {
    return "LoadState";
}

template class LoadState<Timeline::Object>;

}  // namespace State
