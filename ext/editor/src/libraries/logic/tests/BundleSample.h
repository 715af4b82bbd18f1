#pragma once

#include <interface/Serialize/Declare.h>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace Types {
class String;
class Image;
class Blob;
}  // namespace Types

namespace BundleTest {

// A chain of pages with pictures and data, as a project graph holds them.
// Pages do not own what they point to.
class Page : public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Page)
public:
    const Types::String* title = nullptr;
    const Types::Image* picture = nullptr;
    const Types::Image* thumbnail = nullptr;
    const Types::Blob* data = nullptr;
    Page* next = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Same titles, pixels and bytes along both chains.
bool sameChain(const Page* a, const Page* b);

// Deletes the pages of a chain read back (the values belong to the storage).
void deleteChain(Page* page);

// A picture of the given size filled with one colour.
QImage filledPicture(int width, int height, QRgb colour);

}  // namespace BundleTest
