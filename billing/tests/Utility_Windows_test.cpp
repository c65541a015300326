// The invoice and utility windows without a database: the progress bar
// read from its pixels, the result viewer's grid and title, and the three
// resizable windows' smallest size, and the labels' access keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "billing/clsResults.h"
#include "billing/frmInvoiceDetail.h"
#include "billing/frmInvoices.h"
#include "billing/frmQuickView.h"
#include "billing/frmWorking.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using namespace QX_Billing;

// The filled and unfilled colours are compared exactly, so a change to how the window paints its
// bar must be matched here.
const QColor kBar(49, 154, 156);
const QColor kRest(0x90, 0x90, 0x90);

TEST(Progress_Window, APercentBeyondTheEndsIsClampedAndDrawsAFullBarOrNone) {
    // The third value says whether the bar's colour should be found: 150 is kept as 100 and fills
    // the bar, -5 is kept as 0 and draws none.
    const struct {
        std::int16_t given, kept;
        bool bar;
    } cases[] = {{150, 100, true}, {-5, 0, false}};
    for (const auto& c : cases) {
        frmWorking w;
        w.Status("Copying files");
        // Percent writes the clamped number back into its argument, so it needs a variable: after
        // the call 150 has become 100, and the getter agrees.
        std::int16_t value = c.given;
        w.Percent(value);
        EXPECT_EQ(value, c.kept) << c.given;
        EXPECT_EQ(w.Percent(), c.kept);
        const QImage& bar = w.Bar();
        // The corners stay clear of the centred text.
        for (const QPoint at : {QPoint(1, bar.height() - 2), QPoint(bar.width() - 3, bar.height() - 2)}) {
            EXPECT_EQ(bar.pixelColor(at) == kBar, c.bar) << c.given << " at " << at.x();
            // Holds for both cases: at 100 there is no unfilled part left, and at 0 even the
            // unfilled colour is not drawn.
            EXPECT_NE(bar.pixelColor(at), kRest) << "no rest of a bar drawn";
        }
    }
}

// At 50 the split falls at half the image's width. The samples are taken in the top two rows to
// keep away from the centred text: filled on the left, unfilled on the right, and a darker line at
// the middle column.
TEST(Progress_Window, AHalfBarIsSplitAtItsMiddleWithTheStatusInWhite) {
    frmWorking w;
    w.Status("Half way");
    std::int16_t value = 50;
    w.Percent(value);
    const QImage& bar = w.Bar();
    const int middle = bar.width() / 2;
    EXPECT_EQ(bar.pixelColor(2, 1), kBar);
    EXPECT_EQ(bar.pixelColor(bar.width() - 2, 1), kRest);
    EXPECT_EQ(bar.pixelColor(middle, 0), QColor(24, 77, 78)) << "the edge line";
    bool white = false;
    // Stops at the first pure white pixel. Neither bar colour is white, so one is enough to show
    // that text was drawn, without fixing its font or place.
    for (int x = 0; x < bar.width() && !white; ++x)
        for (int y = 0; y < bar.height() && !white; ++y) white = bar.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white) << "the status text";
}

// With no columns at all the grid still has its one fixed row, so a count of 1 means no data.
// DisplayResults hands back an empty text here.
TEST(Quick_View, AnEmptyResultKeepsTheFixedRowAndATitleFollowsTheCaption) {
    frmQuickView w;
    clsResults empty;
    EXPECT_TRUE(w.DisplayResults(empty).IsEmpty());
    auto& grid = ui::test::Control<ui::FlexGrid>(w, "vflxResults");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cols(), 0);
    w.Title("Acme");
    EXPECT_EQ(w.Caption(), "Quick View - Acme");
}

TEST(Resizable_Windows, EachSnapsBackToItsSmallestSize) {
    // Makers rather than ready windows, so that each is built in its own turn and destroyed before
    // the next; the shared base type gives access to the common minimum.
    const std::function<std::unique_ptr<Resizable_Form>()> makers[] = {
        [] { return std::make_unique<frmInvoices>(); },
        [] { return std::make_unique<frmInvoiceDetail>(); },
        [] { return std::make_unique<frmQuickView>(); },
    };
    for (const auto& make : makers) {
        auto w = make();
        w->Show_Modeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Both sizes are in twips and below the minimum. Events are run before reading them back,
        // as a correction may only happen once the resize has been handled.
        w->Width(3000);
        w->Height(1500);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Width(), Resizable_Form::kMin_Width) << w->objectName().toStdString();
        EXPECT_EQ(w->Height(), Resizable_Form::kMin_Height) << w->objectName().toStdString();
        w->Width(9000);
        w->Height(6000);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Width(), 9000) << "larger sizes stay";
    }
}

// Checks fixed distances from the window's edges. At 8000 by 5000 the Close button's right edge
// belongs at 8000 - 195 = 7805, its top at 5000 - 780 = 4220, and the grid is 8000 - 120 = 7880
// wide.
TEST(Resizable_Windows, TheInvoiceListsButtonsFollowTheRightEdge) {
    frmInvoices w;
    w.Show_Modeless();
    w.Width(8000);
    w.Height(5000);
    QCoreApplication::processEvents();
    auto& close = ui::test::Control<QWidget>(w, "cmdClose");
    auto& grid = ui::test::Control<QWidget>(w, "vflxBilling");
    // Within a pixel: the window's size is whole pixels.
    EXPECT_NEAR(ui::Pixels_To_Twips(close.x() + close.width()), w.Width() - 195, ui::Twips_Per_Pixel);
    EXPECT_NEAR(ui::Pixels_To_Twips(close.y()), w.Height() - 780, ui::Twips_Per_Pixel);
    EXPECT_NEAR(ui::Pixels_To_Twips(grid.width()), w.Width() - 120, ui::Twips_Per_Pixel);
    EXPECT_NEAR(w.Width(), 8000, ui::Twips_Per_Pixel);
}

// A label's "&" is its access key, which moves to the box beside it; a
// label without a buddy would show the "&" itself.
TEST(Access_Keys, EachLabelsKeyMovesToTheBoxBesideIt) {
    frmInvoices invoices;
    frmQuickView quick_view;
    // The cases refer to the two windows above rather than owning them, so those must outlive the
    // table.
    const struct {
        QWidget& window;
        const char* label;
        Qt::Key key;
        const char* box;
    } cases[] = {
        {invoices, "Label3", Qt::Key_T, "DTPicker2"},
        {invoices, "Label2", Qt::Key_F, "DTPicker1"},
        {quick_view, "lblClient", Qt::Key_C, "txtClientName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.window.show();
        // Access keys work only in the active window, so the test waits for activation before
        // sending any key.
        QApplication::setActiveWindow(&c.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c.window));
        auto& label = ui::test::Control<QLabel>(c.window, c.label);
        auto& box = ui::test::Control<QWidget>(c.window, c.box);
        // The buddy may be the box or a widget inside it, since a compound control can pass focus
        // to an inner editor; the focus check below allows the same.
        EXPECT_TRUE(label.buddy() == &box || box.isAncestorOf(label.buddy()));
        // Focus starts on another control, so finding it in the box afterwards can only be the
        // key's doing.
        c.window.findChild<QPushButton*>(QStringLiteral("cmdClose"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == &box || box.isAncestorOf(focus));
        // Hidden so that the next case starts with one window on screen; the invoice window is
        // shown again for its second label.
        c.window.hide();
    }
}

}  // namespace
