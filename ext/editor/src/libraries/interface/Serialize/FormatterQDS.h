#pragma once

#include <interface/Serialize/IFormatter.h>

#include <QtCore/QByteArray>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Serialize {

class IContentReceiver;

// Writes the calls of a graph walk as an XML archive: one element per value
// or record, named by the key announced before it, with four spaces of
// indentation per level. Images and blobs go to the receiver and only their
// content ids into the document.
class FormatterQDS final : public IFormatter {
public:
    FormatterQDS(QByteArray& bytes, IContentReceiver& receiver);
    // Closes every element still open, completing the document.
    ~FormatterQDS() override;

    // Throws std::logic_error: the archive has no form for untyped pointers.
    void write(const void* pointer) override;
    void write(const bool& value) override;
    void write(const int& value) override;
    void write(const unsigned int& value) override;
    void write(const long long& value) override;
    void write(const unsigned long long& value) override;
    void write(const double& value) override;
    void write(const std::string& value) override;
    void write(const Types::String* value) override;
    void write(const Types::Image* value) override;
    void write(const Types::Blob* value) override;
    void write(const Name& marker) override;
    void write(const BodyStart& marker) override;
    void write(const BodyEnd& marker) override;
    void write(const ObjectRef& marker) override;
    void write(const ArrayStart& marker) override;
    void write(const ArrayEnd& marker) override;
    void write(const ItemStart& marker) override;
    void write(const ItemEnd& marker) override;

private:
    class Sink;

    // The pending key, or `fallback` when none is pending. Throws
    // ArchiveError when there is neither or the key is not an XML name.
    std::string_view elementName(std::string_view fallback) const;
    // Writes the element with its attributes; nothing of it stays in the
    // document when an attribute cannot be written.
    template <class T>
    void writeElement(std::string_view name, const T& value, bool leaveOpen);
    void writeStartTag(std::string_view name);
    void openElement(std::string_view name);
    // Throws std::logic_error when only the root element is open.
    void endInnerElement();
    void endElement();

    std::string pendingKey_;
    QByteArray& bytes_;
    IContentReceiver& receiver_;
    // The names of the open elements end to end, and where each starts.
    std::string openNames_;
    std::vector<std::size_t> openStarts_;
    // The innermost start tag still lacks its ">".
    bool tagOpen_ = false;
};

}  // namespace Serialize
