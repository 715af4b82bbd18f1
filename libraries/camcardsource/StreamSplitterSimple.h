#pragma once

#include <grabdefs/ICaptureStream.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>

namespace Korvel::CaptuRE {

// A provider of one capture stream, handed to every caller; a splitter that
// only passes termination on.
template <class Stream>
class StreamSplitterSimple : public IStreamProviderSplitter<Stream> {
public:
    static boost::intrusive_ptr<IStreamProviderSplitter<Stream>> Create(
        boost::intrusive_ptr<ICaptureStream<Stream>> stream) {
        return new StreamSplitterSimple(std::move(stream));
    }

    boost::intrusive_ptr<ICaptureStream<Stream>> GetStream(const std::string&,
                                                           ICaptureStreamObserver<StreamData<Stream>>*) override {
        return stream;
    }
    bool IsFake() const override { return false; }
    void SetFrame(const boost::intrusive_ptr<StreamData<Stream>>&) override {}
    void NotifySkipped(const boost::intrusive_ptr<StreamData<Stream>>&) override {}
    void NotifyDecodeError() override {}
    void SetFormatCodec(const boost::intrusive_ptr<const StreamCodec<Stream>>&) override {}
    void Terminate() override { stream->Terminate(); }

private:
    explicit StreamSplitterSimple(boost::intrusive_ptr<ICaptureStream<Stream>> stream) : stream(std::move(stream)) {}

    const boost::intrusive_ptr<ICaptureStream<Stream>> stream;
};

}  // namespace Korvel::CaptuRE
