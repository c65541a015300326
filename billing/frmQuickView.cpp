// The result viewer.
#include "billing/frmQuickView.h"

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsResults.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace QX_Billing {

// Shows a clsResults as a text grid that fills the window. The constructor makes an empty grid and
// two buttons; DisplayResults sizes and fills the grid from the results, and Title sets the
// caption separately. Place_Controls stretches the grid and keeps the buttons at the bottom right.
frmQuickView::frmQuickView(QWidget* parent) : Resizable_Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmQuickView"));
    Caption(QStringLiteral("Quick View"));
    ui::Frame* params = Frame(this, "fraParams", QStringLiteral("Parameters"), 60, 60, 6000, 780);
    QLabel* client_label = Label(params, "lblClient", QStringLiteral("&Client:"), 120, 330, 700, 255);
    client_label->setBuddy(Text_Box(params, "txtClientName", 840, 300, 3600));
    Button(params, "cmdSelectClient", QStringLiteral("Select Client"), 4560, 270, 1335, 375);
    vflxResults_ = new ui::FlexGrid(this);
    vflxResults_->setObjectName(QStringLiteral("vflxResults"));
    ui::Place(*vflxResults_, 60, 960, 7000, 3000);
    cmdRefresh_ = Button(this, "cmdRefresh", QStringLiteral("&Refresh"), 0, 4100, 1215, 375);
    cmdClose_ = Button(this, "cmdClose", QStringLiteral("&Close"), 0, 4100, 1215, 375);
    resize(ui::Twips_To_Pixels(7125), ui::Twips_To_Pixels(4900));
    m_Resize();
}

// Sizes the grid first, then writes each cell within that size, so nothing from an earlier result
// stays in view. A result with no rows leaves just the headings.
vb::Variant frmQuickView::DisplayResults(clsResults& results) {
    const long columns = results.Columns()->Count();
    vflxResults_->Rows(static_cast<int>(results.Rows()) + 1);
    vflxResults_->FixedRows(1);
    vflxResults_->FixedCols(0);
    vflxResults_->Cols(static_cast<int>(columns));
    // Columns() counts from 1 and the grid from 0, so item 1 goes to column 0.
    for (long c = 1; c <= columns; ++c)
        vflxResults_->TextMatrix(0, static_cast<int>(c - 1), QString::fromStdString(results.Columns()->Item(c)->Caption));
    // Grid row 0 holds the headings, so row r shows data row r - 1. Data takes the column first:
    // with two rows, grid cell (2, 0) shows Data(0, 1).
    for (long r = 1; r <= results.Rows(); ++r)
        for (long c = 0; c < columns; ++c)
            vflxResults_->TextMatrix(static_cast<int>(r), static_cast<int>(c),
                                     QString::fromStdString(vb::Text(results.Data(c, r - 1))));
    return {};
}

void frmQuickView::Title(const std::string& title) { Caption(QString::fromStdString("Quick View - " + title)); }

void frmQuickView::Place_Controls(int width, int height) {
    // The grid ends 90 above the buttons: at height 4900 it is 3070 high, ends at 4030, and the
    // buttons stand at 4120.
    ui::Place(*vflxResults_, 60, 960, width - 120, height - 1830);
    const int top = height - 780;
    const int close_left = width - Width_Of(*cmdClose_) - 195;
    Move_To(*cmdClose_, close_left, top);
    Move_To(*cmdRefresh_, close_left - Width_Of(*cmdRefresh_) - 120, top);
}

}  // namespace QX_Billing
