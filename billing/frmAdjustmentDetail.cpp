// The adjustment detail's layout.
#include "billing/frmAdjustmentDetail.h"

#include <string>

#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace QX_Billing {

// Lays out the form once, in twips: four labelled header boxes, three frames of three boxes, then
// a row of buttons. Both groups come from small tables, so a row is changed in its table and the
// loops work out names and places. No values are filled in and no signals are connected here.
frmAdjustmentDetail::frmAdjustmentDetail(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmAdjustmentDetail"));
    Caption(QStringLiteral("Adjustment Detail"));
    const struct {
        const char* label;
        const char* caption;
        const char* box;
    } header[] = {{"lblProject", "Project:", "Text1"}, {"Label1", "Phase:", "Text2"},
                  {"Label2", "Task:", "Text3"},        {"Label3", "Resource:", "Text4"}};
    int top = 150;
    for (const auto& h : header) {
        Label(this, h.label, QString::fromLatin1(h.caption), 120, top + 30, 1000, 255);
        Text_Box(this, h.box, 1200, top, 4200);
        top += 360;
    }
    // Three frames of three labelled boxes; the names run on from frame to frame.
    const struct {
        // The rows are not in the same order in each frame: the calculated amount is Text5 in
        // Frame1, Text10 in Frame2 and Text11 in Frame3, so go by the row's label and not by its
        // place.
        const char* name;
        const char* caption;
        const char* rows[3];
    } frames[] = {{"Frame1", "Time Adjustment", {"Calculated:", "Relative:", "Actual:"}},
                  {"Frame2", "Expense Adjustment", {"Actual:", "Relative:", "Calculated:"}},
                  {"Frame3", "Charge Adjustment", {"Calculated:", "Relative:", "Actual:"}}};
    // The header used Label1 to Label3 and Text1 to Text4, so a box's number is one ahead of its
    // label: Label4 goes with Text5, and the last pair is Label12 with Text13.
    int number = 4;
    int left = 120;
    for (const auto& f : frames) {
        ui::Frame* frame = Frame(this, f.name, QString::fromLatin1(f.caption), left, 1680, 1740, 1500);
        for (int r = 0; r < 3; ++r, ++number) {
            const std::string label = "Label" + std::to_string(number);
            const std::string box = "Text" + std::to_string(number + 1);
            Label(frame, label.c_str(), QString::fromLatin1(f.rows[r]), 90, 330 + r * 360, 840, 255);
            Text_Box(frame, box.c_str(), 960, 300 + r * 360, 690)->setAlignment(Qt::AlignRight);
        }
        // A frame is 1740 wide and the gap 60, giving lefts of 120, 1920 and 3720; the last ends
        // at 5460, inside the form's 5640.
        left += 1800;
    }
    Button(this, "cmdOK", QStringLiteral("OK"), 1740, 3300, 1155, 375);
    Button(this, "cmdCancel", QStringLiteral("Cancel"), 3000, 3300, 1155, 375);
    Button(this, "cmdApply", QStringLiteral("Apply"), 4260, 3300, 1155, 375);
    resize(ui::Twips_To_Pixels(5640), ui::Twips_To_Pixels(3810));
}

}  // namespace QX_Billing
