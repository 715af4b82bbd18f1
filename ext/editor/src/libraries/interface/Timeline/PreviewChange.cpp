#include <interface/Timeline/PreviewChange.h>

#include <interface/Timeline/Clip.h>

namespace Timeline {

bool isPreviewChange(const Clip& before, const Clip& after) {
    if (before.preview == after.preview)
        return false;
    Clip same(after);
    same.preview = before.preview;
    return same == before;
}

}  // namespace Timeline
