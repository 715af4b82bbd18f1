#pragma once

// What the editor's file parser makes of a generated clip, and the clip's
// pictures as the sticker player draws them.

#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <media/FileParserImpl.h>
#include <media/FrameToImage.h>

#include <engine/IStreamVideo.h>
#include <engine/core/CoreManager.h>

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

inline std::unique_ptr<Core::FileParserImpl> parseClip(const QString& path) {
    auto parser = std::make_unique<Core::FileParserImpl>(Types::String(path), Korvel::Core::CoreManager::Instance());
    parser->execute();
    return parser;
}

// The picture at `time` (microseconds) of the parser's first video stream,
// keeping its alpha; a null picture when there is none.
inline QImage pictureAt(const Core::FileParserImpl& parser, long long time) {
    if (parser.videoTracks().empty())
        return {};
    const auto stream = parser.videoStreams().at(parser.videoTracks().front().index);
    stream->RequestSeek(time, nullptr);
    stream->DoSeek();
    const auto frame = stream->Read();
    if (!frame)
        return {};
    const std::unique_ptr<Types::Image> picture(frameToImage(frame, Qt::transparent));
    return *picture;
}
