#include "BundleSample.h"

#include <interface/Serialize/Walkers.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/SameContent.h>
#include <interface/Types/String.h>

namespace BundleTest {

using Serialize::Name;

template <class Archive>
void Page::InteractionWithArchive(Archive& archive) {
    archive & Name{"title"} & title & Name{"picture"} & picture & Name{"thumbnail"} & thumbnail;
    archive & Name{"data"} & data & Name{"next"} & next;
}

SERIALIZE_DEFINE(Page, "BundleTest::Page")

bool sameChain(const Page* a, const Page* b) {
    for (; a && b; a = a->next, b = b->next) {
        if (!Types::sameContent(a->title, b->title) || !Types::sameContent(a->picture, b->picture) ||
            !Types::sameContent(a->thumbnail, b->thumbnail) || !Types::sameContent(a->data, b->data))
            return false;
    }
    return !a && !b;
}

void deleteChain(Page* page) {
    while (page) {
        Page* next = page->next;
        delete page;
        page = next;
    }
}

QImage filledPicture(int width, int height, QRgb colour) {
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(colour);
    return pixels;
}

}  // namespace BundleTest
