#pragma once

namespace Serialize {

// Lets the archive code reach a class's private InteractionWithArchive;
// SERIALIZE_DECLARE makes it a friend.
struct Access {
    template <class T, class Archive>
    static void interact(T& object, Archive& archive) {
        object.InteractionWithArchive(archive);
    }
};

}  // namespace Serialize
