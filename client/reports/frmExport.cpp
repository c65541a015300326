// The export wizard: its pages, navigation, field chooser and output
// choices.  The sources, filters and the run are in frmExport_Run.cpp.
#include "frmExport.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Client_Session.h"
#include "Report_Filter_Rows.h"
#include "modGeneral.h"
#include "ui/CheckBox.h"
#include "ui/CommonDialog.h"
#include "ui/DTPicker.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/ProgressBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

// Builds the wizard's five pages once, in the constructor, and then shows one at a time: Show_Page
// makes one panel visible and records its name in m_strPage, which the navigation handlers read to
// pick the next step. The export type decides whether the filters page is part of the route. On
// the way forward, the fields page demands at least one exported field and the output page a
// destination, and then Run_Preview takes over. The two field lists hold the choice and order of
// columns, and fields move between them by key and text. While running_ is set, Back and Next do
// nothing, and Cancel or the close box only raises stop_requested_.
constexpr int kForm_Width = 9000;
constexpr int kForm_Height = 6600;

// Returns the placed label so that callers can style it, keep it or give it a buddy. An "&" in the
// text works as a keyboard shortcut only after setBuddy; on a label without a buddy Qt shows the
// ampersand itself.
QLabel* Label(QWidget& parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    ui::Place(*label, left, top, width, height);
    return label;
}

// Leaves the button unplaced, because most callers create a row or column of buttons first and
// then position them in one loop.
QPushButton* Button(QWidget& parent, const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

// The page gets no position here; m_Size_Pages gives the five pages their common rectangle.
QWidget* Make_Page(QWidget& parent, const char* name) {
    auto* page = new QWidget(&parent);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// One choice on the output page: the control's object name, the text shown beside it, and the
// characters a click stores in m_strDelimiter or m_strQualifier.
struct Option_Row {
    const char* name;
    const char* caption;
    const char* value;
};
// Build_Page2 lays these out in array order, 1620 apart from 240: the fifth starts at 6720 and
// ends at 8220, inside the 8400 wide frame. A sixth entry would start at 8340 and run past the
// frame's edge.
constexpr Option_Row kDelimiters[] = {
    {"optComma", "Comma", ","}, {"optSemi", "Semicolon", ";"}, {"optTab", "Tab", "\t"},
    {"optSpace", "Space", " "}, {"optPipe", "Pipe", "|"},
};
constexpr Option_Row kQualifiers[] = {
    {"optDoubleQuote", "Double Quote", "\""}, {"optSingleQuote", "Single Quote", "'"}, {"optNone", "No Delimeter", ""},
};

}  // namespace

// The page panels must exist before the Build functions run, since each of those dereferences its
// panel. The navigation buttons belong to the form and not to a page, so they stay in view when
// Show_Page switches panels.
frmExport::frmExport(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmExport"));
    Caption(QStringLiteral("Export Wizard"));
    Width(kForm_Width);
    Height(kForm_Height);

    picFirst_ = Make_Page(*this, "picFirst");
    picFilters_ = Make_Page(*this, "picFilters");
    picPage1_ = Make_Page(*this, "picPage1");
    picPage2_ = Make_Page(*this, "picPage2");
    picPage3_ = Make_Page(*this, "picPage3");
    Build_Intro();
    Build_Filters();
    Build_Page1();
    Build_Page2();
    Build_Page3();

    // Pages start at 120 and are ScaleHeight() - 600 high, so they end at exactly ScaleHeight() -
    // 480, where the button row begins. Change this offset together with m_Size_Pages, or the
    // pages and buttons overlap.
    const int top = ScaleHeight() - 480;
    cmdBack_ = Button(*this, "cmdBack", QStringLiteral("<< Back"), QStringLiteral("Back One Page"));
    cmdNext_ = Button(*this, "cmdNext", QStringLiteral("Next >>"), QStringLiteral("Forward One Page"));
    cmdFinish_ = Button(*this, "cmdFinish", QStringLiteral("Finish"), QStringLiteral("Export Data"));
    cmdCancel_ = Button(*this, "cmdCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel Export"));
    // Each button takes 1215: 1095 of width and a gap of 120. The fourth starts at ScaleWidth() -
    // 1335 and ends at ScaleWidth() - 240. Another button needs the factor 4 raised as well as an
    // entry in the loop.
    int left = ScaleWidth() - 4 * 1215 - 120;
    for (QPushButton* b : {cmdBack_, cmdNext_, cmdFinish_, cmdCancel_}) {
        ui::Place(*b, left, top, 1095, 375);
        left += 1215;
    }
    Cancel_Button(cmdCancel_);

    connect(cmdNext_, &QPushButton::clicked, this, &frmExport::cmdNext_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmExport::cmdBack_Click);
    connect(cmdFinish_, &QPushButton::clicked, this, &frmExport::cmdFinish_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmExport::cmdCancel_Click);
}

// The controls created with a parent widget are not deleted by hand: Qt destroys them along with
// that parent.
frmExport::~frmExport() = default;

// Lays out the source page: a profile list for prepared exports and a table section for raw data.
// The handlers connected at the end react to the choice of source, which decides the route
// cmdNext_Click takes.
void frmExport::Build_Intro() {
    QWidget& p = *picFirst_;
    Label(p, "lblWelcome", QStringLiteral("Welcome to the Hourvane Export Wizard. Please select the required export:-"),
          120, 120, 8400, 300)->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label(p, "lblProfilesText",
          QStringLiteral("Hourvane export wizard provides a number of preformatted export profiles which you may "
                         "use to extract system data."),
          120, 540, 8400, 480);
    Label(p, "lblNote",
          QStringLiteral("Please note that exported data is filtered according to your user permissions. You wil not "
                         "be able to export data to which you do not have access to. Consult you Hourvane "
                         "adminsitator for further information."),
          120, 1080, 8400, 720);
    QLabel* lblProfiles = Label(p, "lblProfiles", QStringLiteral("&Export Profile:"), 120, 1950, 1500, 300);
    imgcboProfiles_ = new ui::ImageCombo(&p);
    imgcboProfiles_->setObjectName(QStringLiteral("imgcboProfiles"));
    lblProfiles->setBuddy(imgcboProfiles_);
    ui::Place(*imgcboProfiles_, 1680, 1920, 6600, 330);

    optTblExport_ = new ui::OptionButton(QStringLiteral("Table Export - "), &p);
    optTblExport_->setObjectName(QStringLiteral("optTblExport"));
    ui::Place(*optTblExport_, 120, 2700, 1560, 300);
    Label(p, "lblTableText",
          QStringLiteral("This allows the export of the raw data stored in the Hourvane database. There are no "
                         "filtering options available but column selection and sort order can be altered."),
          1680, 2700, 6600, 720);
    lblTable_ = Label(p, "lblTable", QStringLiteral("Table:"), 120, 3570, 1500, 300);
    imgcboTable_ = new ui::ImageCombo(&p);
    imgcboTable_->setObjectName(QStringLiteral("imgcboTable"));
    lblTable_->setBuddy(imgcboTable_);
    ui::Place(*imgcboTable_, 1680, 3540, 6600, 330);
    // The table section stays greyed until a switch to table export.
    optTblExport_->setEnabled(false);
    imgcboTable_->setEnabled(false);

    connect(imgcboProfiles_, &ui::ImageCombo::Click, this, &frmExport::imgcboProfiles_Click);
    connect(imgcboTable_, &ui::ImageCombo::Click, this, &frmExport::imgcboTable_Click);
    connect(optTblExport_, &ui::OptionButton::Click, this, &frmExport::optTblExport_Click);
}

// The filter rows for resource to task come from Report_Filter_Rows, with the active-only setting
// filled in for every level; the date range and the Clear button are added below them in the same
// frame.
void frmExport::Build_Filters() {
    QWidget& p = *picFilters_;
    auto* fraFilters = new ui::Frame(QStringLiteral("Filters"), &p);
    fraFilters->setObjectName(QStringLiteral("fraFilters"));
    ui::Place(*fraFilters, 120, 120, 8400, 4200);
    Label(*fraFilters, "lblFilters", QStringLiteral("Please select any required filters:-"), 120, 300, 6000, 300);
    Report_Filter_Rows::Settings settings;
    settings.active_only.fill(true);
    settings.show_global_phases = true;
    settings.window_name = "frmExport";
    filters_ = new Report_Filter_Rows(session_, *fraFilters, settings);
    filters_->Place(240, 720, 420, 1320, 5400);

    chkUseDateRange_ = new ui::CheckBox(QStringLiteral("Use Date Range:"), fraFilters);
    chkUseDateRange_->setObjectName(QStringLiteral("chkUseDateRange"));
    ui::Place(*chkUseDateRange_, 240, 2940, 1800, 300);
    QLabel* lblFrom = Label(*fraFilters, "lblDateFrom", QStringLiteral("&From:"), 2160, 2970, 600, 300);
    dtpDateFrom_ = new ui::DTPicker(fraFilters);
    dtpDateFrom_->setObjectName(QStringLiteral("dtpDateFrom"));
    dtpDateFrom_->CustomFormat(QStringLiteral("dd MMM yyyy"));
    dtpDateFrom_->Format(ui::dtpCustom);
    lblFrom->setBuddy(dtpDateFrom_);
    ui::Place(*dtpDateFrom_, 2760, 2940, 1800, 330);
    QLabel* lblTo = Label(*fraFilters, "lblDateTo", QStringLiteral("T&o:"), 4740, 2970, 480, 300);
    dtpDateTo_ = new ui::DTPicker(fraFilters);
    dtpDateTo_->setObjectName(QStringLiteral("dtpDateTo"));
    dtpDateTo_->CustomFormat(QStringLiteral("dd MMM yyyy"));
    dtpDateTo_->Format(ui::dtpCustom);
    lblTo->setBuddy(dtpDateTo_);
    ui::Place(*dtpDateTo_, 5220, 2940, 1800, 330);
    // The pickers start disabled because the date range is optional and begins switched off;
    // chkUseDateRange_Click is the handler that answers the tick box.
    dtpDateFrom_->setEnabled(false);
    dtpDateTo_->setEnabled(false);
    cmdResetFilters_ = Button(*fraFilters, "cmdResetFilters", QStringLiteral("Clear"), {});
    ui::Place(*cmdResetFilters_, 7080, 3600, 1095, 375);

    connect(cmdResetFilters_, &QPushButton::clicked, this, &frmExport::cmdResetFilters_Click);
    connect(chkUseDateRange_, &ui::CheckBox::Click, this, &frmExport::chkUseDateRange_Click);
}

// Puts the transfer buttons between the two lists: the left list ends at 3330, the buttons run
// from 3480 to 4080 and the right list starts at 4230, which leaves 150 on either side.
void frmExport::Build_Page1() {
    QWidget& p = *picPage1_;
    Label(p, "lblFieldsText",
          QStringLiteral("Field selection. Use the arrowed buttons to move fields between the available and "
                         "exported field lists. The exported field order may also be changed by selecting a field "
                         "and adjusting its position using the vertical buttons on the far right."),
          120, 120, 8400, 720);
    lstvwLeft_ = new ui::ListView(&p);
    lstvwLeft_->setObjectName(QStringLiteral("lstvwLeft"));
    lstvwRight_ = new ui::ListView(&p);
    lstvwRight_->setObjectName(QStringLiteral("lstvwRight"));
    for (ui::ListView* list : {lstvwLeft_, lstvwRight_}) {
        // With several rows selectable, one press of ">" or "<" can move a whole group, so the
        // move functions go through the list and test every row instead of taking just the current
        // one.
        list->MultiSelect(true);
        list->Add_Column(list == lstvwLeft_ ? QStringLiteral("Available Fields") : QStringLiteral("Exported Fields"),
                         3210 - 90);
    }
    ui::Place(*lstvwLeft_, 120, 960, 3210, 3600);
    ui::Place(*lstvwRight_, 4230, 960, 3210, 3600);
    cmdAddOne_ = Button(p, "cmdAddOne", QStringLiteral(">"), QStringLiteral("Export selected field."));
    cmdAddAll_ = Button(p, "cmdAddAll", QStringLiteral(">>"), QStringLiteral("Export all fields."));
    cmdBackOne_ = Button(p, "cmdBackOne", QStringLiteral("<"), QStringLiteral("Remove selected field from exported list."));
    cmdBackAll_ = Button(p, "cmdBackAll", QStringLiteral("<<"), QStringLiteral("Remove all exported fields."));
    int top = 1560;
    for (QPushButton* b : {cmdAddOne_, cmdAddAll_, cmdBackOne_, cmdBackAll_}) {
        ui::Place(*b, 3480, top, 600, 375);
        top += 540;
    }
    Label(p, "lblOrder", QStringLiteral("Order"), 7620, 1560, 720, 300);
    cmdExpFieldUp_ = Button(p, "cmdExpFieldUp", QStringLiteral("Up"), QStringLiteral("Move field up export order."));
    cmdExpFieldDown_ =
        Button(p, "cmdExpFieldDown", QStringLiteral("Down"), QStringLiteral("Move field down export order."));
    ui::Place(*cmdExpFieldUp_, 7620, 1920, 720, 375);
    ui::Place(*cmdExpFieldDown_, 7620, 2400, 720, 375);
    chkIncludeHeaders_ = new ui::CheckBox(QStringLiteral("Export Column Headers"), &p);
    chkIncludeHeaders_->setObjectName(QStringLiteral("chkIncludeHeaders"));
    ui::Place(*chkIncludeHeaders_, 120, 4680, 3000, 300);

    connect(cmdAddOne_, &QPushButton::clicked, this, &frmExport::cmdAddOne_Click);
    connect(cmdAddAll_, &QPushButton::clicked, this, &frmExport::cmdAddAll_Click);
    connect(cmdBackOne_, &QPushButton::clicked, this, &frmExport::cmdBackOne_Click);
    connect(cmdBackAll_, &QPushButton::clicked, this, &frmExport::cmdBackAll_Click);
    connect(cmdExpFieldUp_, &QPushButton::clicked, this, &frmExport::cmdExpFieldUp_Click);
    connect(cmdExpFieldDown_, &QPushButton::clicked, this, &frmExport::cmdExpFieldDown_Click);
    // A double click does the same as the single arrow of that list, so it moves every selected
    // field and not only the one under the pointer.
    connect(lstvwLeft_, &ui::ListView::DblClick, this, &frmExport::cmdAddOne_Click);
    connect(lstvwRight_, &ui::ListView::DblClick, this, &frmExport::cmdBackOne_Click);
    // The clicked item is ignored: Set_Up_Down asks the list for its selected item, so a click and
    // a move update the order buttons by the same rule.
    connect(lstvwRight_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { lstvwRight_Click(); });
}

void frmExport::Build_Page2() {
    QWidget& p = *picPage2_;
    Label(p, "lblDelimiterText",
          QStringLiteral("The next step requires you to choose a Delimiter. This will separate your fields in the "
                         "output file."),
          120, 120, 8400, 480);
    auto* fraDelimiters = new ui::Frame(QStringLiteral("Available Delimeters"), &p);
    fraDelimiters->setObjectName(QStringLiteral("fraDelimiters"));
    ui::Place(*fraDelimiters, 120, 660, 8400, 660);
    int left = 240;
    for (const Option_Row& row : kDelimiters) {
        auto* option = new ui::OptionButton(QString::fromLatin1(row.caption), fraDelimiters);
        option->setObjectName(QString::fromLatin1(row.name));
        ui::Place(*option, left, 270, 1500, 300);
        left += 1620;
        // The handler captures its own copy of the text, so it does not depend on the loop
        // variable that goes out of scope here.
        const std::string value = row.value;
        connect(option, &ui::OptionButton::Click, this, [this, value] { m_strDelimiter = value; });
        // Comma is also the initial value of m_strDelimiter, so the button shown as chosen and the
        // stored delimiter agree before the user clicks anything. Change both together.
        if (value == ",") option->Value(true);
    }
    Label(p, "lblQualifierText",
          QStringLiteral("Now you need to select a text Qualifier. The data stored in text fields will be enclosed "
                         "within these characters."),
          120, 1440, 8400, 480);
    auto* fraQualifiers = new ui::Frame(QStringLiteral("Text Field Delimeters"), &p);
    fraQualifiers->setObjectName(QStringLiteral("fraQualifiers"));
    ui::Place(*fraQualifiers, 120, 1980, 8400, 660);
    left = 240;
    for (const Option_Row& row : kQualifiers) {
        auto* option = new ui::OptionButton(QString::fromLatin1(row.caption), fraQualifiers);
        option->setObjectName(QString::fromLatin1(row.name));
        ui::Place(*option, left, 270, 1800, 300);
        left += 1980;
        const std::string value = row.value;
        connect(option, &ui::OptionButton::Click, this, [this, value] { m_strQualifier = value; });
        if (value.empty()) option->Value(true);
    }
    Label(p, "lblDestinationText",
          QStringLiteral("And finally, choose an output location for the exported file. Once this has been selected, "
                         "click the 'Next' button."),
          120, 2760, 8400, 480);
    QLabel* lblFile = Label(p, "lblFilePath", QStringLiteral("Export Destination File:"), 120, 3390, 2100, 300);
    txtFilePath_ = new ui::TextBox(&p);
    txtFilePath_->setObjectName(QStringLiteral("txtFilePath"));
    // Typing is blocked, so the user can set a path only through cmdFile_Click, which asks before
    // accepting a file that already exists.
    txtFilePath_->Locked(true);
    lblFile->setBuddy(txtFilePath_);
    ui::Place(*txtFilePath_, 2280, 3360, 5640, 330);
    cmdFile_ = Button(p, "cmdFile", QStringLiteral("..."), {});
    ui::Place(*cmdFile_, 7980, 3360, 480, 330);
    cmmndlgMain_ = new ui::CommonDialog(this);
    cmmndlgMain_->setObjectName(QStringLiteral("cmmndlgMain"));
    connect(cmdFile_, &QPushButton::clicked, this, &frmExport::cmdFile_Click);
}

void frmExport::Build_Page3() {
    QWidget& p = *picPage3_;
    Label(p, "lblReadyText",
          QStringLiteral("The Wizard is now ready to complete the export of your selected data. A short preview of "
                         "the export file is show below. You may select the 'Back' button if you need to make any "
                         "changes ."),
          120, 120, 8400, 720);
    auto* fraPreview = new ui::Frame(QStringLiteral("Preview"), &p);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    ui::Place(*fraPreview, 120, 900, 8400, 2880);
    txtPreview_ = new QPlainTextEdit(fraPreview);
    txtPreview_->setObjectName(QStringLiteral("txtPreview"));
    txtPreview_->setReadOnly(true);
    // Without wrapping, a long record stays on one line and scrolls sideways, so line breaks in
    // the preview are those of the text itself.
    txtPreview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    // The hint makes Qt pick another fixed-width font where Courier New is not installed, which
    // keeps the characters of the preview aligned.
    fixed.setStyleHint(QFont::Monospace);
    txtPreview_->setFont(fixed);
    ui::Place(*txtPreview_, 120, 270, 8160, 2490);
    prbarEnd_ = new ui::ProgressBar(&p);
    prbarEnd_->setObjectName(QStringLiteral("prbarEnd"));
    ui::Place(*prbarEnd_, 120, 3870, 8400, 255);
    // The bar keeps its place in the layout but stays hidden while there is no progress to show.
    prbarEnd_->setVisible(false);
    lblExportDetail_ = Label(p, "lblExportDetail", {}, 120, 4200, 8400, 480);
    lblFinnish_ = Label(p, "lblFinnish",
                        QStringLiteral("If you are ready to complete the export, press the 'Finish' button."), 120,
                        4740, 8400, 300);
}

// Gives the five pages one and the same rectangle, so they lie on top of each other and visibility
// alone decides which is seen. It reads the form's current inner size, so it must run again if
// that size changes.
void frmExport::m_Size_Pages() {
    for (QWidget* page : {picFirst_, picFilters_, picPage1_, picPage2_, picPage3_})
        ui::Place(*page, 120, 120, ScaleWidth() - 240, ScaleHeight() - 600);
}

// Compares the name with the five known ones and hides every panel that does not match; an unknown
// name would leave the window without a page and still be stored. The buttons are not touched, so
// callers update them after the switch.
void frmExport::Show_Page(const std::string& name) {
    const std::pair<const char*, QWidget*> pages[] = {
        {"INTRO", picFirst_}, {"FILTERS", picFilters_}, {"PAGE1", picPage1_}, {"PAGE2", picPage2_}, {"PAGE3", picPage3_}};
    for (const auto& [page, panel] : pages) panel->setVisible(name == page);
    m_strPage = name;
}

// On the first page it only disables Back and leaves Next and Finish as they are. On other pages
// it sets all three, so m_strPage must already hold the new page when this is called.
void frmExport::m_Set_Wizard_Buttons() {
    if (m_strPage == "INTRO") {
        cmdBack_->setEnabled(false);
        return;
    }
    m_Set_Next_Finish();
    cmdBack_->setEnabled(true);
}

// Exactly one of Finish and Next is enabled afterwards: Finish on PAGE3, Next on any other page.
void frmExport::m_Set_Next_Finish() {
    const bool last = m_strPage == "PAGE3";
    cmdFinish_->setEnabled(last);
    cmdNext_->setEnabled(!last);
}

void frmExport::m_Set_Back_Button() { cmdBack_->setEnabled(m_strPage != "INTRO"); }

// Tells whether the wizard may leave the fields page. The filters page passes at once, since no
// fields are required there; otherwise an empty export list brings up a message and puts the focus
// on the available fields.
bool frmExport::Check_Fields1() {
    if (m_strPage == "FILTERS") return true;
    if (lstvwRight_->ListItems().Count() > 0) return true;
    vb::MsgBox("You Need to select some Field(s) from the\rleft hand list then move them over to the\rRight Hand list "
               "with the arrow buttons.",
               vb::vbExclamation, "Error...");
    lstvwLeft_->setFocus();
    return false;
}

// Checks only that a path has been chosen, not that it can be written. The focus moves before the
// message opens because the text refers to the highlighted button.
bool frmExport::m_Check_Destination() {
    if (!txtFilePath_->Text().isEmpty()) return true;
    cmdFile_->setFocus();
    vb::MsgBox("You must select a destination file for the exported records.\r\n\r\nSelect a file by pressing the "
               "button highlighted button.",
               vb::vbInformation, "Export Wizard");
    return false;
}

// A folder of the same name does not count as an existing file, and neither does an empty path.
bool frmExport::m_File_Exists() const {
    const QFileInfo file(txtFilePath_->Text());
    return !txtFilePath_->Text().isEmpty() && file.exists() && file.isFile();
}

// Each step tests the page being left before showing the next one, so a failed check returns with
// page and buttons unchanged. The click is ignored during a run, which would otherwise have its
// page changed underneath it.
void frmExport::cmdNext_Click() {
    if (running_) return;
    if (m_strPage == "INTRO") {
        // Type 1 goes through the filters page; any other type skips it and goes straight to the
        // fields. cmdBack_Click must follow the same route in reverse.
        Show_Page(m_intExportType == 1 ? "FILTERS" : "PAGE1");
    } else if (m_strPage == "FILTERS") {
        Show_Page("PAGE1");
    } else if (m_strPage == "PAGE1") {
        if (!Check_Fields1()) return;
        Show_Page("PAGE2");
    } else if (m_strPage == "PAGE2") {
        if (!m_Check_Destination()) return;
        // Run_Preview handles the rest of this step, so the handler returns without switching the
        // page or setting the buttons itself.
        Run_Preview();
        return;
    } else {
        return;
    }
    m_Set_Wizard_Buttons();
}

// Leaving a page backwards needs no checks, so an incomplete choice does not hold the user there.
// On INTRO no branch applies and the page stays.
void frmExport::cmdBack_Click() {
    if (running_) return;
    if (m_strPage == "PAGE3") Show_Page("PAGE2");
    else if (m_strPage == "PAGE2") Show_Page("PAGE1");
    else if (m_strPage == "PAGE1") Show_Page(m_intExportType == 2 ? "INTRO" : "FILTERS");
    else if (m_strPage == "FILTERS") Show_Page("INTRO");
    // These two calls are used instead of m_Set_Wizard_Buttons because that one leaves Next and
    // Finish alone on INTRO, while here they are set for whichever page was reached.
    m_Set_Next_Finish();
    m_Set_Back_Button();
}

void frmExport::cmdCancel_Click() {
    // During a run Cancel stops it; otherwise it closes at once.
    if (running_) {
        stop_requested_ = true;
        return;
    }
    Unload();
}

void frmExport::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // The close box during a run stops the run first.
    if (running_) {
        stop_requested_ = true;
        // A nonzero Cancel keeps the window open, so the form and its controls still exist while
        // the run comes to its end.
        Cancel = 1;
    }
}

// Stores the chosen path first and then asks about overwriting, because m_File_Exists reads the
// text box. Answering anything but Yes empties the box, so m_Check_Destination holds the wizard on
// the output page until another file is picked; a path chosen earlier is not restored.
void frmExport::cmdFile_Click() {
    cmmndlgMain_->FileName(QStringLiteral("*.csv"));
    cmmndlgMain_->Filter(QStringLiteral(
        "Csv Document (*.csv)| *.csv |Xlsx Document (*.xlsx)| *.xlsx |Text Document (*.txt)| *.txt"));
    cmmndlgMain_->FilterIndex(1);
    cmmndlgMain_->Flags(0);
    // A cancelled dialog keeps the path chosen before.
    if (!cmmndlgMain_->ShowSave(this)) return;
    txtFilePath_->Text(cmmndlgMain_->FileName());
    if (!m_File_Exists()) return;
    const std::string name = txtFilePath_->Text().toStdString();
    const int answer = vb::MsgBox(
        "'" + name + "' already exists.\r\n\r\nAll information currently stored in this file will be lost "
        "if the current export is completed. If you wish retain this file please select 'No' below. To overwrite "
        "this file with the data produced by this export select 'Yes'.\r\n\r\nAllow export to '" + name + "' ?",
        vb::vbYesNo | vb::vbExclamation, "Warning !");
    if (answer != vb::vbYes) txtFilePath_->Text(QString());
}

// ---- the field chooser ----

void frmExport::Move_Left_To_Right(bool all) {
    ui::ListItems& left = lstvwLeft_->ListItems();
    ui::ListItems& right = lstvwRight_->ListItems();
    if (left.Count() == 0) return;
    // The index advances only past rows that stay, since a removal shifts the next row into the
    // same place. With A, B, C and A and C selected: A leaves from 1, B is kept at 1, C leaves
    // from 2, and the loop ends as the count is now 1.
    for (int i = 1; i <= left.Count();) {
        ui::ListItem& item = left.Item(i);
        if (all || item.Selected()) {
            // The field is added before the removal because item refers to the row in the left
            // list, which must not be used once it is removed.
            right.Add(0, item.Key(), item.Text());
            left.Remove(i);
        } else {
            ++i;
        }
    }
    if (all && right.Count() > 0) {
        lstvwRight_->SelectedItem(&right.Item(1));
        cmdExpFieldDown_->setEnabled(true);
    }
    lstvwRight_->setFocus();
}

// Moving everything copies the rows in order and then clears the list, and both order buttons go
// off since nothing is left to arrange. Moving a selection adds in reverse: with A and C selected,
// C is added first and then A.
void frmExport::Move_Right_To_Left(bool all) {
    ui::ListItems& left = lstvwLeft_->ListItems();
    ui::ListItems& right = lstvwRight_->ListItems();
    if (right.Count() == 0) return;
    if (all) {
        for (int i = 1; i <= right.Count(); ++i) left.Add(0, right.Item(i).Key(), right.Item(i).Text());
        right.Clear();
        cmdExpFieldUp_->setEnabled(false);
        cmdExpFieldDown_->setEnabled(false);
    } else {
        // From the last to the first, as the chooser always has.
        for (int i = right.Count(); i >= 1; --i) {
            // Going backwards, a removal shifts only rows already visited, so the remaining
            // indexes stay valid.
            ui::ListItem& item = right.Item(i);
            if (!item.Selected()) continue;
            left.Add(0, item.Key(), item.Text());
            right.Remove(i);
        }
    }
    lstvwLeft_->setFocus();
}

void frmExport::cmdAddOne_Click() { Move_Left_To_Right(false); }
void frmExport::cmdAddAll_Click() { Move_Left_To_Right(true); }
void frmExport::cmdBackOne_Click() { Move_Right_To_Left(false); }
void frmExport::cmdBackAll_Click() { Move_Right_To_Left(true); }

// Enables Up and Down by the selected field's place, counted from 1: of three fields, the first
// can only go down, the second both ways, the third only up.
void frmExport::Set_Up_Down() {
    ui::ListItems& right = lstvwRight_->ListItems();
    const ui::ListItem* selected = lstvwRight_->SelectedItem();
    // With fewer than two fields, or none selected, the buttons keep their state. A press then
    // still does no harm to the order, because Move_Exported checks the target position itself.
    if (right.Count() < 2 || !selected) return;
    const int at = right.Index_Of(*selected);
    cmdExpFieldUp_->setEnabled(at > 1);
    cmdExpFieldDown_->setEnabled(at < right.Count());
}

void frmExport::lstvwRight_Click() { Set_Up_Down(); }

// Moves the selected field by taking it out and adding it again at its target. With A, B, C and B
// selected, -1 gives a target of 1: removal leaves A, C and the insertion makes B, A, C.
void frmExport::Move_Exported(int by) {
    ui::ListItems& right = lstvwRight_->ListItems();
    const ui::ListItem* selected = lstvwRight_->SelectedItem();
    if (!selected) return;
    const int at = right.Index_Of(*selected);
    const int to = at + by;
    // A target before the first or after the last place is ignored, so the order does not wrap
    // round.
    if (to < 1 || to > right.Count()) return;
    // Key and text are copied now because selected points to the row that is about to be removed
    // and must not be read after that.
    const QString key = selected->Key();
    const QString text = selected->Text();
    right.Remove(at);
    // The list allows several selected rows, so the others are cleared first; otherwise a
    // following "<" would take them out together with the moved field.
    for (int i = 1; i <= right.Count(); ++i) right.Item(i).Selected(false);
    // The target needs no correction for the removal. Moving B down in A, B, C gives 3: the list
    // is then A, C, and position 3 is just behind its last row.
    ui::ListItem& moved = right.Add(to, key, text);
    lstvwRight_->SelectedItem(&moved);
    moved.Selected(true);
    // The field has a new position, so the buttons are set again; on reaching either end, the one
    // pointing further that way is disabled.
    Set_Up_Down();
    lstvwRight_->setFocus();
}

void frmExport::cmdExpFieldUp_Click() { Move_Exported(-1); }
void frmExport::cmdExpFieldDown_Click() { Move_Exported(1); }
