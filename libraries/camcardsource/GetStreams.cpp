#include "camcardsource/GetStreams.h"

#include "camcardsource/CaptureStreamSimple.h"
#include "camcardsource/StreamSplitterSimple.h"

#include <grabdefs/ICaptureSession.h>

#include <engine/ICodecFactory.h>
#include <engine/IFilterFactory.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/SettingsDeinterlace.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <basekit/Exception.h>
#include <basekit/ioPath.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <initializer_list>

namespace Korvel::CaptuRE::AVCHD {
namespace {

using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

bool cancelled(const AtomicTaskState& state) { return state.load() == TaskState::Cancelled; }

void notifyError(ICaptureSessionObservable* observable) {
    if (!observable)
        return;
    observable->PerformForEachEventHandler([observable](ICaptureSessionObserver* observer) {
        observer->errorOccurred(observable, ICaptureSessionObserver::ERROR_READ);
    });
}

// Logs the first tag the codec description lacks; the stream is built anyway.
void checkCodec(const Core::Property& tree, const char* name, std::initializer_list<const char*> children, int index,
                const ioPath& file) {
    const char* missing = nullptr;
    if (tree.GetName() != name) {
        missing = name;
    } else {
        for (const char* child : children)
            if (!tree.ChildExists(child)) {
                missing = child;
                break;
            }
    }
    if (missing)
        LOG(ERROR) << "FormatCodec of stream[" << index << "] in source[" << file.string()
                   << "] does not contain requred parameter[" << missing << "]";
}

VideoSplitter makeVideo(const boost::intrusive_ptr<Proc::IStreamRaw>& stream) {
    Proc::ICodecFactory* codecs = Core::CoreManager::Instance().GetCodecFactory();
    if (!codecs)
        return nullptr;
    const auto decoder = codecs->CreateVideoDecoder(stream);
    if (!decoder)
        return nullptr;
    Proc::IFilterFactory* filters = Core::CoreManager::Instance().GetFilterFactory();
    if (!filters)
        return nullptr;
    const auto deinterlaced = filters->CreateFilter(decoder, Proc::SettingsDeinterlace(0, 1), Proc::ImplNames::DEFAULT);
    if (!deinterlaced) {
        LOG(ERROR) << "Video stream corrupted.";
        return nullptr;
    }
    return StreamSplitterSimple<Proc::IStreamVideo>::Create(new CaptureStreamSimple<Proc::IStreamVideo>(deinterlaced));
}

AudioSplitter makeAudio(const boost::intrusive_ptr<Proc::IStreamRaw>& stream) {
    Proc::ICodecFactory* codecs = Core::CoreManager::Instance().GetCodecFactory();
    if (!codecs)
        return nullptr;
    const auto decoder = codecs->CreateAudioDecoder(stream);
    if (!decoder) {
        LOG(ERROR) << "Audio stream corrupted.";
        return nullptr;
    }
    return StreamSplitterSimple<Proc::IStreamAudio>::Create(new CaptureStreamSimple<Proc::IStreamAudio>(decoder));
}

// Builds one kind's splitter into an empty target; engine failures are logged
// and reported, and the reading goes on.
template <class Make, class Target>
void build(Target* target, const Make& make, const char* kind, ICaptureSessionObservable* observable) {
    try {
        if (auto splitter = make())
            *target = std::move(splitter);
    } catch (const Korvel::Exception& e) {
        LOG(ERROR) << "Failed to create " << kind << " stream, error info: " << boost::diagnostic_information(e);
        notifyError(observable);
    }
}

}  // namespace

bool GetStreams(const ioPath& file, AudioSplitter* audio, VideoSplitter* video, ICaptureSessionObservable* observable,
                const AtomicTaskState& state) {
    if (cancelled(state))
        return false;
    try {
        const auto source = ClientAPI::OpenSource(file);
        if (cancelled(state))
            return false;
        const auto format = source->GetFormatFile();
        if (cancelled(state))
            return false;
        const Core::Property& description = format->GetProperties();
        const char* missing = description.GetName() != Conf::IFormatFile::TAG_FORMAT_FILE
                                  ? Conf::IFormatFile::TAG_FORMAT_FILE
                                  : (description.ChildExists(Conf::IFormatFile::TAG_CONTAINER)
                                         ? nullptr
                                         : Conf::IFormatFile::TAG_CONTAINER);
        if (missing) {
            LOG(ERROR) << "FormatFile in source[" << file.string() << "] does not contain requred parameter["
                       << missing << "]";
            notifyError(observable);
            return false;
        }
        const int count = source->GetStreamCount();
        for (int index = 0; index < count; ++index) {
            if (cancelled(state))
                return false;
            const auto stream = source->GetStream(index);
            const auto codec = stream ? stream->GetFormatCodec() : nullptr;
            if (!codec || !codec->GetProperties().ChildExists(IFormatCodec::TAG_CODEC_ID)) {
                LOG(WARNING) << "FormatCodec of stream[" << index << "] in source[" << file.string()
                             << "] does not exist.";
                continue;
            }
            const Core::Property& tree = codec->GetProperties();
            const Proc::MediaType kind = stream->GetMediaType();
            if (kind == Proc::MEDIA_VIDEO && video && !*video) {
                checkCodec(tree, IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO,
                           {IFormatCodec::TAG_BITRATE, IFormatCodec::TAG_CODEC_ID, IFormatCodecVideo::TAG_WIDTH,
                            IFormatCodecVideo::TAG_HEIGHT, IFormatCodecVideo::TAG_ASPECTX,
                            IFormatCodecVideo::TAG_ASPECTY, IFormatCodecVideo::TAG_FPS},
                           index, file);
                build(video, [&stream] { return makeVideo(stream); }, "video", observable);
            } else if (kind == Proc::MEDIA_AUDIO && audio && !*audio) {
                checkCodec(tree, IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO,
                           {IFormatCodec::TAG_BITRATE, IFormatCodec::TAG_CODEC_ID, IFormatCodecAudio::TAG_SAMPLE_RATE,
                            IFormatCodecAudio::TAG_LAYOUT, IFormatCodecAudio::TAG_FRAME_SIZE,
                            IFormatCodecAudio::TAG_SAMPLE_FORMAT},
                           index, file);
                build(audio, [&stream] { return makeAudio(stream); }, "audio", observable);
            }
        }
        return !cancelled(state);
    } catch (...) {
        LOG(ERROR) << "Error while openning file: " << boost::current_exception_diagnostic_information();
        return false;
    }
}

}  // namespace Korvel::CaptuRE::AVCHD
