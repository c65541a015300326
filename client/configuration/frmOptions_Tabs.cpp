// The options window's tabs: how each page is laid out, and the keyboard
// layout rebuilt at each change of tab.  Only the shown tab's controls are
// tab stops, and its controls come first in the key order (each label just
// before the box it names), followed by OK and Cancel.
#include <initializer_list>
#include <vector>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Trap.h"
#include "Period_Editor.h"
#include "frmOptions.h"
#include "ui/CheckBox.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/SSTab.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/UpDown.h"

namespace {

// Places the window's controls on the five pages of the tab control and renumbers the keyboard
// order when a tab is clicked. Lay_Out_Tabs uses the control members directly, so they must exist
// before it runs. A click reads the current tab and goes through Set_TabIndexes to that tab's own
// list; Key_Order then switches the tab stops of all five pages and numbers the list. The period
// controls on page 3 are looked up by object name, and a name without a match comes back null and
// is skipped.
void Tab_Stops(std::initializer_list<QWidget*> controls, bool state) {
    for (QWidget* control : controls)
        if (control) ui::TabStop(*control, state);
}

// A box and its up-down side by side, as one cell of a grid.
QHBoxLayout* With_UpDown(QWidget* box, QWidget* updown) {
    // The row has no parent yet; it gets one when the caller hands it to addLayout, so the result
    // must always be placed in a layout.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    box->setFixedWidth(ui::Twips_To_Pixels(500));
    // The height comes from the box's size hint, which keeps the pair level.
    updown->setFixedSize(ui::Twips_To_Pixels(255), box->sizeHint().height());
    row->addWidget(box);
    row->addWidget(updown);
    // The stretch takes the rest of the cell, so the pair stays together at the left.
    row->addStretch();
    return row;
}

}  // namespace

void frmOptions::Lay_Out_Tabs() {
    // The controls down the left, the frames as wide as their contents.
    constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignAbsolute;
    auto* general = new QGridLayout(&tabOptions_->Page(0));
    // AlignAbsolute in kLeft keeps the control on the left even in a right-to-left layout. The two
    // frames below get no alignment and so fill their cell.
    general->addWidget(chkEMail_, 0, 0, kLeft);
    auto* references = new QVBoxLayout(fraResource_);
    references->addWidget(chkResourceIDUnique_, 0, kLeft);
    references->addWidget(chkResourceIDMandatory_, 0, kLeft);
    general->addWidget(fraResource_, 1, 0);
    auto* display = new QVBoxLayout(fraTimesheetMovement_);
    display->addWidget(chkDisplayOption_, 0, kLeft);
    general->addWidget(fraTimesheetMovement_, 2, 0);
    general->addWidget(chkAutoGrant_, 3, 0, kLeft);
    general->setColumnStretch(1, 1);
    // Rows 0 to 3 are in use, so the empty row 4 takes the spare height and keeps the controls at
    // the top. A control added below must move this stretch row down.
    general->setRowStretch(4, 1);

    auto* approvals = new QGridLayout(&tabOptions_->Page(1));
    approvals->addWidget(lblApprovals_, 0, 0, 1, 2);
    approvals->addWidget(lblExpenses_, 1, 0);
    approvals->addLayout(With_UpDown(txtExpenses_, updExpenses_), 1, 1);
    approvals->addWidget(lblTimesheet_, 2, 0);
    approvals->addLayout(With_UpDown(txtTimesheet_, updTimesheet_), 2, 1);
    approvals->setColumnStretch(1, 1);
    approvals->setRowStretch(3, 1);

    auto* budgets = new QGridLayout(&tabOptions_->Page(2));
    budgets->addWidget(lblLimitIndicator_, 0, 0);
    budgets->addWidget(imgcboComplete_, 0, 1, Qt::AlignLeft);
    imgcboComplete_->setMinimumWidth(ui::Twips_To_Pixels(2200));
    budgets->addWidget(lblStandardHours_, 1, 0);
    budgets->addWidget(txtStandardHours_, 1, 1, Qt::AlignLeft);
    txtStandardHours_->setFixedWidth(ui::Twips_To_Pixels(900));
    // Spanning both columns lets the long check box text run under the labels and boxes instead of
    // widening the label column.
    budgets->addWidget(chkIncludeExpenseInCalc_, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    budgets->setColumnStretch(1, 1);
    budgets->setRowStretch(3, 1);

    auto* periods = new QVBoxLayout(&tabOptions_->Page(3));
    periods->addWidget(editor_);

    auto* labels = new QGridLayout(&tabOptions_->Page(4));
    int row = 0;
    // Each pair fills one row, label in column 0 and box in column 1. After three pairs row is 3,
    // which is the empty row given the stretch below.
    for (auto [label, box] : {std::pair{lblUDF1_, txtUDF1_}, std::pair{lblUDF2_, txtUDF2_}, std::pair{lblUDF3_, txtUDF3_}}) {
        labels->addWidget(label, row, 0);
        labels->addWidget(box, row, 1);
        box->setFixedWidth(ui::Twips_To_Pixels(3000));
        ++row;
    }
    labels->setColumnStretch(2, 1);
    labels->setRowStretch(row, 1);
}

void frmOptions::tabOptions_Click(int /*PreviousTab*/) { Set_TabIndexes(tabOptions_->Tab()); }

// A tab number outside 0 to 4 leaves the tab stops and the key order as they were.
void frmOptions::Set_TabIndexes(int tab) {
    switch (tab) {
        case 0: Set_TabIndexes_Tab0(); break;
        case 1: Set_TabIndexes_Tab1(); break;
        case 2: Set_TabIndexes_Tab2(); break;
        case 3: Set_TabIndexes_Tab3(); break;
        case 4: Set_TabIndexes_Tab4(); break;
        default: break;
    }
}

// The states of all five tabs are written at every call, so the result does not depend on which
// tab was shown before. The order list must hold the controls in the sequence the keyboard should
// follow.
void frmOptions::Key_Order(int shown, const std::vector<QWidget*>& order) {
    Set_TabStops_State_Tab0(shown == 0);
    Set_TabStops_State_Tab1(shown == 1);
    Set_TabStops_State_Tab2(shown == 2);
    Set_TabStops_State_Tab3(shown == 3);
    Set_TabStops_State_Tab4(shown == 4);
    int index = 0;
    // The index moves on only for a control that exists, so a null entry leaves no gap: a list of
    // box, null, button gives the box 0 and the button 1.
    for (QWidget* control : order)
        if (control) ui::TabIndex(*control, index++);
}

// ---- tab stops ---------------------------------------------------------------------------------

void frmOptions::Set_TabStops_State_Tab0(bool state) {
    Client_Trap(".frmOptions.Set_TabStops_State_Tab0", [&] {
        Tab_Stops({chkEMail_, chkResourceIDUnique_, chkResourceIDMandatory_, chkDisplayOption_, chkAutoGrant_}, state);
    });
}

void frmOptions::Set_TabStops_State_Tab1(bool state) {
    Client_Trap(".frmOptions.Set_TabStops_State_Tab1", [&] { Tab_Stops({txtExpenses_, txtTimesheet_}, state); });
}

void frmOptions::Set_TabStops_State_Tab2(bool state) {
    Client_Trap(".frmOptions.Set_TabStops_State_Tab2",
                [&] { Tab_Stops({imgcboComplete_, txtStandardHours_, chkIncludeExpenseInCalc_}, state); });
}

void frmOptions::Set_TabStops_State_Tab3(bool state) {
    Client_Trap(".frmOptions.Set_TabStops_State_Tab3", [&] {
        // The page's controls belong to the period editor and have no members here, so findChild
        // searches the page and everything below it by object name. Renaming one in the editor
        // silently drops it from this list.
        QWidget& page = tabOptions_->Page(3);
        for (const char* name : {"lvwTimeSettings", "dtpDateFrom", "dtpDateTo", "chkWeekly", "chkDaily", "cmdAdd",
                                 "cmdRemove"})
            Tab_Stops({page.findChild<QWidget*>(QString::fromLatin1(name))}, state);
    });
}

void frmOptions::Set_TabStops_State_Tab4(bool state) {
    Client_Trap(".frmOptions.Set_TabStops_State_Tab4", [&] { Tab_Stops({txtUDF1_, txtUDF2_, txtUDF3_}, state); });
}

// ---- key order ---------------------------------------------------------------------------------

void frmOptions::Set_TabIndexes_Tab0() {
    Client_Trap(".frmOptions.Set_TabIndexes_Tab0", [&] {
        Key_Order(0, {chkEMail_, chkResourceIDUnique_, chkResourceIDMandatory_, chkDisplayOption_, chkAutoGrant_,
                      cmdOK_, cmdCancel_});
    });
}

void frmOptions::Set_TabIndexes_Tab1() {
    Client_Trap(".frmOptions.Set_TabIndexes_Tab1", [&] {
        Key_Order(1, {lblExpenses_, txtExpenses_, lblTimesheet_, txtTimesheet_, cmdOK_, cmdCancel_});
    });
}

void frmOptions::Set_TabIndexes_Tab2() {
    Client_Trap(".frmOptions.Set_TabIndexes_Tab2", [&] {
        // Numbers run 0 to 6 here: each label takes the number just before its box, and OK and
        // Cancel take 5 and 6.
        Key_Order(2, {lblLimitIndicator_, imgcboComplete_, lblStandardHours_, txtStandardHours_,
                      chkIncludeExpenseInCalc_, cmdOK_, cmdCancel_});
    });
}

void frmOptions::Set_TabIndexes_Tab3() {
    Client_Trap(".frmOptions.Set_TabIndexes_Tab3", [&] {
        QWidget& page = tabOptions_->Page(3);
        std::vector<QWidget*> order;
        // The list is built at each call from fresh lookups, so no pointers into the editor are
        // kept between tab changes.
        for (const char* name : {"lvwTimeSettings", "lblDateFrom", "dtpDateFrom", "lblDateTo", "dtpDateTo",
                                 "lblValidationType", "chkDaily", "chkWeekly", "lblTimes"})
            order.push_back(page.findChild<QWidget*>(QString::fromLatin1(name)));
        // The day boxes are named txtDay(0) to txtDay(6). When every control is found, the nine
        // names above take 0 to 8, the days 9 to 15, and OK and Cancel end at 19 and 20.
        for (int day = 0; day < 7; ++day)
            order.push_back(page.findChild<QWidget*>(QStringLiteral("txtDay(%1)").arg(day)));
        for (const char* name : {"txtWeekTotal", "cmdAdd", "cmdRemove"})
            order.push_back(page.findChild<QWidget*>(QString::fromLatin1(name)));
        order.push_back(cmdOK_);
        order.push_back(cmdCancel_);
        Key_Order(3, order);
    });
}

void frmOptions::Set_TabIndexes_Tab4() {
    Client_Trap(".frmOptions.Set_TabIndexes_Tab4", [&] {
        Key_Order(4, {lblUDF1_, txtUDF1_, lblUDF2_, txtUDF2_, lblUDF3_, txtUDF3_, cmdOK_, cmdCancel_});
    });
}
