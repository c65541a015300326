// The claim list.  Each row keeps the claim's ids in its key and its date
// as item data beside the Medium Date text (which loses the century), and
// every change the window makes is followed by a full reload.  A claim that
// moved on another desktop since it was listed is reported in the
// services' own words, once, and the list reloads.
#include "frmViewExpenses.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Expense_Icons.h"
#include "frmAddExpense.h"
#include "modExpenses.h"
#include "modFind.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/core/clsUserPermission.h"
#include "services/expenses/Expense_Types.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageList.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Reads the bytes as UTF-8, which is what fromStdString expects.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string Title() { return ui::App::Title().toStdString(); }

// The words are more than display text: Submittable compares them to decide which buttons work, so
// rewording "Open" or "Rejected" here means changing it there. A state outside 0 to 6 gives an
// empty text, which counts as not submittable.
const char* Status_Text(long state) {
    switch (state) {
        case 0: return "Open";
        case 1: return "SignOff 1";
        case 2: return "SignOff 2";
        case 3: return "SignOff 3";
        case 4: return "SignOff 4";
        case 5: return "Approved";
        case 6: return "Rejected";
        default: return "";
    }
}

// Works on the text of the status column, so states 0 and 6 pass and the others fail.
// cmdEdit_Click makes the same decision from the numeric StatusID instead.
bool Submittable(const QString& status) { return status == "Open" || status == "Rejected"; }

// The toolbar's state buttons, their menu items and the states they show.
struct State_View {
    // Names the toolbar button, and also its icon in ilsIcons_ except for "Open", whose icon has
    // another key.
    const char* key;
    const char* tip;
    const char* menu;
    // Must name a top-level menu that the constructor has added before it walks the table.
    const char* menu_parent;
    const char* caption;
    // The state given to both the button and its menu item at construction. Init_Form_For_General
    // later switches Open on as well.
    bool pressed;
};
// The order here is the order on the toolbar and in the menus. The constructor,
// tlbView_ButtonClick and Menu_Click all walk this table, so a new row gets its button, menu item
// and syncing from them, but the query in Load_Expenses names its keys one by one.
const State_View kState_Views[] = {
    {"Signoff1", "Signoff 1", "mnuSignOffs1", "mnuSignOffs", "Sign Off &1", true},
    {"Signoff2", "Signoff 2", "mnuSignOffs2", "mnuSignOffs", "Sign Off &2", true},
    {"Signoff3", "Signoff 3", "mnuSignOffs3", "mnuSignOffs", "Sign Off &3", true},
    {"Signoff4", "Signoff 4", "mnuSignOffs4", "mnuSignOffs", "Sign Off &4", true},
    {"Approved", "Approved", "mnuStatusApproved", "mnuStatus", "&Approved", false},
    {"Rejected", "Rejected", "mnuStatusRejected", "mnuStatus", "&Rejected", false},
    {"Open", "Open", "mnuStatusOpen", "mnuStatus", "&Open", false},
};

// Drops the time of day by rebuilding the date from its parts: 5 March 14:30 becomes 5 March
// 00:00.
vb::Date Day_Of(vb::Date date) { return vb::DateSerial(vb::Year(date), vb::Month(date), vb::Day(date)); }

// Turns an id held as text into a number; the "-1" that stands for no resource filter comes out as
// -1.
long Id_Of(const std::string& text) { return vb::CLng(vb::Variant(vb::Val(text))); }

}  // namespace

// Builds the images, menus, filters, list and buttons, lays them out, and connects the signals
// last. The opening filter values and the first query wait for Form_Load, so constructing the
// window reads no claims.
frmViewExpenses::frmViewExpenses(Client_Session& session, QWidget* parent)
    : Expense_Form(parent),
      session_(session),
      ilsIcons_(std::make_unique<ui::ImageList>()),
      ilsListview_Icons_(std::make_unique<ui::ImageList>()) {
    setObjectName(QStringLiteral("frmViewExpenses"));
    Caption(QStringLiteral("View Expenses"));
    // Paired by position with marks below: "Signoff1" gets "1" and "Not Submitted", the seventh,
    // gets "O". The loop runs to the length of this array, so marks must have at least as many
    // entries.
    const std::pair<const char*, QColor> icons[] = {
        {"Signoff1", QColor(0xef, 0x6c, 0x00)}, {"Signoff2", QColor(0xf5, 0x7f, 0x17)},
        {"Signoff3", QColor(0xf9, 0xa8, 0x25)}, {"Signoff4", QColor(0xfb, 0xc0, 0x2d)},
        {"Approved", QColor(0x2e, 0x7d, 0x32)}, {"Rejected", QColor(0xc6, 0x28, 0x28)},
        {"Not Submitted", QColor(0x54, 0x6e, 0x7a)}};
    const char* marks[] = {"1", "2", "3", "4", "A", "R", "O"};
    for (size_t i = 0; i < std::size(icons); ++i)
        ilsIcons_->Add(QLatin1String(icons[i].first), Expense_Icons::State(icons[i].second, QLatin1String(marks[i])));
    // Supplies the header arrows that Form_Load and lvwExpenses_ColumnClick later ask for as
    // "Ascending" and "Descending".
    ui::ListView::Add_Sort_Icons(*ilsListview_Icons_);

    menus_ = new ui::Menus(Menu_Bar());
    // Makes the form the parent, so Qt deletes the menus object together with the form.
    menus_->setParent(this);
    menus_->Add({{}, QStringLiteral("mnuFile"), QStringLiteral("&File"), ui::Menus::Kind::Menu});
    menus_->Add({QStringLiteral("mnuFile"), QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")});
    // This menu and the next start empty; the loop over kState_Views fills them, so they have to
    // exist before it runs.
    menus_->Add({{}, QStringLiteral("mnuSignOffs"), QStringLiteral("&SignOffs"), ui::Menus::Kind::Menu});
    menus_->Add({{}, QStringLiteral("mnuStatus"), QStringLiteral("S&tatus"), ui::Menus::Kind::Menu});

    auto* fraFilters = new QGroupBox(QStringLiteral("Selection filters"), this);
    fraFilters->setObjectName(QStringLiteral("Frame1"));
    cboDateFilter_ = new ui::ComboBox(fraFilters);
    cboDateFilter_->setObjectName(QStringLiteral("cboDateFilter"));
    cboDateFilter_->Style(2);
    // The order matters: "All" gets index 0 and "Range" index 1, and Refresh_ListView applies the
    // dates when the index is 1. Date_Filter_Change compares the text "all" instead, so both the
    // wording and the position are relied on.
    cboDateFilter_->AddItem(QStringLiteral("All"));
    cboDateFilter_->AddItem(QStringLiteral("Range"));
    cboDateFilter_->setToolTip(QStringLiteral("Set Range"));
    dtpFilterDateFrom_ = new ui::DTPicker(fraFilters);
    dtpFilterDateFrom_->setObjectName(QStringLiteral("dtpFilterDateFrom"));
    dtpFilterDateFrom_->setToolTip(QStringLiteral("Date From"));
    dtpFilterDateTo_ = new ui::DTPicker(fraFilters);
    dtpFilterDateTo_->setObjectName(QStringLiteral("dtpFilterDateTo"));
    dtpFilterDateTo_->setToolTip(QStringLiteral("Date To"));
    for (ui::DTPicker* picker : {dtpFilterDateFrom_, dtpFilterDateTo_}) {
        picker->Format(ui::dtpCustom);
        picker->CustomFormat(QStringLiteral("dd MMM yyyy"));
    }
    chkResourceFilter_ = new ui::CheckBox(QStringLiteral("&Resource:"), fraFilters);
    chkResourceFilter_->setObjectName(QStringLiteral("chkResourceFilter"));
    chkResourceFilter_->setToolTip(QStringLiteral("Select Resource"));
    txtResource_ = new ui::TextBox(fraFilters);
    txtResource_->setObjectName(QStringLiteral("txtResource"));
    // The user cannot type here. The text changes through code, and that change is what makes
    // txtResource_Change reload the list.
    txtResource_->Locked(true);
    txtResource_->setStyleSheet(QStringLiteral("background: palette(button);"));
    cmdResourceSearch_ = new QPushButton(QStringLiteral("..."), fraFilters);
    cmdResourceSearch_->setObjectName(QStringLiteral("cmdResourceSearch"));
    cmdResourceSearch_->setToolTip(QStringLiteral("Resource Search"));
    // Stays off until the resource box is ticked; chkResourceFilter_Click turns it on and off.
    cmdResourceSearch_->setEnabled(false);
    cmdResourceSearch_->setFixedWidth(ui::Twips_To_Pixels(375));

    tlbView_ = new ui::ToolBar(this);
    tlbView_->setObjectName(QStringLiteral("tlbView"));
    for (const State_View& view : kState_Views) {
        // Sets the four sign-off buttons apart from the three status buttons.
        if (QLatin1String(view.key) == QLatin1String("Approved")) tlbView_->Add_Separator();
        // The icon for the Open button was added under "Not Submitted"; the other keys match their
        // icons.
        const QString icon = QLatin1String(view.key) == QLatin1String("Open") ? QStringLiteral("Not Submitted")
                                                                              : QLatin1String(view.key);
        tlbView_->Add_Check_Button(QLatin1String(view.key), QString(), QLatin1String(view.tip), ilsIcons_->Item(icon));
        // Button and menu item show the same filter, so they must start out equal. After this,
        // tlbView_ButtonClick and Menu_Click copy a change from one to the other.
        tlbView_->Value(QLatin1String(view.key), view.pressed);
        menus_->Add({QLatin1String(view.menu_parent), QLatin1String(view.menu), QLatin1String(view.caption)});
        QAction& item = menus_->Item(QLatin1String(view.menu));
        item.setCheckable(true);
        item.setChecked(view.pressed);
    }

    auto* fraExpenses = new QGroupBox(QStringLiteral("Expenses"), this);
    fraExpenses->setObjectName(QStringLiteral("Frame2"));
    lvwExpenses_ = new ui::ListView(fraExpenses);
    lvwExpenses_->setObjectName(QStringLiteral("lvwExpenses"));
    // Several rows can be selected at once, which is why Edit checks the count while Delete and
    // Submit loop over the rows.
    lvwExpenses_->MultiSelect(true);
    lvwExpenses_->ColumnHeaderIcons(ilsListview_Icons_.get());
    struct Col {
        const char* header;
        int width;
        const char* key;
        int align;
    };
    // The order must agree with the col constants, which count from 1 while sub-items are
    // addressed as column minus 1. Value and Tax Amount are written through their keys in
    // Load_Expenses but read by position in cmdEdit_Click, so moving either affects both ways of
    // access.
    const Col cols[] = {{"Date", 2000, "Date", 0},         {"Status", 1440, "", 0},
                        {"Client", 1200, "", 0},           {"Project", 1200, "", 0},
                        {"Phase", 1200, "", 0},            {"Task", 1200, "", 0},
                        {"Amount", 1440, "Amount", 1},     {"Cost Each", 1000, "", 1},
                        {"Description", 2000, "", 0},      {"Group", 1000, "", 0},
                        {"Category", 1440, "", 0},         {"Include Tax", 1200, "", 0},
                        {"Nominal Code", 1440, "", 0},     {"Quantity", 1000, "", 1},
                        {"Tax Rate %", 1000, "", 1},       {"Value", 1440, "TOTALVALUE", 1},
                        {"Tax Amount", 1440, "TAXAMOUNT", 1}, {"Resource", 1440, "", 0},
                        {"StatusID", 0, "", 0},            {"DATESORT", 0, "DATESORT", 0}};
    for (const Col& c : cols) lvwExpenses_->Add_Column(QLatin1String(c.header), c.width, QLatin1String(c.key), c.align);
    // Hidden columns still hold data for the code: cmdEdit_Click reads the numeric status from
    // this one, and a click on the Date header sorts by the next.
    lvwExpenses_->Column_Hidden(colStatusID, true);
    lvwExpenses_->Column_Hidden(colDateSort, true);
    txtTotalTax_ = new ui::TextBox(fraExpenses);
    txtTotalTax_->setObjectName(QStringLiteral("txtTotalTax"));
    txtTotalValue_ = new ui::TextBox(fraExpenses);
    txtTotalValue_->setObjectName(QStringLiteral("txtTotalValue"));
    for (ui::TextBox* box : {txtTotalTax_, txtTotalValue_}) {
        box->Locked(true);
        box->setAlignment(Qt::AlignRight);
        box->setStyleSheet(QStringLiteral("background: palette(button);"));
    }

    // The form is the parent of each button, and an empty tip leaves the tooltip unset, as for
    // Close.
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        if (*tip) b->setToolTip(QLatin1String(tip));
        return b;
    };
    cmdAdd_ = button("cmdAdd", "&Add", "Add An Expense");
    cmdEdit_ = button("cmdEdit", "&Edit", "Edit An Expense");
    cmdDelete_ = button("cmdDelete", "&Delete", "Delete Expenses");
    cmdSubmit_ = button("cmdSubmit", "&Submit", "Submit Expenses For Approval");
    cmdOK_ = button("cmdOK", "&Close", "");

    auto* filters = new QGridLayout(fraFilters);
    auto* lblDates = new QLabel(QStringLiteral("Da&tes:"), fraFilters);
    // Qt acts on the & shortcut of a label when the label has a buddy, and then moves the focus to
    // it.
    lblDates->setBuddy(cboDateFilter_);
    auto* lblFrom = new QLabel(QStringLiteral("&From:"), fraFilters);
    lblFrom->setBuddy(dtpFilterDateFrom_);
    auto* lblTo = new QLabel(QStringLiteral("T&o:"), fraFilters);
    lblTo->setBuddy(dtpFilterDateTo_);
    filters->addWidget(lblDates, 0, 0);
    filters->addWidget(cboDateFilter_, 0, 1);
    filters->addWidget(lblFrom, 0, 2);
    filters->addWidget(dtpFilterDateFrom_, 0, 3);
    filters->addWidget(lblTo, 0, 4);
    filters->addWidget(dtpFilterDateTo_, 0, 5);
    filters->addWidget(chkResourceFilter_, 1, 0);
    filters->addWidget(txtResource_, 1, 1, 1, 4);
    filters->addWidget(cmdResourceSearch_, 1, 5, Qt::AlignLeft);
    auto* list = new QVBoxLayout(fraExpenses);
    // The stretch factor gives the list the spare height in its frame; the frame gets the same
    // factor in the outer layout, so enlarging the window enlarges the list.
    list->addWidget(lvwExpenses_, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    auto* lblTax = new QLabel(QStringLiteral("Total Tax:"), fraExpenses);
    auto* lblValue = new QLabel(QStringLiteral("Total Value:"), fraExpenses);
    totals->addWidget(lblTax);
    totals->addWidget(txtTotalTax_);
    totals->addWidget(lblValue);
    totals->addWidget(txtTotalValue_);
    list->addLayout(totals);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdEdit_, cmdDelete_, cmdSubmit_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tlbView_);
    all->addWidget(fraFilters);
    all->addWidget(fraExpenses, 1);
    all->addLayout(buttons);

    // Connected after the controls have been filled, so the values set above do not reach handlers
    // of a half-built window.
    connect(cboDateFilter_, &ui::ComboBox::Click, this, &frmViewExpenses::Date_Filter_Change);
    // Both pickers share one handler; the flag tells it which of them moved.
    connect(dtpFilterDateFrom_, &ui::DTPicker::Change, this, [this] { Date_Changed(true); });
    connect(dtpFilterDateTo_, &ui::DTPicker::Change, this, [this] { Date_Changed(false); });
    connect(chkResourceFilter_, &ui::CheckBox::Click, this, &frmViewExpenses::chkResourceFilter_Click);
    connect(cmdResourceSearch_, &QPushButton::clicked, this, &frmViewExpenses::cmdResourceSearch_Click);
    // This connection carries the resource filter. The search and the unticked box change the
    // text, and the reload follows from that.
    connect(txtResource_, &ui::TextBox::Change, this, &frmViewExpenses::txtResource_Change);
    connect(txtResource_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtResource_); });
    connect(tlbView_, &ui::ToolBar::ButtonClick, this, &frmViewExpenses::tlbView_ButtonClick);
    connect(menus_, &ui::Menus::Clicked, this, &frmViewExpenses::Menu_Click);
    connect(lvwExpenses_, &ui::ListView::ColumnClick, this, &frmViewExpenses::lvwExpenses_ColumnClick);
    connect(lvwExpenses_, &ui::ListView::DblClick, this, &frmViewExpenses::lvwExpenses_DblClick);
    // Buttons depend on which rows are selected, and keys or the mouse can change that. They are
    // worked out again on focus, key release and mouse release.
    connect(lvwExpenses_, &ui::ListView::GotFocus, this, &frmViewExpenses::Set_Buttons);
    connect(lvwExpenses_, &ui::ListView::KeyUp, this, [this](std::int16_t&, std::int16_t) { Set_Buttons(); });
    connect(lvwExpenses_, &ui::ListView::MouseUp, this, [this](std::int16_t, std::int16_t, int, int) { Set_Buttons(); });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmViewExpenses::cmdAdd_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmViewExpenses::cmdEdit_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmViewExpenses::cmdDelete_Click);
    connect(cmdSubmit_, &QPushButton::clicked, this, &frmViewExpenses::cmdSubmit_Click);
    // The lambda drops the checked flag that clicked passes along.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Unload(); });
}

// Defined here, where ui::ImageList is a complete type, so the unique_ptr members can delete their
// lists.
frmViewExpenses::~frmViewExpenses() = default;

vb::Date frmViewExpenses::End_Of_Month(int months) { return modGeneral::End_Of_Month(months); }
vb::Date frmViewExpenses::Start_Of_Month(int months) { return modGeneral::Start_Of_Month(months); }

void frmViewExpenses::Do_Mail_Function(const clsExpense& claim, bool approve) {
    modExpenses::Do_Mail_Function(session_, claim, approve);
}

// ---- loading ------------------------------------------------------------------------------

void frmViewExpenses::Form_Load() {
    ui::Hourglass hourglass;
    // The init methods below set the combo, pickers, tick box and resource text, whose handlers
    // would each react or query. The flag makes those handlers return at once, and one direct call
    // to Refresh_ListView at the end loads the list.
    m_blnLoading = true;
    Client_Trap(".frmViewExpenses.Form_Load", [&] {
        resize(ui::Twips_To_Pixels(10800), ui::Twips_To_Pixels(6600));
        modGeneral::Centre_Form(*this, session_.Main_Window());
        clsSystemManager& manager = session_.System_Manager();
        if (manager.User_Has_Form_Permisison(session_.UserId(), "frmViewExpenses") == fplReadOnly) {
            // Set_Buttons returns early on this flag, so Edit, Delete and Submit keep the disabled
            // state they are given further down.
            m_blnReadOnly = true;
            lvwExpenses_->setStyleSheet(QStringLiteral("background: palette(button);"));
            cmdAdd_->setEnabled(false);
            Caption(Caption() + QStringLiteral(" (Read Only)"));
        }
        // Without access to the entry dialog nobody may add or edit through it.
        if (manager.User_Has_Form_Permisison(session_.UserId(), "frmAddExpense") == fplNoAccess) {
            // Closes Add here and, through Set_Buttons, Edit. Delete and Submit do not use the
            // entry dialog and remain governed by the selected rows.
            m_blnAddAllowed = false;
            cmdAdd_->setEnabled(false);
        }
        // The arrow and the sort order are set by separate calls and have to agree. The opening
        // order is by the first column, ascending, for which Load_Expenses stores the date serial
        // as sort data.
        lvwExpenses_->Column_Icon(colDate, QStringLiteral("Ascending"));
        lvwExpenses_->ListItems().Sort_By(0, ui::lvwAscending);
        if (presets_.AddingForTimeSheetEntry)
            Init_Form_For_Timesheet_Entry();
        else
            Init_Form_For_General();
        // Disabled before the first refresh because a read-only window gets no further change from
        // Set_Buttons.
        cmdEdit_->setEnabled(false);
        cmdDelete_->setEnabled(false);
        cmdSubmit_->setEnabled(false);
        Refresh_ListView();
    });
    // Stands after the trap, so the handlers come back to life even when loading stopped at a
    // trapped error.
    m_blnLoading = false;
}

// Presets a range from 28 days ago to tomorrow, for example 2 June to 1 July when today is 30
// June. The combo starts on "All", so these dates wait in disabled pickers and limit nothing until
// "Range" is chosen.
void frmViewExpenses::Init_Form_For_General() {
    const vb::Date from = vb::DateAdd("d", -28, vb::Today());
    const vb::Date to = vb::DateAdd("d", 1, vb::Today());
    dtpFilterDateFrom_->Value(vb::Variant(from));
    dtpFilterDateTo_->Value(vb::Variant(to));
    cboDateFilter_->ListIndex(0);
    dtpFilterDateFrom_->setEnabled(false);
    dtpFilterDateTo_->setEnabled(false);
    // Each picker limits the other, which keeps From from passing To. Date_Changed moves these
    // limits along with the values.
    dtpFilterDateFrom_->MaxDate(to);
    dtpFilterDateTo_->MinDate(from);
    // The remembered values are what Date_Changed goes back to when a reload fails.
    m_dtmPreviousFrom = from;
    m_dtmPreviousTo = to;
    // Switched on over the table's default so that the general view includes unsubmitted claims;
    // the menu item is set beside it to stay in step.
    tlbView_->Value(QStringLiteral("Open"), true);
    menus_->Item(QStringLiteral("mnuStatusOpen")).setChecked(true);
    chkResourceFilter_->Value(0);
    // "-1" is the value used for no particular resource, here and wherever the filter is cleared.
    m_strResourceFilterID = "-1";
}

// Narrows the list to one resource on one day, using the presets given by the caller, and then
// locks those filters. The toolbar's state buttons stay usable.
void frmViewExpenses::Init_Form_For_Timesheet_Entry() {
    const vb::Date day = To_Date(presets_.TimeSheetEntryDate);
    dtpFilterDateFrom_->Value(vb::Variant(day));
    dtpFilterDateTo_->Value(vb::Variant(day));
    cboDateFilter_->ListIndex(1);
    // With both limits on the same day, neither picker can move past the other.
    dtpFilterDateFrom_->MaxDate(day);
    dtpFilterDateTo_->MinDate(day);
    m_dtmPreviousFrom = day;
    m_dtmPreviousTo = day;
    m_strResourceFilterID = std::to_string(presets_.PresetResourceId);
    // The loading flag is still set here, so ticking the box does not enable the search button and
    // the text below does not start a reload.
    chkResourceFilter_->Value(1);
    txtResource_->Text(Q(session_.System_Manager().Get_ResourceName_From_ResourceID(presets_.PresetResourceId)));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdResourceSearch_, cboDateFilter_, dtpFilterDateFrom_,
                                                      dtpFilterDateTo_, chkResourceFilter_})
        w->setEnabled(false);
}

// Reads the filters as they stand and reloads the whole list. The result is false when an error
// was trapped, which Date_Changed and txtResource_Change use to go back to a filter that worked.
bool frmViewExpenses::Refresh_ListView() {
    return Client_Trap(".frmViewExpenses.Refresh_ListView", [&] {
        const bool range = cboDateFilter_->ListIndex() == 1;
        const long resource = Id_Of(m_strResourceFilterID);
        // Times are cut off because Load_Expenses adds its own start and end of day.
        const vb::Date from = Day_Of(vb::CDate(dtpFilterDateFrom_->Value()));
        const vb::Date to = Day_Of(vb::CDate(dtpFilterDateTo_->Value()));
        Load_Expenses(resource, range, from, to);
        // No row is current after a reload, so Set_Buttons turns Edit, Delete and Submit off. A
        // caller that wants a current row picks it afterwards, as cmdSubmit_Click does.
        lvwExpenses_->SelectedItem(nullptr);
        Set_Buttons();
        // Comes after the load because it is given the list itself and has to see the new rows.
        modExpenses::Display_Totals(*txtTotalValue_, *txtTotalTax_, *lvwExpenses_);
    });
}

// Replaces the rows with the claims that match the filters. It has no trap of its own, so an error
// from the service passes up to the one in Refresh_ListView.
void frmViewExpenses::Load_Expenses(long resource, bool range, vb::Date from, vb::Date to) {
    ui::Hourglass hourglass;
    ui::ListItems& items = lvwExpenses_->ListItems();
    items.Begin_Update();
    // Ends the update from a destructor, so the list is released again even if the query or a
    // conversion throws midway.
    struct End_Update {
        ui::ListItems& items;
        ~End_Update() { items.End_Update(); }
    } end_update{items};
    // Cleared before the query, so old rows are not left standing under filters they were not
    // loaded for.
    items.Clear();
    const std::string condition = modGeneral::Create_Resource_List(session_);
    auto pressed = [this](const char* key) { return tlbView_->Value(QLatin1String(key)); };
    // Both stay unset when no range is chosen, and the service then receives no dates.
    vb::Variant from_text;
    vb::Variant to_text;
    if (range) {
        // The end runs to the last second of its day, so a range with both dates on 5 March covers
        // 00:00:00 to 23:59:59. The month is written as a name, which leaves no doubt about day
        // and month order.
        from_text = vb::Variant(vb::Format(vb::Variant(from), "dd mmm yyyy ") + "00:00:00");
        to_text = vb::Variant(vb::Format(vb::Variant(to), "dd mmm yyyy ") + "23:59:59");
    }
    // The seven state flags are passed by position, so their order must follow the parameters of
    // the service call.
    const std::shared_ptr<colExpenses> claims = session_.Services().ExpenseComponent->Get_Expenses_All(
        session_.UserId(), resource, condition, pressed("Signoff1"), pressed("Signoff2"), pressed("Signoff3"),
        pressed("Signoff4"), pressed("Approved"), pressed("Rejected"), pressed("Open"), from_text, to_text);
    // An empty pointer is treated as no claims and leaves the list empty.
    if (claims) {
        for (const auto& e : *claims) {
            const vb::Date date = vb::CDate(vb::Variant(e->ExpDate));
            ui::ListItem& item = items.Add(0, Q(modExpenses::Expense_List_Key(*e)), Q(modGeneral::Format_Medium_Date(vb::Variant(date))));
            // cmdEdit_Click rebuilds the claim's date from this number.
            item.Item_Data(date.Serial());
            // Writes two decimals and no thousands separator, so 1234.5 becomes "1234.50".
            // cmdEdit_Click turns these texts back into numbers with Val, so a format with
            // separators or a currency sign would break the edit path.
            const auto money = [](double v) { return Q(vb::Format(vb::Variant(v), "0.00")); };
            item.SubItems(colStatus - 1, QLatin1String(Status_Text(e->StatusID)));
            item.SubItems(colClient - 1, Q(e->ClientName));
            item.SubItems(colProject - 1, Q(e->ProjectName));
            item.SubItems(colPhase - 1, Q(e->PhaseName));
            item.SubItems(colTask - 1, Q(e->TaskName));
            item.SubItems(colAmount - 1, money(e->Amount));
            item.SubItems(colCostEach - 1, money(e->CostEach));
            // Line breaks are removed to keep the cell on one line, so the cell is not the full
            // text. That is why cmdEdit_Click asks the service for the description.
            item.SubItems(colDescription - 1,
                          Q(modGeneral::Replace_Char(modGeneral::Replace_Char(e->Description, '\r', ""), '\n', "")));
            item.SubItems(colGroup - 1, Q(e->GroupName));
            item.SubItems(colCategory - 1, Q(e->CategoryName));
            // The field is text: "0" shows as No, while "1" or "-1" shows as Yes.
            item.SubItems(colIncludeTax - 1, vb::Val(e->IncludeTax) == 0 ? QStringLiteral("No") : QStringLiteral("Yes"));
            item.SubItems(colNominalCode - 1, Q(e->NominalCode));
            item.SubItems(colQuantity - 1, QString::number(e->Quantity));
            item.SubItems(colTaxRate - 1, money(e->TaxRate));
            // Addressed by column key, which must match the key given to the column in the
            // constructor.
            item.SubItems(QStringLiteral("TOTALVALUE"), money(e->Value));
            item.SubItems(QStringLiteral("TAXAMOUNT"), money(e->TaxAmount));
            item.SubItems(colResource - 1, Q(e->ResourceName));
            item.SubItems(colStatusID - 1, QString::number(e->StatusID));
            // A text form of the date for the hidden column, which lvwExpenses_ColumnClick sorts
            // by in place of the visible date.
            item.SubItems(colDateSort - 1, Q(modGeneral::Format_Sort_Date(vb::Variant(date))));
            // Lets the first column sort by time rather than by its text, where "02 Jan" would
            // come before "28 Dec" whatever the years.
            item.Sort_Data(colDate - 1, date.Serial());
        }
    }
    // Decided by the number of rows just added: 15 rows give 1640 and 16 give 1399. Either one
    // replaces the 1200 set in the constructor, and this happens on each load.
    lvwExpenses_->Column_Width(colPhase, items.Count() >= 16 ? 1399 : 1640);
}

// ---- filters ------------------------------------------------------------------------------

void frmViewExpenses::Date_Filter_Change() {
    if (m_blnLoading) return;
    Client_Trap(".frmViewExpenses.Date_Filter_Change", [&] {
        // The pickers can be used while a range is in force and are locked for "All". Their values
        // are kept, so going back to "Range" applies the earlier dates again.
        const bool all = vb::LCase(vb::Trim(cboDateFilter_->Text().toStdString())) == "all";
        dtpFilterDateFrom_->setEnabled(!all);
        dtpFilterDateTo_->setEnabled(!all);
        Refresh_ListView();
    });
}

// Handles both pickers: moves the other picker's limit, reloads, and puts the old date back if the
// reload failed.
void frmViewExpenses::Date_Changed(bool from) {
    if (m_blnLoading) return;
    ui::DTPicker& picker = from ? *dtpFilterDateFrom_ : *dtpFilterDateTo_;
    // A reference to the member, so the assignment at the end updates the right remembered date.
    vb::Date& previous = from ? m_dtmPreviousFrom : m_dtmPreviousTo;
    const vb::Date value = vb::CDate(picker.Value());
    // The limit moves before the reload. With From set to 10 June, To can no longer be set before
    // 10 June.
    if (from)
        dtpFilterDateTo_->MinDate(value);
    else
        dtpFilterDateFrom_->MaxDate(value);
    if (!Refresh_ListView()) picker.Value(vb::Variant(previous));
    // Read from the picker rather than from value, which covers both outcomes: the new date after
    // a good reload, the restored one after a failed one.
    previous = vb::CDate(picker.Value());
}

// Ticking the box just opens the search; the list stays as it is until a resource is chosen.
// Unticking removes the filter.
void frmViewExpenses::chkResourceFilter_Click() {
    if (m_blnLoading) return;
    if (chkResourceFilter_->Value() == 1) {
        cmdResourceSearch_->setEnabled(true);
        return;
    }
    // The id is reset before the text is cleared, because clearing the text raises the change that
    // reloads the list with whatever id is set at that moment.
    m_strResourceFilterID = "-1";
    cmdResourceSearch_->setEnabled(false);
    txtResource_->Text(QString());
}

void frmViewExpenses::cmdResourceSearch_Click() {
    Client_Trap(".frmViewExpenses.cmdResourceSearch_Click", [&] {
        // A finder that has been set takes the place of the search window.
        const std::shared_ptr<clsResource> chosen =
            finder_ ? finder_() : modFind::Find_User_Resource(session_, true, session_.UserId());
        // Nobody chosen leaves the present filter and list as they are.
        if (!chosen) return;
        m_objResource = chosen;
        // Must be stored before the name is shown, since the text change below runs the query that
        // uses it.
        m_strResourceFilterID = std::to_string(chosen->ResourceID);
        txtResource_->Text(Q(vb::Text(chosen->ResourceName)));
    });
}

void frmViewExpenses::txtResource_Change() {
    if (m_blnLoading) return;
    // A failed reload falls through to the recovery below, which drops the resource filter and
    // loads again without it.
    if (Refresh_ListView()) return;
    // Clearing the text raises Change once more; the flag stops that from running this method
    // inside itself.
    m_blnLoading = true;
    txtResource_->Text(QString());
    m_blnLoading = false;
    m_strResourceFilterID = "-1";
    Refresh_ListView();
}

void frmViewExpenses::tlbView_ButtonClick(const QString&) {
    // Copies all seven states instead of looking for the clicked one, so the menus match the
    // toolbar whatever happened before.
    for (const State_View& view : kState_Views)
        menus_->Item(QLatin1String(view.menu)).setChecked(tlbView_->Value(QLatin1String(view.key)));
    Refresh_ListView();
}

void frmViewExpenses::Menu_Click(const QString& name) {
    if (name == "mnuFileExit") {
        Unload();
        return;
    }
    for (const State_View& view : kState_Views) {
        // Menu names in the table are unique, so one row at most matches and the list is reloaded
        // once.
        if (name != QLatin1String(view.menu)) continue;
        // The item toggled its own check; the button follows it.
        tlbView_->Value(QLatin1String(view.key), menus_->Item(name).isChecked());
        tlbView_->Refresh();
        Refresh_ListView();
    }
}

void frmViewExpenses::lvwExpenses_ColumnClick(int column) {
    Client_Trap(".frmViewExpenses.lvwExpenses_ColumnClick", [&] {
        ui::ListItems& items = lvwExpenses_->ListItems();
        // Removes the arrow from all columns first, so the clicked one is left as the single
        // column with an arrow.
        for (int c = 1; c <= items.Columns_Count(); ++c) lvwExpenses_->Column_Icon(c, QString());
        // Medium Date text does not sort by time, so the Date column hands over to the hidden
        // DATESORT column. Other columns sort by their own sub-item, the column number less 1.
        const int key = column == colDate ? colDateSort - 1 : column - 1;
        // The direction flips on each click, whichever column was sorted before: after an
        // ascending sort by Date, a first click on Client sorts descending.
        const int order = items.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
        items.Sort_By(key, order);
        lvwExpenses_->Column_Icon(column, order == ui::lvwAscending ? QStringLiteral("Ascending")
                                                                    : QStringLiteral("Descending"));
    });
}

// ---- buttons ------------------------------------------------------------------------------

bool frmViewExpenses::Can_Change_Claims() const { return !m_blnReadOnly && m_blnAddAllowed; }

// Works out Edit, Delete and Submit from the current row and the selected rows. These differ in a
// multi-select list: one row is current while none, one or several are selected.
void frmViewExpenses::Set_Buttons() {
    // Leaves the buttons as Form_Load disabled them.
    if (m_blnReadOnly) return;
    const ui::ListItem* focused = lvwExpenses_->SelectedItem();
    if (!focused) {
        cmdEdit_->setEnabled(false);
        cmdDelete_->setEnabled(false);
        cmdSubmit_->setEnabled(false);
        return;
    }
    const bool focused_open = Submittable(focused->SubItems(colStatus - 1));
    // Starts true and is cleared by the first selected row in another state. With a current row
    // but nothing selected it stays true, so Submit remains available for the submit-all question
    // in cmdSubmit_Click.
    bool all_submittable = true;
    int selected = 0;
    const ui::ListItems& items = lvwExpenses_->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        const ui::ListItem& item = items.Item(i);
        if (!item.Selected()) continue;
        ++selected;
        if (!Submittable(item.SubItems(colStatus - 1))) all_submittable = false;
    }
    // Editing goes through the entry dialog, so it needs access to it.
    cmdEdit_->setEnabled(m_blnAddAllowed && focused_open && selected < 2);
    cmdDelete_->setEnabled(focused_open && all_submittable);
    cmdSubmit_->setEnabled(all_submittable);
}

void frmViewExpenses::lvwExpenses_DblClick() {
    // The double-click does not pass through the button, so access and row count are checked here.
    // The claim's state is left to cmdEdit_Click.
    if (!Can_Change_Claims() || modGeneral::Number_Selected(*lvwExpenses_) >= 2) return;
    cmdEdit_Click();
}

// Shared by Add and Edit. The dialog gets no parent, so the returned unique_ptr is its sole owner.
// The hook runs last and sees the presets and the mode, but not the claim, which cmdEdit_Click
// sets afterwards.
std::unique_ptr<frmAddExpense> frmViewExpenses::New_Dialog(const Expense_Presets& presets, bool edit_mode) {
    auto dialog = std::make_unique<frmAddExpense>(session_);
    dialog->Presets(presets);
    dialog->EditMode(edit_mode);
    if (dialog_hook_) dialog_hook_(*dialog);
    return dialog;
}

void frmViewExpenses::cmdAdd_Click() {
    Client_Trap(".frmViewExpenses.cmdAdd_Click", [&] {
        if (!modExpenses::Expense_Categories_Exist(session_)) return;
        // Asks about the resource of the signed-in session, not the one chosen in the filter.
        if (!session_.Services().ExpenseComponent->Resource_Expense_Claims_Permitted(session_.ResourceID())) {
            vb::MsgBox("Expense claims are not permitted for this resource.", vb::vbExclamation, Title());
            return;
        }
        // The window's own presets are passed on unchanged, so in timesheet mode the new claim
        // starts from the same presets as the list.
        std::unique_ptr<frmAddExpense> dialog = New_Dialog(presets_, false);
        dialog->Show_Modal();
        dialog->Unload();
        // The dialog is gone before the list reloads. The reload runs whether or not anything was
        // saved.
        dialog.reset();
        Refresh_ListView();
    });
}

// Rebuilds the claim from its row, opens the dialog on it, and reloads. The checks run in order of
// access, number of rows, current row and state, because this method is also called by the
// double-click.
void frmViewExpenses::cmdEdit_Click() {
    Client_Trap(".frmViewExpenses.cmdEdit_Click", [&] {
        if (!m_blnAddAllowed) return;
        if (modGeneral::Number_Selected(*lvwExpenses_) >= 2) {
            vb::MsgBox("To edit an expense, please select only one.", vb::vbExclamation, Title());
            return;
        }
        const ui::ListItem* row = lvwExpenses_->SelectedItem();
        if (!row) {
            vb::MsgBox("No expense to edit!", vb::vbExclamation, Title());
            return;
        }
        // Taken from the hidden numeric column, so this check does not depend on the wording of
        // the status.
        const long state = row->SubItems(colStatusID - 1).toLong();
        if (state != esNotSubmitted && state != esRejected) {
            vb::MsgBox("You can't edit expenses once they have been submitted. ", vb::vbExclamation, Title());
            return;
        }
        // The eight ids are packed into the row key by Expense_List_Key when the list loads; the
        // Get functions below unpack them one at a time.
        const std::string key = row->Key().toStdString();
        auto claim = std::make_shared<clsExpense>();
        claim->ExpenseID = Id_Of(modGeneral::Get_ExpenseID(key));
        claim->ResourceID = Id_Of(modGeneral::Get_ResourceID(key));
        claim->ClientID = Id_Of(modGeneral::Get_ClientID(key));
        claim->ProjectID = Id_Of(modGeneral::Get_ProjectID(key));
        claim->PhaseID = Id_Of(modGeneral::Get_PhaseID(key));
        claim->TaskID = Id_Of(modGeneral::Get_TaskID(key));
        claim->GroupID = Id_Of(modGeneral::Get_GroupID(key));
        claim->CategoryID = Id_Of(modGeneral::Get_CategoryID(key));
        claim->StatusID = static_cast<std::int16_t>(state);
        // The date itself, kept beside its two-digit-year text.
        claim->ExpDate = vb::Format(vb::Variant(vb::Date(row->Item_Data().toDouble())), "dd mmm yyyy hh:mm:ss");
        // Takes the 1-based column constant and does the shift to the sub-item itself, unlike the
        // direct SubItems calls around it.
        const auto number = [row](int column) { return vb::Val(row->SubItems(column - 1).toStdString()); };
        claim->Amount = number(colAmount);
        claim->CostEach = static_cast<float>(number(colCostEach));
        claim->TaxRate = static_cast<float>(number(colTaxRate));
        claim->Quantity = static_cast<long>(number(colQuantity));
        claim->Value = number(colValue);
        claim->TaxAmount = static_cast<float>(number(colTaxAmount));
        claim->NominalCode = row->SubItems(colNominalCode - 1).toStdString();
        claim->IncludeTax = row->SubItems(colIncludeTax - 1).toStdString();
        claim->ResourceName = row->SubItems(colResource - 1).toStdString();
        claim->ClientName = row->SubItems(colClient - 1).toStdString();
        claim->ProjectName = row->SubItems(colProject - 1).toStdString();
        claim->PhaseName = row->SubItems(colPhase - 1).toStdString();
        claim->TaskName = row->SubItems(colTask - 1).toStdString();
        // Fetched by id because the list cell has lost its line breaks; saving the cell's text
        // would lose them from the claim as well.
        claim->Description = session_.Services().ExpenseComponent->Get_Expense_Description(claim->ExpenseID);

        // A copy, so the ids of this claim do not carry over into presets_ and from there into the
        // next Add.
        Expense_Presets presets = presets_;
        presets.PresetClientId = claim->ClientID;
        presets.PresetProjectId = claim->ProjectID;
        presets.PresetPhaseId = claim->PhaseID;
        presets.PresetTaskId = claim->TaskID;
        std::unique_ptr<frmAddExpense> dialog = New_Dialog(presets, true);
        // The claim has to be in place before Load.
        dialog->ExpenseToEdit(claim);
        // Loaded separately from being shown, so that a permission problem found while loading can
        // keep the dialog from appearing.
        dialog->Load();
        dialog->Caption(QStringLiteral("Edit Expense"));
        if (!dialog->Permissions_Error()) dialog->Show_Modal();
        // Runs even when the dialog was not shown, because Load has already taken place.
        dialog->Unload();
        Refresh_ListView();
    });
}

// Tells the errors that mean a claim has changed or gone from the rest. True means the user has
// been told and the caller may go on; false means nothing was shown and the caller must rethrow.
bool frmViewExpenses::Report_Stale(long number, const std::string& text) {
    if (number != expense_errors::kStateChanged && number != expense_errors::kClaimGone &&
        number != expense_errors::kNotSubmittable)
        return false;
    vb::MsgBox(text, vb::vbExclamation, Title());
    return true;
}

void frmViewExpenses::cmdDelete_Click() {
    Client_Trap(".frmViewExpenses.cmdDelete_Click", [&] {
        ui::ListItems& items = lvwExpenses_->ListItems();
        const int selected = modGeneral::Number_Selected(*lvwExpenses_);
        if (items.Count() == 0 || selected == 0) return;
        const char* question = selected == 1 ? "Are you sure you want to delete this expense?"
                                             : "Are you sure you want to delete these expenses?";
        if (vb::MsgBox(question, vb::vbYesNo | vb::vbExclamation, Title()) != vb::vbYes) return;
        // The ids are collected before the first deletion, so the loop that deletes does not
        // depend on the rows or their selection.
        std::vector<long> ids;
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Selected()) ids.push_back(Id_Of(modGeneral::Get_ExpenseID(items.Item(i).Key().toStdString())));
        for (long id : ids) {
            try {
                session_.Services().ExpenseComponent->Delete_Expense(id);
            } catch (const vb::Error& e) {
                // A stale claim is reported and the loop goes on to the next id. Another error
                // ends the loop and goes to the trap.
                if (!Report_Stale(e.number, e.description)) throw;
            }
        }
        Refresh_ListView();
    });
}

// Submits the selected rows one by one, prints and counts those that went through, sends one mail
// for them all, then reloads and restores the position in the list.
void frmViewExpenses::cmdSubmit_Click() {
    Client_Trap(".frmViewExpenses.cmdSubmit_Click", [&] {
        ui::ListItems& items = lvwExpenses_->ListItems();
        // With nothing selected the user may submit everything suitable. Yes selects the Open and
        // Rejected rows; No leaves no row selected, so the loop below submits nothing.
        if (items.Count() > 0 && modGeneral::Number_Selected(*lvwExpenses_) == 0) {
            const bool all = vb::MsgBox("Do you want to submit all appropriate expenses?",
                                        vb::vbYesNo | vb::vbExclamation, Title()) == vb::vbYes;
            for (int i = 1; i <= items.Count(); ++i)
                items.Item(i).Selected(all && Submittable(items.Item(i).SubItems(colStatus - 1)));
        }
        const ui::ListItem* focused = lvwExpenses_->SelectedItem();
        // Kept as a number because the reload replaces the rows, after which a pointer to the old
        // one would be dangling. 0 means there was no current row.
        const int position = focused ? focused->Index() : 0;
        if (items.Count() == 0) {
            vb::MsgBox("No expense(s) to submit!", vb::vbExclamation, Title());
        } else {
            long submitted = 0;
            std::string summary;
            // One object serves all rows, so its ids and names are filled in again before each
            // submission.
            auto claim = std::make_shared<clsExpense>();
            for (int i = 1; i <= items.Count(); ++i) {
                ui::ListItem& row = items.Item(i);
                if (!row.Selected()) continue;
                // A value of zero or less is refused with a message, and the loop moves on to the
                // next selected row.
                if (vb::Val(row.SubItems(colValue - 1).toStdString()) <= 0) {
                    vb::MsgBox("To submit this expense you must have a value.", vb::vbExclamation, Title());
                } else {
                    const std::string key = row.Key().toStdString();
                    claim->ExpenseID = Id_Of(modGeneral::Get_ExpenseID(key));
                    claim->ResourceID = Id_Of(modGeneral::Get_ResourceID(key));
                    claim->ClientName = row.SubItems(colClient - 1).toStdString();
                    claim->ProjectName = row.SubItems(colProject - 1).toStdString();
                    claim->PhaseName = row.SubItems(colPhase - 1).toStdString();
                    claim->TaskName = row.SubItems(colTask - 1).toStdString();
                    // Keeps a claim that was reported as stale out of the count, the mail text and
                    // the printing.
                    bool moved = false;
                    try {
                        session_.Services().ExpenseComponent->View_Submit_Expense(claim);
                    } catch (const vb::Error& e) {
                        // A claim that moved meanwhile is skipped, the rest go on.
                        if (!Report_Stale(e.number, e.description)) throw;
                        moved = true;
                    }
                    if (!moved) {
                        ++submitted;
                        // Adds one line for each submitted claim; the text becomes the body of the
                        // mail.
                        summary += "Client: " + claim->ClientName + " Project: " + claim->ProjectName +
                                   " Phase: " + claim->PhaseName + " Task: " + claim->TaskName + "\r\n";
                        modExpenses::Print_Expense(session_, *claim);
                    }
                }
                // Reached for submitted, refused and stale rows alike, so a handled row does not
                // stay selected.
                row.Selected(false);
            }
            const auto& options = session_.Services().SystemOptions;
            // Mail goes out when at least one claim was submitted and the system options are
            // present with e-mail switched on.
            if (submitted > 0 && options && vb::CBool(options->UseEmail)) Send_Expense_Submitted_EMail(submitted, summary);
        }
        Refresh_ListView();
        // Goes back to the same position if it still exists. With position 5 and 3 rows left, or
        // with no earlier position, the last row is taken; an empty list gets none.
        if (position > 0 && items.Count() >= position)
            lvwExpenses_->SelectedItem(&items.Item(position));
        else if (items.Count() > 0)
            lvwExpenses_->SelectedItem(&items.Item(items.Count()));
    });
}

// Has its own trap, so a mail error ends here and the caller still reloads the list after the
// claims have been submitted.
void frmViewExpenses::Send_Expense_Submitted_EMail(long count, const std::string& summary) {
    Client_Trap(".frmViewExpenses.Send_Expense_Submitted_EMail", [&] {
        if (!gobjMAPISession) modGeneral::Login_EMail();
        // Checked after the login attempt as well, because that may not have succeeded; without a
        // login the notice is dropped and the submissions stand.
        if (!modGeneral::EMail_Logged_On()) return;
        const std::shared_ptr<clsUser> user = session_.System_Manager().User_Get(session_.UserId());
        // If the user cannot be found, an empty address is passed instead of reading through a
        // null pointer.
        modGeneral::Send_EMail_Notice(user ? user->Email : std::string(), "Expense claims have been submitted.",
                                      std::to_string(count) + " expense(s) have been submitted.\r\n\r\n" + summary);
    });
}

// Lets go of the resource last chosen in the search. The cancel argument is left untouched, so
// this form does not object to closing.
void frmViewExpenses::Form_Unload(int&) { m_objResource.reset(); }
