#pragma once

#include <grabdefs/ICaptureStream.h>

#include <engine/IData.h>
#include <engine/IStream.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::CaptuRE {

// A capture stream that hands on every call to an engine stream.
template <class Stream>
class CaptureStreamSimple : public ICaptureStream<Stream> {
public:
    explicit CaptureStreamSimple(boost::intrusive_ptr<Stream> source) : source(std::move(source)) {}

    void Initialize(const Core::Property& settings) override { source->Initialize(settings); }
    Core::Property GetSettings() const override { return source->GetSettings(); }
    long long GetDuration() const override { return source->GetDuration(); }
    long long GetPosition() override { return source->GetPosition(); }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return source->ReadStream(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override {
        source->RequestSeek(time, std::move(observer));
    }
    void DoSeek() override { source->DoSeek(); }
    bool GetSeekResult() override { return source->GetSeekResult(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    Core::Property GetStatistic() const override { return source->GetStatistic(); }
    void Terminate() override { source->Terminate(); }
    bool IsTerminated() const override { return source->IsTerminated(); }
    void ReleaseInternalData() override { source->ReleaseInternalData(); }
    boost::intrusive_ptr<StreamData<Stream>> Read() override { return source->Read(); }
    boost::intrusive_ptr<const StreamCodec<Stream>> GetFormatCodec() const override { return source->GetFormatCodec(); }
    void SetTimeShift(const boost::intrusive_ptr<TimeShift>&) override {}

private:
    const boost::intrusive_ptr<Stream> source;
};

}  // namespace Korvel::CaptuRE
