#include "engine/IStreamAudio.h"

namespace Korvel::Proc {

IStreamAudio::~IStreamAudio() = default;

boost::intrusive_ptr<IDataAudio> IStreamAudio::Read() { NotImplemented(); }

boost::intrusive_ptr<const Conf::IFormatCodecAudio> IStreamAudio::GetFormatCodec() const { NotImplemented(); }

}  // namespace Korvel::Proc
