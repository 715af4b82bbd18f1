#include "SceneSizeDelegates.h"

#include <interface/Editor/Object.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Transform.h>

#include <scenebase/Transforms.h>

#include <cmath>

const QSizeF s_maxSceneSize(800, 800);

namespace {

const QSizeF kNoSize(-1, -1);

QSizeF fitted(const QSizeF& size) { return size.scaled(s_maxSceneSize, Qt::KeepAspectRatio); }

// The stored width shown with its pixel aspect; a ratio that is not positive
// counts as square pixels.
int displayWidth(const Media::Video& video) {
    if (video.aspectX <= 0 || video.aspectY <= 0)
        return video.width;
    const long long product = static_cast<long long>(video.width) * video.aspectX;
    return static_cast<int>(static_cast<double>(product) / video.aspectY + 0.5);
}

void applyEffect(const Effect::Object& effect, int& w, int& h) {
    if (effect.id == Effect::Id::Transpose) {
        if (const auto* transpose = dynamic_cast<const Effect::Transpose*>(&effect)) {
            if (static_cast<int>(transpose->angle) % 180 != 0)
                std::swap(w, h);
        }
    } else if (effect.id == Effect::Id::Crop) {
        if (const auto* crop = dynamic_cast<const Effect::Crop*>(&effect)) {
            bool invertible = false;
            const QTransform inverse = SetRotation(crop->transform.toQTransform(), 0).inverted(&invertible);
            if (!invertible)
                return;
            const QSizeF scale = ExtractScale(FromUniform(QRectF(0, 0, w, h), inverse));
            w = static_cast<int>(scale.width() * w);
            h = static_cast<int>(scale.height() * h);
        }
    }
}

}  // namespace

SceneSizeDelegate timelineSizeDelegate() {
    return [](const Editor::Object* session) {
        if (!session || !session->timeline)
            return kNoSize;
        const Media::Video& video = *session->timeline;
        return fitted(QSizeF(video.width, video.height));
    };
}

SceneSizeDelegate clipSizeDelegate(const std::set<std::string>& excludedEffects) {
    return [excludedEffects](const Editor::Object* session) {
        if (!session || !session->timeline || session->clips.empty())
            return kNoSize;
        const Timeline::Clip* clip = *session->clips.begin();
        if (!clip || !clip->file || clip->file->videoTracks.empty())
            return kNoSize;
        const auto& tracks = clip->file->videoTracks;
        // A track index outside the file's video tracks has no size.
        if (clip->mediaTrack < 0 || clip->mediaTrack >= static_cast<int>(tracks.size()) || !tracks[clip->mediaTrack])
            return kNoSize;
        const Media::Video& video = *tracks[clip->mediaTrack];
        int w = displayWidth(video);
        int h = video.height;
        for (const Effect::Object* effect : clip->effects) {
            if (effect && !excludedEffects.count(effect->id))
                applyEffect(*effect, w, h);
        }
        return fitted(QSizeF(w, h));
    };
}
