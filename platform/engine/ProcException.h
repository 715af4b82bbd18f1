#pragma once

#include <basekit/Exception.h>
#include <engine/TranscodingErrors.h>

#include <string>

namespace Korvel::Proc {

// The processing error code of an engine exception.
using TagErrorCode = boost::error_info<struct TagErrorCodeTag, TranscodingErrors>;
// The codec identifier (IFormatCodec::TAG_CODEC_ID) that a codec failure
// names.
using TagCodecId = boost::error_info<struct TagCodecIdTag, std::string>;

// Failures of the processing engine.
class ProcException : public virtual Korvel::Exception {};

// Failures of a stream or filter, such as an operation it does not support.
class FilterException : public virtual ProcException {};

// A file that a stream reads can no longer be read as it was opened: it is
// gone, cut short or replaced (TE_INPUT_CORRUPTED).
class InputUnreadableException : public virtual ProcException {};

}  // namespace Korvel::Proc

// Throws a ProcException-derived `exception` with a processing error code,
// a description, the call stack and the throw location.
#define KORVEL_THROW_PROC(exception, code, description) \
    KORVEL_THROW((exception) << ::Korvel::Proc::TagErrorCode(code), description)

// As KORVEL_THROW_PROC but without the call stack: for refusing what a file
// holds (see KORVEL_REFUSE).
#define KORVEL_REFUSE_PROC(exception, code, description) \
    KORVEL_REFUSE((exception) << ::Korvel::Proc::TagErrorCode(code), description)
