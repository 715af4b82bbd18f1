// The predeclarations found by the ids they declare and by their owners
// through the document's index, kept up to date as items come and go, and
// the items that removals leave numbered once, as they are read or written.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/PredeclarationText.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using MigrationTests::parse;

// Items declaring `oid` and owned by `poid`, with the index `index`.
QString declaration(int index, int oid, int poid) {
    return QStringLiteral("<Item type=\"Item\" index=\"%1\"><Data type=\"Predeclare\" objectId=\"%2\">"
                          "<oid type=\"ObjectRef\" value=\"%3\"/><poid type=\"ObjectRef\" value=\"%4\"/>"
                          "</Data></Item>")
        .arg(index)
        .arg(900 + index)
        .arg(oid)
        .arg(poid);
}

// A predeclarator of items declaring 10, 11, 12, 10 again and 13, the
// second and fourth owned by 10, the fifth by none.
Archive::Document declarations() {
    return parse(QStringLiteral("<Archive><RootObject type=\"Predeclarator\" objectId=\"1\">"
                                "<predeclarations type=\"Array\" size=\"5\">") +
                 declaration(1, 10, 0) + declaration(2, 11, 10) + declaration(3, 12, 0) + declaration(4, 10, 10) +
                 declaration(5, 13, 0) + QStringLiteral("</predeclarations></RootObject></Archive>"));
}

std::vector<long long> declaredIds(const QVector<Archive::Element>& items) {
    std::vector<long long> ids;
    for (const Archive::Element& item : items)
        ids.push_back(Archive::childValue(item.firstChildElement(QStringLiteral("Data")), QStringLiteral("oid")));
    return ids;
}

std::vector<QString> indexes(const Archive::Element& list) {
    std::vector<QString> found;
    Archive::forChildren(list, QStringLiteral("Item"),
                         [&](const Archive::Element& item) { found.push_back(item.attribute(QStringLiteral("index"))); });
    return found;
}

TEST(PredeclarationIndexTest, ItemsAreFoundByIdAndOwnerInTheirOrderAsTheyComeAndGo) {
    Archive::Document document = declarations();
    Archive::Element list = document.predeclarations();
    EXPECT_EQ(declaredIds(list.declarationsOf({10, 13, 99})), (std::vector<long long>{10, 10, 13}));
    EXPECT_EQ(declaredIds(list.declarationsOwnedBy({10})), (std::vector<long long>{11, 10}));
    // Those of no owner.
    EXPECT_EQ(declaredIds(list.declarationsOwnedBy({0})), (std::vector<long long>{10, 12, 13}));

    long long counter = 50;
    Archive::addPredeclaration(list, document, QStringLiteral("Types::Transform"), 11, counter, 12, {});
    EXPECT_EQ(declaredIds(list.declarationsOf({12})), (std::vector<long long>{12, 12}));
    EXPECT_EQ(declaredIds(list.declarationsOwnedBy({11})), (std::vector<long long>{12}));

    list.removeChild(list.firstChildElement());
    Archive::Element moved = list.firstChildElement();
    Archive::Element other = document.createElement(QStringLiteral("list"));
    other.appendChild(moved);
    EXPECT_EQ(declaredIds(list.declarationsOf({10, 11})), (std::vector<long long>{10}));
    EXPECT_EQ(declaredIds(list.declarationsOwnedBy({10})), (std::vector<long long>{10}));
    list.appendChild(moved);
    EXPECT_EQ(declaredIds(list.declarationsOf({11})), (std::vector<long long>{11}));
    EXPECT_TRUE(Archive::Element().declarationsOf({10}).isEmpty());
}

// Passes one after another write what passes numbering at once write, and
// what is read sees the numbers too.
TEST(PredeclarationIndexTest, WhatRemovalsLeaveIsNumberedAsOnePassAtATimeWouldNumberIt) {
    Archive::Document document = declarations();
    Archive::Element list = document.predeclarations();
    EXPECT_TRUE(Archive::removePredeclare(list, {11}));
    long long counter = 50;
    Archive::addPredeclaration(list, document, QStringLiteral("Types::Transform"), 0, counter, 14, {});
    EXPECT_TRUE(Archive::removePredeclare(list, {10}));
    Archive::addPredeclaration(list, document, QStringLiteral("Types::Transform"), 0, counter, 15, {});
    EXPECT_FALSE(Archive::removePredeclare(list, {99}));

    Archive::Document expected = declarations();
    Archive::Element eager = expected.predeclarations();
    const auto declares = [](long long id) {
        return [id](Archive::Element& data) { return Archive::childValue(data, QStringLiteral("oid")) == id; };
    };
    counter = 50;
    Archive::removeItemsFromList(eager, declares(11));
    Archive::addPredeclaration(eager, expected, QStringLiteral("Types::Transform"), 0, counter, 14, {});
    Archive::removeItemsFromList(eager, declares(10));
    Archive::addPredeclaration(eager, expected, QStringLiteral("Types::Transform"), 0, counter, 15, {});
    Archive::removeItemsFromList(eager, declares(99));

    const QByteArray written = document.toByteArray();
    EXPECT_EQ(written.toStdString(), expected.toByteArray().toStdString());
    EXPECT_EQ(document.takeByteArray().toStdString(), written.toStdString());

    Archive::Document read = declarations();
    Archive::Element items = read.predeclarations();
    EXPECT_TRUE(Archive::removePredeclare(items, {10}));
    EXPECT_EQ(indexes(items), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(items.attribute(QStringLiteral("size")), QStringLiteral("3"));
}

// Items added as one text, after a removal that waits to number the
// others, are each found, counted and written as added one by one.
TEST(PredeclarationIndexTest, ItemsAddedTogetherAreWhatAddingThemOneByOneMakes) {
    Archive::Document together = declarations();
    Archive::Element list = together.predeclarations();
    EXPECT_TRUE(Archive::removePredeclare(list, {11}));
    long long counter = 50;
    Archive::PredeclarationText text(list, counter);
    EXPECT_EQ(text.add("Transformation::Object", 10, 0, {20, 21}), 51);
    EXPECT_EQ(text.add("Types::Transform", 51, 21, {}), 21);
    text.appendTo(together);
    EXPECT_EQ(counter, 53);

    Archive::Document apart = declarations();
    Archive::Element eager = apart.predeclarations();
    EXPECT_TRUE(Archive::removePredeclare(eager, {11}));
    long long apartCounter = 50;
    Archive::addPredeclaration(eager, apart, QStringLiteral("Transformation::Object"), 10, apartCounter, 0, {20, 21});
    Archive::addPredeclaration(eager, apart, QStringLiteral("Types::Transform"), 51, apartCounter, 21, {});

    EXPECT_EQ(declaredIds(list.declarationsOwnedBy({10, 51})), (std::vector<long long>{10, 51, 21}));
    EXPECT_EQ(indexes(list), (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(list.attribute(QStringLiteral("size")), QStringLiteral("6"));
    EXPECT_EQ(together.maxObjectId(), apart.maxObjectId());
    EXPECT_EQ(together.toByteArray().toStdString(), apart.toByteArray().toStdString());
}

// An item taken out or put among the others after a removal leaves them
// numbered as the removal left them.
TEST(PredeclarationIndexTest, ItemsMovedAfterARemovalFindTheOthersNumbered) {
    Archive::Document document = declarations();
    Archive::Element list = document.predeclarations();
    Archive::removePredeclare(list, {11});
    Archive::Element first = list.firstChildElement();
    list.removeChild(first);
    list.appendChild(first);
    EXPECT_EQ(indexes(list), (std::vector<QString>{"2", "3", "4", "1"}));

    Archive::Document other = declarations();
    Archive::Element items = other.predeclarations();
    Archive::removePredeclare(items, {12});
    items.replaceChild(other.createElement(QStringLiteral("Item")), items.firstChildElement());
    EXPECT_EQ(indexes(items), (std::vector<QString>{"", "2", "3", "4"}));
}

}  // namespace
