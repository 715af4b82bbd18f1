#pragma once

#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

#include <map>
#include <set>
#include <string>

namespace Types {
class Image;
}

namespace EditorCollection {

// One collection item of kind T saved on disk: the item, its preview, its
// categories, the collection it belongs to and the texts of its own keys.
//
// Neither the item nor the preview is owned: copies share them and the
// destructor frees neither.
template <class T>
class PersistentItem : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(PersistentItem)

public:
    // Item and preview by content.
    bool operator==(const PersistentItem& other) const;
    bool operator!=(const PersistentItem& other) const { return !(*this == other); }

    T* item = nullptr;
    const Types::Image* preview = nullptr;
    std::set<std::string> categories;
    std::string collectionId;
    // Model-text key to its UTF-8 text.
    std::map<std::string, std::string> customStrings;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace EditorCollection
