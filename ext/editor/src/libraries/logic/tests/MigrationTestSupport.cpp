#include "MigrationTestSupport.h"

#include <scenevector/SvgItem.h>

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <utility>
#include <vector>

namespace MigrationTests {

namespace {

void writeNode(const Archive::Element& element, int depth, std::string& out);

void writeChildren(const Archive::Element& element, int depth, std::string& out) {
    for (Archive::Element child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        writeNode(child, depth, out);
}

void writeNode(const Archive::Element& element, int depth, std::string& out) {
    const std::string indent(std::size_t(depth) * 2, ' ');
    std::vector<std::pair<QString, QString>> attributes = element.attributes();
    std::sort(attributes.begin(), attributes.end());
    out += indent + "<" + element.tagName().toStdString();
    for (const auto& [name, value] : attributes)
        out += " " + name.toStdString() + "=\"" + value.toStdString() + "\"";
    out += ">\n";
    const QString text = element.text().trimmed();
    if (!text.isEmpty())
        out += indent + "  \"" + text.toStdString() + "\"\n";
    writeChildren(element, depth + 1, out);
}

}  // namespace

Archive::Document parse(const QString& xml) {
    try {
        return Archive::Document::parse(xml.toUtf8());
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return {};
    }
}

std::string tree(const Archive::Element& node) {
    std::string out;
    writeNode(node, 0, out);
    return out;
}

std::string tree(const Archive::Document& document) {
    std::string out;
    writeChildren(document.node(), 0, out);
    return out;
}

QString predeclareEntry(int index, long long record, const char* type, long long oid, long long poid,
                        const QString& refs) {
    return QStringLiteral("<Item type='Item' index='%1'><Data type='Predeclare' objectId='%2'>"
                          "<typeName type='String' value='%3'/><oid type='ObjectRef' value='%4'/>"
                          "<poid type='ObjectRef' value='%5'/>%6</Data></Item>")
        .arg(index)
        .arg(record)
        .arg(QString::fromLatin1(type))
        .arg(oid)
        .arg(poid)
        .arg(refs);
}

QString declaredArchive(int size, const QString& entries, const QString& bodies) {
    return QStringLiteral("<Archive><RootObject type='Predeclarator' objectId='1'>"
                          "<predeclarations type='Array' size='%1'>%2</predeclarations></RootObject>%3</Archive>")
        .arg(size)
        .arg(entries, bodies);
}

QString refs(const char* name, const std::vector<long long>& ids) {
    QString items;
    int index = 0;
    for (long long id : ids)
        items += QStringLiteral("<Item type='Item' index='%1'><Data type='ObjectRef' value='%2'/></Item>")
                     .arg(++index)
                     .arg(id);
    return QStringLiteral("<%1 type='Array' size='%2'>%3</%1>").arg(QString::fromLatin1(name)).arg(ids.size()).arg(items);
}

QString numberedEffect(const char* type, long long id, int kind, const char* tag, int group, const QString& fields) {
    return QStringLiteral("<RootObject type='%1' objectId='%2'><BaseOfObject type='Effect::VideoEffect' objectId='%2'>"
                          "<BaseOfObject type='Effect::Object' objectId='%2'><id type='uint32_t' value='%3'/>"
                          "<tag type='String' value='%4'/><uniqueId type='uint32_t' value='%5'/>"
                          "<description type='String' value=''/></BaseOfObject></BaseOfObject>%6</RootObject>")
        .arg(QString::fromLatin1(type))
        .arg(id)
        .arg(kind)
        .arg(QString::fromLatin1(tag))
        .arg(group)
        .arg(fields);
}

QImage renderedSvg(const QString& svg) {
    SvgItem item(svg);
    QGraphicsScene scene(0, 0, 40, 40);
    scene.addItem(&item);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 40, 40), QRectF(0, 0, 40, 40));
    painter.end();
    scene.removeItem(&item);
    return image;
}

}  // namespace MigrationTests
