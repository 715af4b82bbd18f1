#include "interface/Media/View.h"

namespace Media {

void View<Media::File>::fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) {
    if (!old->isOpened && now->isOpened)
        fileOpened(file);
    else if (old->isOpened && !now->isOpened)
        fileClosed(file);
    if (!old->isFailed && now->isFailed)
        fileFailed(file);
}

}  // namespace Media
