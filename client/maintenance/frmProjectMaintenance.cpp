// The project window: the client box and search, the custom field, and the
// project's own loading, clearing, validation, save and searches; the rest
// is the frame's.
#include "frmProjectMaintenance.h"

#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Maintenance_Controls.h"
#include "colLookupLists.h"
#include "colUDFields.h"
#include "modAudit.h"
#include "modFind.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsClient.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "utlBudgets.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Strings.h"

namespace {

using maintenance::Make;

}  // namespace

// Edits one project at a time: a search or New puts it into record_, edits go straight into that
// record, and Save_Record passes it on after the frame and m_Validate_Details have had their say.
// client_id_ is the client that project searches and new projects use, and it follows the client
// of a project found. The custom field has three possible controls but one value, UDF1;
// m_Setup_Custom_Fields picks the control once at load, and custom_type_ then steers how the value
// is shown. The drop-down list relies on counting active lookup items the same way when it is
// filled, read and shown.
frmProjectMaintenance::frmProjectMaintenance(Client_Session& session)
    : Maintenance_Record(session, QStringLiteral("frmProjectMaintenance"), QStringLiteral("Project Maintenance"),
                         QStringLiteral("tabProject"), QStringLiteral("frmProjectMaintenance")) {
    pending_events_ = true;
    search_default_by_tab_ = true;
    cmdSearch->setToolTip(QStringLiteral("Project Search"));

    QWidget* general = &tab_->Page(0);
    const Place_Row client = Make_Place("lblClient", "txtClient", "cmdSearchClient", QStringLiteral("Client Search"));
    lblClient = client.label;
    txtClient = client.box;
    cmdSearchClient = client.search;
    lblProject = Make<QLabel>(general, "lblProject");
    txtProject = Make<ui::TextBox>(general, "txtProject");
    txtProject->MaxLength(254);
    cmdSearch->setParent(general);
    Make_Description();
    Make_Active(general);
    chkInclude = Make<ui::CheckBox>(general, "chkInclude");
    chkInclude->setVisible(false);  // never shown: the flag stays as loaded
    lblUDF = Make<QLabel>(general, "lblUDF_0");
    lblUDF->setText(QStringLiteral("&UDF:"));
    txtUDF = Make<ui::TextBox>(general, "txtUDF_0");
    cboDDL_UDF = Make<ui::ComboBox>(general, "cboDDL_UDF_0", ui::vbComboDropdownList);
    cboDDC_UDF = Make<ui::ComboBox>(general, "cboDDC_UDF_0", ui::vbComboDropdown);
    // All three custom controls exist from the start but stay hidden; m_Setup_Custom_Fields shows
    // at most one of them, with the label.
    for (QWidget* w : std::initializer_list<QWidget*>{lblUDF, txtUDF, cboDDL_UDF, cboDDC_UDF}) w->setVisible(false);
    Lay_Out_Rows(0, {{lblClient, txtClient, cmdSearchClient},
                     {lblProject, txtProject, cmdSearch},
                     {LblDescription, txtDescription, nullptr},
                     {chkActive, nullptr, nullptr},
                     {chkInclude, nullptr, nullptr},
                     {lblUDF, txtUDF, nullptr},
                     {nullptr, cboDDL_UDF, nullptr},
                     {nullptr, cboDDC_UDF, nullptr}});

    Build_Notes_Tab();

    Tab_Entries(0, {{lblClient, "C&lient:"},
                    {cmdSearchClient, {}, true},
                    {lblProject, "&Project:"},
                    {txtProject, {}, true},
                    {cmdSearch, {}, true},
                    {LblDescription, "&Description:"},
                    {txtDescription, {}, true},
                    {chkActive, "Acti&ve:", true},
                    {chkInclude, "Include expen&ses in budget calculations:", true}});
    Code_Captions({"&Standard Cost Code:", "Ov&ertime Cost Code:", "S&tandard Charge Code:", "O&vertime Charge Code:"});

    On_Text_Edit(*txtProject, [this](const std::string& t) { record_->ProjectName = t; });
    On_Text_Edit(*txtUDF, [this](const std::string& t) { record_->UDF1 = t; });
    On_Check_Edit(*chkInclude, [this](const std::string& v) { record_->IncExpenseInBudgCalc = v; });
    // Typing and picking from the list arrive as separate signals, and both must reach the record.
    // The handler is connected directly, without Trapped, so Custom_Field_Edited catches
    // exceptions itself; Qt does not support letting them leave a slot.
    auto combo_text = [this] { Custom_Field_Edited(cboDDC_UDF->Text().toStdString()); };
    connect(cboDDC_UDF, &ui::ComboBox::Change, this, combo_text);
    connect(cboDDC_UDF, &ui::ComboBox::Click, this, combo_text);
    connect(cboDDL_UDF, &ui::ComboBox::Click, this, [this] {
        // The list shows texts; the record keeps the chosen item's key.
        const int at = cboDDL_UDF->ListIndex();
        if (at < 0 || !m_colLookupItems) return;
        long seen = -1;
        for (const auto& item : *m_colLookupItems) {
            // Inactive items are not in the list and must not be counted; the test order sees to
            // that, as ++seen runs for active items alone. With A active, B inactive and C active,
            // list index 1 gives A seen 0, skips B, and stops at C with seen 1.
            if (!item->Active || ++seen != at) continue;
            Custom_Field_Edited(item->ItemKey);
            return;
        }
    });
    On_Click(*cmdSearchClient, "cmdSearchClient_Click", [this] { cmdSearchClient_Click(); });
    resize(520, 380);
}

QWidget& frmProjectMaintenance::Name_Box() { return *txtProject; }

void frmProjectMaintenance::Form_Load() {
    Load_Or_Close([this] {
        Frame_Load(QStringLiteral("frmProjectMaintenance"));
        // A read-only user may still choose a client and look at its projects.
        if (m_blnReadOnly) cmdSearchClient->setEnabled(true);
        utlBudgets1->DailyRate(Budget_Day_Minutes());
        // Has to run before a project is shown: Show_Custom_Field goes by custom_type_, which is
        // 0, meaning no field, until this call sets it.
        m_Setup_Custom_Fields();
        Tab_Changed(0);
    });
}

// ---- the custom field -----------------------------------------------------------------------

void frmProjectMaintenance::m_Setup_Custom_Fields() {
    colUDFields fields;
    fields.LoadDB();
    std::shared_ptr<clsUDField> field;
    for (const auto& each : fields) {
        if (each->Entity != 2) continue;
        if (field) break;  // only the first project field is shown
        field = each;
    }
    if (!field) return;
    cboDDL_UDF->Clear();
    cboDDC_UDF->Clear();
    QWidget* control = nullptr;
    switch (field->ControlType) {
        case 1: control = txtUDF; break;
        case 2: control = cboDDL_UDF; break;
        case 3: control = cboDDC_UDF; break;
        default: break;
    }
    if (control) {
        lblUDF->setVisible(true);
        control->setVisible(true);
        lblUDF->setBuddy(control);
        // The width is stored in twips and turned into whole pixels, any fraction cut off. A width
        // of 0 leaves the size to the layout.
        if (field->ControlWidth > 0) control->setFixedWidth(static_cast<int>(field->ControlWidth / ui::Twips_Per_Pixel));
    }
    if (field->ControlType > 0) lblUDF->setText(QString::fromStdString(field->Caption));
    // A type without a control is kept as 0, so a field of type 5, say, is neither shown nor
    // filled later, though the hidden label has taken its caption.
    custom_type_ = control ? field->ControlType : 0;
    if (custom_type_ != 2 && custom_type_ != 3) return;
    // The items are kept as a member because the list shows texts while the record stores keys;
    // both directions need the collection after this method ends. A field of type 2 or 3 needs a
    // lookup list under its ID.
    m_colLookupItems = gcolLookupLists.Item(field->ID)->LookupItems;
    ui::ComboBox* combo = custom_type_ == 2 ? cboDDL_UDF : cboDDC_UDF;
    // Only active items are added, so a list index counts active items and not positions in the
    // collection. The click handler and Show_Custom_Field rest on this same order.
    for (const auto& item : *m_colLookupItems)
        if (item->Active) combo->AddItem(QString::fromStdString(item->ItemText));
}

// UDF1 holds plain text for types 1 and 3 but an item's key for type 2, which therefore has to be
// searched for. Without a record the control is emptied.
void frmProjectMaintenance::Show_Custom_Field() {
    const std::string value = record_ ? record_->UDF1 : std::string();
    switch (custom_type_) {
        case 1: txtUDF->Text(QString::fromStdString(value)); break;
        case 3: cboDDC_UDF->Text(QString::fromStdString(value)); break;
        case 2: {
            int at = -1, listed = -1;
            if (m_colLookupItems && !value.empty())
                for (const auto& item : *m_colLookupItems) {
                    // An inactive item does not advance the count. With A active, B inactive and C
                    // active, the key of C gives listed 1, its place in the list; the first match
                    // wins if a key occurs twice.
                    if (!item->Active) continue;
                    ++listed;
                    if (item->ItemKey == value) {
                        at = listed;
                        break;
                    }
                }
            // An empty, unknown or inactive key leaves the index at -1 and nothing selected. The
            // click handler ignores a negative index, so the record keeps the key it came with.
            cboDDL_UDF->ListIndex(at);
            break;
        }
        default: break;
    }
}

// The single way from the two combo boxes into UDF1. Values set by code while m_blnLoading is on
// are ignored, so showing a project does not mark it as changed.
void frmProjectMaintenance::Custom_Field_Edited(const std::string& value) {
    try {
        if (m_blnLoading || !record_) return;
        record_->UDF1 = value;
        m_Set_Changed(true);
    } catch (...) {
        Trap("UDF_Change");
    }
}

// ---- showing, clearing, edit state -----------------------------------------------------------

void frmProjectMaintenance::m_Set_Edit_State(bool flag) {
    Set_Input_State(*txtProject, flag);
    Set_Input_State(*txtDescription, flag);
    chkInclude->setEnabled(flag);
    chkActive->setEnabled(flag);
    Other_Tabs_Enabled(flag);
    // All three custom controls are switched, shown or not, so this needs no look at custom_type_.
    for (QWidget* w : std::initializer_list<QWidget*>{txtUDF, cboDDL_UDF, cboDDC_UDF}) Set_Input_State(*w, flag);
}

void frmProjectMaintenance::m_Load_Details() {
    // Unlike the client window, the record keeps an empty indicator.
    Load_Record(
        [this] {
            const clsProject& p = *record_;
            // The client's name is looked up from the record's ClientID each time a project is
            // shown, not taken from the record.
            txtClient->Text(
                QString::fromStdString(session_.System_Manager().Get_ClientName_From_ClientID(p.ClientID)));
            txtProject->Text(QString::fromStdString(p.ProjectName));
            txtDescription->Text(QString::fromStdString(p.Description));
            txtNotes->Text(QString::fromStdString(p.Note));
            chkInclude->Value(vb::Val(p.IncExpenseInBudgCalc) == 1 ? 1 : 0);
            chkActive->Value(vb::Val(p.Active) == 1 ? 1 : 0);
        },
        false, [this] { Show_Custom_Field(); }, true);
}

// Empties the project's own inputs and leaves the client box and client_id_ alone, so the current
// client outlasts the project. m_blnNewRecord gets its earlier value back, so a caller that raised
// it still finds it raised; m_blnLoading simply ends as false.
void frmProjectMaintenance::m_Clear_Details() {
    const bool was_new = m_blnNewRecord;
    m_blnLoading = true;
    m_blnNewRecord = true;
    txtProject->Text({});
    chkInclude->Value(0);
    Clear_Record_Inputs();
    txtUDF->Text({});
    cboDDC_UDF->Text({});
    cboDDL_UDF->ListIndex(-1);
    m_blnNewRecord = was_new;
    m_blnLoading = false;
}

// ---- validation and saving ------------------------------------------------------------------

bool frmProjectMaintenance::m_Validate_Details() {
    if (vb::Trim(txtProject->Text().toStdString()).empty())
        return Refuse("Please type in a name for this project.", *txtProject);
    // ProjectID 0 marks a project not yet stored. The client is tested before the name because the
    // name is compared among the projects of that client, and a true answer here means it is
    // taken.
    if (record_->ProjectID == 0) {
        if (record_->ClientID == 0) return Refuse("Please select a client for this project.", *cmdSearchClient);
        if (session_.System_Manager().Is_Project_Unique(txtProject->Text().toStdString(), record_->ClientID))
            return Refuse("This project already exists in the system for this client.  Please type in a unique project name.",
                          *txtProject);
    }
    return Validate_And_Copy_Codes();
}

bool frmProjectMaintenance::Save_Record(std::string& message) {
    return session_.System_Manager().Project_Save(record_, message);
}

void frmProjectMaintenance::After_Save() { new_mode_ = false; }

std::string frmProjectMaintenance::Audit_Description() const { return "Project:" + record_->ProjectName; }

// ---- tabs -----------------------------------------------------------------------------------


bool frmProjectMaintenance::Takes_Budget_Change() const { return tab_->Tab() == 3; }

// ---- searches and New ------------------------------------------------------------------------

void frmProjectMaintenance::cmdSearchClient_Click() {
    // A project being made stays in the window and just changes client, so there is nothing to
    // save first; without New mode the shown record would be lost.
    if (!new_mode_ && !m_Check_Save()) return;
    if (!Choose_Client(*txtClient, client_id_)) return;
    if (new_mode_) {
        record_->ClientID = client_id_;
    } else {
        // A stored project never moves: picking a client drops it, and the
        // project inputs are back in the empty state.
        record_.reset();
        // Runs after the record is let go, and with m_blnLoading raised, so the emptied custom
        // field is not written anywhere.
        m_Clear_Details();
        if (!m_blnReadOnly) m_Set_Edit_State(false);
    }
}

void frmProjectMaintenance::cmdSearch_Click() {
    if (!Search_Start()) return;
    std::shared_ptr<clsProject> found = modFind::Find_Project(session_, client_id_, false, false, 1, session_.ResourceID());
    // A search that finds nothing leaves the record and the client as they were.
    if (found) Show_Found(std::move(found));
}

void frmProjectMaintenance::Show_Found(std::shared_ptr<clsProject> project) {
    record_ = std::move(project);
    // Keeps the next search and the next new project under the client of the project just found,
    // even if another client had been chosen.
    client_id_ = record_->ClientID;
    Show_Loaded();
}

void frmProjectMaintenance::cmdNew_Click() {
    if (!m_Check_Save()) return;
    new_mode_ = true;
    Make_New_Record();
    tab_->Tab(0);
    // Make_New_Record has to come first, as this writes into the record it made. If no client was
    // chosen the id is 0, and validation asks for one.
    record_->ClientID = client_id_;
    New_Buttons();
    // Raised around the clearing so that inputs emptied there run with the flag set;
    // m_Clear_Details restores the value it finds and so does not lower it early.
    m_blnNewRecord = true;
    Clear_For_New();
    m_blnNewRecord = false;
    Announce_New("New Project");
}
