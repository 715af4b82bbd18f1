#include "interface/Types/SameContent.h"

#include "interface/Types/Blob.h"
#include "interface/Types/Image.h"
#include "interface/Types/String.h"

#include <QtGui/QImage>

namespace Types {

namespace {

template <class T, class Equal>
bool sameOrEqual(const T* a, const T* b, Equal equal) {
    if (a == b)
        return true;
    return a && b && equal(*a, *b);
}

}  // namespace

bool sameContent(const String* a, const String* b) {
    return sameOrEqual(a, b, [](const QString& x, const QString& y) { return x == y; });
}

bool sameContent(const Image* a, const Image* b) {
    return sameOrEqual(a, b, [](const QImage& x, const QImage& y) {
        if (x.cacheKey() == y.cacheKey())
            return true;
        return x.convertToFormat(QImage::Format_ARGB32) == y.convertToFormat(QImage::Format_ARGB32);
    });
}

bool sameContent(const Blob* a, const Blob* b) {
    return sameOrEqual(a, b, [](const QByteArray& x, const QByteArray& y) { return x == y; });
}

}  // namespace Types
