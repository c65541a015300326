// The form font: every widget class draws in it, a desktop font set on the
// application afterwards does not reach an open form, the designs' face name
// resolves to it, and its metrics are those the twips layouts assume.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/Form_Font.h"

namespace {

TEST(Form_Font, IsTheApplicationsFont) {
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), ui::Form_Font_Pixels);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST(Form_Font, ReachesEveryKindOfWidgetOnAForm) {
    ui::Form form;
    std::vector<QWidget*> widgets{new QLabel(QStringLiteral("Name:"), &form),
                                  new QPushButton(QStringLiteral("OK"), &form),
                                  new QGroupBox(QStringLiteral("Information"), &form),
                                  new QTabBar(&form),
                                  new QMenu(&form)};
    auto* grid = new QTableView(&form);
    widgets.push_back(grid->horizontalHeader());
    for (QWidget* widget : widgets) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_EQ(widget->font().pixelSize(), ui::Form_Font_Pixels);
        EXPECT_EQ(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
    }
}

TEST(Form_Font, AnOpenFormKeepsItWhenTheDesktopFontChanges) {
    ui::Form form;
    auto* label = new QLabel(QStringLiteral("Resource Name:"), &form);
    const QFont before = QApplication::font();
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPixelSize(17);
    QApplication::setFont(desktop);
    EXPECT_EQ(label->font().pixelSize(), ui::Form_Font_Pixels);
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    QApplication::setFont(before);
}

TEST(Form_Font, TheDesignsFaceNameResolvesToIt) {
    QFont designed(QStringLiteral("MS Sans Serif"));
    designed.setPixelSize(ui::Form_Font_Pixels);
    EXPECT_EQ(QFontInfo(designed).family(), QStringLiteral("Liberation Sans"));
}

// The 8-point dialog font the forms were drawn for takes 13 pixels a line
// and about 5-6 pixels for an average letter; a face far off that breaks
// every fixed layout at once.
TEST(Form_Font, MetricsMatchTheDesignedDialogFont) {
    const QFontMetrics metrics(ui::Form_Font());
    EXPECT_GE(metrics.height(), 12);
    EXPECT_LE(metrics.height(), 14);
    const int sample = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_GE(sample, 26 * 4);
    EXPECT_LE(sample, 26 * 6);
}

TEST(Form_Font, ScaledCutsKeepTheFace) {
    const QFont big = ui::Form_Font_Scaled(5, true);
    EXPECT_EQ(big.pixelSize(), ui::Form_Font_Pixels + 5);
    EXPECT_TRUE(big.bold());
    EXPECT_EQ(QFontInfo(big).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
