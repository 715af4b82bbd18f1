#include "MigrationTestSupport.h"

#include <gtest/gtest.h>

#include <QtXml/QDomNamedNodeMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace MigrationTests {

namespace {

void writeNode(const QDomNode& node, int depth, std::string& out);

void writeChildren(const QDomNode& node, int depth, std::string& out) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        writeNode(child, depth, out);
}

void writeNode(const QDomNode& node, int depth, std::string& out) {
    const std::string indent(std::size_t(depth) * 2, ' ');
    if (node.isText()) {
        const QString text = node.nodeValue().trimmed();
        if (!text.isEmpty())
            out += indent + "\"" + text.toStdString() + "\"\n";
        return;
    }
    if (!node.isElement())
        return;
    const QDomElement element = node.toElement();
    std::vector<std::pair<QString, QString>> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.emplace_back(map.item(i).nodeName(), map.item(i).nodeValue());
    std::sort(attributes.begin(), attributes.end());
    out += indent + "<" + element.tagName().toStdString();
    for (const auto& [name, value] : attributes)
        out += " " + name.toStdString() + "=\"" + value.toStdString() + "\"";
    out += ">\n";
    writeChildren(element, depth + 1, out);
}

}  // namespace

QDomDocument parse(const QString& xml) {
    QDomDocument document;
    QString message;
    int line = 0;
    EXPECT_TRUE(document.setContent(xml, false, &message, &line)) << message.toStdString() << " at line " << line;
    return document;
}

std::string tree(const QDomNode& node) {
    std::string out;
    if (node.isElement())
        writeNode(node, 0, out);
    else
        writeChildren(node, 0, out);
    return out;
}

}  // namespace MigrationTests
