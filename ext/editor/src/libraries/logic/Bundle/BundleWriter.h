#pragma once

#include <logic/Bundle/AbstractContentReceiver.h>

class QByteArray;

// The content receiver of a project file: writes the description
// "versions.xml" (version 23) when it is made, names each image and blob by
// a new random UUID, and stores the manifest "project.xml".
class BundleWriter : public Bundle::AbstractContentReceiver {
public:
    // The writer's exceptions pass through.
    explicit BundleWriter(const std::shared_ptr<Bundle::IContentWriter>& writer);

    // Stores the project's archive under "project.xml".
    void AddProjetContent(const QByteArray& manifest);

protected:
    QString GenerateImageUuid(const Types::Image* image) override;
    QString GenerateBlobUuid(const Types::Blob* blob) override;

private:
    std::shared_ptr<Bundle::IContentWriter> writer_;
};
