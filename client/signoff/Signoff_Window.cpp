// The approval windows' shared core.  Notes are kept by the row's key (the
// timesheet's or claim's ids), not by the row's position, because a column
// click re-sorts the list without a reload.  A batch the services refuse
// (it moved on another desktop, or is not the user's) changes nothing: the
// window shows the services' words, sends nothing, reloads, and keeps the
// selection and notes of the rows still listed.
#include "Signoff_Window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Expense_Icons.h"
#include "mail/Mail_Errors.h"
#include "modFind.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUserPermission.h"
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
#include "ui/MultiLine_TextBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Runs an approval window in which filters choose the rows, the user selects some and types notes,
// and Approve or Reject saves the selection as one batch. Build must come before Form_Load, since
// it makes the controls that Form_Load fills. Filter changes end in Refresh_ListView, which reads
// the controls and lets Load_List refill the list. Act saves through Save_Changes, reloads, and
// then puts back either a position or the whole selection. The handlers share notes_ and the flags
// that hold back reloads and note writes while code sets the controls.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string Title() { return ui::App::Title().toStdString(); }

const QString kButton_Face = QStringLiteral("background: palette(button);");
const QString kWindow_Back = QStringLiteral("background: palette(base);");

// The index joins these two arrays and the menu items: entry 0 is the button "Signoff1", the image
// "One" and the item "mnuSignOffs1". A change of order must be made in both arrays.
const char* const kLevel_Keys[] = {"Signoff1", "Signoff2", "Signoff3", "Signoff4"};
const char* const kLevel_Images[] = {"One", "Two", "Three", "Four"};

// Drops the time of day, so that 5 March 14:30 becomes 5 March 00:00.
vb::Date Day_Of(vb::Date date) { return vb::DateSerial(vb::Year(date), vb::Month(date), vb::Day(date)); }

}  // namespace

// Makes only the image lists and sets the form's own properties; the other controls do not exist
// until Build has run.
Signoff_Window::Signoff_Window(Client_Session& session, const Settings& settings, QWidget* parent)
    : ui::Form(parent),
      session_(session),
      settings_(settings),
      ilsToolbar_(std::make_unique<ui::ImageList>()),
      ilsHeaders_(std::make_unique<ui::ImageList>()) {
    setObjectName(QLatin1String(settings.form_name));
    Caption(QLatin1String(settings.caption));
    KeyPreview(settings.enter_guard);
}

// Defined here, where ui::ImageList is a complete type, as unique_ptr needs in order to delete the
// image lists.
Signoff_Window::~Signoff_Window() = default;

// Names the spot for Client_Trap: the form name "frmX" and "Form_Load" give ".frmX.Form_Load".
std::string Signoff_Window::Place(const char* procedure) const {
    return std::string(".") + settings_.form_name + "." + procedure;
}

// The signals are connected last, so the starting values set on the way reach no handler and start
// no load.
void Signoff_Window::Build() {
    const QColor level_colours[] = {QColor(0xef, 0x6c, 0x00), QColor(0xf5, 0x7f, 0x17), QColor(0xf9, 0xa8, 0x25),
                                    QColor(0xfb, 0xc0, 0x2d)};
    for (int i = 0; i < 4; ++i)
        ilsToolbar_->Add(QLatin1String(kLevel_Images[i]), Expense_Icons::State(level_colours[i], QString::number(i + 1)));
    ui::ListView::Add_Sort_Icons(*ilsHeaders_);

    menus_ = new ui::Menus(Menu_Bar());
    // As a child of the window the menus object is deleted along with it.
    menus_->setParent(this);
    menus_->Add({{}, QStringLiteral("mnuFile"), QStringLiteral("&File"), ui::Menus::Kind::Menu});
    menus_->Add({QStringLiteral("mnuFile"), QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")});
    menus_->Add({{}, QStringLiteral("mnuSignOffs"), QStringLiteral("&Sign Offs"), ui::Menus::Kind::Menu});

    tlbToolbar_ = new ui::ToolBar(this);
    tlbToolbar_->setObjectName(QStringLiteral("tlbToolbar"));
    for (int i = 0; i < 4; ++i) {
        const QString key = QLatin1String(kLevel_Keys[i]);
        const QString tip = QStringLiteral("Show Signoff %1 %2").arg(i + 1).arg(QLatin1String(settings_.level_noun));
        tlbToolbar_->Add_Check_Button(key, QString(), tip, ilsToolbar_->Item(QLatin1String(kLevel_Images[i])));
        // Button and menu item both start checked, so the first load asks for all four levels.
        // From then on tlbToolbar_ButtonClick and Menu_Click keep each pair in step.
        tlbToolbar_->Value(key, true);
        const QString item = QStringLiteral("mnuSignOffs%1").arg(i + 1);
        menus_->Add({QStringLiteral("mnuSignOffs"), item, QStringLiteral("Sign Off &%1").arg(i + 1)});
        menus_->Item(item).setCheckable(true);
        menus_->Item(item).setChecked(true);
    }

    auto* fraFilters = new QGroupBox(QStringLiteral("Selection filters"), this);
    fraFilters->setObjectName(QStringLiteral("Frame1"));
    chkResourceFilter_ = new ui::CheckBox(QStringLiteral("&Resource:"), fraFilters);
    chkResourceFilter_->setObjectName(QStringLiteral("chkResourceFilter"));
    chkResourceFilter_->setToolTip(QLatin1String(settings_.resource_tip));
    txtResource_ = new ui::TextBox(fraFilters);
    txtResource_->setObjectName(QStringLiteral("txtResource"));
    // The box is filled by code only: the search writes the chosen name, and unticking the filter
    // empties it.
    txtResource_->Locked(true);
    txtResource_->setFocusPolicy(Qt::ClickFocus);   // no tab stop
    txtResource_->setStyleSheet(kButton_Face);
    cmdResourceSearch_ = new QPushButton(QStringLiteral("..."), fraFilters);
    cmdResourceSearch_->setObjectName(QStringLiteral("cmdResourceSearch"));
    cmdResourceSearch_->setToolTip(QStringLiteral("Resource Search"));
    cmdResourceSearch_->setEnabled(false);
    cmdResourceSearch_->setAutoDefault(false);
    cmdResourceSearch_->setFixedWidth(ui::Twips_To_Pixels(375));
    auto* lblDates = new QLabel(QStringLiteral("&Dates:"), fraFilters);
    lblDates->setObjectName(QLatin1String(settings_.dates_label_name));
    cboDateFilter_ = new ui::ComboBox(fraFilters);
    cboDateFilter_->setObjectName(QStringLiteral("cboDateFilter"));
    // Style 2 is the drop-down list without typing, so the text that Date_Filter_Change compares
    // is one of the two items added here.
    cboDateFilter_->Style(2);
    cboDateFilter_->AddItem(QStringLiteral("All"));
    cboDateFilter_->AddItem(QStringLiteral("Range"));
    cboDateFilter_->setToolTip(QStringLiteral("Set Range"));
    lblDates->setBuddy(cboDateFilter_);
    auto* lblFrom = new QLabel(QStringLiteral("&From:"), fraFilters);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    auto* lblTo = new QLabel(QStringLiteral("&To:"), fraFilters);
    lblTo->setObjectName(QStringLiteral("lblTo"));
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
    lblFrom->setBuddy(dtpFilterDateFrom_);
    lblTo->setBuddy(dtpFilterDateTo_);

    list_frame_ = new QGroupBox(QLatin1String(settings_.list_frame_caption), this);
    list_frame_->setObjectName(QLatin1String(settings_.list_frame_name));
    list_ = new ui::ListView(list_frame_);
    list_->setObjectName(QLatin1String(settings_.list_name));
    list_->MultiSelect(true);
    list_->ColumnHeaderIcons(ilsHeaders_.get());
    // The columns must be there before Setup_Form puts the sort icon on the first one.
    Add_Columns(*list_);

    notes_frame_ = new QGroupBox(QLatin1String(settings_.notes_frame_caption), this);
    notes_frame_->setObjectName(QLatin1String(settings_.notes_frame_name));
    txtRejectNotes_ = new ui::MultiLine_TextBox(notes_frame_);
    txtRejectNotes_->setObjectName(QStringLiteral("txtRejectNotes"));
    txtRejectNotes_->setToolTip(QLatin1String(settings_.notes_tip));
    txtRejectNotes_->MaxLength(settings_.notes_max_length);
    txtRejectNotes_->ScrollBars(ui::vbVertical);

    auto button = [this](const QString& name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        if (tip && *tip) b->setToolTip(QLatin1String(tip));
        // Without this a focused button could become the one that Enter presses; which button is
        // the default is set by hand instead.
        b->setAutoDefault(false);
        return b;
    };
    // Without a view cmdView_ is not made, which is why later code tests the pointer before using
    // it.
    if (settings_.has_view) {
        cmdView_ = button(QStringLiteral("cmdView"), QStringLiteral("&View"), nullptr);
        cmdView_->setEnabled(false);
    }
    cmdApprove_ = button(QStringLiteral("cmdApprove"), QStringLiteral("&Approve"), settings_.approve_tip);
    cmdReject_ = button(QStringLiteral("cmdReject"), QStringLiteral("R&eject"), settings_.reject_tip);
    close_button_ = button(QLatin1String(settings_.close_name), QStringLiteral("&Close"), nullptr);
    cmdApprove_->setEnabled(false);
    cmdReject_->setEnabled(false);
    // Enter then presses Approve from elsewhere in the window. The notes box takes the default
    // away while it has the focus, so that Enter can start a new line there, and gives it back on
    // leaving.
    if (settings_.enter_guard) cmdApprove_->setDefault(true);
    Cancel_Button(close_button_);

    auto* filters = new QGridLayout(fraFilters);
    filters->addWidget(chkResourceFilter_, 0, 0);
    filters->addWidget(txtResource_, 0, 1, 1, 4);
    filters->addWidget(cmdResourceSearch_, 0, 5, Qt::AlignLeft);
    filters->addWidget(lblDates, 1, 0);
    filters->addWidget(cboDateFilter_, 1, 1);
    filters->addWidget(lblFrom, 1, 2);
    filters->addWidget(dtpFilterDateFrom_, 1, 3);
    filters->addWidget(lblTo, 1, 4);
    filters->addWidget(dtpFilterDateTo_, 1, 5);
    auto* in_list = new QVBoxLayout(list_frame_);
    in_list->addWidget(list_, 1);
    Add_Below_List(*list_frame_, *in_list);
    auto* in_notes = new QVBoxLayout(notes_frame_);
    in_notes->addWidget(txtRejectNotes_);
    notes_frame_->setFixedHeight(ui::Twips_To_Pixels(1200));
    auto* buttons = new QHBoxLayout;
    if (cmdView_) buttons->addWidget(cmdView_);
    buttons->addStretch();
    buttons->addWidget(cmdApprove_);
    buttons->addWidget(cmdReject_);
    buttons->addWidget(close_button_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tlbToolbar_);
    all->addWidget(fraFilters);
    all->addWidget(list_frame_, 1);
    all->addWidget(notes_frame_);
    all->addLayout(buttons);

    connect(cboDateFilter_, &ui::ComboBox::Click, this, &Signoff_Window::Date_Filter_Change);
    connect(dtpFilterDateFrom_, &ui::DTPicker::Change, this, [this] { Date_Changed(true); });
    connect(dtpFilterDateTo_, &ui::DTPicker::Change, this, [this] { Date_Changed(false); });
    connect(chkResourceFilter_, &ui::CheckBox::Click, this, &Signoff_Window::chkResourceFilter_Click);
    connect(cmdResourceSearch_, &QPushButton::clicked, this, &Signoff_Window::cmdResourceSearch_Click);
    connect(txtResource_, &ui::TextBox::Change, this, &Signoff_Window::txtResource_Change);
    connect(txtResource_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtResource_); });
    connect(txtRejectNotes_, &ui::MultiLine_TextBox::Change, this, &Signoff_Window::txtRejectNotes_Change);
    connect(txtRejectNotes_, &ui::MultiLine_TextBox::GotFocus, this, [this] {
        modGeneral::Select_Text(txtRejectNotes_);
        if (settings_.enter_guard) cmdApprove_->setDefault(false);
    });
    connect(txtRejectNotes_, &ui::MultiLine_TextBox::LostFocus, this, [this] {
        if (settings_.enter_guard) cmdApprove_->setDefault(true);
    });
    connect(list_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { List_Click(); });
    connect(list_, &ui::ListView::MouseUp, this, [this](std::int16_t, std::int16_t, int, int) { List_MouseUp(); });
    // A key can both move the current row and change the selection, so this does the work of
    // ItemClick and MouseUp together: the notes and View first, then the action buttons.
    connect(list_, &ui::ListView::KeyUp, this, [this](std::int16_t&, std::int16_t) {
        List_Click();
        List_MouseUp();
    });
    connect(list_, &ui::ListView::ColumnClick, this, &Signoff_Window::List_ColumnClick);
    if (settings_.has_view) connect(list_, &ui::ListView::DblClick, this, &Signoff_Window::cmdView_Click);
    connect(tlbToolbar_, &ui::ToolBar::ButtonClick, this, &Signoff_Window::tlbToolbar_ButtonClick);
    connect(menus_, &ui::Menus::Clicked, this, &Signoff_Window::Menu_Click);
    connect(cmdApprove_, &QPushButton::clicked, this, &Signoff_Window::cmdApprove_Click);
    connect(cmdReject_, &QPushButton::clicked, this, &Signoff_Window::cmdReject_Click);
    if (cmdView_) connect(cmdView_, &QPushButton::clicked, this, &Signoff_Window::cmdView_Click);
    connect(close_button_, &QPushButton::clicked, this, [this] { Unload(); });
}

QString Signoff_Window::Notes_Of(const ui::ListItem& row) const {
    // Looked up with find, so a row without a note gives an empty text and adds no entry to
    // notes_.
    const auto found = notes_.find(row.Key());
    return found == notes_.end() ? QString() : found->second;
}

// ---- opening ------------------------------------------------------------------------------

void Signoff_Window::Form_Load() {
    ui::Hourglass hourglass;
    Client_Trap(Place("Form_Load"), [&] {
        resize(ui::Twips_To_Pixels(settings_.width_twips), ui::Twips_To_Pixels(settings_.height_twips));
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // Just one of the two calls runs. The order decides whether the first load already sees
        // m_blnReadOnly and so leaves the notes box alone; Approve and Reject end up disabled
        // either way.
        if (settings_.permission_before_setup) Apply_Permission();
        Setup_Form();
        if (!settings_.permission_before_setup) Apply_Permission();
        list_->SelectedItem(nullptr);
        const auto& options = session_.Services().SystemOptions;
        // Missing options count as e-mail switched off.
        const bool use_email = options && vb::CBool(options->UseEmail);
        if (!use_email) {
            // The hidden frame frees its own height and one layout gap, such as 80 + 6 = 86
            // pixels. The window shrinks by that much, or else the list, which has the stretch,
            // takes the room.
            const int saved = notes_frame_->height() + layout()->spacing();
            notes_frame_->setVisible(false);
            if (settings_.shrink_without_email) resize(width(), height() - saved);
        }
    });
}

// Only fplReadOnly changes anything. The suffix is added to whatever the caption holds, so a
// second call would add it twice.
void Signoff_Window::Apply_Permission() {
    if (session_.System_Manager().User_Has_Form_Permisison(session_.UserId(), settings_.form_name) != fplReadOnly)
        return;
    Read_Only(true);
    Caption(Caption() + QStringLiteral(" (Read Only)"));
}

void Signoff_Window::Read_Only(bool on) {
    // List_MouseUp and Dis_Enable_Reason_Text test this flag, so later clicks and reloads do not
    // undo the read-only state.
    m_blnReadOnly = on;
    txtRejectNotes_->setEnabled(!on);
    txtRejectNotes_->setStyleSheet(on ? kButton_Face : kWindow_Back);
    // Turning read-only off does not enable the buttons here; List_MouseUp does that once there is
    // a current row.
    if (on) {
        cmdApprove_->setEnabled(false);
        cmdReject_->setEnabled(false);
    }
    list_->setStyleSheet(on ? kButton_Face : QString());
}

void Signoff_Window::Setup_Form() {
    // Icons count columns from 1 and sort keys from 0, so both lines mean the first column.
    list_->Column_Icon(1, QStringLiteral("Ascending"));
    list_->ListItems().Sort_By(0, ui::lvwAscending);
    m_intSortOrder.fill(ui::lvwAscending);
    cmdApprove_->setEnabled(false);
    cmdReject_->setEnabled(false);
    // While this is set Refresh_ListView returns at once. Without it each filter set below would
    // load the list, some of them with the others still unset.
    m_blnSettingUp = true;
    Set_Date_Defaults();
    cboDateFilter_->ListIndex(0);
    // Called directly, as is the resource handler below, so that the enabled states and the "-1"
    // are set even if the control already had its value and raised no event.
    Date_Filter_Change();
    chkResourceFilter_->Value(0);
    chkResourceFilter_Click();
    m_blnSettingUp = false;
    Refresh_ListView();
}

void Signoff_Window::Set_Date_Defaults() {
    // From 28 days back until tomorrow: on 29 March the range is 1 March to 30 March.
    const vb::Date from = vb::DateAdd("d", -28, vb::Today());
    const vb::Date to = vb::DateAdd("d", 1, vb::Today());
    dtpFilterDateFrom_->Value(vb::Variant(from));
    dtpFilterDateTo_->Value(vb::Variant(to));
    // Each picker bounds the other, so the range cannot be turned round; Date_Changed moves these
    // bounds along with the dates.
    dtpFilterDateFrom_->MaxDate(to);
    dtpFilterDateTo_->MinDate(from);
}

// ---- filters ------------------------------------------------------------------------------

void Signoff_Window::Date_Filter_Change() {
    const bool all = vb::LCase(vb::Trim(cboDateFilter_->Text().toStdString())) == "all";
    // The enabled state is also the filter's flag: Refresh_ListView reads it to decide whether the
    // dates count, so it must be set before the reload.
    dtpFilterDateFrom_->setEnabled(!all);
    dtpFilterDateTo_->setEnabled(!all);
    Refresh_ListView();
}

void Signoff_Window::Date_Changed(bool from) {
    // During setup the pickers are set one after the other and Set_Date_Defaults sets the bounds
    // itself, so a half-set pair must not move them.
    if (m_blnSettingUp) return;
    if (from)
        dtpFilterDateTo_->MinDate(vb::CDate(dtpFilterDateFrom_->Value()));
    else
        dtpFilterDateFrom_->MaxDate(vb::CDate(dtpFilterDateTo_->Value()));
    Refresh_ListView();
}

void Signoff_Window::chkResourceFilter_Click() {
    // Ticking the box only opens the search; the list stays as it is until a resource is chosen.
    if (chkResourceFilter_->Value() == 1) {
        cmdResourceSearch_->setEnabled(true);
        return;
    }
    // Set before the box is emptied or the list reloaded, since both paths read it.
    m_strResourceFilterID = "-1";
    cmdResourceSearch_->setEnabled(false);
    // Emptying the box reloads; an empty box reloads here instead.
    if (txtResource_->Text().isEmpty())
        Refresh_ListView();
    else
        txtResource_->Text(QString());
}

void Signoff_Window::cmdResourceSearch_Click() {
    Client_Trap(Place("cmdResourceSearch_Click"), [&] {
        // A finder_ that has been set is asked in place of the search window.
        const std::shared_ptr<clsResource> chosen =
            finder_ ? finder_() : modFind::Find_User_Resource(session_, true, session_.UserId());
        if (!chosen) return;
        m_objResource = chosen;
        // The id must be stored before the text, because changing the text starts the reload that
        // uses it.
        m_strResourceFilterID = std::to_string(chosen->ResourceID);
        const QString name = Q(vb::Text(chosen->ResourceName));
        // Another resource may have the same name; the text would then not change and no event
        // would reload the list, so it is done directly.
        if (txtResource_->Text() == name)
            Refresh_ListView();
        else
            txtResource_->Text(name);
    });
}

void Signoff_Window::txtResource_Change() {
    // A blank box means no chosen resource, whatever emptied it.
    if (vb::Trim(txtResource_->Text().toStdString()).empty()) m_strResourceFilterID = "-1";
    Refresh_ListView();
}

void Signoff_Window::tlbToolbar_ButtonClick(const QString&) {
    // Copies all four states, so it does not matter which button was pressed.
    for (int i = 0; i < 4; ++i)
        menus_->Item(QStringLiteral("mnuSignOffs%1").arg(i + 1)).setChecked(tlbToolbar_->Value(QLatin1String(kLevel_Keys[i])));
    Refresh_ListView();
}

void Signoff_Window::Menu_Click(const QString& name) {
    if (name == QLatin1String("mnuFileExit")) {
        Unload();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (name != QStringLiteral("mnuSignOffs%1").arg(i + 1)) continue;
        // The item toggled its own check; the button follows it.
        tlbToolbar_->Value(QLatin1String(kLevel_Keys[i]), menus_->Item(name).isChecked());
        tlbToolbar_->Refresh();
        Refresh_ListView();
    }
}

// ---- loading ------------------------------------------------------------------------------

bool Signoff_Window::Refresh_ListView() {
    if (m_blnSettingUp) return false;
    ui::Hourglass hourglass;
    return Client_Trap(Place("Refresh_ListView"), [&] {
        const bool range = dtpFilterDateFrom_->isEnabled();
        std::array<bool, 4> levels{};
        for (int i = 0; i < 4; ++i) levels[i] = tlbToolbar_->Value(QLatin1String(kLevel_Keys[i]));
        // Only whole days are passed on; Load_List adds the times at either end.
        const vb::Date from = Day_Of(vb::CDate(dtpFilterDateFrom_->Value()));
        vb::Date to = Day_Of(vb::CDate(dtpFilterDateTo_->Value()));
        // Where the "to" day is not included the range ends a day earlier: a picker at 30 March
        // gives 29 March, up to 23:59:59.
        if (!settings_.to_day_included) to = vb::DateAdd("d", -1, to);
        Load_List(vb::CLng(vb::Variant(vb::Val(m_strResourceFilterID))), levels, range, from, to);
        // A reload ends without a current row, and List_MouseUp then disables Approve and Reject.
        // Callers that want a row back set it after this method.
        list_->SelectedItem(nullptr);
        List_MouseUp();
        After_Load();
    });
}

void Signoff_Window::Load_List(long resource, const std::array<bool, 4>& levels, bool range, vb::Date from,
                               vb::Date to) {
    // Both stay empty when no range is set. Otherwise the first day starts at 00:00:00 and the
    // last runs to 23:59:59, so both days count in full.
    vb::Variant from_text;
    vb::Variant to_text;
    if (range) {
        from_text = vb::Variant(vb::Format(vb::Variant(from), "dd mmm yyyy ") + "00:00:00");
        to_text = vb::Variant(vb::Format(vb::Variant(to), "dd mmm yyyy ") + "23:59:59");
    }
    ui::ListItems& items = list_->ListItems();
    int count = 0;
    {
        items.Begin_Update();
        // The destructor ends the update even when Fill_List throws, so the list is not left in
        // its updating state. The inner block makes this happen before the lines below touch the
        // list again.
        struct End_Update {
            ui::ListItems& items;
            ~End_Update() { items.End_Update(); }
        } end_update{items};
        items.Clear();
        count = Fill_List(items, resource, levels, from_text, to_text);
    }
    // Reached only after a successful fill. Act copies the notes beforehand, because this line
    // drops them.
    notes_.clear();
    Dis_Enable_Reason_Text(count != 0);
    list_->Column_Width(settings_.width_rule_column, count > 15 ? 1399 : 1640);
    Show_Notes(nullptr);
}

void Signoff_Window::Dis_Enable_Reason_Text(bool enable) {
    // A read-only window keeps the box as the read-only step left it.
    if (m_blnReadOnly) return;
    txtRejectNotes_->Locked(!enable);
    txtRejectNotes_->setStyleSheet(enable ? kWindow_Back : kButton_Face);
}

void Signoff_Window::Show_Notes(const ui::ListItem* row) {
    // Setting the text raises Change. The flag stops txtRejectNotes_Change from storing text that
    // is merely being shown, such as an empty text for the current row.
    showing_notes_ = true;
    txtRejectNotes_->Text(row ? Notes_Of(*row) : QString());
    showing_notes_ = false;
}

// ---- the list -----------------------------------------------------------------------------

void Signoff_Window::txtRejectNotes_Change() {
    if (showing_notes_) return;
    if (settings_.enter_guard && txtRejectNotes_->hasFocus()) cmdApprove_->setDefault(false);
    // With no current row there is nothing to keep the text for.
    const ui::ListItem* current = list_->SelectedItem();
    if (!current) return;
    // Stored at each change under the current row's key; with several rows selected only the
    // current one gets the text.
    notes_[current->Key()] = txtRejectNotes_->Text();
}

void Signoff_Window::List_Click() {
    const ui::ListItem* current = list_->SelectedItem();
    if (cmdView_) cmdView_->setEnabled(current != nullptr);
    Show_Notes(current);
}

void Signoff_Window::List_MouseUp() {
    if (m_blnReadOnly) return;
    // The buttons follow the current row, not the number of selected rows; Save_Changes handles an
    // empty selection itself.
    const bool any = list_->SelectedItem() != nullptr;
    cmdApprove_->setEnabled(any);
    cmdReject_->setEnabled(any);
}

void Signoff_Window::List_ColumnClick(int column) {
    Client_Trap(Place("List_ColumnClick"), [&] {
        ui::ListItems& items = list_->ListItems();
        int order = ui::lvwAscending;
        int sort_column = column;
        if (settings_.one_sort_order) {
            for (int c = 1; c <= items.Columns_Count(); ++c) list_->Column_Icon(c, QString());
            // The rows are sorted by another column than the one clicked, while the icon below
            // still goes on the clicked one.
            if (column == settings_.date_column) sort_column = settings_.date_sort_column;
            // One direction serves the whole list and turns at each click, whichever column it is
            // on: ascending by column 1, then a click on column 3, gives descending by column 3.
            order = items.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
        } else {
            list_->Column_Icon(items.SortKey() + 1, QString());
            // Here each column remembers its own direction. Setup_Form sets them all to ascending,
            // so the first click on a column sorts it descending. A column outside the array makes
            // at() throw instead of writing past its end.
            int& flag = m_intSortOrder.at(static_cast<size_t>(column));
            flag = flag == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
            order = flag;
        }
        items.Sort_By(sort_column - 1, order);
        list_->Column_Icon(column, order == ui::lvwAscending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    });
}

// ---- Approve, Reject, View ----------------------------------------------------------------

void Signoff_Window::Form_KeyPress(std::int16_t& KeyAscii) {
    if (!settings_.enter_guard) return;
    const QWidget* focused = focusWidget();
    // 13 is the Enter key. The flag is worked out afresh at each key press, and cmdApprove_Click
    // reads it.
    m_blnEnterInNotes = KeyAscii == 13 && focused && focused->objectName() == QLatin1String("txtRejectNotes");
}

void Signoff_Window::cmdApprove_Click() {
    // The Enter that added a line to the notes must not approve.
    if (settings_.enter_guard && m_blnEnterInNotes) return;
    Act(true);
}

void Signoff_Window::cmdReject_Click() {
    Client_Trap(Place("cmdReject_Click"), [&] {
        if (list_->ListItems().Count() == 0) return;
        const char* question = modGeneral::Number_Selected(*list_) == 1 ? settings_.reject_one : settings_.reject_many;
        // Any answer but Yes leaves the list, the selection and the notes as they are.
        if (vb::MsgBox(question, vb::vbYesNo | vb::vbExclamation, Title()) != vb::vbYes) return;
        Act(false);
    });
}

void Signoff_Window::Act(bool approve) {
    ui::Hourglass hourglass;
    ui::ListItems& items = list_->ListItems();
    if (items.Count() == 0) return;
    // All that is needed later is copied as keys, texts and a position before saving, because the
    // reload clears the rows and notes_ and pointers to rows would not survive it.
    const ui::ListItem* current = list_->SelectedItem();
    const int index = current ? current->Index() : 0;
    const QString current_key = current ? current->Key() : QString();
    std::vector<QString> selected;
    for (const ui::ListItem* row : Selected_Rows()) selected.push_back(row->Key());
    const std::map<QString, QString> notes = notes_;
    switch (Save_Changes(approve)) {
        // After a refusal the user's work is put back by key. In the other cases the notes are
        // dropped and the row now at the old position is highlighted.
        case Save_Result::Refused:
            Refresh_ListView();
            Restore(selected, current_key, notes);
            return;
        case Save_Result::Done:
        case Save_Result::Failed:
            Refresh_ListView();
            Reselect(index);
            return;
    }
}

// The pointers are in list order and hold only until the list is next cleared.
std::vector<ui::ListItem*> Signoff_Window::Selected_Rows() const {
    std::vector<ui::ListItem*> rows;
    const ui::ListItems& items = list_->ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Selected()) rows.push_back(&items.Item(i));
    return rows;
}

Signoff_Window::Save_Result Signoff_Window::Save_Changes(bool approve) {
    // Failed is the starting value, so an error that reaches Client_Trap is reported to Act
    // without further steps.
    Save_Result result = Save_Result::Failed;
    Client_Trap(Place("Save_Changes"), [&] {
        std::vector<ui::ListItem*> rows = Selected_Rows();
        // With nothing selected there is nothing to save, so this counts as done and Act merely
        // reloads.
        if (rows.empty()) {
            result = Save_Result::Done;
            return;
        }
        // A vector of plain pointers does not convert to one of const pointers, so the batch is a
        // copy.
        const std::vector<const ui::ListItem*> batch(rows.begin(), rows.end());
        std::vector<std::function<void()>> senders;
        try {
            senders = Save_Batch(approve, batch);
        } catch (const vb::Error& e) {
            // Only refusals are handled here; other errors go on to Client_Trap and leave the
            // result at Failed.
            if (!Refused(e.number)) throw;
            // Nothing was changed: say why in the services' words.
            vb::MsgBox(e.description, vb::vbExclamation, Title());
            result = Save_Result::Refused;
            return;
        }
        for (ui::ListItem* row : rows) row->Selected(false);
        // Set before the notices go out: the batch is saved by now, so a mail error must not turn
        // the result back to Failed. The senders also run before Act reloads, while the rows still
        // exist.
        result = Save_Result::Done;
        Send_Notices(senders);
    });
    return result;
}

void Signoff_Window::Send_Notices(const std::vector<std::function<void()>>& senders) {
    const auto& options = session_.Services().SystemOptions;
    if (!options || !vb::CBool(options->UseEmail)) return;
    try {
        // Logs in only when there is no session yet. If that brings no logon the notices are left
        // out without a message, though the batch stays saved.
        if (!gobjMAPISession) modGeneral::Login_EMail();
        if (!modGeneral::EMail_Logged_On()) return;
        // The first sender that throws ends the loop, so the ones after it are not run.
        for (const auto& send : senders) send();
    } catch (const vb::Error& e) {
        // The mail system says the user cancelled: end quietly.
        if (e.number != mail::MAPI_E_USER_CANCEL) throw;
    }
}

void Signoff_Window::Reselect(int index) {
    ui::ListItems& items = list_->ListItems();
    if (items.Count() == 0) return;
    // Only highlighted: the buttons wait for a click in the list.
    list_->SelectedItem(index >= 1 && index <= items.Count() ? &items.Item(index) : &items.Item(items.Count()));
}

void Signoff_Window::Restore(const std::vector<QString>& selected, const QString& current,
                             const std::map<QString, QString>& notes) {
    ui::ListItems& items = list_->ListItems();
    // Rows no longer listed lose their notes and selection. The notes go back before List_Click,
    // which shows the current row's note from notes_.
    for (const auto& [key, text] : notes)
        if (items.Exists(key)) notes_[key] = text;
    for (const QString& key : selected)
        if (ui::ListItem* row = items.Find(key)) row->Selected(true);
    if (ui::ListItem* row = current.isEmpty() ? nullptr : items.Find(current)) list_->SelectedItem(row);
    List_Click();
    // The reload left the buttons disabled; this enables them again if the current row was found.
    List_MouseUp();
}

void Signoff_Window::cmdView_Click() {
    Client_Trap(Place("cmdView_Click"), [&] {
        if (const ui::ListItem* current = list_->SelectedItem()) View_Row(*current);
    });
}

// Lets go of the resource kept since the last search. The argument is not used, so closing is
// never held up here.
void Signoff_Window::Form_Unload(int&) { m_objResource.reset(); }
