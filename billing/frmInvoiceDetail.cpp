// The invoice detail's layout and resize rule.
#include "billing/frmInvoiceDetail.h"

#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/frmAdjustmentDetail.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace QX_Billing {

// Lays out one invoice's header fields, due items and adjustments in twips, then keeps that layout
// fitted to the window. The constructor creates the controls and ends with a layout pass;
// Place_Controls works out positions from the width and height it is given. Extra height goes to
// the due items, while the adjustments frame keeps its height and moves down. The adjustment form
// is built on first use and owned here.
frmInvoiceDetail::frmInvoiceDetail(QWidget* parent) : Resizable_Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmInvoiceDetail"));
    Caption(QStringLiteral("Invoice Detail - 000123"));  // a sample number, as designed
    Label(this, "Label1", QStringLiteral("Client:"), 120, 180, 1100, 255);
    Text_Box(this, "txtClientName", 1260, 150, 4200);
    Label(this, "Label4", QStringLiteral("Summary Level:"), 5640, 180, 1300, 255);
    Text_Box(this, "Text3", 6960, 150, 1800);
    Label(this, "Label2", QStringLiteral("Invoice No:"), 120, 540, 1100, 255);
    Text_Box(this, "Text1", 1260, 510, 1200);
    Label(this, "Label3", QStringLiteral("Invoice Date:"), 2580, 540, 1100, 255);
    Text_Box(this, "Text2", 3720, 510, 1200);
    Label(this, "Label5", QStringLiteral("Currency:"), 5040, 540, 900, 255);
    Text_Box(this, "Text4", 5940, 510, 600);
    Label(this, "Label6", QStringLiteral("Allocated Value:"), 6660, 540, 1320, 255);
    Text_Box(this, "Text5", 8040, 510, 1200);

    fraDue_ = Frame(this, "fraDue", QStringLiteral("Due Items"), 60, 960, 12000, 2700);
    // Each entry pairs a heading with a width in twips. The widths add up to 11640, so they fit
    // the 11790 given to the grid below.
    vflxDetail_ = Grid(fraDue_, "vflxDetail",
                       {{"Line", 420}, {"Project", 1575}, {"Phase Name", 1665}, {"Balance", 1155}, {"Total Time", 1155},
                        {"Outstanding", 1155}, {"Expenses", 1155}, {"Bill", 1155}, {"New Balance", 1155},
                        {"Write Off", 1050}});
    // The grids stand below their frames' titles and lines.
    ui::Place(*vflxDetail_, 105, 270, 11790, 1935);
    Option3_ = Option(fraDue_, "Option3", QStringLiteral("Show financial detail"), 120, 2250, 2400, 285);
    Option4_ = Option(fraDue_, "Option4", QStringLiteral("Show invoice line comments"), 2640, 2250, 2800, 285);
    cmdCreateAdjustment_ = Button(fraDue_, "cmdCreateAdjustment", QStringLiteral("Create Adjustment"), 10000, 2205, 1815, 375);

    // Short enough that the resize rule, which puts its foot 750 above the
    // window's and the bottom buttons' tops 780 above it, leaves a gap.
    fraAdjust_ = Frame(this, "fraAdjust", QStringLiteral("Adjustments"), 60, 3720, 12000, 2460);
    // "Internal Comment" is wider than designed: no form font fits it in 960.
    vflxAdjustments_ = Grid(fraAdjust_, "vflxAdjustments",
                            {{"Line", 420}, {"Project Name", 2280}, {"Phase Name", 2565}, {"Time", 990},
                             {"Charge", 1155}, {"Expense", 960}, {"Show", 960, true}, {"Internal Comment", 1500}});
    ui::Place(*vflxAdjustments_, 105, 270, 11790, 1635);
    Option1_ = Option(fraAdjust_, "Option1", QStringLiteral("Show relative adjustment"), 120, 2070, 2400, 285);
    Option2_ = Option(fraAdjust_, "Option2", QStringLiteral("Show actual adjustment"), 2640, 2070, 2400, 285);
    cmdEdit_ = Button(fraAdjust_, "cmdEdit", QStringLiteral("&Edit"), 10600, 2025, 1215, 375);

    cmdAddLine_ = Button(this, "cmdAddLine", QStringLiteral("&Add Line"), 120, 6420, 1215, 375);
    cmdCredit_ = Button(this, "cmdCredit", QStringLiteral("&Credit Line"), 1455, 6420, 1215, 375);
    // Apply, OK and Cancel start at left 0 as a placeholder; Place_Controls works out their real
    // positions from the right edge.
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"), 0, 6420, 1215, 375);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 0, 6420, 1215, 375);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"), 0, 6420, 1215, 375);
    resize(ui::Twips_To_Pixels(12135), ui::Twips_To_Pixels(7200));
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { Adjustment_Detail().Show_Modal(); });
    // Runs last because Place_Controls dereferences the frames, grids, options and buttons created
    // above. Without it the three right-hand buttons would still lie on top of each other at left
    // 0.
    m_Resize();
}

// Defined here, where frmAdjustmentDetail is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmInvoiceDetail::~frmInvoiceDetail() = default;

// Builds the form on the first call and returns the same one afterwards. It gets no parent, so
// adjustment_ alone owns it, and the reference is good only while this invoice form lives.
frmAdjustmentDetail& frmInvoiceDetail::Adjustment_Detail() {
    if (!adjustment_) adjustment_ = std::make_unique<frmAdjustmentDetail>();
    return *adjustment_;
}

void frmInvoiceDetail::Place_Controls(int width, int height) {
    // The 4290 covers what lies above and below the due frame. At height 7200 the frame is 2910
    // high and ends at 3870; the adjustments start at 3930 and end at 6390, 30 above the buttons
    // at 6420.
    const int due_height = height - 4290;
    ui::Place(*fraDue_, Left_Of(*fraDue_), 960, width - 135, due_height);
    // The grid's height is above zero only while height exceeds 5055. Its width leaves 105 on the
    // right of the frame, matching its left margin.
    ui::Place(*vflxDetail_, Left_Of(*vflxDetail_), 270, width - 345, due_height - 765);
    const int adjust_height = Height_Of(*fraAdjust_);
    ui::Place(*fraAdjust_, Left_Of(*fraAdjust_), 960 + due_height + 60, width - 135, adjust_height);
    ui::Place(*vflxAdjustments_, Left_Of(*vflxAdjustments_), 270, width - 345, Height_Of(*vflxAdjustments_));
    // Positions inside a frame are relative to that frame, so this uses due_height, not height. At
    // 2910 the button's top is 2415, just where the grid ends (270 + 2145).
    const int create_top = due_height - Height_Of(*cmdCreateAdjustment_) - 120;
    Move_To(*cmdCreateAdjustment_, width - Width_Of(*cmdCreateAdjustment_) - 240, create_top);
    // The options are 285 high beside a 375 button, so 45 more centres them on it.
    Move_To(*Option3_, Left_Of(*Option3_), create_top + 45);
    Move_To(*Option4_, Left_Of(*Option4_), create_top + 45);
    const int edit_top = adjust_height - Height_Of(*cmdEdit_) - 120;
    Move_To(*cmdEdit_, width - Width_Of(*cmdEdit_) - 240, edit_top);
    Move_To(*Option1_, Left_Of(*Option1_), edit_top + 45);
    Move_To(*Option2_, Left_Of(*Option2_), edit_top + 45);
    const int top = height - 780;
    // The right-hand row is worked out from the right: at width 12135 Cancel stands at 10725, OK
    // at 9390 and Apply at 8055. Changing one button's width therefore shifts those to its left.
    const int cancel_left = width - Width_Of(*cmdCancel_) - 195;
    const int ok_left = cancel_left - Width_Of(*cmdOK_) - 120;
    Move_To(*cmdCancel_, cancel_left, top);
    Move_To(*cmdOK_, ok_left, top);
    Move_To(*cmdApply_, ok_left - Width_Of(*cmdApply_) - 120, top);
    Move_To(*cmdAddLine_, Left_Of(*cmdAddLine_), top);
    Move_To(*cmdCredit_, Left_Of(*cmdCredit_), top);
}

}  // namespace QX_Billing
