#include "media/DecodedStreams.h"

#include <engine/IFilterFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/SettingsDeinterlace.h>
#include <engine/SettingsFilterDurationTrimmer.h>
#include <engine/core/Property.h>

namespace Core {

bool isStillImage(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    // Filter streams may make a new format for every call: hold it.
    const auto codec = stream->GetFormatCodec();
    const Korvel::Core::Property& format = codec->GetProperties();
    return format.ChildExists(Korvel::Conf::IFormatCodecVideo::TAG_IMAGE_FLAG) &&
           format[Korvel::Conf::IFormatCodecVideo::TAG_IMAGE_FLAG].GetBool();
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> prepareDecodedVideo(
    Korvel::Proc::IFilterFactory& filters, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
    long long length) {
    if (isStillImage(decoded))
        return decoded;
    auto stream = filters.CreateFilter(decoded, Korvel::Proc::SettingsDeinterlace(0, 1),
                                       Korvel::Proc::ImplNames::DEFAULT);
    if (stream)
        stream = filters.CreateFilter(stream, Korvel::Proc::SettingsFilterDurationTrimmer(length * 1000),
                                      Korvel::Proc::ImplNames::DEFAULT);
    return stream;
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> prepareDecodedAudio(
    Korvel::Proc::IFilterFactory& filters, const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
    long long length) {
    if (!decoded)
        return nullptr;
    return filters.CreateFilter(decoded, Korvel::Proc::SettingsFilterDurationTrimmer(length * 1000),
                                Korvel::Proc::ImplNames::DEFAULT);
}

}  // namespace Core
