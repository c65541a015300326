// The expense entry dialog.  Amounts are worked out from the boxes' texts
// and written back rounded, so what is stored is what the dialog shows.
// A save that does not land keeps the dialog open with every edit; a claim
// that another desktop submitted or deleted meanwhile is reported in the
// services' own words.
#include "frmAddExpense.h"

#include <tuple>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Expense_Icons.h"
#include "modExpenses.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/expenses/Expense_Types.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsExpCategoryGrp.h"
#include "services/masterdata/clsExpenseCategory.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "services/masterdata/colExpenseCategories.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Goes with the resource's id to the client, project, phase and task searches.
constexpr int kPermission_Type_Resource = 1;

// Gives two decimals, so 12.5 becomes "12.50". The sums below read these texts back, so each step
// works on figures that are already rounded.
std::string Money(double value) { return vb::Format(vb::Variant(value), "#0.00"); }
// Val reads a leading number and gives 0 for an empty text, so a blank price or tax box counts as
// nothing in the sums.
double Number_Of(const ui::TextBox& box) { return vb::Val(box.Text().toStdString()); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The box is locked and out of the tab order but not disabled; code still fills it, and its text
// is what gets saved. The parent owns it, as it does every widget made here.
ui::TextBox* Display_Box(QWidget* parent, const char* name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->Locked(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("background: palette(button);"));
    return box;
}

QPushButton* Search_Button(QWidget* parent, const char* name, const char* tip) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(tip));
    button->setFixedWidth(ui::Twips_To_Pixels(375));
    return button;
}

// Switches a box between editable and the look of a Display_Box. The empty style sheet is what
// takes the grey background off again.
void Lock_Box(ui::TextBox& box, bool locked) {
    box.Locked(locked);
    box.setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    box.setStyleSheet(locked ? QStringLiteral("background: palette(button);") : QString());
}

// The services' refusals of a claim that moved on another desktop.
bool Is_Stale_Claim(long number) {
    // SaveExpense shows these refusals as a plain message and sends any other failure to
    // Report_Error, so a number added here changes how the user is told.
    return number == expense_errors::kStateChanged || number == expense_errors::kClaimGone ||
           number == expense_errors::kNotSubmittable;
}

}  // namespace

// Builds the widgets, the layout, the tab order and the signal handlers, but reads no data;
// groups, presets and claim values arrive in Form_Load. The image list is created first because
// both combos are given a raw pointer to it.
frmAddExpense::frmAddExpense(Client_Session& session, QWidget* parent)
    : Expense_Form(parent), session_(session), images_(std::make_unique<ui::ImageList>()) {
    setObjectName(QStringLiteral("frmAddExpense"));
    Caption(QStringLiteral("Add Expense"));
    // These two keys are the picture names that the group and category entries ask for when they
    // are added to the combos.
    images_->Add(QStringLiteral("Group"), Expense_Icons::Group());
    images_->Add(QStringLiteral("Category"), Expense_Icons::Category());

    txtResource_ = Display_Box(this, "txtResource");
    txtClient_ = Display_Box(this, "txtClient");
    txtProject_ = Display_Box(this, "txtProject");
    txtPhase_ = Display_Box(this, "txtPhase");
    txtTask_ = Display_Box(this, "txtTask");
    cmdSearchResource_ = Search_Button(this, "cmdSearchResource", "Resource Search");
    cmdSearchClient_ = Search_Button(this, "cmdSearchClient", "Client Search");
    cmdProjectSearch_ = Search_Button(this, "cmdProjectSearch", "Project Search");
    cmdPhaseSearch_ = Search_Button(this, "cmdPhaseSearch", "Phase Search");
    cmdTaskSearch_ = Search_Button(this, "cmdTaskSearch", "Task Search");
    imgcboGroup_ = new ui::ImageCombo(this);
    imgcboGroup_->setObjectName(QStringLiteral("imgcboGroup"));
    imgcboGroup_->Set_Images(images_.get());
    dtpDate_ = new ui::DTPicker(this);
    dtpDate_->setObjectName(QStringLiteral("dtpDate"));
    dtpDate_->Format(ui::dtpCustom);
    dtpDate_->CustomFormat(QStringLiteral("dd MMM yyyy"));
    imgcboCategory_ = new ui::ImageCombo(this);
    imgcboCategory_->setObjectName(QStringLiteral("imgcboCategory"));
    imgcboCategory_->Set_Images(images_.get());
    txtNominalCode_ = new ui::TextBox(this);
    txtNominalCode_->setObjectName(QStringLiteral("txtNominalCode"));
    txtNominalCode_->MaxLength(50);
    cmdNCSearch_ = Search_Button(this, "cmdNCSearch", "Search Nominal Code");
    txtDescription_ = new ui::TextBox(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->MaxLength(254);
    txtQuantity_ = new ui::TextBox(this);
    txtQuantity_->setObjectName(QStringLiteral("txtQuantity"));
    txtQuantity_->MaxLength(5);
    txtQuantity_->setAlignment(Qt::AlignRight);
    // A new claim starts with one item, so its amount equals the category's unit rate until the
    // quantity is changed.
    txtQuantity_->Text(QStringLiteral("1"));
    txtEach_ = new ui::TextBox(this);
    txtEach_->setObjectName(QStringLiteral("txtEach"));
    txtEach_->MaxLength(6);
    txtEach_->setAlignment(Qt::AlignRight);
    chkIncludeTax_ = new ui::CheckBox(QStringLiteral("&Inc. Tax:"), this);
    chkIncludeTax_->setObjectName(QStringLiteral("chkIncludeTax"));
    chkIncludeTax_->setLayoutDirection(Qt::RightToLeft);
    txtTaxRate_ = new ui::TextBox(this);
    txtTaxRate_->setObjectName(QStringLiteral("txtTaxRate"));
    txtTaxRate_->setAlignment(Qt::AlignRight);
    // Starts locked to match an unticked tax box; chkIncludeTax_Click unlocks it when tax is
    // switched on.
    Lock_Box(*txtTaxRate_, true);
    txtAmount_ = Display_Box(this, "txtAmount");
    txtTaxAmount_ = Display_Box(this, "txtTaxAmount");
    txtTotalValue_ = Display_Box(this, "txtTotalValue");
    for (ui::TextBox* box : {txtAmount_, txtTaxAmount_, txtTotalValue_}) box->setAlignment(Qt::AlignRight);
    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);

    // The buddy receives the focus when the caption's underlined letter is pressed. For the five
    // search rows it is the button, since their text boxes accept no focus.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    const std::pair<const char*, std::pair<ui::TextBox*, QPushButton*>> rows[] = {
        {"&Resource:", {txtResource_, cmdSearchResource_}}, {"C&lient:", {txtClient_, cmdSearchClient_}},
        {"&Project:", {txtProject_, cmdProjectSearch_}},    {"P&hase:", {txtPhase_, cmdPhaseSearch_}},
        {"Tas&k:", {txtTask_, cmdTaskSearch_}}};
    int row = 0;
    for (const auto& [caption, controls] : rows) {
        grid->addWidget(label(caption, controls.second), row, 0);
        grid->addWidget(controls.first, row, 1, 1, 5);
        grid->addWidget(controls.second, row, 6);
        ++row;
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, 7);
    grid->addWidget(label("&Group:", imgcboGroup_), row, 0);
    grid->addWidget(imgcboGroup_, row, 1, 1, 2);
    grid->addWidget(label("&Date:", dtpDate_), row, 3);
    grid->addWidget(dtpDate_, row++, 4, 1, 3);
    grid->addWidget(label("Categor&y:", imgcboCategory_), row, 0);
    grid->addWidget(imgcboCategory_, row++, 1, 1, 6);
    grid->addWidget(label("&Nom. Code:", txtNominalCode_), row, 0);
    grid->addWidget(txtNominalCode_, row, 1, 1, 5);
    grid->addWidget(cmdNCSearch_, row++, 6);
    grid->addWidget(label("Descripti&on:", txtDescription_), row, 0);
    grid->addWidget(txtDescription_, row++, 1, 1, 6);
    grid->addWidget(label("&Quantity:", txtQuantity_), row, 0);
    grid->addWidget(txtQuantity_, row, 1);
    grid->addWidget(label("&Each:", txtEach_), row, 2);
    grid->addWidget(txtEach_, row, 3);
    grid->addWidget(label("Amount:", txtAmount_), row, 4);
    grid->addWidget(txtAmount_, row++, 5, 1, 2);
    grid->addWidget(chkIncludeTax_, row, 0, 1, 2);
    grid->addWidget(label("Ta&x Rate %:", txtTaxRate_), row, 2);
    grid->addWidget(txtTaxRate_, row, 3);
    grid->addWidget(label("Tax Amount:", txtTaxAmount_), row, 4);
    grid->addWidget(txtTaxAmount_, row++, 5, 1, 2);
    grid->addWidget(label("Value:", txtTotalValue_), row, 4);
    grid->addWidget(txtTotalValue_, row++, 5, 1, 2);
    auto* buttons = ui::Button_Row({cmdOK_, cmdCancel_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6600), ui::Twips_To_Pixels(6300));

    setTabOrder(cmdSearchResource_, cmdSearchClient_);
    QWidget* order[] = {cmdSearchClient_, cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_, imgcboGroup_,
                        dtpDate_,         imgcboCategory_,   txtNominalCode_, cmdNCSearch_,    txtDescription_,
                        txtQuantity_,     txtEach_,          chkIncludeTax_,  txtTaxRate_,     cmdOK_,
                        cmdCancel_};
    // Each call places one widget after the one before it, so the pairs must be set from front to
    // back. The call above links the resource button to the first entry, which is why the loop
    // starts at index 1.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(imgcboGroup_, &ui::ImageCombo::Click, this, [this] {
        Client_Trap(".frmAddExpense.imgcboGroup_Click", [&] { imgcboGroup_Click(); });
    });
    connect(imgcboCategory_, &ui::ImageCombo::Click, this, [this] {
        Client_Trap(".frmAddExpense.imgcboCategory_Click", [&] { imgcboCategory_Click(); });
    });
    connect(chkIncludeTax_, &ui::CheckBox::Click, this, [this] {
        Client_Trap(".frmAddExpense.chkIncludeTax_Click", [&] { chkIncludeTax_Click(); });
    });
    // The key arrives by reference, and the filter's result is written back over it, so the filter
    // decides what the box receives.
    connect(txtQuantity_, &ui::TextBox::KeyPress, this,
            [](std::int16_t& key) { key = static_cast<std::int16_t>(modGeneral::Numeric_KeyPress(key)); });
    for (ui::TextBox* box : {txtEach_, txtTaxRate_}) {
        connect(box, &ui::TextBox::KeyPress, this, [box](std::int16_t& key) {
            key = static_cast<std::int16_t>(modGeneral::Decimal_KeyPress(key, box->Text().toStdString(), 0));
        });
    }
    connect(txtQuantity_, &ui::TextBox::LostFocus, this, [this] {
        Client_Trap(".frmAddExpense.txtQuantity_LostFocus", [&] {
            // SaveExpense converts this text with CLng, which cannot make a number of an empty
            // string as Val does, so a blank quantity is turned into 0 here.
            if (txtQuantity_->Text().isEmpty()) txtQuantity_->Text(QStringLiteral("0"));
            // The amount has to come first, because Calculate_Value reads the amount box.
            Calculate_Amount();
            Calculate_Value();
        });
    });
    connect(txtEach_, &ui::TextBox::LostFocus, this, [this] {
        Client_Trap(".frmAddExpense.txtEach_LostFocus", [&] {
            // The price is rewritten with two decimals before it is multiplied, so "3.5" becomes
            // "3.50" and the amount follows from the price on screen.
            txtEach_->Text(Q(Money(Number_Of(*txtEach_))));
            Calculate_Amount();
            Calculate_Value();
        });
    });
    connect(txtTaxRate_, &ui::TextBox::LostFocus, this, [this] {
        Client_Trap(".frmAddExpense.txtTaxRate_LostFocus", [&] {
            // While tax is off the locked box is kept empty; going on would write "0.00" into it.
            if (txtTaxRate_->Locked()) return;
            txtTaxRate_->Text(Q(Money(Number_Of(*txtTaxRate_))));
            Calculate_Value();
        });
    });
    connect(txtTaxRate_, &ui::TextBox::Change, this, [this] {
        Client_Trap(".frmAddExpense.txtTaxRate_Change", [&] { txtTaxRate_Change(); });
    });
    for (ui::TextBox* box : {txtClient_, txtProject_, txtPhase_, txtTask_, txtDescription_, txtNominalCode_})
        connect(box, &ui::TextBox::Change, this, &frmAddExpense::Dirty);
    connect(dtpDate_, &ui::DTPicker::Change, this, &frmAddExpense::Dirty);
    for (ui::TextBox* box : {txtDescription_, txtNominalCode_, txtQuantity_, txtEach_})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    connect(txtTaxRate_, &ui::TextBox::GotFocus, this, [this] {
        if (!loading_) modGeneral::Select_Text(txtTaxRate_);
    });

    connect(cmdOK_, &QPushButton::clicked, this, &frmAddExpense::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSearchResource_, &QPushButton::clicked, this, &frmAddExpense::cmdSearchResource_Click);
    connect(cmdSearchClient_, &QPushButton::clicked, this, &frmAddExpense::cmdSearchClient_Click);
    connect(cmdProjectSearch_, &QPushButton::clicked, this, &frmAddExpense::cmdProjectSearch_Click);
    connect(cmdPhaseSearch_, &QPushButton::clicked, this, &frmAddExpense::cmdPhaseSearch_Click);
    connect(cmdTaskSearch_, &QPushButton::clicked, this, &frmAddExpense::cmdTaskSearch_Click);
    connect(cmdNCSearch_, &QPushButton::clicked, this, &frmAddExpense::cmdNCSearch_Click);
}

frmAddExpense::~frmAddExpense() = default;

// Values the form writes while loading raise the same Change signals as typing. Form_Unload asks
// about saving whenever updates_ is set, so those must not count as edits.
void frmAddExpense::Dirty() {
    if (!loading_) updates_ = true;
}

// ---- loading ------------------------------------------------------------------------------

void frmAddExpense::Form_Load() {
    ui::Hourglass hourglass;
    modGeneral::Centre_Form(*this, session_.Main_Window());
    Client_Trap(".frmAddExpense.Form_Load", [&] {
        clsSystemManager& manager = session_.System_Manager();
        // Comes before any values are loaded, because chkIncludeTax_Click looks at read_only_ when
        // it decides whether to unlock the tax rate box.
        if (manager.User_Has_Form_Permisison(session_.UserId(), "frmAddExpense") == fplReadOnly) Set_Read_Only(true);
        loading_ = true;
        // The groups must be in the combo before Display_Expense selects the claim's group by key,
        // or a new claim selects the first one.
        Add_Expense_Groups();
        if (presets_.AddingForTimeSheetEntry) {
            // The entry's resource is the claim's (and the main window's
            // current resource is not consulted in this mode).
            resource_ = manager.Resource_Get(presets_.PresetResourceId);
            const vb::Date day = To_Date(presets_.TimeSheetEntryDate);
            // Both limits are the timesheet entry's day, which leaves the picker a single valid
            // date, and it is disabled as well.
            dtpDate_->MaxDate(day);
            dtpDate_->MinDate(day);
            dtpDate_->Value(vb::Variant(day));
            dtpDate_->setEnabled(false);
            cmdSearchResource_->setEnabled(false);
            // Each name is looked up from its id, and the id is kept beside it. SaveExpense sends
            // both, so the text and the id of a level must change together.
            txtClient_->Text(Q(manager.Get_ClientName_From_ClientID(presets_.PresetClientId)));
            client_id_ = presets_.PresetClientId;
            cmdSearchClient_->setEnabled(false);
            txtProject_->Text(Q(manager.Get_ProjectName_From_ProjectID(presets_.PresetProjectId)));
            project_id_ = presets_.PresetProjectId;
            cmdProjectSearch_->setEnabled(false);
            txtPhase_->Text(Q(manager.Get_PhaseName_By_PhaseId(presets_.PresetPhaseId)));
            phase_id_ = presets_.PresetPhaseId;
            cmdPhaseSearch_->setEnabled(false);
            txtTask_->Text(Q(manager.Get_TaskName_From_TaskID(presets_.PresetTaskId)));
            task_id_ = presets_.PresetTaskId;
            cmdTaskSearch_->setEnabled(false);
        }
        // In edit mode the claim's own resource, client, project, phase and task replace whatever
        // the presets wrote above.
        if (edit_mode_) {
            Display_Expense();
        } else {
            if (!presets_.AddingForTimeSheetEntry) {
                resource_ = manager.Resource_Get(session_.ResourceID());
                const vb::Date now = vb::Now();
                // A new claim may be dated from a year before tomorrow up to tomorrow. On 10 March
                // 2024 the latest date is 11 March 2024 and the earliest 11 March 2023.
                dtpDate_->MaxDate(vb::DateAdd("d", 1, now));
                dtpDate_->MinDate(vb::DateAdd("yyyy", -1, vb::DateAdd("d", 1, now)));
                dtpDate_->Value(vb::Variant(now));
            }
            if (imgcboGroup_->Count() > 0) {
                // Entries count from 1. The click handler is called by hand after the selection,
                // as it is wherever this form selects a combo entry, and it fills the categories
                // and their defaults.
                imgcboGroup_->Select(1);
                imgcboGroup_Click();
            }
        }
        // Done last, once the presets, the claim or the session have settled which resource
        // applies. If none was found the box stays empty and Validate_Resource refuses the save.
        if (resource_) txtResource_->Text(Q(vb::Text(resource_->ResourceName)));
    });
    // Loading can set updates_ even though Dirty holds back, because chkIncludeTax_Click sets it
    // directly. Without this reset, closing an untouched dialog would ask about saving. Both flags
    // are reset after the trapped block, so an early end inside it does not skip them.
    updates_ = false;
    loading_ = false;
}

void frmAddExpense::Add_Expense_Groups() {
    Client_Trap(".frmAddExpense.Add_Expense_Groups", [&] {
        const long category = edit_mode_ && expense_to_edit_ ? expense_to_edit_->CategoryID : 0;
        groups_ = session_.System_Manager().ExpensesCatGroups_Get(true, category);
        if (!groups_) return;
        // The list key carries the group's id; imgcboGroup_Click turns it back into the id to find
        // the group in groups_.
        for (const auto& group : *groups_)
            imgcboGroup_->Add(0, Q(modGeneral::Make_List_Key(group->GroupID)), Q(group->GroupName),
                              QStringLiteral("Group"));
    });
}

// Refills the category combo from the chosen group, then selects the first category, whose
// defaults overwrite the nominal code, price and tax fields. The list is cleared first, so with no
// group selected, or a group without categories, it ends up empty.
void frmAddExpense::imgcboGroup_Click() {
    imgcboCategory_->Clear();
    if (!groups_ || !imgcboGroup_->Has_Selection()) return;
    const std::string group_id = modGeneral::List_Key_To_ID(imgcboGroup_->SelectedItem().Key.toStdString());
    const auto& group = groups_->Item(group_id);
    if (group->colCategories)
        for (const auto& category : *group->colCategories)
            imgcboCategory_->Add(0, Q(modGeneral::Make_List_Key(category->CategoryID)), Q(category->CategoryName),
                                 QStringLiteral("Category"));
    if (imgcboCategory_->Count() > 0) {
        imgcboCategory_->Select(1);
        imgcboCategory_Click();
    }
}

// Finds the category in the groups already loaded, without another service call, and returns null
// when nothing is selected. It relies on the category combo belonging to the selected group, which
// imgcboGroup_Click ensures by refilling it.
std::shared_ptr<clsExpenseCategory> frmAddExpense::Selected_Category() const {
    if (!groups_ || imgcboCategory_->Count() == 0 || !imgcboCategory_->Has_Selection()) return nullptr;
    const auto& group = groups_->Item(modGeneral::List_Key_To_ID(imgcboGroup_->SelectedItem().Key.toStdString()));
    // No null check is needed on the collection: the combo has entries only when the group had a
    // collection to fill it from.
    return group->colCategories->Item(
        modGeneral::List_Key_To_ID(imgcboCategory_->SelectedItem().Key.toStdString()));
}

void frmAddExpense::imgcboCategory_Click() {
    if (const auto category = Selected_Category()) Update_Defaults(*category);
}

// Overwrites the nominal code, price and tax settings with the category's own, then works out the
// totals. Code that has other values to show, such as Display_Expense, must write them after this
// has run.
void frmAddExpense::Update_Defaults(const clsExpenseCategory& category) {
    Client_Trap(".frmAddExpense.Update_Defaults", [&] {
        txtNominalCode_->Text(Q(session_.System_Manager().Get_NominalCode_From_Id(
            vb::CLng(vb::Variant(vb::Val(category.NominalCodeId))))));
        txtEach_->Text(Q(Money(vb::Val(category.UnitRate))));
        const int tick = vb::Val(category.IncludeTax) == 1 ? 1 : 0;
        // Setting a value raises the click only when the tick changes. Moving between two taxed
        // categories leaves it at 1, so the handler is called directly to bring the rate box's
        // lock and the tax fields up to date.
        if (chkIncludeTax_->Value() != tick) {
            chkIncludeTax_->Value(tick);  // raises the click
        } else {
            chkIncludeTax_Click();
        }
        txtTaxRate_->Text(tick == 1 ? Q(Money(vb::Val(category.TaxRate))) : QString());
        // With a unit rate of 10.00, a quantity of 3 and 20% tax, the amount becomes 30.00, and
        // from that box the tax becomes 6.00 and the value 36.00.
        Calculate_Amount();
        Calculate_Value();
    });
}

// Ticking unlocks the rate and fills it from the selected category, or with "0.00" if there is
// none; unticking locks and empties it. The form is marked as changed even when Update_Defaults
// makes the call.
void frmAddExpense::chkIncludeTax_Click() {
    updates_ = true;
    if (chkIncludeTax_->Value() == 1) {
        // In a read-only dialog the rate stays locked even with tax on.
        Lock_Box(*txtTaxRate_, read_only_);
        const auto category = Selected_Category();
        txtTaxRate_->Text(category ? Q(Money(vb::Val(category->TaxRate))) : QStringLiteral("0.00"));
    } else {
        Lock_Box(*txtTaxRate_, true);
        txtTaxRate_->Text(QString());
        // Calculate_Value does not touch the tax amount while tax is off but still adds it to the
        // total. A leftover 6.00 on an amount of 30.00 would keep the value at 36.00.
        txtTaxAmount_->Text(QString());
        txtTotalValue_->Text(QString());
    }
    // While loading, the callers finish the figures themselves: Update_Defaults works out the
    // totals, and Display_Expense writes the stored ones.
    if (!loading_) Calculate_Value();
}

// Keeps a typed rate between 0 and 100, so "150" becomes "100". If the rewrite raises Change
// again, the second pass finds the rate in range and stops. A stored rate is shown as it is, since
// loading skips the check.
void frmAddExpense::txtTaxRate_Change() {
    if (loading_) return;
    const double rate = Number_Of(*txtTaxRate_);
    if (rate < 0) txtTaxRate_->Text(QStringLiteral("0"));
    if (rate > 100) txtTaxRate_->Text(QStringLiteral("100"));
}

// Multiplies the two texts and rounds the product: 2.50 times 3 gives "7.50". Call it before
// Calculate_Value whenever the price or quantity changes.
void frmAddExpense::Calculate_Amount() {
    txtAmount_->Text(Q(Money(Number_Of(*txtEach_) * Number_Of(*txtQuantity_))));
}

// Works from the amount box, not from price and quantity. An amount of 19.99 at 17.5% gives
// 3.49825, written as 3.50, and a value of 23.49.
void frmAddExpense::Calculate_Value() {
    Client_Trap(".frmAddExpense.Calculate_Value", [&] {
        // With tax off the tax box was emptied by chkIncludeTax_Click and counts as 0, so the
        // value equals the amount.
        if (chkIncludeTax_->Value() == 1)
            txtTaxAmount_->Text(Q(Money(Number_Of(*txtTaxRate_) / 100.0 * Number_Of(*txtAmount_))));
        txtTotalValue_->Text(Q(Money(Number_Of(*txtTaxAmount_) + Number_Of(*txtAmount_))));
    });
}

// Fills the dialog from the claim being edited, which must be set. The order matters: selecting
// group and category runs their handlers, which put category defaults in the fields, and the
// claim's own values then replace them.
void frmAddExpense::Display_Expense() {
    const clsExpense& claim = *expense_to_edit_;
    resource_ = session_.System_Manager().Resource_Get(claim.ResourceID);
    client_id_ = claim.ClientID;
    project_id_ = claim.ProjectID;
    phase_id_ = claim.PhaseID;
    task_id_ = claim.TaskID;
    txtClient_->Text(Q(claim.ClientName));
    txtProject_->Text(Q(claim.ProjectName));
    txtPhase_->Text(Q(claim.PhaseName));
    txtTask_->Text(Q(claim.TaskName));
    // The claim holds numeric ids while list keys are built from text, hence the conversion. The
    // group must be selected and its handler run first, or the claim's category would not be in
    // the list.
    imgcboGroup_->Select(Q(modGeneral::Make_List_Key(std::to_string(claim.GroupID))));
    imgcboGroup_Click();
    imgcboCategory_->Select(Q(modGeneral::Make_List_Key(std::to_string(claim.CategoryID))));
    imgcboCategory_Click();
    dtpDate_->Value(vb::Variant(vb::CDate(vb::Variant(claim.ExpDate))));
    txtDescription_->Text(Q(claim.Description));
    txtNominalCode_->Text(Q(claim.NominalCode));
    txtQuantity_->Text(QString::number(claim.Quantity));
    txtEach_->Text(Q(Money(claim.CostEach)));
    // SaveExpense writes "1" or "0", but "Yes" is accepted as ticked too; any other text counts as
    // no tax.
    const int tick = claim.IncludeTax == "Yes" || claim.IncludeTax == "1" ? 1 : 0;
    if (chkIncludeTax_->Value() != tick)
        chkIncludeTax_->Value(tick);
    else
        chkIncludeTax_Click();
    // The stored figures go in after the tick handler, which empties or refills the tax fields.
    // They are shown as saved and not worked out again from price, quantity and rate.
    txtAmount_->Text(Q(Money(claim.Amount)));
    txtTaxAmount_->Text(Q(Money(claim.TaxAmount)));
    txtTotalValue_->Text(Q(Money(claim.Value)));
    txtTaxRate_->Text(Q(Money(claim.TaxRate)));
}

// Disables the input controls and OK but leaves Cancel out of the list, so the dialog can still be
// closed. The flag is kept for chkIncludeTax_Click, which may run later.
void frmAddExpense::Set_Read_Only(bool read_only) {
    read_only_ = read_only;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdOK_, imgcboGroup_, imgcboCategory_, dtpDate_, txtAmount_, txtDescription_, txtEach_,
             txtNominalCode_, txtQuantity_, txtTaxRate_, txtTotalValue_, chkIncludeTax_, cmdSearchResource_,
             cmdSearchClient_, cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_, cmdNCSearch_})
        w->setEnabled(!read_only);
}

// ---- saving and closing -------------------------------------------------------------------

bool frmAddExpense::Validate_Resource() {
    // Both the text and the object are needed, because SaveExpense takes the name from the box and
    // the id from the resource.
    if (!txtResource_->Text().trimmed().isEmpty() && resource_) return true;
    vb::MsgBox("You must select a resource for the expense claim.", vb::vbExclamation, ui::App::Title().toStdString());
    // The resource box accepts no focus, so the user is taken to the button that fills it.
    cmdSearchResource_->setFocus();
    return false;
}

// Builds a fresh claim from the screen and returns true only once the service call has come back
// without an error. Failures are reported here and not passed on, so callers need only test the
// result and keep the dialog open on false.
bool frmAddExpense::SaveExpense(int state) {
    try {
        auto claim = std::make_shared<clsExpense>();
        // The id comes from the claim this dialog last saved, or else from the one opened for
        // editing. Further down, an id of 0 adds a claim and any other id updates one.
        if (current_) claim->ExpenseID = current_->ExpenseID;
        else if (edit_mode_ && expense_to_edit_) claim->ExpenseID = expense_to_edit_->ExpenseID;
        claim->ResourceID = resource_ ? resource_->ResourceID : 0;
        claim->ResourceName = txtResource_->Text().toStdString();
        claim->ClientID = client_id_;
        claim->ProjectID = project_id_;
        claim->PhaseID = phase_id_;
        claim->TaskID = task_id_;
        claim->ClientName = txtClient_->Text().toStdString();
        claim->ProjectName = txtProject_->Text().toStdString();
        claim->PhaseName = txtPhase_->Text().toStdString();
        claim->TaskName = txtTask_->Text().toStdString();
        if (imgcboGroup_->Has_Selection()) {
            claim->GroupID = vb::CLng(vb::Variant(modGeneral::List_Key_To_ID(imgcboGroup_->SelectedItem().Key.toStdString())));
            claim->GroupName = imgcboGroup_->Text().toStdString();
        }
        if (imgcboCategory_->Has_Selection()) {
            claim->CategoryID =
                vb::CLng(vb::Variant(modGeneral::List_Key_To_ID(imgcboCategory_->SelectedItem().Key.toStdString())));
            claim->CategoryName = imgcboCategory_->Text().toStdString();
        }
        // The month goes out as a name, so 5 March 2024 is sent as 05/Mar/2024 and day and month
        // cannot be swapped when Display_Expense reads the text back with CDate.
        claim->ExpDate = vb::Format(dtpDate_->Value(), "dd/mmm/yyyy");
        claim->Description = vb::Trim(txtDescription_->Text().toStdString());
        claim->NominalCode = txtNominalCode_->Text().toStdString();
        claim->Quantity = vb::CLng(vb::Variant(txtQuantity_->Text().toStdString()));
        claim->CostEach = static_cast<float>(Number_Of(*txtEach_));
        claim->Amount = Number_Of(*txtAmount_);
        // Stored as a single character, one of the two forms of a ticked box that Display_Expense
        // recognises.
        claim->IncludeTax = std::string(1, chkIncludeTax_->Value() == 1 ? '1' : '0');
        claim->TaxRate = static_cast<float>(Number_Of(*txtTaxRate_));
        claim->TaxAmount = static_cast<float>(Number_Of(*txtTaxAmount_));
        claim->Value = Number_Of(*txtTotalValue_);
        claim->StatusID = static_cast<std::int16_t>(state);

        clsExpenseComponent& expenses = *session_.Services().ExpenseComponent;
        if (claim->ExpenseID == 0)
            expenses.Save_Expense(claim);
        else
            expenses.Update_Expense(claim);
        // Set only after the service call, so a failed save leaves the dialog holding the claim it
        // had before.
        current_ = claim;
        return true;
    } catch (...) {
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (Is_Stale_Claim(failure.number))
            vb::MsgBox(failure.description, vb::vbExclamation, ui::App::Title().toStdString());
        else
            Report_Error(failure, ".frmAddExpense.SaveExpense");
    }
    return false;
}

void frmAddExpense::cmdOK_Click() {
    Client_Trap(".frmAddExpense.cmdOK_Click", [&] {
        if (!Validate_Resource()) return;
        // Only a claim that landed closes the dialog; otherwise every edit
        // stays on screen for another try.
        if (!SaveExpense(esNotSubmitted)) return;
        // Cleared before hiding, so that unloading the window later does not ask about changes
        // that are already saved.
        updates_ = false;
        Hide();
    });
}

// Asks about unsaved changes before the window goes. Cancel, or a Yes whose validation or save
// fails, sets Cancel to 1 and keeps the window open with its edits; No falls through and drops
// them.
void frmAddExpense::Form_Unload(int& Cancel) {
    if (updates_) {
        const int answer = modGeneral::Ask_Save_Changes(false);
        if (answer == vb::vbCancel) {
            Cancel = 1;
            return;
        }
        if (answer == vb::vbYes) {
            if (!Validate_Resource() || !SaveExpense(esNotSubmitted)) {
                Cancel = 1;
                return;
            }
            updates_ = false;
        }
    }
    // Reached only when the window really closes. The combo handlers test groups_ for null, so a
    // late click finds nothing to do.
    groups_.reset();
    ui::Screen::MousePointer(ui::vbDefault);
}

// ---- searches -----------------------------------------------------------------------------

void frmAddExpense::cmdSearchResource_Click() {
    Client_Trap(".frmAddExpense.cmdSearchResource_Click", [&] {
        const std::shared_ptr<clsResource> chosen =
            finder_ ? finder_() : modFind::Find_User_Resource(session_, true, session_.UserId());
        if (!chosen) return;
        // The chosen resource must itself allow claims, not only the main
        // window's; a refusal keeps the one the claim had.
        if (!session_.Services().ExpenseComponent->Resource_Expense_Claims_Permitted(chosen->ResourceID)) {
            vb::MsgBox("Expense claims are not permitted for this resource.", vb::vbExclamation,
                       ui::App::Title().toStdString());
            return;
        }
        resource_ = chosen;
        txtResource_->Text(Q(vb::Text(chosen->ResourceName)));
    });
}

// A phase last picked as global does not depend on the client or project, so it survives a change
// of either; any other phase is emptied along with its id.
void frmAddExpense::Clear_Phase() {
    if (global_phase_) return;
    txtPhase_->Text(QString());
    phase_id_ = 0;
}

// Follows the same rule as Clear_Phase, with the flag that the task search sets.
void frmAddExpense::Clear_Task() {
    if (global_task_) return;
    txtTask_->Text(QString());
    task_id_ = 0;
}

void frmAddExpense::cmdSearchClient_Click() {
    Client_Trap(".frmAddExpense.cmdSearchClient_Click", [&] {
        // The searches pass the claim's resource, or 0 when none is chosen, rather than the
        // session's user.
        const long resource = resource_ ? resource_->ResourceID : 0;
        const auto client = modFind::Find_Client(session_, true, true, kPermission_Type_Resource, resource);
        if (!client) return;
        txtClient_->Text(Q(client->ClientName));
        client_id_ = vb::CLng(client->Id);
        // A project belongs to one client, so picking a client always empties it, even if the same
        // client is picked again. The phase and task go too unless they are global.
        txtProject_->Text(QString());
        project_id_ = 0;
        Clear_Phase();
        Clear_Task();
    });
}

void frmAddExpense::cmdProjectSearch_Click() {
    Client_Trap(".frmAddExpense.cmdProjectSearch_Click", [&] {
        const long resource = resource_ ? resource_->ResourceID : 0;
        const auto project =
            modFind::Find_Project(session_, client_id_, true, true, kPermission_Type_Resource, resource);
        if (!project) return;
        project_id_ = project->ProjectID;
        // The chosen project brings its own client along, so the two levels agree whichever client
        // was shown before.
        client_id_ = project->ClientID;
        txtClient_->Text(Q(project->ClientName));
        txtProject_->Text(Q(project->ProjectName));
        Clear_Phase();
        Clear_Task();
    });
}

void frmAddExpense::cmdPhaseSearch_Click() {
    Client_Trap(".frmAddExpense.cmdPhaseSearch_Click", [&] {
        const long resource = resource_ ? resource_->ResourceID : 0;
        const auto phase =
            modFind::Find_Phase(session_, project_id_, true, true, true, kPermission_Type_Resource, resource, false);
        if (!phase) return;
        phase_id_ = phase->PhaseID;
        // Recorded for Clear_Phase. A global phase leaves the client and project as they stand,
        // while any other phase replaces both with its own.
        global_phase_ = vb::Val(phase->GlobalPhase) != 0;
        if (!global_phase_) {
            client_id_ = phase->ClientID;
            project_id_ = phase->ProjectID;
            txtClient_->Text(Q(phase->ClientName));
            txtProject_->Text(Q(phase->ProjectName));
        }
        // A task chosen under the previous phase may not fit the new one, so it is dropped unless
        // it is global.
        if (!global_task_) {
            txtTask_->Text(QString());
            task_id_ = 0;
        }
        txtPhase_->Text(Q(phase->PhaseName));
    });
}

void frmAddExpense::cmdTaskSearch_Click() {
    Client_Trap(".frmAddExpense.cmdTaskSearch_Click", [&] {
        const long resource = resource_ ? resource_->ResourceID : 0;
        const auto task = modFind::Find_Task(session_, phase_id_, true, true, kPermission_Type_Resource, resource, false);
        if (!task) return;
        task_id_ = task->TaskID;
        global_task_ = vb::Val(task->GlobalTask) != 0;
        // A task that is not global fills in the three levels above it, so a task picked first
        // completes the client, project and phase. A global one changes only the task.
        if (!global_task_) {
            client_id_ = task->ClientID;
            project_id_ = task->ProjectID;
            phase_id_ = task->PhaseID;
            txtClient_->Text(Q(task->ClientName));
            txtProject_->Text(Q(task->ProjectName));
            txtPhase_->Text(Q(task->PhaseName));
        }
        txtTask_->Text(Q(task->TaskName));
    });
}

void frmAddExpense::cmdNCSearch_Click() {
    Client_Trap(".frmAddExpense.cmdNCSearch_Click", [&] {
        long id = 0;
        std::string code;
        std::string description;
        // Only the code goes into the claim; the id and description are not used. A false result
        // leaves the box as it was.
        if (modExpenses::Find_Nominal_Code(session_, id, code, description)) txtNominalCode_->Text(Q(code));
    });
}
