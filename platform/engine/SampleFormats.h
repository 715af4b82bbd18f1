#pragma once

namespace Korvel::Conf {

// The engine's sample-format codes (numbered as FFmpeg numbers its own).
enum SampleFormats : int {
    SF_NONE = -1,
    SF_U8 = 0,
    SF_S16,
    SF_S32,
    SF_FLT,
    SF_DBL,
    SF_U8P,
    SF_S16P,
    SF_S32P,
    SF_FLTP,
    SF_DBLP,
    SF_S64,
    SF_S64P,
};

}  // namespace Korvel::Conf
