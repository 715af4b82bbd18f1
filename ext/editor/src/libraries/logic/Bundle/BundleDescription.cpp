#include "logic/Bundle/BundleDescription.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/IContentReader.h"
#include "logic/Bundle/IContentWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamWriter>
#include <QtXmlPatterns/QAbstractMessageHandler>
#include <QtXmlPatterns/QXmlNamePool>
#include <QtXmlPatterns/QXmlQuery>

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

BundleDescription::BundleDescription(const std::shared_ptr<IContentReader>& reader, const DescriptionParseRules& rules)
    : reader_(reader), rules_(rules) {}

int BundleDescription::bundleVersion() const {
    const QString text = attribute(rules_.versionAttribute);
    bool ok = false;
    const int version = text.toInt(&ok, 10);
    return ok ? version : 0;
}

QString BundleDescription::manifestFile() const {
    const QString name = attribute(rules_.fileAttribute);
    return IsInsideName(name) ? name : QString();
}

QString BundleDescription::attribute(const QString& name) const {
    return DoQuery(QStringLiteral("string(/%1/%2/attribute::%3)").arg(rules_.rootTag, rules_.projectTag, name));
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
