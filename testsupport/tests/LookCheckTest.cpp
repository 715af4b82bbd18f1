// The look check on small windows of widgets placed by hand: notes that
// cover each other, texts cut or out of their parent, a form row its window
// holds too narrow, a picture button whose padding shrinks its picture,
// a disabled slider drawn as if enabled and a selected tile whose mark
// hardly shows, each named; the same widgets placed well, or under a shade
// meant to cover them, pass.
#include "LookCheck.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtGui/QPainter>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

QLabel* note(QWidget& window, const char* text, const QPoint& at) {
    auto* label = new QLabel(QString::fromLatin1(text), &window);
    label->adjustSize();
    label->move(at);
    return label;
}

QToolButton* pictureButton(QWidget& window) {
    QPixmap picture(16, 16);
    picture.fill(Qt::darkRed);
    auto* button = new QToolButton(&window);
    button->setObjectName(QStringLiteral("pictureButton"));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setGeometry(10, 10, 24, 24);
    return button;
}

// A link on a dark window, in the colour `link`.
void darkWindowWithLink(QWidget& window, const QColor& link) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2f, 0x36));
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xec));
    palette.setColor(QPalette::Link, link);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">Sign In</a>"), &window);
    label->setObjectName(QStringLiteral("login"));
    label->adjustSize();
    label->move(10, 10);
}

// A window held narrower than its one row: a format named by its file
// kinds.
void narrowFormRow(QWidget& window, bool wrapped) {
    window.setFixedWidth(200);
    auto* form = new QFormLayout(&window);
    auto* label = new QLabel(QStringLiteral("Format: mov,mp4,m4a,3gp,3g2,mj2"), &window);
    label->setObjectName(QStringLiteral("format"));
    label->setWordWrap(wrapped);
    form->addRow(label);
}

// A disabled slider, dressed by a sheet with or without rules of its own
// for the disabled state.
void disabledSlider(QWidget& window, bool disabledRules) {
    QString sheet = QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #1b1d22; }"
        "QSlider::sub-page:horizontal { background: #3478d2; }"
        "QSlider::handle:horizontal { width: 12px; margin: -5px 0; background: #c8ccd4; }");
    if (disabledRules)
        sheet += QStringLiteral("QSlider::sub-page:horizontal:disabled { background: #4a4e56; }"
                                "QSlider::handle:horizontal:disabled { background: #6b7079; }");
    window.setStyleSheet(sheet);
    auto* slider = new QSlider(Qt::Horizontal, &window);
    slider->setObjectName(QStringLiteral("length"));
    slider->setValue(50);
    slider->setGeometry(10, 10, 200, 24);
    slider->setEnabled(false);
}

// A tile that frames itself in `mark` while selected.
class MarkedTile : public QGraphicsRectItem {
public:
    explicit MarkedTile(const QColor& mark) : QGraphicsRectItem(0, 0, 80, 30), mark_(mark) {
        setFlag(ItemIsSelectable);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        painter->fillRect(rect(), QColor(0x2f, 0x5f, 0x8f));
        if (option->state & QStyle::State_Selected) {
            painter->setPen(QPen(mark_, 0));
            painter->drawRect(rect().adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    QColor mark_;
};

// A scene on dark ground showing one selected tile marked in `mark`.
void selectedTile(QWidget& window, const QColor& mark) {
    auto* scene = new QGraphicsScene(&window);
    auto* view = new QGraphicsView(scene, &window);
    view->setObjectName(QStringLiteral("tiles"));
    view->setGeometry(0, 0, 300, 200);
    view->setBackgroundBrush(QColor(0x23, 0x26, 0x2d));
    auto* tile = new MarkedTile(mark);
    scene->addItem(tile);
    tile->setSelected(true);
}

struct Row {
    const char* name;
    std::function<void(QWidget&)> build;
    // A part of the one fault expected; none when null.
    const char* fault;
};

class LookCheckTest : public testing::TestWithParam<Row> {};

TEST_P(LookCheckTest, NamesTheFaultOfWidgetsPlacedByHand) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(300, 200);
    GetParam().build(window);
    window.show();
    const QStringList faults = TestSupport::lookFaults(&window);
    const char* fault = GetParam().fault;
    ASSERT_EQ(faults.size(), fault ? 1 : 0) << faults.join(QLatin1Char('\n')).toStdString();
    if (fault) {
        EXPECT_TRUE(faults.front().contains(QLatin1String(fault))) << faults.front().toStdString();
    }
}

const Row rows[] = {
    {"notesThatOverlap",
     [](QWidget& window) {
         note(window, "First note", QPoint(10, 10));
         note(window, "Second note", QPoint(30, 15));
     },
     " overlap"},
    {"notesApart",
     [](QWidget& window) {
         note(window, "First note", QPoint(10, 10));
         note(window, "Second note", QPoint(10, 60));
     },
     nullptr},
    {"notesApartUnderAShade",
     [](QWidget& window) {
         note(window, "First note", QPoint(10, 10));
         note(window, "Second note", QPoint(10, 60));
         (new QWidget(&window))->setGeometry(window.rect());
     },
     nullptr},
    {"aPromptNarrowerThanItsText",
     [](QWidget& window) { note(window, "Please start stabilizing", QPoint(0, 0))->setFixedWidth(40); },
     "pixels though its parent has"},
    {"aPromptLowerThanItsLine",
     [](QWidget& window) { note(window, "Please start stabilizing", QPoint(0, 0))->setFixedHeight(5); },
     "pixels high though its parent has"},
    {"aCalloutOutOfTheWindow", [](QWidget& window) { note(window, "A callout", QPoint(280, 10)); },
     "sticks out of its parent"},
    {"aFormRowTooWideForItsWindow", [](QWidget& window) { narrowFormRow(window, false); },
     "format: \"Format: mov,mp4,m4a,3gp,3g2,mj2\" is cut to "},
    {"aFormRowWrappedInItsWindow", [](QWidget& window) { narrowFormRow(window, true); }, nullptr},
    {"aPictureButtonWithRoom", [](QWidget& window) { pictureButton(window); }, nullptr},
    {"aPictureButtonPaddedToADot",
     [](QWidget& window) {
         pictureButton(window)->setStyleSheet(QStringLiteral("border: 1px solid gray; padding: 3px 8px;"));
     },
     "pictureButton: its picture is drawn at"},
    {"aWindowTitledByItsKey", [](QWidget& window) { window.setWindowTitle(QStringLiteral("window")); },
     "the window is titled by its key \"window\""},
    {"aWindowTitledInWords", [](QWidget& window) { window.setWindowTitle(QStringLiteral("Export")); }, nullptr},
    {"aPureBlueLinkOnDarkGround", [](QWidget& window) { darkWindowWithLink(window, Qt::blue); },
     "login: the link #0000ff on #2b2f36 has a contrast of only 1.6:1"},
    {"aLightLinkOnDarkGround", [](QWidget& window) { darkWindowWithLink(window, QColor(0x6f, 0xb1, 0xff)); },
     nullptr},
    {"aDisabledSliderDrawnAsEnabled", [](QWidget& window) { disabledSlider(window, false); },
     "length: disabled, it is drawn like its enabled twin"},
    {"aDisabledSliderDrawnDisabled", [](QWidget& window) { disabledSlider(window, true); }, nullptr},
    {"aSelectedTileMarkedDarkOnDarkGround", [](QWidget& window) { selectedTile(window, QColor(0x10, 0x11, 0x14)); },
     "tiles: the selected item at (0, 0) is marked with a contrast of only 1.2:1"},
    {"aSelectedTileMarkedLight", [](QWidget& window) { selectedTile(window, Qt::white); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Windows, LookCheckTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
