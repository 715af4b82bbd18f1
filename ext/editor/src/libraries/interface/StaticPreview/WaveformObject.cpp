#include "interface/StaticPreview/WaveformObject.h"

#include "interface/StaticPreview/OwnedContent.h"
#include "interface/Types/Blob.h"
#include "interface/Types/SameContent.h"

#include <utility>

namespace StaticPreview {

template <class Archive>
void WaveformObject::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Object>(this);
    OwnedContent::interact(archive, "waveform", waveform);
}

SERIALIZE_DEFINE(WaveformObject, "StaticPreview::WaveformObject")

WaveformObject::WaveformObject() : Object(WaveformType) {}

WaveformObject::WaveformObject(const WaveformObject& other)
    : ISerializable(other), Object(other), waveform(OwnedContent::copy(other.waveform)) {}

WaveformObject::WaveformObject(WaveformObject&& other) noexcept
    : ISerializable(other), Object(other), waveform(std::exchange(other.waveform, nullptr)) {}

WaveformObject& WaveformObject::operator=(WaveformObject&& other) noexcept {
    if (this == &other)
        return *this;
    Object::operator=(other);
    OwnedContent::replace(waveform, std::exchange(other.waveform, nullptr));
    return *this;
}

WaveformObject::~WaveformObject() {
    delete waveform;
}

WaveformObject* WaveformObject::clone() const {
    return new WaveformObject(*this);
}

bool WaveformObject::operator==(const WaveformObject& other) const {
    return Object::operator==(other) && Types::sameContent(waveform, other.waveform);
}

}  // namespace StaticPreview
