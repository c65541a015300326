// The code search: the kind chosen by the caller, a start pattern with a
// wildcard added at activation, one listing service per kind, and the
// chosen row's code, description and id given back only on OK.
#include "frmCodeSearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/colChargesGen.h"
#include "services/masterdata/colItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

// Lets the user narrow a list by code and description, run one of three listing services and take
// one row away. SearchType, set before the form loads, decides both the caption and the service
// that m_Do_Search calls. Form_Activate runs the first search from the text the caller put in the
// code box, and the Search button runs later ones. cmdOK_Click copies the selected row into code_,
// description_ and id_ and clears user_canceled_, while Cancel just hides the form. A caller
// should therefore test UserCanceled before it reads the other properties.
constexpr int kCharges = 1;
constexpr int kCosts = 2;
constexpr int kNominal = 3;

// The services speak std::string; Qt reads and writes these as UTF-8 on both conversions.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmCodeSearch::frmCodeSearch(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmCodeSearch"));
    Caption(QStringLiteral("Code Search"));
    ui::ListView::Add_Sort_Icons(ilsIcons_);

    auto* lblSearchCriteria = new QLabel(QStringLiteral("&Code:"), this);
    lblSearchCriteria->setObjectName(QStringLiteral("lblSearchCriteria"));
    txtCode_ = new ui::TextBox(this);
    txtCode_->setObjectName(QStringLiteral("txtCode"));
    lblSearchCriteria->setBuddy(txtCode_);
    auto* Label1 = new QLabel(QStringLiteral("&Description:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtDescription_ = new ui::TextBox(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    Label1->setBuddy(txtDescription_);
    cmdSearch_ = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    // Enter in either text box runs the search, since this is the form's default button.
    cmdSearch_->setDefault(true);
    lvwCodes_ = new ui::ListView(this);
    lvwCodes_->setObjectName(QStringLiteral("lvwCodes"));
    lvwCodes_->Add_Column(QStringLiteral("Code"), 1700);
    lvwCodes_->Add_Column(QStringLiteral("Description"), 3800);
    lvwCodes_->Sorted(true);
    lvwCodes_->ColumnHeaderIcons(&ilsIcons_);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setEnabled(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // An autoDefault button takes over the default role while it has the focus, so it is switched
    // off here to leave Enter with Search.
    for (QPushButton* button : {cmdOK_, cmdCancel_}) button->setAutoDefault(false);
    Cancel_Button(cmdCancel_);

    auto* criteria = new QGridLayout;
    criteria->addWidget(lblSearchCriteria, 0, 0);
    criteria->addWidget(txtCode_, 0, 1);
    criteria->addWidget(cmdSearch_, 0, 2);
    criteria->addWidget(Label1, 1, 0);
    criteria->addWidget(txtDescription_, 1, 1);
    criteria->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(criteria);
    all->addWidget(lvwCodes_, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6300), ui::Twips_To_Pixels(5200));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmCodeSearch::m_Do_Search);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCodeSearch::cmdOK_Click);
    // Cancel writes no result, so user_canceled_ stays true as Form_Load left it.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
    connect(lvwCodes_, &ui::ListView::ItemClick, this,
            [this](ui::ListItem&) { cmdOK_->setEnabled(lvwCodes_->SelectedItem() != nullptr); });
    connect(lvwCodes_, &ui::ListView::DblClick, this, [this] {
        if (lvwCodes_->SelectedItem()) cmdOK_Click();
    });
    connect(lvwCodes_, &ui::ListView::ColumnClick, this, &frmCodeSearch::lvwCodes_ColumnClick);
    // The start pattern keeps its wildcard unselected when the box first
    // takes the focus, so typing replaces only the pattern.
    connect(txtCode_, &ui::TextBox::GotFocus, this, [this] {
        // With "AB*" the selection covers two of three characters, so typing replaces "AB" and the
        // "*" stays behind it. The flag works once: later visits to the box go through
        // Select_Text.
        if (keep_pattern_selection_) {
            keep_pattern_selection_ = false;
            txtCode_->setSelection(0, static_cast<int>(txtCode_->text().size()) - 1);
            return;
        }
        modGeneral::Select_Text(txtCode_);
    });
    connect(txtDescription_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtDescription_); });
}

frmCodeSearch::~frmCodeSearch() = default;

// An unknown kind is stored too, but it keeps the caption as it was and matches no branch in
// m_Do_Search, which then lists nothing.
void frmCodeSearch::SearchType(int type) {
    search_type_ = type;
    switch (type) {
        case kCharges: Caption(QStringLiteral("Charge Code Search")); break;
        case kCosts: Caption(QStringLiteral("Cost Code Search")); break;
        case kNominal: Caption(QStringLiteral("Nominal Code Search")); break;
        default: break;
    }
}

void frmCodeSearch::Form_Load() {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    // 0 means that the caller chose no kind; the search then falls back to charge codes.
    if (search_type_ == 0) SearchType(kCharges);
    user_canceled_ = true;
}

// The start pattern's search runs once for each showing: activated again
// (another window of the program activated meanwhile), the dialog would
// find its own "*" and clear the list it found.
void frmCodeSearch::Form_Activate() {
    if (activated_) return;
    // Set before the search starts, so an activation that arrives while the search is running
    // returns at the test above.
    activated_ = true;
    sort_orders_.fill(ui::lvwAscending);
    lvwCodes_->ListItems().Clear();
    // "AB" becomes "AB*" and an empty box becomes "*", and both are searched at once. A box that
    // already holds just "*" starts with an empty list and waits for the Search button.
    if (txtCode_->Text() != QStringLiteral("*")) {
        const QString pattern = txtCode_->Text() + QStringLiteral("*");
        txtCode_->Text(pattern);
        // If the box lacks the focus, the setFocus at the end of m_Do_Search would select the text
        // anew, so the handler is told to spare the wildcard. If the box has the focus already,
        // the flag stays off and the setSelection below does the work.
        keep_pattern_selection_ = !txtCode_->hasFocus();
        m_Do_Search();
        txtCode_->setSelection(0, static_cast<int>(pattern.size()) - 1);
    }
    ui::ListItems& items = lvwCodes_->ListItems();
    // Columns count from 1 here. Icons left from an earlier showing are removed before the first
    // column is marked as the sorted one.
    for (int c = 1; c <= items.Columns_Count(); ++c) items.Column_Icon(c, {});
    sorted_column_ = 1;
    items.Column_Icon(1, QStringLiteral("Ascending"));
}

void frmCodeSearch::hideEvent(QHideEvent* event) {
    // The next showing counts as a new one and searches again with the pattern it is given.
    activated_ = false;
    ui::Form::hideEvent(event);
}

// A failing service leaves the list empty and OK disabled; the error
// window says why.
void frmCodeSearch::m_Do_Search() {
    ui::ListItems& items = lvwCodes_->ListItems();
    items.Clear();
    Client_Trap(".frmCodeSearch.m_Do_Search", [&] {
        ui::Hourglass hourglass;
        const std::string code = txtCode_->Text().toStdString();
        const std::string description = txtDescription_->Text().toStdString();
        // The list is held in update mode while rows are added; the matching End_Update is the
        // last step inside the trap.
        items.Begin_Update();
        if (search_type_ == kCharges || search_type_ == kCosts) {
            const std::shared_ptr<colChargesGen> codes = search_type_ == kCharges
                                                             ? gobjSystemManager->Charges_Get(code, description, {})
                                                             : gobjSystemManager->Costs_Get(code, description, {});
            if (codes)
                for (const auto& member : *codes) {
                    // The row key is built from the code itself, so the id that cmdOK_Click reads
                    // back from the key is derived from the code as well.
                    ui::ListItem& row = items.Add(0, Q(modGeneral::Make_List_Key(member->Code)), Q(member->Code));
                    row.SubItems(1, Q(member->Description));
                }
        } else if (search_type_ == kNominal) {
            const std::shared_ptr<colItems> codes = gobjExpenseComponent->Get_NominalCodes(code, description, {});
            if (codes)
                for (const auto& item : *codes) {
                    // Here key and text differ: the row shows the item's Value as its code, while
                    // the id given back comes from the item's Key.
                    ui::ListItem& row =
                        items.Add(0, Q(modGeneral::Make_List_Key(vb::Text(item->Key))), Q(vb::Text(item->Value)));
                    row.SubItems(1, Q(vb::Text(item->Description)));
                }
        }
        items.End_Update();
    });
    // An exception in the trap jumps over the End_Update above, so update mode is ended here for
    // that case.
    if (items.Updating()) items.End_Update();
    if (items.Count() > 0) {
        // The first hit is selected at once, which makes OK usable without a click in the list.
        lvwCodes_->SelectedItem(&items.Item(1));
        cmdOK_->setEnabled(true);
    } else {
        cmdOK_->setEnabled(false);
    }
    txtCode_->setFocus();
}

// The results are stored before Hide, because the caller reads them once the modal show has
// returned. Without a selected row nothing changes and the form stays open.
void frmCodeSearch::cmdOK_Click() {
    const ui::ListItem* row = lvwCodes_->SelectedItem();
    if (!row) return;
    id_ = Q(modGeneral::List_Key_To_ID(row->Key().toStdString()));
    code_ = row->Text();
    description_ = row->SubItems(1);
    user_canceled_ = false;
    Hide();
}

void frmCodeSearch::lvwCodes_ColumnClick(int column) {
    // Columns count from 1 while sort_orders_ counts from 0, so a column outside 1 to 2 is turned
    // away before it is used as an index.
    if (column < 1 || column > static_cast<int>(sort_orders_.size())) return;
    ui::ListItems& items = lvwCodes_->ListItems();
    items.Column_Icon(sorted_column_, {});
    int& order = sort_orders_[static_cast<size_t>(column - 1)];
    // The reference writes the new order straight back into sort_orders_. Both columns start
    // ascending at activation, so the first click on column 2 sorts it descending and the second
    // ascending.
    order = order == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
    items.Column_Icon(column, order == ui::lvwDescending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
    sorted_column_ = column;
    items.Sort_By(column - 1, order);
}
