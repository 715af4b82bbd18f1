// Writes the seed corpus of bundle_reader_fuzz into the folder given as the
// only argument: project files of the sample classes with their images and
// blobs, and projects of the older versions 0 to 22 that the migration
// brings to the current one.
#include "FuzzContent.h"
#include "OldProjects.h"
#include "SampleGraph.h"

#include <logic/State/ProjectFile.h>

#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    bool saved = true;

    const Types::String title(QStringLiteral("clip"));
    Types::Image picture;
    picture.loadFromData(FuzzContent::picturePng(), "PNG");
    const Types::Blob data(QByteArray("\x00\x01 blob \xff", 9));
    Sample::Media media;
    media.title = &title;
    media.picture = &picture;
    media.thumbnail = &picture;
    media.data = &data;
    media.level = 0.25;
    saved &= State::WriteBundle(folder.filePath(QStringLiteral("media.rmpj")), &media);

    Sample::WorkedExample example;
    saved &= State::WriteBundle(folder.filePath(QStringLiteral("scene.rmpj")), &example.scene);

    Sample::Node first, second;
    first.name = "first";
    first.other = &second;
    second.other = &first;
    saved &= State::WriteBundle(folder.filePath(QStringLiteral("cycle.rmpj")), &first);

    for (int version = 0; version <= 22; ++version)
        OldProjects::writeBundle(folder.filePath(QStringLiteral("version-%1.rmpj").arg(version)), version,
                                 OldProjects::archive(version));
    return saved ? 0 : 1;
}
