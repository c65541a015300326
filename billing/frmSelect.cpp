// The pick list.  Each search replaces the list; a search that fails (and
// every type but clients has none) is reported and leaves the list as the
// failure found it.
#include "billing/frmSelect.h"

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsDataServices.h"
#include "billing/mdHVBilling.h"
#include "billing/modGen.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// Lets the user search for an item by name and pick one, then gives the caller its id and name.
// SelectType starts it: it stores the type, sets the wording and loads the window, which runs the
// first search. Refresh repeats the search with the current filter. OK or a double click accepts
// the selected item and hides the form, leaving the selection to be read afterwards.
constexpr const char* kObject_Name = "frmSelect";

// Returns null for an unknown type, on which m_Setup keeps the word it already had.
const char* Noun_Of(std::int32_t type) {
    switch (type) {
        case 1: return "Client";
        case 2: return "Project";
        case 3: return "Phases";
        case 4: return "Task";
        case 5: return "Resource";
        default: return nullptr;
    }
}

}  // namespace

frmSelect::frmSelect(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QString::fromLatin1(kObject_Name));
    Caption(QStringLiteral("Select"));
    lblFilter_ = Label(this, "lblFilter", QStringLiteral("&Name Filter"), 120, 150, 1000, 255);
    txtFilter_ = Text_Box(this, "txtFilter", 1140, 120, 2400, 0, QStringLiteral("*"));
    lblFilter_->setBuddy(txtFilter_);
    cmdRefresh_ = Button(this, "cmdRefresh", QStringLiteral("&Refresh"), 3660, 90, 1095, 375);
    controls::Default_Button(*cmdRefresh_);
    lvwItems_ = new ui::ListView(this);
    lvwItems_->setObjectName(QStringLiteral("lvwItems"));
    lvwItems_->Add_Column(QStringLiteral("Client Selection"), 4500);
    ui::Place(*lvwItems_, 120, 600, 4635, 3600);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 2340, 4320, 1095, 375);
    // Disabled until there is something to accept; a search with results or a click on an item
    // enables it.
    cmdOK_->setEnabled(false);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"), 3660, 4320, 1095, 375);
    Cancel_Button(cmdCancel_);
    stbStatus_ = new ui::StatusBar(this);
    stbStatus_->setObjectName(QStringLiteral("stbStatus"));
    stbStatus_->Add_Panel();
    ui::Place(*stbStatus_, 0, 4800, 4875, 330);
    resize(ui::Twips_To_Pixels(4875), ui::Twips_To_Pixels(5130));

    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { m_Refresh(); });
    connect(lvwItems_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { cmdOK_->setEnabled(true); });
    connect(lvwItems_, &ui::ListView::DblClick, this, [this] { cmdOK_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
}

// Keys are the letter K followed by the id, as m_Refresh builds them, so "K42" gives 42. With
// nothing selected the result is 0.
std::int32_t frmSelect::SelectionID() const {
    const ui::ListItem* item = lvwItems_->SelectedItem();
    if (!item) return 0;
    return static_cast<std::int32_t>(vb::CLng(vb::Variant(item->Key().mid(1).toStdString())));
}

std::string frmSelect::SelectionName() const {
    const ui::ListItem* item = lvwItems_->SelectedItem();
    return item ? item->Text().toStdString() : std::string();
}

// Panels count from 1; this is the one added in the constructor.
void frmSelect::StatusText(const std::string& text) { stbStatus_->Panel_Text(1, QString::fromStdString(text)); }

void frmSelect::m_Refresh() {
    controls::Trap(kObject_Name, "m_Refresh", [this] {
        // Lives to the end of the lambda, so the early return and a raised error also end the busy
        // pointer.
        const ui::Hourglass busy;
        // Cleared before the type check and the query, so a failed search shows no items from the
        // previous one.
        lvwItems_->ListItems().Clear();
        StatusText("Searching...");
        if (m_lngSelectType != kClient)
            vb::Raise(vb::vbErrObjectNotSet, kObject_Name, "Object variable or With block variable not set");
        // The filter is passed on just as typed. gobjDataServices must have been set up before the
        // window loads, since loading searches at once.
        const auto results = mdHVBilling::gobjDataServices->Customers_Names_Get(txtFilter_->Text().toStdString());
        const std::string noun = vb::LCase(m_strSelectWord);
        // No result object and a result without rows are treated alike: a message, and OK
        // disabled, as there is nothing to select.
        if (!results || results->Rows() == 0) {
            StatusText("No " + noun + "s returned.");
            cmdOK_->setEnabled(false);
            return;
        }
        cmdOK_->setEnabled(true);
        ui::ListItems& items = lvwItems_->ListItems();
        // Brackets the filling, so the two calls must stay paired around the loop.
        items.Begin_Update();
        // Column 0 holds the id, which becomes the key, and column 1 the name shown.
        for (long r = 0; r < results->Rows(); ++r)
            items.Add(0, QStringLiteral("K") + QString::fromStdString(vb::Text(results->Data(0, r))),
                      QString::fromStdString(vb::Text(results->Data(1, r))));
        items.End_Update();
        // Items count from 1, and the check above ensures there is a first one. Selecting it means
        // OK works without a click.
        lvwItems_->SelectedItem(&items.Item(1));
        // One row gives "1 client returned.", three give "3 clients returned."
        StatusText(results->Rows() == 1 ? "1 " + noun + " returned."
                                        : std::to_string(results->Rows()) + " " + noun + "s returned.");
    });
}

void frmSelect::m_Setup() {
    // The word must be set before Load, because the search run by loading uses it in its status
    // text.
    if (const char* noun = Noun_Of(m_lngSelectType)) m_strSelectWord = noun;
    Load();  // the first use of the list: the window loads and searches
    // Fits the column to the list less six pixels. At 15 twips to the pixel, a list of 4635 gets a
    // column of 4545.
    if (m_lngSelectType == kClient)
        lvwItems_->Column_Width(1, ui::Pixels_To_Twips(lvwItems_->width()) - 6 * ui::Screen::TwipsPerPixelX());
    Caption(QString::fromStdString(m_strSelectWord + " Selection"));
}

void frmSelect::SelectType(std::int32_t value) {
    // Stored before m_Setup, since both the wording and the first search depend on it.
    m_lngSelectType = value;
    m_Setup();
}

void frmSelect::Form_Load() {
    // Starts as cancelled; only cmdOK_Click clears it, so Cancel just hides the form.
    m_blnUserCanceled = true;
    m_Refresh();
}

void frmSelect::Form_Activate() {
    txtFilter_->setFocus();
    txtFilter_->SelStart(0);
}

void frmSelect::cmdOK_Click() {
    // A double click arrives here whether or not the OK button is enabled, so the selection is
    // checked again.
    if (!lvwItems_->SelectedItem()) return;
    m_blnUserCanceled = false;
    Hide();
}

}  // namespace QX_Billing
