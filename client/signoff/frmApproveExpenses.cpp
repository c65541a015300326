// The expense approval window over the shared core.  Each row carries the
// claim's six ids in its tagged key and the claim's date as item data; the
// group and category names come with the claims rather than from a look-up
// per row.
#include "frmApproveExpenses.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "modExpenses.h"
#include "modGeneral.h"
#include "services/expenses/Expense_Types.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/expenses/colExpenses.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace {

// Fills the shared approval window with expense claims and turns the chosen rows back into claims
// for the services. Fill_List fetches the claims and writes the rows, After_Load shows the totals,
// and Save_Batch rebuilds claims from the rows alone, so whatever it needs must sit in the key,
// the item data or a cell. The batch is approved or rejected first; the mail senders are only
// handed back for the caller to run. Add_Columns has to come before Fill_List, because cells are
// addressed by column position and column key.
QString Q(const std::string& text) { return QString::fromStdString(text); }
// Two fixed decimals, so 12.5 shows as "12.50". Save_Batch reads the Value cell back, which makes
// this rounding part of what is sent and not only of what is shown.
QString Money(double value) { return Q(vb::Format(vb::Variant(value), "0.00")); }

// The initialisers must keep the order in which Settings declares its members, or the compiler
// rejects them. A member left out would silently become false, zero or a null text. Clicking the
// date column sorts by the hidden colDateSort here, as one_sort_order is on.
const Signoff_Window::Settings kSettings{
    .form_name = "frmApproveExpenses",
    .caption = "Approve Expenses",
    .width_twips = 10665,
    .height_twips = 6510,
    .list_name = "lvwExpenses",
    .list_frame_name = "Frame2",
    .list_frame_caption = "Expenses",
    .notes_frame_name = "fraRejectNotes",
    .notes_frame_caption = "Re&ject Notes",
    .notes_tip = "Rejection Notes",
    .notes_max_length = 254,
    .dates_label_name = "lblDatesType",
    .resource_tip = "Select Resource",
    .close_name = "cmdCancel",
    .approve_tip = "Approve Expense",
    .reject_tip = "Reject Expense",
    .level_noun = "Expenses",
    .reject_one = "Are you sure you want to reject this expense?",
    .reject_many = "Are you sure you want to reject these expenses?",
    .permission_before_setup = true,
    .enter_guard = false,
    .has_view = false,
    .to_day_included = true,
    .one_sort_order = true,
    .date_column = frmApproveExpenses::colDate,
    .date_sort_column = frmApproveExpenses::colDateSort,
    .width_rule_column = frmApproveExpenses::colPhase,
    .shrink_without_email = false,
};

// Val reads the leading number of the text, so "42" gives 42 and an empty text gives 0 instead of
// an error.
long Id_Of(const std::string& text) { return vb::CLng(vb::Variant(vb::Val(text))); }

}  // namespace

frmApproveExpenses::frmApproveExpenses(Client_Session& session, QWidget* parent)
    : Signoff_Window(session, kSettings, parent) {
    // Must stay in the constructor body. Run from the base constructor, it could not reach the
    // overrides, and the nullptr initialisers of the two total boxes would afterwards wipe the
    // pointers set by Add_Below_List.
    Build();
}

frmApproveExpenses::~frmApproveExpenses() = default;

vb::Date frmApproveExpenses::End_Of_Month(int months) { return modGeneral::End_Of_Month(months); }
vb::Date frmApproveExpenses::Start_Of_Month(int months) { return modGeneral::Start_Of_Month(months); }

void frmApproveExpenses::Do_Mail_Function(const clsExpense& claim, bool approve) {
    modExpenses::Do_Mail_Function(session_, claim, approve);
}

void frmApproveExpenses::Add_Columns(ui::ListView& list) {
    struct Col {
        const char* header;
        int width;
        const char* key;
        int align;
    };
    // The order must match the Column enum entry for entry, since Fill_List and Save_Batch address
    // cells by those numbers: "Value" is the 15th entry and colValue is 15. The keys TOTALVALUE
    // and TAXAMOUNT are used by Fill_List too, so a renamed key has to change in both places.
    const Col cols[] = {{"Date", 1300, "Date", 0},          {"SignOff Level", 1200, "", 0},
                        {"Client", 1200, "", 0},            {"Project", 1200, "", 0},
                        {"Phase", 1640, "", 0},             {"Task", 1200, "", 0},
                        {"Cost Each", 1000, "", 1},         {"Description", 2000, "", 0},
                        {"Group", 1000, "", 0},             {"Category", 1200, "", 0},
                        {"Include Tax", 1000, "", 0},       {"Nominal Code", 1200, "", 0},
                        {"Quantity", 900, "", 1},           {"Tax Rate", 900, "", 1},
                        {"Value", 1000, "TOTALVALUE", 1},   {"Tax Amount", 1000, "TAXAMOUNT", 1},
                        {"Amount", 1000, "", 1},            {"Resource", 1440, "", 0},
                        {"DateSort", 0, "DATESORT", 0}};
    for (const Col& c : cols) list.Add_Column(QLatin1String(c.header), c.width, QLatin1String(c.key), c.align);
    list.Column_Hidden(colDateSort, true);
}

void frmApproveExpenses::Add_Below_List(QGroupBox& frame, QVBoxLayout& layout) {
    // The frame is the Qt parent and deletes the boxes; the members are plain pointers that must
    // not be deleted here.
    txtTotalValue_ = new ui::TextBox(&frame);
    txtTotalValue_->setObjectName(QStringLiteral("txtTotalValue"));
    txtTotalTax_ = new ui::TextBox(&frame);
    txtTotalTax_->setObjectName(QStringLiteral("txtTotalTax"));
    for (ui::TextBox* box : {txtTotalValue_, txtTotalTax_}) {
        // Locked because the totals are worked out from the list and are not input; the button
        // colour shows that to the user.
        box->Locked(true);
        box->setAlignment(Qt::AlignRight);
        box->setStyleSheet(QStringLiteral("background: palette(button);"));
    }
    // Created without a parent; addLayout at the end hands it to the frame's layout. The stretch
    // goes in first to push the labels and boxes to the right.
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    auto* lblTotValue = new QLabel(QStringLiteral("Total Value:"), &frame);
    lblTotValue->setObjectName(QStringLiteral("lblTotValue"));
    auto* lblTotTax = new QLabel(QStringLiteral("Total Tax:"), &frame);
    lblTotTax->setObjectName(QStringLiteral("lblTotTax"));
    totals->addWidget(lblTotValue);
    totals->addWidget(txtTotalValue_);
    totals->addWidget(lblTotTax);
    totals->addWidget(txtTotalTax_);
    layout.addLayout(totals);
}

// Passes the filters on unchanged; an Empty from and to mean no date range. The return value
// counts the rows added, and a null collection counts as none.
int frmApproveExpenses::Fill_List(ui::ListItems& items, long resource, const std::array<bool, 4>& levels,
                                  const vb::Variant& from, const vb::Variant& to) {
    const std::shared_ptr<colExpenses> claims = session_.Services().ExpenseComponent->Get_Expenses(
        session_.UserId(), resource, modGeneral::Create_Resource_List(session_), levels[0], levels[1], levels[2],
        levels[3], from, to);
    if (!claims) return 0;
    int count = 0;
    for (const auto& e : *claims) {
        const vb::Date date = vb::CDate(vb::Variant(e->ExpDate));
        // The shown text is the Medium Date, which is for reading only. The date itself goes into
        // the item data as a serial number, from which Save_Batch restores it.
        ui::ListItem& item = items.Add(0, Q(modExpenses::Expense_List_Key(*e)), Q(modGeneral::Format_Medium_Date(vb::Variant(date))));
        item.Item_Data(date.Serial());
        // Column numbers are 1-based while the cell index is 0-based, hence the - 1 throughout.
        // The date is column 1, so its index is 0, the row's own text.
        item.Sort_Data(colDate - 1, date.Serial());
        item.SubItems(colSignOffLevel - 1, QString::number(e->StatusID));
        item.SubItems(colClient - 1, Q(e->ClientName));
        item.SubItems(colProject - 1, Q(e->ProjectName));
        item.SubItems(colPhase - 1, Q(e->PhaseName));
        item.SubItems(colTask - 1, Q(e->TaskName));
        item.SubItems(colCostEach - 1, Money(e->CostEach));
        item.SubItems(colDescription - 1, Q(e->Description));
        item.SubItems(colGroup - 1, Q(e->GroupName));
        item.SubItems(colCategory - 1, Q(e->CategoryName));
        // IncludeTax arrives as text: "0" or an empty text gives "No", and a non-zero number such
        // as "1" gives "Yes".
        item.SubItems(colIncludeTax - 1, vb::Val(e->IncludeTax) == 0 ? QStringLiteral("No") : QStringLiteral("Yes"));
        item.SubItems(colNominalCode - 1, Q(e->NominalCode));
        item.SubItems(colQuantity - 1, QString::number(e->Quantity));
        item.SubItems(colTaxRate - 1, Q(vb::Number_To_Text(e->TaxRate)));
        // Addressed by column key here, but Save_Batch reads the same Value cell by its position,
        // colValue - 1.
        item.SubItems(QStringLiteral("TOTALVALUE"), Money(e->Value));
        item.SubItems(QStringLiteral("TAXAMOUNT"), Money(e->TaxAmount));
        item.SubItems(colAmount - 1, Money(e->Amount));
        item.SubItems(colResource - 1, Q(e->ResourceName));
        // Fills the hidden column that stands in for the date when the list is sorted by date.
        item.SubItems(colDateSort - 1, Q(modGeneral::Format_Sort_Date(vb::Variant(date))));
        ++count;
    }
    return count;
}

// Dereferences both total boxes, so Add_Below_List must have created them before the first load.
void frmApproveExpenses::After_Load() { modExpenses::Display_Totals(*txtTotalValue_, *txtTotalTax_, List()); }

// Builds one claim per row without fetching it again. Fields that the rows do not supply go in as
// empty or zero, and the arguments are positional, so a change to the parameters of Add must be
// followed here with care.
std::vector<std::function<void()>> frmApproveExpenses::Save_Batch(bool approve,
                                                                   const std::vector<const ui::ListItem*>& rows) {
    auto batch = std::make_shared<colExpenses>();
    for (const ui::ListItem* row : rows) {
        const std::string key = row->Key().toStdString();
        // Taken from the item data and not from the row's text: serial 45356 becomes "05 Mar
        // 2024", with the full year.
        const vb::Date date(row->Item_Data().toDouble());
        // The sign-off level is the one listed at the last load, not a fresh reading. The value
        // comes from its two-decimal cell, so a claim of 12.3456 is sent as 12.35.
        batch->Add(Id_Of(modGeneral::Get_ExpenseID(key)), std::string(), 0, 0.0f, std::string(), 0.0f, 0,
                   std::string(), 0, std::string(), Id_Of(modGeneral::Get_ClientID(key)),
                   Id_Of(modGeneral::Get_ProjectID(key)), Id_Of(modGeneral::Get_PhaseID(key)),
                   Id_Of(modGeneral::Get_TaskID(key)), std::string(),
                   static_cast<std::int16_t>(row->SubItems(colSignOffLevel - 1).toInt()),
                   vb::Val(row->SubItems(colValue - 1).toStdString()), 0.0, 0.0f,
                   Id_Of(modGeneral::Get_ResourceID(key)), vb::Format(vb::Variant(date), "dd mmm yyyy"),
                   std::string(), std::string(), std::string(), std::string(), std::string(),
                   Notes_Of(*row).toStdString(), key);
    }
    clsExpenseComponent& expenses = *session_.Services().ExpenseComponent;
    if (approve)
        expenses.Approve_Expenses(batch);
    else
        expenses.Reject_Expenses(batch);
    std::vector<std::function<void()>> senders;
    // Built only after the service call, so a raised refusal leaves no notices behind. Each sender
    // keeps its own copy of the claim pointer but also holds this, so it must run while the window
    // still exists.
    for (const auto& claim : *batch) senders.push_back([this, claim, approve] { Do_Mail_Function(*claim, approve); });
    return senders;
}

// Lists the error numbers that count as a refusal of the batch; another number returns false and
// is an ordinary failure. A new refusal code in the services has to be added here as well.
bool frmApproveExpenses::Refused(long number) const {
    return number == expense_errors::kStateChanged || number == expense_errors::kNotAwaitingSignoff ||
           number == expense_errors::kNotApprover || number == expense_errors::kClaimGone;
}
