#pragma once

namespace Korvel::Proc {

// The engine's numeric codes of processing and transcoding failures. Only
// the codes the engine raises itself are named; the others pass as numbers.
enum TranscodingErrors : int {
    TE_NONE = 0,
    // The container cannot hold the codec, or no container has the name.
    TE_INVALID_PRESET = 6,
    TE_UNKNOWN = 8,
    // No decoder or encoder for the codec.
    TE_CODEC_NOT_SUPPORTED = 11,
    // Intel's hardware acceleration failed; coding without it may work.
    TE_INTEL_MEDIA_FAILED = 12,
    // A codec that exists could not be opened.
    TE_CODEC_OPEN_FAILED = 14,
    // The encoder cannot take the frame size.
    TE_FRAME_SIZE_NOT_SUPPORTED = 15,
    TE_NO_SPACE_LEFT = 22,
    // The output file cannot be created or written.
    TE_OUTPUT_FAILED = 33,
    TE_OUT_OF_MEMORY = 34,
    // The input is missing, unreadable or not a media file the engine knows.
    TE_INPUT_CORRUPTED = 36,
    // The folder of stabilized files cannot take the stabilizer's files.
    TE_STABILIZED_PATH_UNUSABLE = 43,
};

}  // namespace Korvel::Proc
