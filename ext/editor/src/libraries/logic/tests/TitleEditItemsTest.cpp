#include "TitleSceneSupport.h"

#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Overlay/Item.h>

#include <scenevector/SvgItem.h>
#include <titlelayer/TimerItem.h>
#include <titlelayer/TitleItem.h>
#include <titlelayer/VideoItem.h>

#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TitleTest::textElement;

const TitleOverlayProvider& titles() {
    return *TitleOverlayProvider::instance();
}

void expectTransform(const Types::Transform& actual, const Types::Transform& expected, const char* what) {
    const double a[] = {actual.m11, actual.m12, actual.m13, actual.m21, actual.m22,
                        actual.m23, actual.m31, actual.m32, actual.m33};
    const double e[] = {expected.m11, expected.m12, expected.m13, expected.m21, expected.m22,
                        expected.m23, expected.m31, expected.m32, expected.m33};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], e[i], 1e-6) << what << ", value " << i;
}

Overlay::Item outlined(Overlay::Item element) {
    element.transform.m11 = 1.5;
    element.transform.m22 = 0.75;
    element.transform.m31 = 200;
    element.transform.m32 = 120;
    element.textWidth = 400;
    element.outline.color = 0xff112233u;
    element.outline.width = 3;
    element.outline.enabled = true;
    element.arcRadius = 0;
    element.scriptRole = "Fade In";
    element.editTime = 1234;
    return element;
}

TEST(TitleEditItems, AnUnchangedTextItemStoresBackEqual) {
    for (const QSizeF size : {QSizeF(1920, 1080), QSizeF(1280, 720), QSizeF(640, 360)}) {
        const Overlay::Item element = outlined(textElement("Hello", 0, 0));
        QGraphicsScene scene(QRectF(QPointF(0, 0), size));
        std::unique_ptr<TitleItem> item(titles().createEditItem(element, size));
        scene.addItem(item.get());
        Overlay::Item stored = element;
        const auto transformId = stored.transform.GetObjectId();
        const auto outlineId = stored.outline.GetObjectId();
        stored.text.clear();

        titles().storeItem(item.get(), stored);

        expectTransform(stored.transform, element.transform, "placement");
        EXPECT_EQ(stored.textWidth, element.textWidth);
        EXPECT_EQ(stored.outline, element.outline);
        EXPECT_EQ(stored.scriptRole, element.scriptRole);
        EXPECT_EQ(stored.editTime, element.editTime);
        EXPECT_EQ(stored.type, element.type);
        EXPECT_EQ(stored.transform.GetObjectId(), transformId) << "assigned, not replaced";
        EXPECT_EQ(stored.outline.GetObjectId(), outlineId);
        // The stored text loads into the same document.
        std::unique_ptr<TitleItem> again(titles().createEditItem(stored, size));
        EXPECT_EQ(again->document()->toPlainText(), QStringLiteral("Hello"));
        EXPECT_EQ(again->toHtmlEx(), item->toHtmlEx());
        scene.removeItem(item.get());
    }
}

TEST(TitleEditItems, AnUnwrappedTextStaysUnwrapped) {
    Overlay::Item element = textElement("Wide", 10, 10);
    element.textWidth = 0;
    QGraphicsScene scene(0, 0, 1280, 720);
    std::unique_ptr<TitleItem> item(titles().createEditItem(element, QSizeF(1280, 720)));
    scene.addItem(item.get());
    Overlay::Item stored = element;
    titles().storeItem(item.get(), stored);
    EXPECT_EQ(stored.textWidth, 0);
    scene.removeItem(item.get());
}

TEST(TitleEditItems, AMovedItemStoresItsPlacementInTheReferenceFrame) {
    const Overlay::Item element = textElement("Moved", 100, 50);
    QGraphicsScene scene(0, 0, 1920, 1080);
    std::unique_ptr<TitleItem> item(titles().createEditItem(element, QSizeF(1920, 1080)));
    scene.addItem(item.get());
    item->setPos(300, 150);  // scene pixels: 200 by 100 in the reference frame
    Overlay::Item stored = element;
    titles().storeItem(item.get(), stored);
    EXPECT_NEAR(stored.transform.m31, 300, 1e-6);
    EXPECT_NEAR(stored.transform.m32, 150, 1e-6);
    scene.removeItem(item.get());
}

TEST(TitleEditItems, ATimerStoresItsSettingsInItsText) {
    Overlay::Item element = textElement("00:00", 0, 0);
    element.type = Overlay::Item::Timer;
    QGraphicsScene scene(0, 0, 1280, 720);
    std::unique_ptr<TitleItem> item(titles().createEditItem(element, QSizeF(1280, 720)));
    auto* timer = dynamic_cast<TimerItem*>(item.get());
    ASSERT_NE(timer, nullptr);
    TimerItem::Settings settings = timer->settings();
    settings.format = QStringLiteral("mm:ss.zzz");
    timer->setSettings(settings);
    scene.addItem(item.get());

    Overlay::Item stored = element;
    titles().storeItem(item.get(), stored);
    std::unique_ptr<TitleItem> again(titles().createEditItem(stored, QSizeF(1280, 720)));
    auto* reloaded = dynamic_cast<TimerItem*>(again.get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->settings().format, QStringLiteral("mm:ss.zzz"));
    scene.removeItem(item.get());
}

TEST(TitleEditItems, ATypedControlCharacterIsNotStored) {
    const Overlay::Item element = textElement("Hello", 0, 0);
    QGraphicsScene scene(0, 0, 1280, 720);
    std::unique_ptr<TitleItem> item(titles().createEditItem(element, QSizeF(1280, 720)));
    scene.addItem(item.get());
    item->document()->setPlainText(QStringLiteral("Road") + QChar(0x01) + QStringLiteral("trip") + QChar(0xFFFF));
    Overlay::Item stored = element;
    titles().storeItem(item.get(), stored);
    EXPECT_EQ(QString::fromStdString(stored.text).count(QChar(0x01)), 0);
    EXPECT_EQ(QString::fromStdString(stored.text).count(QChar(0xFFFF)), 0);
    std::unique_ptr<TitleItem> again(titles().createEditItem(stored, QSizeF(1280, 720)));
    EXPECT_EQ(again->document()->toPlainText(), QStringLiteral("Roadtrip"));
    scene.removeItem(item.get());
}

TEST(TitleEditItems, NothingIsStoredFromNoItem) {
    const Overlay::Item element = outlined(textElement("Kept", 5, 5));
    Overlay::Item stored = element;
    titles().storeItem(static_cast<const TitleItem*>(nullptr), stored);
    titles().storeItem(static_cast<const SvgItem*>(nullptr), stored);
    titles().storeItem(static_cast<const VideoItem*>(nullptr), stored);
    EXPECT_EQ(stored, element);
}

TEST(TitleEditItems, AShapeStoresItsDocumentAndPlacement) {
    Overlay::Item element;
    element.type = Overlay::Item::Svg;
    element.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                   "<rect width=\"100\" height=\"50\" fill=\"#ff0000\"/></svg>";
    element.transform.m31 = 40;
    element.transform.m32 = 30;
    QGraphicsScene scene(0, 0, 1920, 1080);
    std::unique_ptr<SvgItem> item(titles().createEditItemSvg(element, QSizeF(1920, 1080), 0));
    scene.addItem(item.get());
    Overlay::Item stored = element;
    stored.text.clear();

    titles().storeItem(item.get(), stored);

    expectTransform(stored.transform, element.transform, "placement");
    EXPECT_EQ(stored.text, item->toSvgText().toStdString());
    EXPECT_NE(stored.text.find("#ff0000"), std::string::npos);
    scene.removeItem(item.get());
}

}  // namespace
