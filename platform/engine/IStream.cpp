#include "engine/IStream.h"

#include "engine/IData.h"
#include "engine/ProcException.h"
#include "engine/core/Property.h"

namespace Korvel::Proc {

void IStream::NotImplemented() { KORVEL_THROW(FilterException(), "Method not implemented"); }

void IStream::Initialize(const Core::Property&) { NotImplemented(); }

Core::Property IStream::GetSettings() const { NotImplemented(); }

long long IStream::GetDuration() const { NotImplemented(); }

long long IStream::GetPosition() { NotImplemented(); }

boost::intrusive_ptr<IData> IStream::ReadStream() { NotImplemented(); }

void IStream::RequestSeek(long long, boost::intrusive_ptr<IStream>) { NotImplemented(); }

void IStream::DoSeek() { NotImplemented(); }

bool IStream::GetSeekResult() { NotImplemented(); }

boost::intrusive_ptr<const Conf::IFormatCodec> IStream::GetFormatCodecBase() const { NotImplemented(); }

Core::Property IStream::GetStatistic() const { NotImplemented(); }

void IStream::Terminate() { NotImplemented(); }

bool IStream::IsTerminated() const { NotImplemented(); }

void IStream::ReleaseInternalData() { NotImplemented(); }

}  // namespace Korvel::Proc
