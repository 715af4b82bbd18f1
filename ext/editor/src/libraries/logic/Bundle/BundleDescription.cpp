#include "logic/Bundle/BundleDescription.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/IContentReader.h"
#include "logic/Bundle/IContentWriter.h"

#include <interface/Serialize/XmlScanner.h>

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamWriter>
#include <QtXmlPatterns/QAbstractMessageHandler>
#include <QtXmlPatterns/QXmlNamePool>
#include <QtXmlPatterns/QXmlQuery>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Bundle {

namespace {

// Keeps the query's complaints about a description that is not XML out of
// the log.
class Silence : public QAbstractMessageHandler {
protected:
    void handleMessage(QtMsgType, const QString&, const QUrl&, const QSourceLocation&) override {}
};

}  // namespace

void WriteVersionsFile(int version, const std::shared_ptr<IContentWriter>& writer, const DescriptionParseRules& rules) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setCodec("UTF-8");
    xml.writeStartDocument();
    xml.writeStartElement(rules.rootTag);
    xml.writeStartElement(rules.projectTag);
    xml.writeAttribute(rules.fileAttribute, rules.manifestFileName);
    xml.writeAttribute(rules.versionAttribute, QString::number(version));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    writer->AddContent(rules.descriptionFileName, bytes);
}

namespace {

// Finds the first element of the project tag under the root tag, and the
// first element of each name under an element of the additionals tag.
class DescriptionElements : public Serialize::XmlScanner::Handler {
public:
    explicit DescriptionElements(const DescriptionParseRules& rules)
        : rootTag_(rules.rootTag.toStdString()),
          projectTag_(rules.projectTag.toStdString()),
          additionalsTag_(rules.additionalsTag.toStdString()) {}

    std::optional<std::uint32_t> project;
    std::map<std::string_view, std::uint32_t> additionals;

    void startElement(std::string_view localName, std::uint32_t at, const Serialize::XmlScanner::Attribute*,
                      int) override {
        ++depth_;
        if (depth_ == 1) {
            rootMatches_ = localName == rootTag_;
        } else if (depth_ == 2 && rootMatches_) {
            if (!project && localName == projectTag_)
                project = at;
            inAdditionals_ = localName == additionalsTag_;
        } else if (depth_ == 3 && inAdditionals_) {
            additionals.emplace(localName, at);
        }
    }
    void endElement() override {
        if (depth_-- == 2)
            inAdditionals_ = false;
    }

private:
    const std::string rootTag_;
    const std::string projectTag_;
    const std::string additionalsTag_;
    int depth_ = 0;
    bool rootMatches_ = false;
    bool inAdditionals_ = false;
};

}  // namespace

BundleDescription::BundleDescription(const std::shared_ptr<IContentReader>& reader, const DescriptionParseRules& rules)
    : reader_(reader), rules_(rules) {
    QByteArray bytes;
    if (!reader_->GetContent(rules_.descriptionFileName, bytes))
        return;
    const std::string_view document(bytes.constData(), std::size_t(bytes.size()));
    DescriptionElements elements(rules_);
    try {
        Serialize::XmlScanner::scan(document, kMaxAttributes, elements);
    } catch (const Serialize::ArchiveError&) {
        return;
    }
    for (const auto& [name, offset] : elements.additionals)
        additionals_.insert(QString::fromUtf8(name.data(), int(name.size())),
                            QString::fromStdString(Serialize::XmlScanner::text(document, offset)));
    if (!elements.project)
        return;
    std::string buffer;
    const auto attribute = [&](const QString& name) {
        const auto text = Serialize::XmlScanner::attribute(document, *elements.project, name.toStdString(), buffer);
        return text ? QString::fromUtf8(text->data(), int(text->size())) : QString();
    };
    const QString versionText = attribute(rules_.versionAttribute);
    bool ok = false;
    const int version = versionText.toInt(&ok, 10);
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // A version too large for an int is still one above every other.
    if (!ok && digits.match(versionText).hasMatch())
        version_ = std::numeric_limits<int>::max();
    else
        version_ = ok ? version : 0;
    const QString manifest = attribute(rules_.fileAttribute);
    if (IsInsideName(manifest))
        manifest_ = manifest;
}

int BundleDescription::bundleVersion() const {
    return version_;
}

QString BundleDescription::manifestFile() const {
    return manifest_;
}

QString BundleDescription::additionalValue(const QString& name) const {
    return additionals_.value(name);
}

QString BundleDescription::DoQuery(const QString& query) const {
    QByteArray bytes;
    if (!reader_->GetContent(rules_.descriptionFileName, bytes))
        return QString();
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QString();
    QXmlNamePool names;
    QXmlQuery xquery(QXmlQuery::XQuery10, names);
    Silence silence;
    xquery.setMessageHandler(&silence);
    if (!xquery.setFocus(&buffer))
        return QString();
    xquery.setQuery(query);
    if (!xquery.isValid())
        return QString();
    QStringList answers;
    if (!xquery.evaluateTo(&answers) || answers.isEmpty())
        return QString();
    return answers.first();
}

}  // namespace Bundle
