#pragma once

#include <logic/Bundle/DescriptionParseRules.h>

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

namespace Bundle {

class IContentReader;
class IContentWriter;

// Writes the description file of a bundle: the root element with one
// element that names the manifest and states the version. The writer's
// exceptions pass through.
void WriteVersionsFile(int version, const std::shared_ptr<IContentWriter>& writer, const DescriptionParseRules& rules);

// Answers questions on a bundle's description file. Never throws and never
// logs: whatever can't be read (no description, not XML, no such element or
// attribute) gives an empty answer. The version, the manifest and the
// additional values come from one linear scan of the description made at
// construction.
class BundleDescription {
public:
    // The most attributes an element of a description has; one with more is
    // not a description.
    static constexpr int kMaxAttributes = 8;

    BundleDescription(const std::shared_ptr<IContentReader>& reader, const DescriptionParseRules& rules);

    // The stated version; 0 when there is none or it is not a decimal number,
    // the largest int for a number too large for one.
    int bundleVersion() const;
    // The stated manifest; empty when there is none or the name leaves the
    // bundle (see IsInsideName).
    QString manifestFile() const;
    // The text of the first element of that name under an additionals
    // element; empty when there is none.
    QString additionalValue(const QString& name) const;
    // The first string of an XQuery over the description, read again; empty
    // when the query is not valid or has no answer.
    QString DoQuery(const QString& query) const;

private:
    std::shared_ptr<IContentReader> reader_;
    DescriptionParseRules rules_;
    int version_ = 0;
    QString manifest_;
    QHash<QString, QString> additionals_;
};

}  // namespace Bundle
