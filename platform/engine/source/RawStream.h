#pragma once

#include <engine/IStreamRaw.h>
#include <engine/source/CodedStream.h>

namespace Korvel::FF {

// A coded stream of an opened file: its description, and what a decoder
// needs to read it. Holds no open file.
class RawStream final : public Proc::IStreamRaw {
public:
    RawStream(Proc::MediaType type, CodedStream coded, boost::intrusive_ptr<const Conf::IFormatCodec> description);

    Proc::MediaType GetMediaType() const override { return type_; }
    int GetIndex() const override { return coded_.index; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override;

    const CodedStream& GetCodedStream() const { return coded_; }

private:
    const Proc::MediaType type_;
    const CodedStream coded_;
    const boost::intrusive_ptr<const Conf::IFormatCodec> description_;
};

}  // namespace Korvel::FF
