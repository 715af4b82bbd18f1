#include "interface/Serialize/ISerializable.h"

#include <basekit/IRefCountable.h>

#include <atomic>

namespace Serialize {

namespace details {
std::atomic<std::uint64_t> g_nextOid{0};
}  // namespace details

ObjectId ISerializable::MemoryObjectId::GetNextId() {
    return ObjectId(details::g_nextOid.fetch_add(1, std::memory_order_relaxed) + 1);
}

ISerializable::CopyValues::CopyValues(const CopyValues& other) {
    hold(other.values_);
}

ISerializable::CopyValues& ISerializable::CopyValues::operator=(const CopyValues& other) {
    hold(other.values_);
    return *this;
}

ISerializable::CopyValues::~CopyValues() {
    hold(nullptr);
}

void ISerializable::CopyValues::hold(const Korvel::IRefCountable* values) {
    if (values)
        values->AddRef();
    if (values_)
        values_->Release();
    values_ = values;
}

IDeserializer& IDeserializer::operator&(const ISerializable*& object) {
    ISerializable* read = nullptr;
    *this & read;
    object = read;
    return *this;
}

void ProcessObjectBody(ISerializer& archive, const ISerializable& object) {
    object.Serialize(archive);
}

void ProcessObjectBody(ILogger& archive, const ISerializable& object) {
    object.Logging(archive);
}

}  // namespace Serialize
