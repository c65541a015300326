// The unsubmitted timesheets window.  Each week of cboStart keeps its date
// as item data, so the search, the print title and the reminders use the
// date itself beside its "dd mmmm yyyy" text.  The list is worked out in
// memory before it is shown: each timesheet finds its resource's row by one
// keyed look-up, and the approval filter drops its rows in the same pass,
// so the view is reset once and never repaints while the list is built.
#include "frmNotSubmitted.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <string>
#include <unordered_map>
#include <vector>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "List_Print.h"
#include "modFind.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/colResources.h"
#include "services/search/clsFindComponent.h"
#include "ui/ComboBox.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Update_Guard.h"
#include "ui/Twips.h"
#include "vb/Array2D.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Finds the resources whose timesheet for a chosen week is missing or not approved, and mails
// reminders to the checked ones. Form_Load fills the two drop-downs, but nothing is listed until
// m_Search reads the week, m_lngGroupID and the filter, merges resources and timesheets into Row
// records and builds the list from them. From then on the list is the shared state: Check_Changed,
// the reminders and the printout work from its rows, not from the search's data. The combos have
// to be filled before a search, because their item data supplies its arguments.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string Place(const char* procedure) { return std::string(".frmNotSubmitted.") + procedure; }

// State 5 takes a resource off the list whatever the filter says.
constexpr int kTimesheet_Approved = 5;

// Null and Empty are tested first, so only other values are turned into text. Text made of spaces
// alone also counts as blank.
bool Blank(const vb::Variant& value) {
    return value.IsNull() || value.IsEmpty() || vb::Trim(vb::Text(value)).empty();
}

// A row of the list as the search works it out.
struct Row {
    // Serves both as the look-up key in m_Search and as the number in the list row's key.
    long resource = 0;
    QString name, status, submitted, telephone, email;
    int state = -1;  // -1: no timesheet for the week ("Not Created")
    // Rows are flagged, not erased, because by_resource holds positions in the vector and an erase
    // would shift them.
    bool removed = false;
};

// The bounds are inclusive: 1 and 4 are pending, while -1 (no timesheet), 0 (no state recorded)
// and 5 (approved) are not.
bool Pending(int state) { return state >= 1 && state <= 4; }

// State 3 is dropped by Exclude_Pending and kept by the other two filters; states -1 and 0 are
// dropped only by Pending_Only. Include_Pending has no test of its own and reaches the final
// return, as would an unknown filter value.
bool Kept_By(int filter, int state) {
    if (filter == frmNotSubmitted::Exclude_Pending) return !Pending(state);
    if (filter == frmNotSubmitted::Pending_Only) return Pending(state);
    return true;
}

}  // namespace

// The controls are Qt children of the window or of its frame, so Qt deletes them and the
// destructor frees nothing by hand. The combos are left empty here and filled by Form_Load.
frmNotSubmitted::frmNotSubmitted(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmNotSubmitted"));
    Caption(QStringLiteral("Unsubmitted Timesheets"));

    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Qt does not turn a focused button into a dialog's default button
        // for the Enter key.
        b->setAutoDefault(false);
        return b;
    };
    QLabel* lblWeekFrom = label("lblWeekFrom", QStringLiteral("&From Week:"));
    cboStart_ = new ui::ComboBox(this, ui::vbComboDropdownList);
    cboStart_->setObjectName(QStringLiteral("cboStart"));
    lblWeekFrom->setBuddy(cboStart_);
    QLabel* Label1 = label("Label1", QStringLiteral("&Approved Timesheets:"));
    cboApproved_ = new ui::ComboBox(this, ui::vbComboDropdownList);
    cboApproved_->setObjectName(QStringLiteral("cboApproved"));
    Label1->setBuddy(cboApproved_);
    QLabel* LblCode = label("LblCode", QStringLiteral("&Resource Group:"));
    txtName_ = new ui::TextBox(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    // The user cannot type here, so the name shown changes only together with m_lngGroupID, in the
    // group search and in Clear.
    txtName_->Locked(true);
    txtName_->MaxLength(20);
    txtName_->setStyleSheet(QStringLiteral("background: palette(button);"));
    LblCode->setBuddy(txtName_);
    cmdSearchGroup_ = button("cmdSearchGroup", QStringLiteral("..."));
    cmdSearchGroup_->setToolTip(QStringLiteral("Group Search"));
    cmdSearchGroup_->setFixedWidth(ui::Twips_To_Pixels(375));
    cmdSearch_ = button("cmdSearch", QStringLiteral("&Search"));
    cmdClear_ = button("cmdClear", QStringLiteral("&Clear"));

    fraMissing_ = new QGroupBox(QStringLiteral("&Details"), this);
    fraMissing_->setObjectName(QStringLiteral("fraMissing"));
    lvwResources_ = new ui::ListView(fraMissing_);
    lvwResources_->setObjectName(QStringLiteral("lvwResources"));
    lvwResources_->Checkboxes(true);
    // The order of these calls must match the Column enum, since the rows are written and read by
    // position through its values.
    lvwResources_->Add_Column(QStringLiteral("Resource Name"), 2400);
    lvwResources_->Add_Column(QStringLiteral("Status"), 1440);
    lvwResources_->Add_Column(QStringLiteral("Submitted"), 1440);
    lvwResources_->Add_Column(QStringLiteral("Telephone"), 1440);
    lvwResources_->Add_Column(QStringLiteral("Email"), 2100);

    cmdEmail_ = button("cmdEmail", QStringLiteral("&Email"));
    // Email and Print start disabled because the list is empty; m_Search and Check_Changed enable
    // them when there are rows to act on.
    cmdEmail_->setEnabled(false);
    cmdPrint_ = button("cmdPrint", QStringLiteral("&Print"));
    cmdPrint_->setEnabled(false);
    cmdClose_ = button("cmdClose", QStringLiteral("Close"));
    Cancel_Button(cmdClose_);

    auto* criteria = new QGridLayout;
    criteria->addWidget(lblWeekFrom, 0, 0);
    criteria->addWidget(cboStart_, 0, 1);
    criteria->addWidget(Label1, 0, 2);
    criteria->addWidget(cboApproved_, 0, 3, 1, 2);
    criteria->addWidget(LblCode, 1, 0);
    criteria->addWidget(txtName_, 1, 1, 1, 2);
    criteria->addWidget(cmdSearchGroup_, 1, 3, Qt::AlignLeft);
    auto* search_buttons = new QVBoxLayout;
    search_buttons->addWidget(cmdSearch_);
    search_buttons->addWidget(cmdClear_);
    auto* top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addLayout(search_buttons);
    auto* in_frame = new QVBoxLayout(fraMissing_);
    in_frame->addWidget(lvwResources_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdEmail_);
    bottom->addWidget(cmdPrint_);
    bottom->addStretch();
    bottom->addWidget(cmdClose_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(fraMissing_, 1);
    all->addLayout(bottom);
    // At 96 dots an inch a pixel is 15 twips, so 9600 by 6300 twips comes to 640 by 420 pixels.
    resize(ui::Twips_To_Pixels(9600), ui::Twips_To_Pixels(6300));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmNotSubmitted::cmdSearch_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmNotSubmitted::cmdClear_Click);
    connect(cmdSearchGroup_, &QPushButton::clicked, this, &frmNotSubmitted::cmdSearchGroup_Click);
    connect(cmdEmail_, &QPushButton::clicked, this, &frmNotSubmitted::cmdEmail_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmNotSubmitted::cmdPrint_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmNotSubmitted::cmdClose_Click);
    // The row that changed is ignored: whether Email is available depends on all rows, so
    // Check_Changed scans the list again.
    connect(lvwResources_, &ui::ListView::ItemCheck, this, [this](ui::ListItem&) { Check_Changed(); });
}

frmNotSubmitted::~frmNotSubmitted() = default;

void frmNotSubmitted::Form_Load() {
    Client_Trap(Place("Form_Load"), [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        m_Populate_Combos();
    });
}

// Missing options count as e-mail switched off, which keeps the Email button disabled.
bool frmNotSubmitted::Use_Email() const {
    const auto& options = session_.Services().SystemOptions;
    return options && vb::CBool(options->UseEmail);
}

// ---- the two drop-down lists ----------------------------------------------------------------

void frmNotSubmitted::m_Populate_Combos() {
    Client_Trap(Place("m_Populate_Combos"), [&] {
        // The Monday of last week; on a Sunday the Monday of the week ending today.
        const vb::Date today = vb::Today();
        // Weekday counts from Sunday as 1. On a Wednesday (4) this goes back 9 days to last week's
        // Monday, on a Monday (2) it goes back 7, and on a Sunday (1) it goes back 6.
        const vb::Date newest = vb::DateAdd("d", -vb::Weekday(today) - 5, today);
        // The time of day is dropped so that the comparisons with newest, and the whole number
        // kept as item data, work on full days.
        const vb::Date first = vb::DateOnly(session_.System_Manager().Get_First_Week());
        // Clearing first lets this public method be called again without doubling the entries.
        cboStart_->Clear();
        auto add_week = [this](vb::Date week) {
            // Each week goes in at position 0, so the list built from oldest to newest ends up
            // with the newest on top. NewIndex then names the row just inserted, whose date is
            // stored beside its text.
            cboStart_->AddItem(Q(vb::Format(vb::Variant(week), "dd mmmm yyyy")), 0);
            cboStart_->ItemData(cboStart_->NewIndex(), static_cast<std::int32_t>(week.Serial()));
        };
        // When the first week is later than the newest one due, the loop would add nothing; adding
        // that week alone keeps the combo from being empty.
        if (first > newest)
            add_week(first);
        else
            for (vb::Date week = first; week <= newest; week = vb::DateAdd("d", 7, week)) add_week(week);
        cboApproved_->Clear();
        const std::pair<const char*, int> filters[] = {{"Exclude Approval Pending", Exclude_Pending},
                                                       {"Include Approval Pending", Include_Pending},
                                                       {"Show Approval Pending Only", Pending_Only}};
        // The filter is read back through the item data, so the captions can change without
        // affecting m_Search.
        for (const auto& [text, data] : filters) {
            cboApproved_->AddItem(QLatin1String(text));
            cboApproved_->ItemData(cboApproved_->NewIndex(), data);
        }
        // Position 0 is the newest week, and in cboApproved it is Exclude_Pending, so those are
        // the defaults of the first search.
        cboStart_->ListIndex(0);
        cboApproved_->ListIndex(0);
    });
}

vb::Date frmNotSubmitted::Selected_Week() const {
    const int index = cboStart_->ListIndex();
    // The item data is the date's serial number in whole days. With nothing selected a default
    // date is returned, so callers get a value rather than an error.
    return index < 0 ? vb::Date() : vb::Date(static_cast<double>(cboStart_->ItemData(index)));
}

// ---- the list -------------------------------------------------------------------------------

void frmNotSubmitted::cmdSearch_Click() { m_Search(); }

// Works in three passes: one Row for each resource, then the week's timesheets laid over those
// rows, then the surviving rows copied to the list. The Print and Email buttons are set
// afterwards, outside the trapped block, from what the list then holds.
void frmNotSubmitted::m_Search() {
    ui::Hourglass hourglass;
    ui::ListItems& items = lvwResources_->ListItems();
    lvwResources_->setUpdatesEnabled(false);
    // Guards end in reverse order of declaration: the fill of the items closes first and painting
    // is switched on after it, also when the function is left by an exception.
    const auto paint_after = qScopeGuard([this] { lvwResources_->setUpdatesEnabled(true); });
    const ui::Update_Guard<ui::ListItems> fill(items);
    Client_Trap(Place("m_Search"), [&] {
        items.Clear();
        const vb::Date week = Selected_Week();
        const std::shared_ptr<colResources> resources =
            session_.Services().FindComponent->Get_UserResources_First_Timesheet(session_.UserId(), week, true,
                                                                                m_lngGroupID);
        std::vector<Row> rows;
        std::unordered_map<long, size_t> by_resource;
        if (resources) {
            rows.reserve(static_cast<size_t>(resources->Count()));
            for (const auto& r : *resources) {
                Row row;
                row.resource = r->ResourceID;
                row.name = Q(vb::Text(r->ResourceName));
                // This default stands for each resource that no timesheet below matches; its state
                // stays -1.
                row.status = QStringLiteral("Not Created");
                row.telephone = Q(vb::Text(r->TelNoInternal));
                row.email = Q(vb::Text(r->Email));
                // emplace keeps the first position if a resource ID comes twice, so timesheets go
                // to the first of such rows.
                by_resource.emplace(row.resource, rows.size());
                rows.push_back(std::move(row));
            }
        }
        // Without resources there is nothing to match, so the timesheets are not fetched at all.
        if (!rows.empty()) {
            const vb::Array2D weeks = session_.System_Manager().Get_Timesheets(week, m_lngGroupID);
            // An empty first cell means there are no timesheets. Otherwise the first index is the
            // field (0 resource, 4 state, 6 submission date) and the second is the timesheet.
            if (!weeks(0, 0).IsEmpty()) {
                for (long i = 0; i <= weeks.UBound2(); ++i) {
                    // A week without a resource belongs to nobody listed; one
                    // without a state has not been submitted.
                    if (Blank(weeks(0, i))) continue;
                    const auto found = by_resource.find(vb::CLng(weeks(0, i)));
                    // Timesheets of resources outside the fetched set are skipped; they never add
                    // a row.
                    if (found == by_resource.end()) continue;
                    Row& row = rows[found->second];
                    // A blank state becomes 0, which is distinct from -1: a timesheet exists, but
                    // it is not pending.
                    const int state = Blank(weeks(4, i)) ? 0 : vb::CInt(weeks(4, i));
                    if (state == kTimesheet_Approved) {
                        // The flag is never taken back, so one approved timesheet removes the
                        // resource even if another for the same week follows. Among timesheets
                        // that are not approved, the last one read sets the row.
                        row.removed = true;
                        continue;
                    }
                    row.state = state;
                    row.status = Q(modGeneral::Timesheet_Status_Text(state));
                    row.submitted = Blank(weeks(6, i)) ? QString()
                                                       : Q(vb::Format(vb::Variant(vb::CDate(weeks(6, i))), "Short Date"));
                }
            }
        }
        // With no filter selected, only approved resources are left out.
        const int filter = cboApproved_->ListIndex() < 0 ? Include_Pending
                                                         : cboApproved_->ItemData(cboApproved_->ListIndex());
        for (const Row& row : rows) {
            if (row.removed || !Kept_By(filter, row.state)) continue;
            ui::ListItem& item = items.Add(0, QStringLiteral("R%1").arg(row.resource), row.name);
            // The resource name is the item's own text and column 1, so sub-items start at column
            // 2: colStatus is 2 and goes to sub-item 1.
            item.SubItems(colStatus - 1, row.status);
            item.SubItems(colSubmitted - 1, row.submitted);
            item.SubItems(colTelephone - 1, row.telephone);
            item.SubItems(colEmail - 1, row.email);
            // An empty tag means no timesheet exists, while "0" means there is one without a
            // state.
            item.Tag(row.state < 0 ? QString() : QString::number(row.state));
        }
    });
    cmdPrint_->setEnabled(items.Count() > 0);
    // The new rows are unchecked: Email follows them.
    Check_Changed();
}

// Email needs the system option switched on and at least one checked row with an address. The scan
// stops at the first such row; items are numbered from 1.
void frmNotSubmitted::Check_Changed() {
    bool any = false;
    if (Use_Email()) {
        const ui::ListItems& items = lvwResources_->ListItems();
        for (int i = 1; i <= items.Count() && !any; ++i) {
            const ui::ListItem& row = items.Item(i);
            any = row.Checked() && !vb::Trim(row.SubItems(colEmail - 1).toStdString()).empty();
        }
    }
    cmdEmail_->setEnabled(any);
}

// ---- group, clear, close --------------------------------------------------------------------

void frmNotSubmitted::cmdSearchGroup_Click() {
    Client_Trap(Place("cmdSearchGroup_Click"), [&] {
        // A finder set through Finder takes the place of the search window.
        const std::shared_ptr<clsResourceGroup> group = finder_ ? finder_() : modFind::Find_Resource_Group(session_);
        // Without a group chosen, the earlier group and its name stay as they were.
        if (!group) return;
        m_lngGroupID = vb::CLng(group->GroupID);
        txtName_->Text(Q(vb::Text(group->GroupName)));
    });
}

// Goes back to the newest week and to no group (0), but leaves the approval filter as the user set
// it.
void frmNotSubmitted::cmdClear_Click() {
    Client_Trap(Place("cmdClear_Click"), [&] {
        lvwResources_->ListItems().Clear();
        if (cboStart_->ListCount() > 0) cboStart_->ListIndex(0);
        m_lngGroupID = 0;
        txtName_->Text(QString());
    });
}

void frmNotSubmitted::cmdClose_Click() {
    Client_Trap(Place("cmdClose_Click"), [&] { Hide(); });
}

// ---- reminders ------------------------------------------------------------------------------

void frmNotSubmitted::cmdEmail_Click() {
    Client_Trap(Place("cmdEmail_Click"), [&] {
        // One reminder an address, with the status of its first row.
        std::vector<std::pair<std::string, std::string>> addresses;
        const ui::ListItems& items = lvwResources_->ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& row = items.Item(i);
            const std::string address = row.SubItems(colEmail - 1).toStdString();
            if (!row.Checked() || vb::Trim(address).empty()) continue;
            bool known = false;
            // The comparison is exact, so addresses that differ in case or in surrounding spaces
            // each get a notice. Trimming is used only to detect blanks.
            for (const auto& [taken, status] : addresses) known = known || taken == address;
            if (!known) addresses.emplace_back(address, row.SubItems(colStatus - 1).toStdString());
        }
        // Nothing to send (the checks were cleared by Clear): no question and
        // no word of a notice sent.
        if (addresses.empty()) return;
        const std::string title = Caption().toStdString();
        if (vb::MsgBox("Please confirm that you wish to email the selected resources.", vb::vbYesNo | vb::vbQuestion,
                       title) != vb::vbYes)
            return;
        const std::string week = cboStart_->Text().toStdString();
        {
            // The inner block ends the hourglass before the closing message appears.
            ui::Hourglass hourglass;
            for (const auto& [address, status] : addresses) {
                // The log-on is checked before each notice, so a session that ends midway is
                // opened again for the remaining ones.
                if (!modGeneral::EMail_Logged_On()) modGeneral::Login_EMail();
                modGeneral::Send_EMail_Notice(address, "Hourvane Notification",
                                              "Your timesheet for " + week + " currently has a state of '" + status +
                                                  "' and has therefore not been approved.\r\n\r\n"
                                                  "Please complete and submit your timesheet immediately.");
            }
        }
        // The wording follows the number of distinct addresses: three checked rows sharing one
        // address give the singular text.
        vb::MsgBox(addresses.size() > 1 ? " The selected email notifications have been sent."
                                        : " The selected email notification has been sent.",
                   vb::vbInformation, title);
        // Clearing the checks means a second round of reminders needs a fresh selection.
        for (int i = 1; i <= items.Count(); ++i) items.Item(i).Checked(false);
        cmdEmail_->setEnabled(false);
    });
}

// ---- printing -------------------------------------------------------------------------------

void frmNotSubmitted::cmdPrint_Click() {
    PrintListView(*lvwResources_, QStringLiteral("Unsubmitted Timesheet - ") + cboStart_->Text());
}

bool frmNotSubmitted::PrintListView(ui::ListView& list, const QString& title) {
    return List_Print::PrintListView(list, title, Place("PrintListView"));
}
