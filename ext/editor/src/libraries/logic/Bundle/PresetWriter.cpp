#include "logic/Bundle/PresetWriter.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/IContentWriter.h"

namespace Bundle {

namespace {

// `base` for the first object, then `base`-2, `base`-3, ...
QString numbered(const QString& base, int& count) {
    ++count;
    return count == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(count);
}

}  // namespace

PresetWriter::PresetWriter(const std::shared_ptr<IContentWriter>& writer) : AbstractContentReceiver(writer), writer_(writer) {
    WriteVersionsFile(kVersion, writer_, createParseRules());
}

void PresetWriter::AddPresetContent(const QByteArray& manifest) {
    writer_->AddContent(createParseRules().manifestFileName, manifest);
}

QString PresetWriter::GenerateImageUuid(const Types::Image*) {
    return numbered(QStringLiteral("preview"), images_);
}

QString PresetWriter::GenerateBlobUuid(const Types::Blob*) {
    return numbered(QString(), blobs_);
}

}  // namespace Bundle
