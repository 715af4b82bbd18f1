#include "engine/IStreamVideo.h"

namespace Korvel::Proc {

IStreamVideo::~IStreamVideo() = default;

boost::intrusive_ptr<IDataVideo> IStreamVideo::Read() { NotImplemented(); }

boost::intrusive_ptr<const Conf::IFormatCodecVideo> IStreamVideo::GetFormatCodec() const { NotImplemented(); }

}  // namespace Korvel::Proc
