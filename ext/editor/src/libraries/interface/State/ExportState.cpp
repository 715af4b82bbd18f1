#include "interface/State/ExportState.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Object.h"

#include <tuple>
#include <type_traits>

namespace State {

using Serialize::Name;

template <class T>
ExportState<T>::ExportState() {
    outputAudio.channelLayout = 0;
    outputAudio.sampleRate = 0;
    outputAudio.sampleFormat = -1;
    outputVideo.width = 0;
    outputVideo.height = 0;
    outputVideo.frameRateN = 0;
    outputVideo.frameRateD = 0;
    outputVideo.aspectX = 0;
    outputVideo.aspectY = 0;
    outputVideo.resizeMode = Media::Video::Letterbox;
}

template <class T>
template <class Archive>
void ExportState<T>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"target"} & target;
        archive & Name{"isStarted"} & isStarted & Name{"isFinished"} & isFinished;
        archive & Name{"isAborted"} & isAborted & Name{"isFailed"} & isFailed;
        archive & Name{"presetId"} & presetId & Name{"formatId"} & formatId;
        archive & Name{"videoCodecId"} & videoCodecId & Name{"audioCodecId"} & audioCodecId;
        archive & Name{"errorMessage"} & errorMessage & Name{"outputFile"} & outputFile;
        archive & Name{"quality"} & quality;
        archive & Name{"outputVideo"} & outputVideo & Name{"outputAudio"} & outputAudio;
        archive & Name{"progress"} & progress & Name{"estimatedSize"} & estimatedSize;
        archive & Name{"elapsedTime"} & elapsedTime;
    }
}

template <class T>
bool ExportState<T>::operator==(const ExportState& o) const {
    return std::tie(target, isStarted, isFinished, isAborted, isFailed, presetId, formatId, videoCodecId,
                    audioCodecId, errorMessage, outputFile, quality, outputAudio, outputVideo, progress,
                    estimatedSize, elapsedTime) ==
           std::tie(o.target, o.isStarted, o.isFinished, o.isAborted, o.isFailed, o.presetId, o.formatId,
                    o.videoCodecId, o.audioCodecId, o.errorMessage, o.outputFile, o.quality, o.outputAudio,
                    o.outputVideo, o.progress, o.estimatedSize, o.elapsedTime);
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (ExportState<T>))

template <>
const char* ExportState<Timeline::Object>::NameInArchive() {
    return "ExportState";
}

template class ExportState<Timeline::Object>;

}  // namespace State
