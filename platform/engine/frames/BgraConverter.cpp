#include "engine/frames/BgraConverter.h"

#include "engine/ProcException.h"
#include "engine/ff/FFPtr.h"
#include "engine/ff/WorkerThreads.h"
#include "engine/frames/DataVideoFF.h"
#include "engine/frames/YuvColours.h"

#include <cstring>
#include <optional>
#include <string>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Korvel::FF {

namespace {

// The scaler's x86 code stores BGRA pixels in blocks of 8 or 16. A row whose
// width is a whole number of blocks ends on its last pixel; any other row's
// last block runs on into the next row, or past the end of the picture.
constexpr int block = 16;
// Rows of the scratch picture are rounded up to this many pixels, room for
// the last block of any width.
constexpr int scratchAlignment = 64;

void keepBuffer(void*, std::uint8_t*) {}

// Whether the scaler converts every pair of pixels on its own, so that
// columns converted apart equal the whole row converted at once: its
// unscaled YUV to RGB path, which it takes for these formats at even heights.
bool pairsConvertApart(const AVFrame& source) {
    switch (source.format) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUVA420P: return source.height % 2 == 0;
        default: return false;
    }
}

// The left columns that the scaler may write straight into rows of any
// stride; the others go through the scratch picture.
int directColumns(const AVFrame& source) {
    if (source.width % block == 0)
        return source.width;
    return pairsConvertApart(source) ? source.width / block * block : 0;
}

struct ContextFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// A scaling context for frames of one format, size and colour encoding,
// rebuilt when they change.
class Scaler {
public:
    void Prepare(const AVFrame& source, int width, int threads) {
        const Key key{width, source.height, source.format, ColoursOf(source)};
        if (context_ && key == key_)
            return;
        context_.reset();
        std::unique_ptr<SwsContext, ContextFreer> context(sws_alloc_context());
        if (context) {
            av_opt_set_int(context.get(), "srcw", width, 0);
            av_opt_set_int(context.get(), "srch", source.height, 0);
            av_opt_set_int(context.get(), "src_format", source.format, 0);
            av_opt_set_int(context.get(), "dstw", width, 0);
            av_opt_set_int(context.get(), "dsth", source.height, 0);
            av_opt_set_int(context.get(), "dst_format", AV_PIX_FMT_BGRA, 0);
            // What the ffmpeg command uses.
            av_opt_set_int(context.get(), "sws_flags", SWS_BICUBIC, 0);
            // Slices of one picture on several threads.
            av_opt_set_int(context.get(), "threads", threads, 0);
        }
        if (!context || sws_init_context(context.get(), nullptr, nullptr) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN,
                              "Can not convert frames of format " + std::to_string(source.format));
        SetColours(*context, key.colours, std::nullopt);
        context_ = std::move(context);
        key_ = key;
    }

    // The scaler runs its slice threads only for frames, which it holds by
    // reference while it works. A negative FFmpeg error code on failure.
    int Scale(AVFrame& output, const AVFrame& source) { return sws_scale_frame(context_.get(), &output, &source); }

private:
    struct Key {
        int width = 0;
        int height = 0;
        int format = -1;
        // The colours of the whole picture, also for its columns apart.
        std::optional<YuvColours> colours;

        bool operator==(const Key& other) const {
            return width == other.width && height == other.height && format == other.format &&
                   colours == other.colours;
        }
    };

    std::unique_ptr<SwsContext, ContextFreer> context_;
    Key key_;
};

void check(int error) {
    if (error < 0)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not convert a frame");
}

FramePtr newFrame() {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame converter");
    return frame;
}

}  // namespace

struct BgraConverter::Impl {
    explicit Impl(int threads) : threads(threads > 0 ? threads : WorkerThreads()) {}

    const int threads;
    // Columns written straight into the target.
    Scaler direct;
    // The other columns, written into `scratch` and copied from there.
    Scaler padded;
    FramePtr scratch = newFrame();
    // The target, lent to the scaler as a frame.
    FramePtr target = newFrame();
    // The source from a column on.
    FramePtr columns = newFrame();

    // `source` from column `left` on, which falls on whole chroma samples.
    const AVFrame& Columns(const AVFrame& source, int left) {
        if (left == 0)
            return source;
        av_frame_unref(columns.get());
        if (av_frame_ref(columns.get(), &source) < 0)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not convert a frame");
        for (int plane = 0; plane < AV_NUM_DATA_POINTERS && columns->data[plane]; ++plane)
            columns->data[plane] += av_image_get_linesize(static_cast<AVPixelFormat>(source.format), left, plane);
        columns->width = source.width - left;
        return *columns;
    }

    void ConvertDirect(const AVFrame& source, int width, std::uint8_t* pixels, int stride) {
        direct.Prepare(source, width, threads);
        AVFrame& output = *target;
        output.format = AV_PIX_FMT_BGRA;
        output.width = width;
        output.height = source.height;
        output.data[0] = pixels;
        output.linesize[0] = stride;
        output.buf[0] =
            av_buffer_create(pixels, static_cast<std::size_t>(stride) * source.height, &keepBuffer, nullptr, 0);
        if (!output.buf[0])
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not convert a frame");
        const int error = direct.Scale(output, source);
        av_frame_unref(&output);
        check(error);
    }

    void ConvertPadded(const AVFrame& source, int left, std::uint8_t* pixels, int stride) {
        const int width = source.width - left;
        padded.Prepare(source, width, threads);
        const int room = FFALIGN(width, scratchAlignment);
        if (scratch->width != room || scratch->height != source.height) {
            av_frame_unref(scratch.get());
            scratch->format = AV_PIX_FMT_BGRA;
            scratch->width = room;
            scratch->height = source.height;
            if (av_frame_get_buffer(scratch.get(), 0) < 0) {
                av_frame_unref(scratch.get());
                KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not convert a frame");
            }
        }
        const int error = padded.Scale(*scratch, Columns(source, left));
        av_frame_unref(columns.get());
        check(error);
        const std::size_t bytes = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < source.height; ++y)
            std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * stride + left * 4,
                        scratch->data[0] + static_cast<std::ptrdiff_t>(y) * scratch->linesize[0], bytes);
    }
};

BgraConverter::BgraConverter(int threads) : impl_(std::make_unique<Impl>(threads)) {}
BgraConverter::~BgraConverter() = default;

void BgraConverter::Convert(const Proc::IDataVideo& frame, std::uint8_t* target, int stride) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(&frame);
    if (!data)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "Can not convert a frame of another engine");
    const AVFrame& source = data->GetAVFrame();
    const int direct = directColumns(source);
    if (direct > 0)
        impl_->ConvertDirect(source, direct, target, stride);
    if (direct < source.width)
        impl_->ConvertPadded(source, direct, target, stride);
}

}  // namespace Korvel::FF
