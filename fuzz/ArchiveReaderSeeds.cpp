// Writes the seed corpus of archive_reader_fuzz into the folder given as the
// only argument: archives of the sample classes whose images and blobs refer
// to the fuzz target's fixed content, and one that carries its own picture
// after a NUL byte.
#include "FuzzContent.h"
#include "SampleGraph.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <cstdio>

namespace {

// Answers with the id chosen for each image or blob object.
class FixedIds : public Serialize::IContentReceiver {
public:
    void choose(const void* object, const QString& id) { ids_.insert(object, id); }
    const QString& PutImage(const Types::Image* image) override { return id(image); }
    const QString& PutBlob(const Types::Blob* blob) override { return id(blob); }

private:
    const QString& id(const void* object) {
        auto known = ids_.find(object);
        return known == ids_.end() ? empty_ : *known;
    }

    QHash<const void*, QString> ids_;
    const QString empty_ = QStringLiteral("Empty");
};

bool save(const QDir& folder, const char* name, const QByteArray& bytes) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    FixedIds receiver;
    bool saved = true;

    Sample::WorkedExample example;
    saved &= save(folder, "scene.xml", Serialize::WriteArchive(&example.scene, receiver));

    const Types::String title(QStringLiteral("clip"));
    const Types::Image picture, thumbnail;
    const Types::Blob data;
    receiver.choose(&picture, FuzzContent::kPicture);
    receiver.choose(&thumbnail, FuzzContent::kDamaged);
    receiver.choose(&data, FuzzContent::kBlob);
    Sample::Media media;
    media.title = &title;
    media.picture = &picture;
    media.thumbnail = &thumbnail;
    media.data = &data;
    media.level = 0.25;
    saved &= save(folder, "media.xml", Serialize::WriteArchive(&media, receiver));

    const Types::Image carried;
    receiver.choose(&carried, FuzzContent::kInput);
    media.picture = &carried;
    media.thumbnail = &carried;
    media.data = nullptr;
    saved &= save(folder, "media-with-content.bin",
                  Serialize::WriteArchive(&media, receiver) + '\0' + FuzzContent::picturePng());

    Sample::Node first, second;
    first.name = "first";
    first.other = &second;
    second.other = &first;
    saved &= save(folder, "cycle.xml", Serialize::WriteArchive(&first, receiver));

    Sample::Square square;
    square.sides = 4;
    square.size = 2.5;
    saved &= save(folder, "square.xml", Serialize::WriteArchive(&square, receiver));

    Sample::FrameLink link;
    link.scene = &example.scene;
    link.frame = &example.scene.frame;
    saved &= save(folder, "frame-link.xml", Serialize::WriteArchive(&link, receiver));
    return saved ? 0 : 1;
}
