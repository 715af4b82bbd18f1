#include <appshell/ILookAndFeelManager.h>
#include <appshell/StyleSheets.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <LookCheck.h>

#include <gtest/gtest.h>

namespace {

class PlainLook : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return "plain"; }
};

QString writeSheet(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

QString baseSheet() {
    QFile file(":/AppShell/base.qss");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
}

// One process-wide list: the sheets are added once, in this one test. The
// base sheet of Qt's widgets comes before them.
TEST(StyleSheetsTest, OwnSheetsJoinInOrderOnceEachAfterTheBaseSheetAndSkipUnreadableOnes) {
    QTemporaryDir dir;
    const QString first = writeSheet(dir, "first.qss", "A { color: red; }");
    const QString second = writeSheet(dir, "second.qss", "B { color: blue; }");
    Korvel::App::AddOwnStyleSheet(first);
    Korvel::App::AddOwnStyleSheet(dir.filePath("missing.qss"));
    Korvel::App::AddOwnStyleSheet(second);
    Korvel::App::AddOwnStyleSheet(first);

    const QString own = baseSheet() + QString("A { color: red; }\nB { color: blue; }\n");
    EXPECT_TRUE(baseSheet().contains("QMenuBar"));
    EXPECT_EQ(Korvel::App::OwnStyleSheet(), own);
    EXPECT_EQ(PlainLook().GetStyleSheet(), own.toStdString());
}

// A link in a label of a window of the program's look reads as well as
// its other texts: at least 4.5:1 against the window's ground.
TEST(StyleSheetsTest, LinksTakeAReadableColourFromTheSheet) {
    Korvel::App::ApplyStyleSheet();
    QDialog window;
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">Sign In</a>"), &window);
    window.ensurePolished();
    label->ensurePolished();
    const QColor link = label->palette().color(QPalette::Link);
    const QColor ground = window.palette().color(QPalette::Window);
    EXPECT_GE(TestSupport::contrast(link, ground), 4.5)
        << link.name().toStdString() << " on " << ground.name().toStdString();
    qApp->setStyleSheet(QString());
}

}  // namespace
