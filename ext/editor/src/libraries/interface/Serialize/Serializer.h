#pragma once

#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/Resolver.h>

namespace Serialize {

// The graph writer: writes every object's body once, every pointer as a
// reference, behind a header that lists every object of the graph.
class Serializer : public ISerializer {
public:
    // The formatter is not owned and must outlive the writer.
    explicit Serializer(IFormatter& formatter);

    ISerializer& operator&(const ISerializable& object) override;
    ISerializer& operator&(const ISerializable* object) override;
    IFormatter* formatter() const override;

private:
    void writeHeaderAndBodies(const ISerializable* root);

    IFormatter& formatter_;
    int depth_ = 0;
    bool inBody_ = false;
    Resolver written_;
    Resolver listed_;
};

}  // namespace Serialize
