#include "media/Orientation.h"

#include <engine/IStreamVideo.h>
#include <engine/ImageMetadata.h>
#include <engine/core/Property.h>

#include <basekit/ioPath.h>

#include <interface/Types/String.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

namespace Core {

namespace {

using Korvel::Proc::IImageMetadata;

constexpr int upright = 1;

int codeOfText(const std::string& text) {
    static const char* const texts[] = {
        IImageMetadata::VAL_ORIENTATION_TOP_LEFT,     IImageMetadata::VAL_ORIENTATION_TOP_RIGHT,
        IImageMetadata::VAL_ORIENTATION_BOTTOM_RIGHT, IImageMetadata::VAL_ORIENTATION_BOTTOM_LEFT,
        IImageMetadata::VAL_ORIENTATION_LEFT_TOP,     IImageMetadata::VAL_ORIENTATION_RIGHT_TOP,
        IImageMetadata::VAL_ORIENTATION_RIGHT_BOTTOM, IImageMetadata::VAL_ORIENTATION_LEFT_BOTTOM,
    };
    for (int code = 1; code <= 8; ++code)
        if (text == texts[code - 1])
            return code;
    return upright;
}

int codeOfRotation(long long degrees) {
    switch (degrees) {
        case 90:
            return 6;
        case 180:
            return 3;
        case 270:
            return 8;
        default:
            return upright;
    }
}

}  // namespace

int imageOrientation(const Types::String& path,
                     const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo>& codec) {
    Korvel::Core::Property value;
    try {
        value = Korvel::Proc::ImageMetadata::Create(Korvel::ioPath(path.toUtf8().toStdString()), codec)
                    ->GetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_ORIENTATION);
    } catch (const std::exception&) {
        LOG(WARNING) << "Picture metadata of \"" << path.toStdString()
                     << "\" can not be read; the picture is taken as upright. "
                     << boost::current_exception_diagnostic_information();
        return upright;
    }
    if (value.IsEmpty())
        return upright;
    try {
        return codeOfText(value[IImageMetadata::TEXT_VALUE].GetString());
    } catch (...) {
        return upright;
    }
}

int videoOrientation(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    const auto codec = stream->GetFormatCodec();
    const Korvel::Core::Property& metadata = codec->GetMetadata();
    if (!metadata.ChildExists("rotate") || metadata["rotate"].GetString().empty())
        return upright;
    try {
        return codeOfRotation(metadata["rotate"].GetInt64());
    } catch (const std::exception&) {
        LOG(WARNING) << "The rotation \"" << metadata["rotate"].GetString()
                     << "\" of a video is not a number; the video is taken as upright.";
        return upright;
    }
}

}  // namespace Core
