#include "logic/Bundle/BundleWriter.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/IContentWriter.h"
#include "logic/Project/AdaptOldVersions.h"

#include <QtCore/QUuid>

BundleWriter::BundleWriter(const std::shared_ptr<Bundle::IContentWriter>& writer)
    : AbstractContentReceiver(writer), writer_(writer) {
    Bundle::WriteVersionsFile(Project::kCurrentVersion, writer_, createParseRules());
}

void BundleWriter::AddProjetContent(const QByteArray& manifest) {
    writer_->AddContent(createParseRules().manifestFileName, manifest);
}

QString BundleWriter::GenerateImageUuid(const Types::Image*) {
    return QUuid::createUuid().toString();
}

QString BundleWriter::GenerateBlobUuid(const Types::Blob*) {
    return QUuid::createUuid().toString();
}
