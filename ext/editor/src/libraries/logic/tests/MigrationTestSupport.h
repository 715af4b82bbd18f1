#pragma once

// Archive documents for the migration tests: parsing a text, the tree of a
// document as text with its attributes sorted, and running one adaptor.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QImage>
#include <logic/Project/ArchiveDocument.h>

#include <string>
#include <vector>

namespace MigrationTests {

// The document of `xml`; fails the test when it does not parse.
Archive::Document parse(const QString& xml);

// An element, or a document's elements, with their attributes in name
// order, one per line, indented by depth; white-space text is left out,
// other text kept.
std::string tree(const Archive::Element& node);
std::string tree(const Archive::Document& document);

// One predeclaration entry of an archive's object table, its references
// given as the "refs" element.
QString predeclareEntry(int index, long long record, const char* type, long long oid, long long poid,
                        const QString& refs);

// An SVG picture of 40 by 40 drawn on white.
QImage renderedSvg(const QString& svg);

// `before` run through a new Adaptor, as tree text.
template <class Adaptor>
std::string adapted(const QString& before) {
    Archive::Document document = parse(before);
    Adaptor().adapt(document);
    return tree(document);
}

// A document before one adaptor and after it.
struct Case {
    const char* name;
    QString before;
    QString after;
};

// Each case's document run through a new Adaptor gives its "after".
template <class Adaptor>
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(adapted<Adaptor>(c.before), tree(parse(c.after))) << c.name;
}

// An archive of a "Predeclarator" (id 1) with `size` and the items
// `entries`, then `bodies`.
QString declaredArchive(int size, const QString& entries, const QString& bodies);

// An array field `name` of object references to `ids`.
QString refs(const char* name, const std::vector<long long>& ids);

// The body of an effect as the adaptors add them, numbered, then `fields`.
QString numberedEffect(const char* type, long long id, int kind, const char* tag, int group,
                       const QString& fields = QString());

}  // namespace MigrationTests
