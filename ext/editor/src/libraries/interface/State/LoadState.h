#pragma once

#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

#include <map>
#include <vector>

namespace Types {
class String;
}

namespace State {

// The progress of one project load into a timeline T; the one instance is
// LoadState<Timeline::Object> ("LoadState"). Archives keep only the
// element; dumps list the fields but failure, isNewer,
// stabilizedFilesMissing, lostPictures and unreadFields. The strings
// belong to the load engine: copies share them.
template <class T>
class LoadState : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(LoadState)

public:
    // Every field; pointers compare by address.
    bool operator==(const LoadState& other) const;
    bool operator!=(const LoadState& other) const { return !(*this == other); }

    const T* target = nullptr;
    // The project file being loaded.
    const Types::String* path = nullptr;
    bool isStarted = false;
    // Set by the observer: apply the loaded project.
    bool isFinished = false;
    // Set by the observer: discard the loaded project.
    bool isAborted = false;
    bool isFailed = false;
    // Why the file could not be read, for the log and the tests; null
    // unless isFailed.
    const Types::String* failure = nullptr;
    // The obsolete bundle version; set with isFailed.
    bool isObsolete = false;
    // Written by a newer version of the program; set with isFailed.
    bool isNewer = false;
    // Loaded as a new, unsaved project.
    bool isAdapted = false;
    bool stabilizedFilesMissing = false;
    // The pictures of the project file that were missing or damaged, by
    // their names there; the project loads without them.
    std::vector<const Types::String*> lostPictures;
    // What a project of the current version lacked: its writer writes every
    // field, so each is damage; the project loads without them.
    std::vector<const Types::String*> unreadFields;
    // A missing media path to its replacement, null until supplied.
    std::map<const Types::String*, const Types::String*> invalidPath2updatedPath;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace State
