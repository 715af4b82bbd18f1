#pragma once

#include <logic/Bundle/AbstractContentReceiver.h>

class QByteArray;

namespace Bundle {

// The content receiver of a saved user item (a folder bundle): writes the
// description "version.xml" (version 2) when it is made and stores the
// manifest "config.xml". Its first image is "images/preview.png", further
// ones "images/preview-2.png", "images/preview-3.png" and so on; blobs
// likewise from "blob/.blob" on ("blob/-2.blob", ...).
class PresetWriter : public AbstractContentReceiver {
public:
    // The version a new user item states.
    static constexpr int kVersion = 2;

    // The writer's exceptions pass through.
    explicit PresetWriter(const std::shared_ptr<IContentWriter>& writer);

    // Stores the item's archive under "config.xml".
    void AddPresetContent(const QByteArray& manifest);

protected:
    QString GenerateImageUuid(const Types::Image* image) override;
    QString GenerateBlobUuid(const Types::Blob* blob) override;

private:
    std::shared_ptr<IContentWriter> writer_;
    int images_ = 0;
    int blobs_ = 0;
};

}  // namespace Bundle
