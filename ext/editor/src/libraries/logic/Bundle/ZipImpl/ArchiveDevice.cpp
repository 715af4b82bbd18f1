#include "logic/Bundle/ZipImpl/ArchiveDevice.h"

#include "logic/Bundle/ZipImpl/WindowedFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

namespace Bundle {

namespace {

// An archive's bytes in memory. It seeks past the end as a file does, where
// reads then give nothing: the unzip layer follows the offsets a damaged
// archive states.
class WholeArchive : public QBuffer {
public:
    bool seek(qint64 pos) override { return QIODevice::seek(pos); }
};

}  // namespace

std::unique_ptr<QIODevice> OpenArchiveDevice(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.size() <= kWholeArchiveSize) {
        auto whole = std::make_unique<WholeArchive>();
        whole->setData(file.readAll());
        // Unbuffered: a buffer of QIODevice's own would be dropped at every
        // seek back.
        if (whole->size() == file.size() && whole->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return whole;
    }
    return std::make_unique<WindowedFile>(path);
}

}  // namespace Bundle
