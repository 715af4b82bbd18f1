#include "RecordChannel.h"

#include <interface/Overlay/Preset.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtGui/QTransform>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Records::Walk;

Overlay::Item textItem() {
    Overlay::Item item;
    item.type = Overlay::Item::Text;
    item.text = "<p>Caf\xc3\xa9 &amp; \xe2\x80\x9cquotes\xe2\x80\x9d</p>";
    item.transform = Types::Transform::fromQTransform(QTransform().rotate(30).translate(640.25, -12.5));
    item.scriptRole = "MainTitle";
    item.editTime = 2.75;
    item.outline.color = 0x80112233u;
    item.outline.width = 3;
    item.outline.enabled = true;
    item.editable = false;
    item.features = 1;
    item.textWidth = 512.5;
    item.arcRadius = -40;
    return item;
}

Overlay::Preset samplePreset() {
    Overlay::Preset preset;
    preset.type = 2;
    preset.scriptId = "FlyIn";
    preset.scriptSpeed = 0.75;
    preset.items.push_back(textItem());
    Overlay::Item shape;
    shape.type = Overlay::Item::Svg;
    shape.text = "<svg/>";
    preset.items.push_back(shape);
    Overlay::Item unknown;
    unknown.type = 16;  // no editor, kept all the same
    preset.items.push_back(unknown);
    preset.tag = "{6f1c0a52-8a43-4c41-9d0e-1b3a2f4c5d6e}";
    preset.description = "Callout description";
    return preset;
}

TEST(OverlayPresetTest, DefaultsOfPresetAndItem) {
    const Overlay::Preset preset;
    EXPECT_EQ(preset.type, 0);
    EXPECT_EQ(preset.scriptId, "");
    EXPECT_EQ(preset.scriptSpeed, 1.0);
    EXPECT_TRUE(preset.items.empty());
    EXPECT_EQ(preset.tag, "");
    EXPECT_EQ(preset.description, "");

    const Overlay::Item item;
    EXPECT_EQ(item.type, 0);
    EXPECT_EQ(item.text, "");
    EXPECT_TRUE(item.transform.toQTransform().isIdentity());
    EXPECT_EQ(item.scriptRole, "");
    EXPECT_EQ(item.editTime, 0.0);
    EXPECT_EQ(item.outline.color, 0xff000000u);
    EXPECT_EQ(item.outline.width, 0);
    EXPECT_FALSE(item.outline.enabled);
    EXPECT_TRUE(item.editable);
    EXPECT_EQ(item.features, 0);
    EXPECT_EQ(item.textWidth, 0.0);
    EXPECT_EQ(item.arcRadius, 0.0);
    const std::set<Serialize::ObjectId> ids{item.GetObjectId(), item.transform.GetObjectId(),
                                            item.outline.GetObjectId()};
    EXPECT_EQ(ids.size(), 3u) << "the item, its transform and its outline each have an id";
}

TEST(OverlayPresetTest, ArchiveKeysInOrder) {
    Overlay::Preset preset;
    preset.type = 3;
    preset.items.emplace_back();
    const std::vector<std::string> expected = {
        "BodyStart Overlay::Preset", "Name type", "int32_t 3", "Name scriptId", "String ",
        "Name scriptSpeed", "double", "Name items", "Array 1", "Item 1", "Name Data",
        "BodyStart Overlay::Item", "Name type", "int32_t 0", "Name text", "String ",
        "Name transform", "BodyStart Types::Transform", "Name m11", "double", "Name m12", "double",
        "Name m13", "double", "Name m21", "double", "Name m22", "double", "Name m23", "double",
        "Name m31", "double", "Name m32", "double", "Name m33", "double", "BodyEnd",
        "Name scriptRole", "String ", "Name editTime", "double", "Name outline",
        "BodyStart Types::Pen", "Name color", "uint32_t 4278190080", "Name width", "int32_t 0",
        "Name enabled", "bool 0", "BodyEnd", "Name editable", "bool 1", "Name features", "int32_t 0",
        "Name textWidth", "double", "Name arcRadius", "double", "BodyEnd", "ItemEnd", "ArrayEnd",
        "Name tag", "String ", "Name description", "String ", "BodyEnd"};
    EXPECT_EQ(Records::lines(preset, Walk::Writing), expected);
    EXPECT_EQ(Records::lines(preset, Walk::Logging), expected);
}

Overlay::Preset untypedItemPreset() {
    Overlay::Preset preset;
    preset.items.emplace_back();  // type 0: no editor, kept all the same
    preset.items.back().text = "<p>kept</p>";
    return preset;
}

TEST(OverlayPresetTest, XmlRoundTripKeepsEveryField) {
    const Overlay::Preset presets[] = {Overlay::Preset(), samplePreset(), untypedItemPreset()};
    for (const Overlay::Preset& preset : presets) {
        Records::XmlChannel channel;
        auto copy = channel.roundTrip(preset);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(*copy, preset);
        EXPECT_NE(copy->GetObjectId(), preset.GetObjectId()) << "a read object takes an id of its own";
        // Fields that the equality leaves out.
        EXPECT_EQ(copy->type, preset.type);
        EXPECT_EQ(copy->tag, preset.tag);
        EXPECT_EQ(copy->description, preset.description);
        ASSERT_EQ(copy->items.size(), preset.items.size());
        for (std::size_t i = 0; i < preset.items.size(); ++i) {
            EXPECT_EQ(copy->items[i].editable, preset.items[i].editable) << i;
            EXPECT_EQ(copy->items[i].features, preset.items[i].features) << i;
            EXPECT_EQ(copy->items[i].type, preset.items[i].type) << i;
            EXPECT_NE(copy->items[i].GetObjectId(), preset.items[i].GetObjectId()) << i;
        }
    }
}

TEST(OverlayPresetTest, DefaultPresetWritesAnEmptyItemList) {
    Records::XmlChannel channel;
    auto copy = channel.roundTrip(Overlay::Preset());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(channel.document.contains(R"(<items type="Array" size="0"/>)")) << channel.document.constData();
    EXPECT_EQ(copy->scriptSpeed, 1.0);
    EXPECT_TRUE(copy->items.empty());
}

TEST(OverlayPresetTest, ReadingAppendsItems) {
    Overlay::Preset written;
    written.items.push_back(textItem());
    Overlay::Preset target;
    target.items.emplace_back();
    Records::replay(Records::record(written, Walk::Writing), target);
    ASSERT_EQ(target.items.size(), 2u);
    EXPECT_EQ(target.items[0], Overlay::Item());
    EXPECT_EQ(target.items[1], textItem());
}

TEST(OverlayPresetTest, ItemEquality) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(Overlay::Item&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"editable takes no part", [](Overlay::Item& i) { i.editable = !i.editable; }, true},
        {"features take no part", [](Overlay::Item& i) { i.features = 7; }, true},
        {"arc radius relatively within 1e-12", [](Overlay::Item& i) { i.arcRadius = -40 * (1 + 1e-14); }, true},
        {"type", [](Overlay::Item& i) { i.type = Overlay::Item::Timer; }, false},
        {"text", [](Overlay::Item& i) { i.text += " "; }, false},
        {"transform by 1e-15 in one element", [](Overlay::Item& i) { i.transform.m21 += 1e-15; }, false},
        {"script role", [](Overlay::Item& i) { i.scriptRole = "Background"; }, false},
        {"edit time", [](Overlay::Item& i) { i.editTime = 2.7500000001; }, false},
        {"edit time NaN", [nan](Overlay::Item& i) { i.editTime = nan; }, false},
        {"outline colour", [](Overlay::Item& i) { i.outline.color = 0x81112233u; }, false},
        {"outline width", [](Overlay::Item& i) { i.outline.width = 4; }, false},
        {"outline flag", [](Overlay::Item& i) { i.outline.enabled = false; }, false},
        {"text width 1e-6 relative", [](Overlay::Item& i) { i.textWidth *= 1 + 1e-6; }, false},
        {"arc radius", [](Overlay::Item& i) { i.arcRadius = 0; }, false},
    };
    for (const Case& c : cases) {
        const Overlay::Item original = textItem();
        Overlay::Item changed = textItem();
        c.change(changed);
        EXPECT_EQ(original == changed, c.equal) << c.what;
        EXPECT_EQ(changed == original, c.equal) << c.what;
    }
    Overlay::Item zero, tiny;
    tiny.textWidth = 1e-13;
    EXPECT_EQ(zero, tiny) << "both within 1e-12 of zero";
    tiny.textWidth = 1e-11;
    EXPECT_NE(zero, tiny);

    Overlay::Item unordered;
    unordered.editTime = nan;
    EXPECT_TRUE(unordered == unordered) << "the same object equals itself";
}

TEST(OverlayPresetTest, PresetEquality) {
    struct Case {
        const char* what;
        std::function<void(Overlay::Preset&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"type takes no part", [](Overlay::Preset& p) { p.type = 1; }, true},
        {"tag takes no part", [](Overlay::Preset& p) { p.tag = "other"; }, true},
        {"description takes no part", [](Overlay::Preset& p) { p.description = "other"; }, true},
        {"speed relatively within 1e-12", [](Overlay::Preset& p) { p.scriptSpeed *= 1 + 1e-14; }, true},
        {"an item's features", [](Overlay::Preset& p) { p.items[1].features = 1; }, true},
        {"speed", [](Overlay::Preset& p) { p.scriptSpeed = 0.7501; }, false},
        {"script id", [](Overlay::Preset& p) { p.scriptId = "FlyOut"; }, false},
        {"items in another order", [](Overlay::Preset& p) { std::swap(p.items[0], p.items[2]); }, false},
        {"one item fewer", [](Overlay::Preset& p) { p.items.pop_back(); }, false},
        {"an item's text", [](Overlay::Preset& p) { p.items[2].text = "x"; }, false},
    };
    for (const Case& c : cases) {
        const Overlay::Preset original = samplePreset();
        Overlay::Preset changed = samplePreset();
        c.change(changed);
        EXPECT_EQ(original == changed, c.equal) << c.what;
        EXPECT_EQ(changed == original, c.equal) << c.what;
    }

    struct Speeds {
        double a, b;
        bool equal;
    };
    for (const Speeds& s : {Speeds{1.0, 1.0 + 1e-13, true}, Speeds{0.0, 1e-13, true}, Speeds{1.0, 1.0001, false},
                            Speeds{0.0, 1e-11, false}}) {
        Overlay::Preset a, b;
        a.scriptSpeed = s.a;
        b.scriptSpeed = s.b;
        EXPECT_EQ(a == b, s.equal) << s.a << " and " << s.b;
    }
}

TEST(OverlayPresetTest, CopiesTakeFreshIdsAndAssignmentKeepsTheTarget) {
    const Overlay::Preset source = samplePreset();
    const Overlay::Preset copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.GetObjectId(), source.GetObjectId());
    ASSERT_EQ(copy.items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy.items[i].GetObjectId(), source.items[i].GetObjectId()) << i;
        EXPECT_NE(copy.items[i].transform.GetObjectId(), source.items[i].transform.GetObjectId()) << i;
        EXPECT_NE(copy.items[i].outline.GetObjectId(), source.items[i].outline.GetObjectId()) << i;
    }

    Overlay::Preset original = samplePreset();
    Overlay::Preset moved(std::move(original));
    EXPECT_EQ(moved, source);
    EXPECT_NE(moved.GetObjectId(), original.GetObjectId());
    Overlay::Preset target;
    const Serialize::ObjectId kept = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetObjectId(), kept);
}

TEST(OverlayPresetTest, RegisteredByNameWithTheirMimeType) {
    struct Case {
        const char* name;
        bool (*isClass)(const Serialize::ISerializable*);
    };
    const Case cases[] = {
        {"Overlay::Preset",
         [](const Serialize::ISerializable* o) { return dynamic_cast<const Overlay::Preset*>(o) != nullptr; }},
        {"Overlay::Item",
         [](const Serialize::ISerializable* o) { return dynamic_cast<const Overlay::Item*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Serialize::ISerializable> object(Serialize::ObjectFactory().CreateObject(c.name));
        EXPECT_TRUE(c.isClass(object.get())) << c.name;
        EXPECT_EQ(object->GetNameInArchive(), c.name);
    }
    ASSERT_NE(Overlay::Preset::mimeType, nullptr);
    EXPECT_EQ(*Overlay::Preset::mimeType, QStringLiteral("x-application/OverlayPreset-serialized"));
}

}  // namespace
