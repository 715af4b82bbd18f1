#include "logic/Bundle/DescriptionParseRules.h"

namespace Bundle {

DescriptionParseRules::DescriptionParseRules(const QString& descriptionFileName, const QString& manifestFileName)
    : descriptionFileName(descriptionFileName),
      manifestFileName(manifestFileName),
      rootTag(QStringLiteral("versions")),
      projectTag(QStringLiteral("project")),
      fileAttribute(QStringLiteral("file")),
      versionAttribute(QStringLiteral("version")),
      additionalsTag(QStringLiteral("additionals")) {}

DescriptionParseRules createParseRules() {
    return DescriptionParseRules(QStringLiteral("version.xml"), QStringLiteral("config.xml"));
}

}  // namespace Bundle

Bundle::DescriptionParseRules createParseRules() {
    return Bundle::DescriptionParseRules(QStringLiteral("versions.xml"), QStringLiteral("project.xml"));
}
