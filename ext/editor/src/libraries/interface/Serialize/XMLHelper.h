#pragma once

#include <interface/Serialize/Markers.h>
#include <interface/Serialize/XmlStringHolder.h>
#include <interface/Types/String.h>

#include <QtCore/QString>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Serialize {

// The content id that stands in the document for an image or a blob.
struct ImageRef {
    const QString& id;
};

struct BlobRef {
    const QString& id;
};

// Type names and attribute texts of the XML archive, shared by its writer
// and its reader.
//
// The writing templates hand the attributes of an element, "type" first, to
// a sink that offers
//   void utf8(QLatin1String name, std::string_view text);   // UTF-8 text
//   void text(QLatin1String name, const QString& text);
namespace XMLHelper {

template <class T>
const char* Type2TypeName();
template <> inline const char* Type2TypeName<bool>() { return "bool"; }
template <> inline const char* Type2TypeName<int>() { return "int32_t"; }
template <> inline const char* Type2TypeName<unsigned int>() { return "uint32_t"; }
template <> inline const char* Type2TypeName<long long>() { return "int64_t"; }
template <> inline const char* Type2TypeName<unsigned long long>() { return "uint64_t"; }
template <> inline const char* Type2TypeName<double>() { return "double"; }
template <> inline const char* Type2TypeName<std::string>() { return "String"; }
template <> inline const char* Type2TypeName<const Types::String*>() { return "StringPtr"; }
template <> inline const char* Type2TypeName<ImageRef>() { return "ImageRef"; }
template <> inline const char* Type2TypeName<BlobRef>() { return "BlobRef"; }
template <> inline const char* Type2TypeName<ObjectRef>() { return "ObjectRef"; }
template <> inline const char* Type2TypeName<ArrayStart>() { return "Array"; }
template <> inline const char* Type2TypeName<ItemStart>() { return "Item"; }

// Empty for a null text.
inline std::string_view Utf8View(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// The fixed names are ASCII, hence UTF-8 as they stand.
inline std::string_view Utf8View(QLatin1String name) {
    return {name.data(), std::size_t(name.size())};
}

// The ASCII text of a number, held inline so that writing allocates nothing.
struct NumberText {
    char text[24];
    std::size_t size;
    std::string_view view() const { return {text, size}; }
};

template <class Int>
NumberText Value2String(Int value) {
    NumberText out;
    out.size = std::to_chars(out.text, out.text + sizeof out.text, value).ptr - out.text;
    return out;
}

// Six significant digits as printf's "%g" gives them; "nan", "inf", "-inf".
NumberText DoubleText(double value);
// Base64 of the 8 bytes of the IEEE 754 encoding, most significant first.
NumberText DoubleBinary(double value);
// Reads DoubleBinary's text: Base64 of exactly 8 bytes, nothing else.
std::optional<double> BinaryToDouble(std::string_view text);
// Whether a "value" text is the 6-digit form of the double, as DoubleText
// writes it or as any other writer rounds it.
bool DoubleTextMatches(std::string_view text, double value);

// Texts in UTF-8. Integers in base 10 as Qt converts them (ASCII white
// space around the number and a sign are accepted), bool as the integer 0
// or 1 the writer gives. On failure the value is left as it was and false
// is returned.
bool String2Value(bool& value, std::string_view text);
bool String2Value(int& value, std::string_view text);
bool String2Value(unsigned int& value, std::string_view text);
bool String2Value(long long& value, std::string_view text);
bool String2Value(unsigned long long& value, std::string_view text);
bool String2Value(std::string& value, std::string_view text);

template <class Sink, class T>
void MakeType(Sink& sink, const T&) {
    sink.utf8(g_holder.type, Type2TypeName<T>());
}

template <class Sink>
void MakeType(Sink& sink, const BodyStart& start) {
    sink.utf8(g_holder.type, Utf8View(start.typeName));
}

template <class Sink>
void MakeValue(Sink& sink, bool value) {
    sink.utf8(g_holder.value, value ? "1" : "0");
}

template <class Sink, class Int,
          class = std::enable_if_t<std::is_integral_v<Int> && !std::is_same_v<Int, bool>>>
void MakeValue(Sink& sink, Int value) {
    sink.utf8(g_holder.value, Value2String(value).view());
}

template <class Sink>
void MakeValue(Sink& sink, double value) {
    sink.utf8(g_holder.value, DoubleText(value).view());
    sink.utf8(g_holder.binaryData, DoubleBinary(value).view());
}

// The bytes up to the first NUL.
template <class Sink>
void MakeValue(Sink& sink, const std::string& value) {
    sink.utf8(g_holder.value, value.c_str());
}

template <class Sink>
void MakeValue(Sink& sink, const Types::String* value) {
    sink.utf8(g_holder.isNull, value ? "0" : "1");
    if (value)
        sink.text(g_holder.value, *value);
}

template <class Sink>
void MakeValue(Sink& sink, const ImageRef& image) {
    sink.text(g_holder.ref, image.id);
}

template <class Sink>
void MakeValue(Sink& sink, const BlobRef& blob) {
    sink.text(g_holder.ref, blob.id);
}

template <class Sink>
void MakeValue(Sink& sink, const ObjectRef& ref) {
    sink.utf8(g_holder.value, Value2String(ref.id.value()).view());
}

template <class Sink>
void MakeValue(Sink& sink, const ArrayStart& start) {
    sink.utf8(g_holder.size, Value2String(start.count).view());
}

template <class Sink>
void MakeValue(Sink& sink, const ItemStart& start) {
    sink.utf8(g_holder.index, Value2String(start.index).view());
}

template <class Sink>
void MakeValue(Sink& sink, const BodyStart& start) {
    sink.utf8(g_holder.objectId, Value2String(start.id->value()).view());
}

template <class Sink, class T>
void MakeAll(Sink& sink, const T& value) {
    MakeType(sink, value);
    MakeValue(sink, value);
}

}  // namespace XMLHelper
}  // namespace Serialize
