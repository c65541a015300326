// The resource window's frame: its controls, the held record and its
// flags, opening, showing a record, the general fields, New, the search,
// validation, saving, read-only mode and closing, with the audit capture at
// New, search, save, OK and close.  The loading flag is cleared however a
// loading routine ends, so an error while showing a record cannot leave
// later edits ignored.
#include "frmResourceMaintenance.h"

#include <string>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modAudit.h"
#include "modGeneral.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/Resource_First_Week.h"
#include "services/masterdata/colItems.h"
#include "services/search/clsFindComponent.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"
#include "Window_Kit.h"

using resources::Loading_Scope;
using resources::Q;
using resources::Set_Background;

namespace {

// Serves both as the object name and as the form name in Form_Load's permission query, so the two
// uses change together.
constexpr const char* kForm_Name = "frmResourceMaintenance";
// These numbers follow the order in which Build_Controls adds the tabs: General is the first, at
// 0, and Timesheets the sixth, at 5. Moving or adding a tab means changing them, the Page numbers
// there and the count of 7.
constexpr int kTab_General = 0;
constexpr int kTab_Timesheets = 5;
constexpr int kTabs = 7;

std::string Title() { return ui::App::Title().toStdString(); }

}  // namespace

// The order of the steps is fixed: the picture goes in before the group combo is given the list,
// and the controls must exist before the Connect calls use their pointers.
frmResourceMaintenance::frmResourceMaintenance(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Resource Maintenance"));
    // The key "Group" is the one M_Load_ResourceGroups names for each entry of the group combo.
    images_.Add(QStringLiteral("Group"), style()->standardIcon(QStyle::SP_DirIcon));
    Build_Controls();
    Connect_Fields();
    Connect_Signoffs();
    Connect_Defaults();
}

frmResourceMaintenance::~frmResourceMaintenance() = default;

long frmResourceMaintenance::User_Id() const { return session_.UserId(); }

// ---- controls -----------------------------------------------------------------------------

namespace {

// Creates a control of the requested type as a child of the page, so Qt deletes it with the page.
// The object name matters beyond lookup: Connect_Fields builds its procedure names from it.
template <class Box>
Box* Named(QWidget& parent, const char* name, int max_length = 0) {
    auto* box = new Box(&parent);
    box->setObjectName(QString::fromLatin1(name));
    // A type without MaxLength, which would not compile with a plain call, simply leaves this step
    // out. One template can thus serve text boxes, combos and check boxes.
    if constexpr (requires { box->MaxLength(0); }) box->MaxLength(max_length);
    return box;
}

QLabel* Label(QWidget& parent, const char* name, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), &parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* Button(QWidget& parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption), &parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from going to whichever button has the focus in a dialog; the default button is
    // chosen by setDefault instead.
    button->setAutoDefault(false);
    if (tip) button->setToolTip(QString::fromUtf8(tip));
    return button;
}

// A display-only box: locked, with the button-face background.
ui::TextBox* Display_Box(QWidget& parent, const char* name) {
    auto* box = Named<ui::TextBox>(parent, name);
    // Locking stops typing, while the code can still set the text, which is how the chosen names
    // get into these boxes.
    box->Locked(true);
    Set_Background(*box, false);
    return box;
}

// A labelled row of a page's grid: label, field, and an optional button.
void Row(QGridLayout& grid, int row, QLabel* label, QWidget* field, QWidget* button = nullptr) {
    grid.addWidget(label, row, 0);
    // Without a button the field takes columns 1 and 2, with one it leaves column 2 free. Rows of
    // both kinds then end at the same right edge.
    grid.addWidget(field, row, 1, 1, button ? 1 : 2);
    if (button) grid.addWidget(button, row, 2);
    // Beside a display-only box the label leads to the box's button.
    label->setBuddy(button ? button : field);
}

}  // namespace

// Creates the seven pages in the order of the captions, then the buttons below them. The pages
// must be built in this order too, because Build_Timesheets also sets buttons that Build_Expenses
// creates.
void frmResourceMaintenance::Build_Controls() {
    tabResource_ = new ui::SSTab(this);
    tabResource_->setObjectName(QStringLiteral("tabResource"));
    for (const char* caption : {"General", "Address", "Contact Details", "Notes", "Expenses", "Timesheets", "Defaults "})
        tabResource_->Add_Tab(QString::fromLatin1(caption));
    Build_General(tabResource_->Page(0));
    Build_Address(tabResource_->Page(1));
    Build_Contact(tabResource_->Page(2));
    Build_Notes(tabResource_->Page(3));
    Build_Expenses(tabResource_->Page(4));
    Build_Timesheets(tabResource_->Page(5));
    Build_Defaults(tabResource_->Page(6));

    cmdNewResource_ = Button(*this, "cmdNewResource", "&New");
    cmdApply_ = Button(*this, "cmdApply", "&Apply");
    cmdOK_ = Button(*this, "cmdOK", "OK");
    cmdClose_ = Button(*this, "cmdClose", "Cancel");
    Cancel_Button(cmdClose_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNewResource_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdClose_);
    buttons->addWidget(cmdApply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabResource_, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(8700), ui::Twips_To_Pixels(6300));

    // Connected last, after the pages and the buttons exist, so a tab change raised while the tabs
    // are being added cannot reach tabResource_Click and its unset pointers.
    connect(tabResource_, &ui::SSTab::Click, this, &frmResourceMaintenance::tabResource_Click);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdSearch_Click);
    connect(cmdNewResource_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdNewResource_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdApply_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdOK_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdClose_Click);
}

void frmResourceMaintenance::Build_General(QWidget& page) {
    lblName_ = Label(page, "lblName", "Na&me:");
    txtResourceName_ = Named<ui::TextBox>(page, "txtResourceName", 30);
    cmdSearch_ = Button(page, "cmdSearch", "...", "Resource Search");
    lblResourceID_ = Label(page, "lblResourceID", "&Resource Ref:");
    txtResourceID_ = Named<ui::TextBox>(page, "txtResourceID", 20);
    lblSurname_ = Label(page, "lblSurname", "&Surname:");
    txtSurname_ = Named<ui::TextBox>(page, "txtSurname", 30);
    lblForename_ = Label(page, "lblForename", "&Forename:");
    txtForename_ = Named<ui::TextBox>(page, "txtForename", 30);
    lblTitle_ = Label(page, "lblTitle", "T&itle:");
    imgcboTitle_ = Named<ui::ImageCombo>(page, "imgcboTitle");
    imgcboTitle_->setEditable(true);  // a title not in the list is kept as typed
    lblGrade_ = Label(page, "lblGrade", "Gra&de:");
    txtGrade_ = Named<ui::TextBox>(page, "txtGrade", 30);
    lblJobTitle_ = Label(page, "lblJobTitle", "&Job Title:");
    txtJobTitle_ = Named<ui::TextBox>(page, "txtJobTitle", 30);
    lblGroup_ = Label(page, "lblGroup", "&Group:");
    imgcboResourceGroup_ = Named<ui::ImageCombo>(page, "imgcboResourceGroup");
    // The combo draws its pictures from images_ by key, so the list entries only need to name
    // "Group".
    imgcboResourceGroup_->Set_Images(&images_);
    chkExpenses_Permitted_ = Named<ui::CheckBox>(page, "chkExpenses_Permitted");
    chkExpenses_Permitted_->Caption(QStringLiteral("E&xpense Claims Permitted:"));
    chkHuman_ = Named<ui::CheckBox>(page, "chkHuman");
    chkHuman_->Caption(QStringLiteral("&Human Resource:"));
    chkActive_ = Named<ui::CheckBox>(page, "chkActive");
    chkActive_->Caption(QStringLiteral("Acti&ve:"));
    // Puts the box to the right of its caption, so the captions line up with the labels of the
    // rows above.
    for (ui::CheckBox* box : {chkExpenses_Permitted_, chkHuman_, chkActive_}) box->setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QGridLayout(&page);
    grid->addWidget(lblName_, 0, 0);
    grid->addWidget(txtResourceName_, 0, 1);
    grid->addWidget(cmdSearch_, 0, 2);
    // This row is laid out by hand because Row would lead the label to the button. The name is
    // typed by the user, so Alt+M has to reach the text box.
    lblName_->setBuddy(txtResourceName_);
    Row(*grid, 1, lblResourceID_, txtResourceID_);
    Row(*grid, 2, lblSurname_, txtSurname_);
    Row(*grid, 3, lblForename_, txtForename_);
    Row(*grid, 4, lblTitle_, imgcboTitle_);
    Row(*grid, 5, lblGrade_, txtGrade_);
    Row(*grid, 6, lblJobTitle_, txtJobTitle_);
    Row(*grid, 7, lblGroup_, imgcboResourceGroup_);
    grid->addWidget(chkExpenses_Permitted_, 8, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(chkHuman_, 9, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(chkActive_, 10, 0, 1, 2, Qt::AlignLeft);
    // Row 11 is empty and takes the spare height, which keeps rows 0 to 10 together at the top.
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(1, 1);
}

void frmResourceMaintenance::Build_Address(QWidget& page) {
    lblAddress_ = Label(page, "lblAddress", "A&ddress:");
    txtAddress_ = Named<ui::MultiLine_TextBox>(page, "txtAddress", 250);
    txtAddress_->ScrollBars(ui::vbVertical);
    lblPostcode_ = Label(page, "lblPostcode", "&Postcode:");
    txtPostcode_ = Named<ui::TextBox>(page, "txtPostcode", 10);
    auto* grid = new QGridLayout(&page);
    // No empty stretch row follows here, so the height is left to the multi-line address box.
    Row(*grid, 0, lblAddress_, txtAddress_);
    Row(*grid, 1, lblPostcode_, txtPostcode_);
    grid->setColumnStretch(1, 1);
}

void frmResourceMaintenance::Build_Contact(QWidget& page) {
    lblTelNoInternal_ = Label(page, "lblTelNoInternal", "Tel &No (Internal):");
    txtTelNoInternal_ = Named<ui::TextBox>(page, "txtTelNoInternal", 15);
    lblTelNoHome_ = Label(page, "lblTelNoHome", "Tel N&o (Home):");
    txtTelNoHome_ = Named<ui::TextBox>(page, "txtTelNoHome", 15);
    lblFaxNo_ = Label(page, "lblFaxNo", "&Fax No:");
    txtFaxNo_ = Named<ui::TextBox>(page, "txtFaxNo", 15);
    lblEMail_ = Label(page, "lblEMail", "&EMail:");
    txtEmail_ = Named<ui::TextBox>(page, "txtEmail", 60);
    auto* grid = new QGridLayout(&page);
    Row(*grid, 0, lblTelNoInternal_, txtTelNoInternal_);
    Row(*grid, 1, lblTelNoHome_, txtTelNoHome_);
    Row(*grid, 2, lblFaxNo_, txtFaxNo_);
    Row(*grid, 3, lblEMail_, txtEmail_);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
}

void frmResourceMaintenance::Build_Notes(QWidget& page) {
    lblNotes_ = Label(page, "lblNotes", "N&otes:");
    txtNotes_ = Named<ui::MultiLine_TextBox>(page, "txtNotes", 255);
    txtNotes_->ScrollBars(ui::vbVertical);
    auto* grid = new QGridLayout(&page);
    Row(*grid, 0, lblNotes_, txtNotes_);
    grid->setColumnStretch(1, 1);
}

namespace {

// The four approver rows of a chain: "<lbl>n", "<txt>n" and "<cmd>n".
void Approver_Rows(QWidget& page, QGridLayout& grid, const char* label, const char* box, const char* find,
                   QLabel* (&labels)[4], ui::TextBox* (&boxes)[4], QPushButton* (&finds)[4]) {
    // The levels count from 0 in the arrays but from 1 in names and captions: level 0 of the
    // timesheet chain becomes "txtTSSignOff1" with the label "SignOff 1:". The array references
    // accept exactly four entries, matching the loop.
    for (int level = 0; level < 4; ++level) {
        const std::string n = std::to_string(level + 1);
        // The joined texts are temporaries that live until the end of the statement; Label copies
        // them into Qt strings, so no pointer to them is kept.
        labels[level] = Label(page, (label + n).c_str(), ("SignOff " + n + ":").c_str());
        boxes[level] = Display_Box(page, (box + n).c_str());
        finds[level] = Button(page, (find + n).c_str(), "...", "User Search");
        Row(grid, level, labels[level], boxes[level], finds[level]);
    }
}

}  // namespace

void frmResourceMaintenance::Build_Expenses(QWidget& page) {
    auto* grid = new QGridLayout(&page);
    Approver_Rows(page, *grid, "lblEx_SignOff", "txtExSignOff", "cmdFindExSignOff", lblEx_SignOff_, txtExSignOff_,
                  cmdFindExSignOff_);
    cmdClearExpenses_Signoffs_ = Button(page, "cmdClearExpenses_Signoffs", "Reset");
    // Row 4 is the first one below the approver rows, which take rows 0 to 3.
    grid->addWidget(cmdClearExpenses_Signoffs_, 4, 2);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
}

void frmResourceMaintenance::Build_Timesheets(QWidget& page) {
    auto* grid = new QGridLayout(&page);
    Approver_Rows(page, *grid, "lblTS_SignOff", "txtTSSignOff", "cmdFindTSSignOff", lblTS_SignOff_, txtTSSignOff_,
                  cmdFindTSSignOff_);
    lblTS_SignOffAdmin_ = Label(page, "lblTS_SignOffAdmin", "SignOff Admin:");
    txtTSSignOffAdmin_ = Display_Box(page, "txtTSSignOffAdmin");
    cmdFindTSSignOffAdmin_ = Button(page, "cmdFindTSSignOffAdmin", "...", "User Search");
    // The admin row sits directly under the four levels in row 4, which moves the reset button to
    // row 5 and the first week to row 6.
    Row(*grid, 4, lblTS_SignOffAdmin_, txtTSSignOffAdmin_, cmdFindTSSignOffAdmin_);
    cmdClearTS_SignOffs_ = Button(page, "cmdClearTS_SignOffs", "Reset");
    grid->addWidget(cmdClearTS_SignOffs_, 5, 2);
    lblFirstTimeSheet_ = Label(page, "lblFirstTimeSheet", "First Week:");
    txtFirstWeek_ = Display_Box(page, "txtFirstWeek");
    grid->addWidget(lblFirstTimeSheet_, 6, 0);
    grid->addWidget(txtFirstWeek_, 6, 1);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    // As designed, levels 2 to 4 wait for the level below.
    for (int level = 1; level < 4; ++level) {
        // Both chains are set here, so Build_Expenses must have run before and filled its buttons.
        // Index 1 is the button of SignOff 2; the button of SignOff 1 stays enabled.
        cmdFindTSSignOff_[level]->setEnabled(false);
        cmdFindExSignOff_[level]->setEnabled(false);
    }
}

void frmResourceMaintenance::Build_Defaults(QWidget& page) {
    lblProject_ = Label(page, "lblProject", "&Project:");
    txtProject_ = Display_Box(page, "txtProject");
    cmdProjectSearch_ = Button(page, "cmdProjectSearch", "...", "Project Search");
    lblPhase_ = Label(page, "lblPhase", "P&hase:");
    txtPhase_ = Display_Box(page, "txtPhase");
    cmdPhaseSearch_ = Button(page, "cmdPhaseSearch", "...", "Phase Search");
    lblTask_ = Label(page, "lblTask", "&Task:");
    txtTask_ = Display_Box(page, "txtTask");
    cmdTaskSearch_ = Button(page, "cmdTaskSearch", "...", "Task Search");
    cmdClearDefaults_ = Button(page, "cmdClearDefaults", "&Reset");
    auto* grid = new QGridLayout(&page);
    // The three boxes are display-only, so Row leads each label to its search button: Alt+P goes
    // to the project search and not to a box that takes no typing.
    Row(*grid, 0, lblProject_, txtProject_, cmdProjectSearch_);
    Row(*grid, 1, lblPhase_, txtPhase_, cmdPhaseSearch_);
    Row(*grid, 2, lblTask_, txtTask_, cmdTaskSearch_);
    grid->addWidget(cmdClearDefaults_, 3, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
}

// ---- field edits ------------------------------------------------------------------------------

template <class Write>
void frmResourceMaintenance::Field_Edit(const char* procedure, Write write) {
    // The common gate for edits. Text set while a record is loading, or with no record held, is
    // ignored; otherwise the given function writes into the held record and the changed flag
    // follows. If the write throws, the flag is not raised.
    if (m_blnLoading || !m_objResource) return;
    Client_Trap(procedure, [&] {
        write(*m_objResource);
        DataChanged(true);
    });
}

void frmResourceMaintenance::Connect_Fields() {
    // Pairs a text box with the record field it fills, through a pointer to member. A field fits
    // the table only if its box is a ui::TextBox and its type is vb::Variant; the other fields are
    // connected one by one below.
    struct Text_Field {
        ui::TextBox* box;
        vb::Variant clsResource::*field;
    };
    const Text_Field text_fields[] = {
        {txtResourceID_, &clsResource::Id},         {txtResourceName_, &clsResource::ResourceName},
        {txtForename_, &clsResource::ForeName},     {txtSurname_, &clsResource::Surname},
        {txtJobTitle_, &clsResource::JobTitle},     {txtPostcode_, &clsResource::Postcode},
        {txtTelNoHome_, &clsResource::TelNoHome},   {txtTelNoInternal_, &clsResource::TelNoInternal},
        {txtFaxNo_, &clsResource::FaxNo},           {txtEmail_, &clsResource::Email},
    };
    for (const Text_Field& f : text_fields) {
        // The box and the field are copied out of the table because the handlers outlive it: the
        // table is local to this method, while the signals come later.
        ui::TextBox* box = f.box;
        auto field = f.field;
        // Names the handler for the error trap, for example ".txtSurname_Change" for the surname
        // box. The lambda keeps its own copy, so the pointer handed to Field_Edit is valid
        // whenever the signal comes.
        const std::string procedure = "." + box->objectName().toStdString() + "_Change";
        connect(box, &ui::TextBox::Change, this, [this, box, field, procedure] {
            Field_Edit(procedure.c_str(), [&](clsResource& r) { r.*field = vb::Variant(box->Text().toStdString()); });
        });
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    }
    connect(txtGrade_, &ui::TextBox::Change, this, [this] {
        Field_Edit(".txtGrade_Change", [&](clsResource& r) { r.Grade = txtGrade_->Text().toStdString(); });
    });
    connect(txtGrade_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtGrade_); });
    connect(txtAddress_, &ui::MultiLine_TextBox::Change, this, [this] {
        Field_Edit(".txtAddress_Change", [&](clsResource& r) { r.Address = txtAddress_->Text().toStdString(); });
    });
    connect(txtNotes_, &ui::MultiLine_TextBox::Change, this, [this] {
        Field_Edit(".txtNotes_Change", [&](clsResource& r) { r.Note = txtNotes_->Text().toStdString(); });
    });
    for (ui::MultiLine_TextBox* box : {txtAddress_, txtNotes_})
        connect(box, &ui::MultiLine_TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    // The key is passed by reference, so replacing it here changes the character before it is
    // entered: a typed "a" arrives as "A".
    connect(txtPostcode_, &ui::TextBox::KeyPress, this,
            [](std::int16_t& key) { key = static_cast<std::int16_t>(modGeneral::Upper_Case_Key(key)); });

    auto title = [this] {
        Field_Edit(".imgcboTitle_Change", [&](clsResource& r) { r.Title = imgcboTitle_->Text().toStdString(); });
    };
    // A title can be typed or picked from the list, so both signals lead to the same function. If
    // one choice raises both, the second merely writes the same text again.
    connect(imgcboTitle_, &QComboBox::editTextChanged, this, title);
    connect(imgcboTitle_, &ui::ImageCombo::Click, this, title);
    connect(imgcboResourceGroup_, &ui::ImageCombo::Click, this, [this] {
        Field_Edit(".imgcboResourceGroup_Click", [&](clsResource& r) {
            // Without a selection there is no item to read, and the record keeps the group it has.
            // Otherwise the item's key is turned back into the group's id, undoing what
            // Make_List_Key did when the list was filled.
            if (imgcboResourceGroup_->Has_Selection())
                r.ResourceGroupId =
                    vb::Variant(modGeneral::List_Key_To_ID(imgcboResourceGroup_->SelectedItem().Key.toStdString()));
        });
    });
    connect(chkActive_, &ui::CheckBox::Click, this, [this] {
        Field_Edit(".chkActive_Click", [&](clsResource& r) { r.Active = vb::Variant(static_cast<std::int16_t>(chkActive_->Value())); });
    });
    connect(chkHuman_, &ui::CheckBox::Click, this, [this] {
        // This field is stored as the text "1" or "0", whereas the other two boxes store a number.
        // Showing the record reads all three through Whole_Number, so both forms work.
        Field_Edit(".chkHuman_Click", [&](clsResource& r) { r.HumanResource = chkHuman_->Value() == 1 ? "1" : "0"; });
    });
    connect(chkExpenses_Permitted_, &ui::CheckBox::Click, this, [this] {
        Field_Edit(".chkExpenses_Permitted_Click", [&](clsResource& r) {
            r.ExpenseClaimsPermitted = vb::Variant(static_cast<std::int16_t>(chkExpenses_Permitted_->Value()));
        });
    });
    // The default task's boxes are filled only by its searches; a change
    // there is a change of the record.
    for (ui::TextBox* box : {txtProject_, txtPhase_, txtTask_})
        connect(box, &ui::TextBox::Change, this, [this] {
            // Only the flag is raised here. The boxes show names, while the record holds the ids
            // of the project, phase and task, so the text is not written into the record.
            if (!m_blnLoading && m_objResource) DataChanged(true);
        });
}

// ---- flags ----------------------------------------------------------------------------------

void frmResourceMaintenance::DataChanged(bool value) {
    // While a record is being loaded, the call has no effect on the flag or on Apply. Code that
    // wants to clear the flag after showing a record must do so once the loading scope has ended.
    if (m_blnLoading) return;
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

void frmResourceMaintenance::ReadOnlyMode(bool value) {
    read_only_ = value;
    // Passing false only stores the flag; it does not undo the changes to the controls made below.
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    // Each page is closed separately, General included, and what a reader still needs is opened
    // again afterwards. The order must stay, or the search button on the General page would remain
    // closed.
    for (int tab = 0; tab < kTabs; ++tab) modGeneral::Set_Form_Read_Only(tabResource_->Page(tab), *this, false, false);
    cmdNewResource_->setEnabled(false);
    for (QPushButton* button : {cmdOK_, cmdClose_, cmdSearch_}) button->setEnabled(true);
    tabResource_->setEnabled(true);
    // Read-only users can turn to the other pages right away. In the other mode these tabs wait
    // until a record is shown.
    for (int tab = 1; tab < kTabs; ++tab) tabResource_->TabEnabled(tab, true);
}

// ---- opening -------------------------------------------------------------------------------

void frmResourceMaintenance::Form_Load() {
    Client_Trap("..frmResourceMaintenance..Form_Load", [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        ui::Hourglass hourglass;
        // Covers the rest of the block, so filling the lists and setting the first tab cannot mark
        // anything as changed.
        Loading_Scope loading(m_blnLoading);
        cmdOK_->setEnabled(true);
        cmdApply_->setEnabled(false);
        tabResource_->Tab(kTab_General);
        // Called directly so that the default button and the tab order are set even if choosing a
        // tab that is already current raises no signal.
        tabResource_Click(kTab_General);
        // Both lists are filled before a record can be shown, because selecting a resource's group
        // by key needs the entries to be there.
        m_Load_Titles();
        M_Load_ResourceGroups();
        // An answer of 1 opens the window read-only. Otherwise the fields and the tabs after
        // General stay closed until a record is found or created.
        if (gobjSystemManager->User_Has_Form_Permisison(User_Id(), kForm_Name) == 1)
            ReadOnlyMode(true);
        else
            m_Set_Form_State(false);
    });
}

void frmResourceMaintenance::Form_Activate() {
    // The first activation puts the focus on the search. Later ones return at once, so switching
    // windows does not move the user out of a field.
    if (m_blnActivated) return;
    m_blnActivated = true;
    cmdSearch_->setDefault(true);
    cmdSearch_->setFocus();
}

void frmResourceMaintenance::m_Load_Titles() {
    for (const char* title : {"Mr", "Mrs", "Miss", "Dr", "Professor", "Sir"})
        imgcboTitle_->Add(0, {}, QString::fromLatin1(title));
    // An entry added to an empty combo can become the current one, so the text is cleared to keep
    // the first title from showing before a record is loaded.
    imgcboTitle_->setEditText({});
}

void frmResourceMaintenance::M_Load_ResourceGroups() {
    Client_Trap("..M_Load_ResourceGroups", [&] {
        // Emptied first, so that a second call does not list the groups twice.
        imgcboResourceGroup_->Clear();
        const std::shared_ptr<colItems> groups = gobjFindComponent->Get_ResourceGroups(false, "*");
        for (const auto& group : *groups) {
            QString text = Q(group->Value);
            // An inactive group stays in the list and is only marked, so a resource that belongs
            // to it can still show it. An inactive group "Drivers" reads "Drivers(Inactive)"; the
            // key is not affected by the mark.
            if (vb::Text(group->Active) != "1") text += QStringLiteral("(Inactive)");
            imgcboResourceGroup_->Add(0, Q(modGeneral::Make_List_Key(vb::Text(group->Key))), text,
                                      QStringLiteral("Group"));
        }
    });
}

// ---- showing the record ---------------------------------------------------------------------

void frmResourceMaintenance::m_Set_Form_State(bool blnEnabled) {
    // Opens or closes the general fields and the tabs after General. The General tab itself is
    // left alone, since the search button on it is the way to a record.
    for (QWidget* control : std::initializer_list<QWidget*>{txtResourceID_, txtResourceName_, txtSurname_,
                                                            txtForename_, imgcboTitle_, txtJobTitle_, txtGrade_,
                                                            imgcboResourceGroup_}) {
        Set_Background(*control, blnEnabled);
        control->setEnabled(blnEnabled);
    }
    for (ui::CheckBox* box : {chkExpenses_Permitted_, chkHuman_, chkActive_}) box->setEnabled(blnEnabled);
    for (int tab = 1; tab < kTabs; ++tab) tabResource_->TabEnabled(tab, blnEnabled);
}

// Fills the whole window from the held record, which must not be null. New and the search both
// come through here after replacing the record.
void frmResourceMaintenance::m_Load_Resource_Details() {
    const bool shown = Client_Trap("..m_Load_Resource_Details", [&] {
        // Setting the texts below raises the same change signals as typing does. Without this flag
        // they would write back into the record and mark it as changed.
        Loading_Scope loading(m_blnLoading);
        // In read-only mode the fields keep the state ReadOnlyMode gave them and only receive the
        // values.
        if (!read_only_) m_Set_Form_State(true);
        const clsResource& r = *m_objResource;
        txtResourceID_->Text(Q(r.Id));
        txtResourceName_->Text(Q(r.ResourceName));
        txtForename_->Text(Q(r.ForeName));
        txtSurname_->Text(Q(r.Surname));
        imgcboTitle_->setEditText(Q(r.Title));
        txtGrade_->Text(Q(r.Grade));
        txtJobTitle_->Text(Q(r.JobTitle));
        // Only the value 1 counts as checked; other values show an empty box.
        chkActive_->Value(General::Whole_Number(r.Active) == 1 ? ui::vbChecked : ui::vbUnchecked);
        chkHuman_->Value(General::Whole_Number(r.HumanResource) == 1 ? ui::vbChecked : ui::vbUnchecked);
        chkExpenses_Permitted_->Value(General::Whole_Number(r.ExpenseClaimsPermitted) == 1 ? ui::vbChecked
                                                                                           : ui::vbUnchecked);
        txtAddress_->Text(Q(r.Address));
        txtPostcode_->Text(Q(r.Postcode));
        txtTelNoHome_->Text(Q(r.TelNoHome));
        txtTelNoInternal_->Text(Q(r.TelNoInternal));
        txtFaxNo_->Text(Q(r.FaxNo));
        txtEmail_->Text(Q(r.Email));
        txtNotes_->Text(Q(r.Note));
        txtFirstWeek_->Text(Q(vb::Format(vb::Variant(r.FirstTimesheet), "Short Date")));

        clsSystemManager& services = *gobjSystemManager;
        for (const Approver_Level& level : levels_) {
            // A level without a field pointer stands for the sign-off admin, whose id is read from
            // its own member of the record. The others are reached through the pointer to member
            // in the level table.
            const long user = level.field ? General::Whole_Number(r.*(level.field)) : r.TimeSheetSignOffAdmin;
            level.box->Text(Q(services.Get_UserName_From_UserID(user)));
        }

        // The selection is reset before the record's group is looked up, so a resource without a
        // group does not go on showing the choice made for the one before it.
        imgcboResourceGroup_->Select(0);
        const std::string group = vb::Text(r.ResourceGroupId);
        // Both "0" and an empty text mean that no group is set. For a group id of 12 the key is
        // built from "12" by the same function that made the list's keys, so the two match.
        if (group != "0" && !group.empty() && imgcboResourceGroup_->Count() > 0)
            imgcboResourceGroup_->Select(Q(modGeneral::Make_List_Key(group)));

        // An id of 0 means no default, and the box is left blank without asking the services. The
        // phase and the task below follow the same rule.
        txtProject_->Text(r.Default_ProjectID == 0 ? QString()
                                                   : Q(services.Get_ProjectName_From_ProjectID(r.Default_ProjectID)));
        txtPhase_->Text(r.Default_PhaseID == 0 ? QString() : Q(services.Get_PhaseName_By_PhaseId(r.Default_PhaseID)));
        txtTask_->Text(r.Default_TaskID == 0 ? QString() : Q(services.Task_Get(r.Default_TaskID)->TaskName));
    });
    // Placed after the trapped block because the loading flag has to be down for DataChanged to
    // work. If showing the record failed, the changed flag is not touched.
    if (shown) DataChanged(false);
}

// ---- New and the search -----------------------------------------------------------------------

void frmResourceMaintenance::cmdNewResource_Click() {
    Client_Trap(".cmdNewResource_Click", [&] {
        // Asked before the held record is replaced, since unsaved edits exist only in that object.
        // When the user stays with them, nothing below runs.
        if (!m_Check_Save_Changes()) return;
        m_objResource = std::make_shared<clsResource>();
        // Approvers picked but not yet written belong to the record being left; kept, they would
        // be written for the new resource at its first save.
        pending_links_.clear();
        tabResource_->Tab(kTab_General);
        clsResource& r = *m_objResource;
        r.Active = "1";
        r.HumanResource = "1";
        // Zero is the value that means no default when the record is shown, so the project, phase
        // and task boxes come up blank.
        r.Default_ClientID = r.Default_ProjectID = r.Default_PhaseID = r.Default_TaskID = 0;
        Set_Signoff_Button_Start_States();
        Set_Expense_Signoff_Button_Start_States();
        // Search and New remain closed until a save succeeds, which keeps the unsaved resource
        // from being replaced through them.
        cmdSearch_->setEnabled(false);
        cmdNewResource_->setEnabled(false);
        r.FirstTimesheet = Resource_First_Week(vb::Today());
        imgcboResourceGroup_->Select(0);
        // Follows the defaults set above, because it is what brings them to the screen: both the
        // Active and the Human Resource box appear checked, and the first week is filled in.
        m_Load_Resource_Details();
        Audit::Audit_New_Record(*this, User_Id(), "New Resource");
        txtResourceName_->setFocus();
        // Marks the record for Validate, which asks for a unique resource name only while the
        // record is new. A successful save or a search takes the mark away.
        NewRecord(true);
    });
}

void frmResourceMaintenance::cmdSearch_Click() {
    Client_Trap(".cmdSearch_Click", [&] {
        if (!m_Check_Save_Changes()) return;
        // The old record's audit entry is closed while that record is still the one in the window;
        // the found one gets its own through Snapshot.
        Audit::Audit_Save_Record(*this, User_Id(), true);
        // When nothing is found, the held record, its pending approver links and the fields all
        // stay as they are.
        if (std::shared_ptr<clsResource> found = finders_.Find_Resource(false)) {
            m_objResource = std::move(found);
            pending_links_.clear();
            m_Load_Resource_Details();
            Snapshot();
        }
        NewRecord(false);
        cmdSearch_->setDefault(false);
        // Run after the record may have been replaced, so that the sign-off buttons suit the one
        // now held.
        Set_Signoff_Button_STates();
        Set_Expense_Signoff_Button_STates();
    });
}

void frmResourceMaintenance::Snapshot() {
    // The audit entry is named by id, for example "Resource ID:42", so renaming the resource does
    // not change it. The fields must already show the record.
    Audit::Audit_View_Record(*this, User_Id(), "Resource ID:" + std::to_string(m_objResource->ResourceID));
}

// ---- validation and saving ---------------------------------------------------------------------

void frmResourceMaintenance::Focus_On(int tab, QWidget& box) {
    // The page is brought to the front first, so that the user can see the box that gets the
    // focus.
    tabResource_->Tab(tab);
    box.setFocus();
}

bool frmResourceMaintenance::Validate() {
    // Stays false unless the block runs to its end, so an error during a check refuses the save
    // just as a failed check does.
    bool valid = false;
    Client_Trap(".Validate", [&] {
        // Each refusal shows its message, goes to the box concerned on the General page and ends
        // the block by returning, so the user meets one message at a time.
        auto refuse = [&](const char* message, ui::TextBox& box) {
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
            Focus_On(kTab_General, box);
        };
        // The system options may be missing. The two rules for the reference are then not applied,
        // while the checks of the name still are.
        const clsSystemOptions* options = gobjSystemOptions.get();
        const std::string reference = txtResourceID_->Text().toStdString();
        if (vb::Trim(txtResourceName_->Text().toStdString()).empty())
            return refuse("Please type in a name for this resource.", *txtResourceName_);
        if (options && options->ResourceIdsMandatory && reference.empty())
            return refuse("Please type in a reference for this resource.", *txtResourceID_);
        // The resource's own id goes along with the reference, so that the service can tell this
        // record from another with the same reference.
        if (options && options->ResourceIdsUnique &&
            !gobjSystemManager->Is_ResourceID_Unique(reference, m_objResource->ResourceID))
            return refuse("This Resource Ref already exists in the system.  Please type in a unique Resource Ref.",
                          *txtResourceID_);
        // Asked only for a new record; a stored resource skips the query, even after its name was
        // edited.
        if (new_record_ && !gobjSystemManager->Is_Resource_Unique(txtResourceName_->Text().toStdString(),
                                                                  m_objResource->ResourceID))
            return refuse("This resource already exists in the system.  Please type in a unique resource name.",
                          *txtResourceName_);
        valid = true;
    });
    return valid;
}

bool frmResourceMaintenance::Save_Resource_Details() {
    bool saved = false;
    Client_Trap("..Save_Resource_Details", [&] {
        // Validate reads the held record, so the test for null has to come first. Either way out
        // leaves the result false and the edits in place.
        if (!m_objResource || !Validate()) return;
        std::string message;
        bool ok = false;
        {
            // The inner block limits the hourglass to the save itself, and it is gone before a
            // message box opens.
            ui::Hourglass hourglass;
            ok = gobjSystemManager->Resource_Save(m_objResource, false, message);
        }
        // The services' own message tells the user why the save was refused. The changed flag and
        // the new-record mark stay, so the next attempt is checked in the same way.
        if (!ok) {
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
            txtResourceName_->setFocus();
            return;
        }
        cmdSearch_->setEnabled(true);
        // Undoes what New closed, except that a read-only user does not get New back.
        cmdNewResource_->setEnabled(!read_only_);
        cmdApply_->setEnabled(false);
        DataChanged(false);
        NewRecord(false);
        // The pending audit record is compared with the saved state before Snapshot begins the
        // next one; reversed, the edits just saved would be missing from the comparison.
        Audit::Audit_Save_Record(*this, User_Id(), false);
        Snapshot();
        saved = true;
    });
    // The resource now has its id: the approvers picked before may act for it.
    if (saved && !pending_links_.empty()) Client_Trap("..Save_Resource_Details", [&] { Write_Pending_Links(); });
    // The pending links have a trap of their own, so an error while writing them does not turn the
    // result to false: the resource itself is stored by then.
    return saved;
}

// Gives the shared routine the changed flag, the save and the step that drops the flag. New, the
// search and closing all stop when it returns false.
bool frmResourceMaintenance::m_Check_Save_Changes() {
    return resources::Check_Save_Changes(
        data_changed_, [this] { return Save_Resource_Details(); }, [this] { DataChanged(false); });
}

// ---- buttons and closing -------------------------------------------------------------------------

void frmResourceMaintenance::cmdApply_Click() {
    Client_Trap(".cmdApply_Click", [&] { Save_Resource_Details(); });
}

void frmResourceMaintenance::cmdOK_Click() {
    Client_Trap(".cmdOK_Click", [&] {
        // Saves only if something changed. After New followed by OK without an edit the flag is
        // false, so the window closes and no resource is stored. A refused save keeps the window
        // open.
        if (data_changed_ && !Save_Resource_Details()) return;
        Audit::Audit_Save_Record(*this, User_Id(), false);
        Unload();
    });
}

// Does not discard anything itself; unsaved edits are dealt with in Form_QueryUnload.
void frmResourceMaintenance::cmdClose_Click() { Unload(); }

// The pending snapshot is stored only when the window really closes: a
// close the user cancels keeps it for the edits still to come.
void frmResourceMaintenance::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_Unload", [&] {
        // After OK has saved, the changed flag is already down, so the user is not asked a second
        // time.
        if (!m_Check_Save_Changes()) {
            // A nonzero value stops the close, and returning at once leaves the audit record
            // pending.
            Cancel = 1;
            return;
        }
        Audit::Audit_Save_Record(*this, User_Id(), true);
    });
}

void frmResourceMaintenance::tabResource_Click(int /*PreviousTab*/) {
    Client_Trap(".tabResource_Click", [&] {
        // The current page is read from the control and the argument is ignored, which is why
        // Form_Load can call this method directly with the General tab.
        const int tab = tabResource_->Tab();
        // Enter starts the search on the General page only; on the other pages it must not open a
        // search window while the user is working there.
        cmdSearch_->setDefault(tab == kTab_General);
        Set_TabIndexes(tab);
        // The approver buttons are worked out afresh each time the Timesheets page opens, so they
        // match the record as it is then.
        if (tab == kTab_Timesheets) Set_Signoff_Button_STates();
    });
}

// ---- the default-task properties -------------------------------------------------------------------

void frmResourceMaintenance::Project(const QString& value) {
    // Keeps the name and shows it. If this changes the text while a record is held and none is
    // loading, the box's Change handler also marks the record as changed.
    project_ = value;
    txtProject_->Text(value);
}

void frmResourceMaintenance::Phase(const QString& value) {
    // Works as Project does; it sets the phase's name alone and leaves the project and the task to
    // their own calls.
    phase_ = value;
    txtPhase_->Text(value);
}

void frmResourceMaintenance::Task(const QString& value) {
    // The changed flag is again raised through the box's Change handler, so setting the text is
    // the step that enables Apply.
    task_ = value;
    txtTask_->Text(value);
}
