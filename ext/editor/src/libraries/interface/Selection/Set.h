#pragma once

#include <interface/Serialize/BaseCreator.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/Registrator.h>
#include <relaybus/Object.h>

#include <set>
#include <string>

namespace Selection {

// The selected objects of one kind, such as the selected clips of a
// timeline; ordered by address, not owned. A selection is never stored
// with a project: its archive body is empty, only dumps list the items.
template <class T>
class Set : public virtual Serialize::ISerializable, public virtual PubSub::Object {
public:
    static const char* NameInArchive();

    std::string GetNameInArchive() const override { return NameInArchive(); }
    void Serialize(Serialize::ISerializer& archive) const override;
    void Deserialize(Serialize::IDeserializer& archive) override;
    void Logging(Serialize::ILogger& archive) const override;

    struct Creator : Serialize::BaseCreator {
        Serialize::ISerializable* CreateObject() const override { return new Set; }
    };
    static const Serialize::Registrator s_registrator;

    bool operator==(const Set& other) const { return items == other.items; }
    bool operator!=(const Set& other) const { return !(*this == other); }

    std::set<const T*> items;
};

}  // namespace Selection
