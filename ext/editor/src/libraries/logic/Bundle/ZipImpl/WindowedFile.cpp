#include "logic/Bundle/ZipImpl/WindowedFile.h"

#include <algorithm>
#include <cstring>

namespace Bundle {

namespace {
constexpr qint64 windowSize = 64 * 1024;
}

WindowedFile::WindowedFile(const QString& path) : file_(path) {}

WindowedFile::~WindowedFile() = default;

bool WindowedFile::open(OpenMode mode) {
    if ((mode & WriteOnly) || !(mode & ReadOnly) || !file_.open(ReadOnly | Unbuffered))
        return false;
    size_ = file_.size();
    window_.resize(int(windowSize));
    windowStart_ = 0;
    windowFilled_ = 0;
    // This device keeps the window; a buffer of QIODevice's own would be
    // dropped at every seek.
    return QIODevice::open(ReadOnly | Unbuffered);
}

void WindowedFile::close() {
    QIODevice::close();
    file_.close();
    window_.clear();
    windowFilled_ = 0;
}

qint64 WindowedFile::size() const {
    return size_;
}

qint64 WindowedFile::readData(char* data, qint64 maxSize) {
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = pos() + done;
        if (at >= size_)
            break;
        if (at < windowStart_ || at >= windowStart_ + windowFilled_) {
            // Windows lie on a grid, so that reads stepping backwards (the
            // search for the end of a zip's directory) stay in one too.
            const qint64 start = at - at % windowSize;
            const qint64 got = file_.seek(start) ? file_.read(window_.data(), windowSize) : -1;
            windowStart_ = start;
            windowFilled_ = std::max<qint64>(got, 0);
            if (at >= windowStart_ + windowFilled_)
                return done > 0 ? done : -1;
        }
        const qint64 offset = at - windowStart_;
        const qint64 count = std::min(maxSize - done, windowFilled_ - offset);
        std::memcpy(data + done, window_.constData() + offset, size_t(count));
        done += count;
    }
    return done;
}

qint64 WindowedFile::writeData(const char*, qint64) {
    return -1;
}

}  // namespace Bundle
