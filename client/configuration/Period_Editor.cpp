// The working-time period editor.  Every edit goes into the working set at
// once; the list shows it, and the save hands the whole set over.  Dates
// are read from the periods themselves, never back from the list's
// two-digit-year texts.
#include "Period_Editor.h"
#include "Period_Rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colAuditTrailEvents.h"
#include "services/core/colTimeSettings.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/Validation.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

using namespace period_rules;

namespace {

// Edits one set of working-time periods for either of two hosts, the default periods or a
// resource's own, whose differences sit in Settings. Read_Periods fills the set, the list shows
// its periods as rows, and a row's key leads back to its period through Selected_Period, which the
// handlers ask before they write. Picking a row runs Show_Selected, which fills the boxes; leaving
// a box or picker validates it, then updates period and row and emits Changed. loading_ marks
// changes made by code, and read_only_ keeps rows viewable but not editable.
constexpr int kWeek = 7;  // the week box's index beside the seven day boxes
constexpr const char* kDay_Captions[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Week"};

// Indexed 0 to 6 for Monday to Sunday and 7 for the week, in step with kDay_Captions and the
// txtDay_ boxes. The same index gives a period's list cell, 2 + i, so a change of order has to be
// made in all of them.
vb::Variant clsTimeSetting::* const kDay_Members[] = {
    &clsTimeSetting::MonMinMins, &clsTimeSetting::TueMinMins, &clsTimeSetting::WedMinMins,
    &clsTimeSetting::ThurMinMins, &clsTimeSetting::FriMinMins, &clsTimeSetting::SatMinMins,
    &clsTimeSetting::SunMinMins, &clsTimeSetting::WeeklyTotal};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A typed time that the shared routine turns into the empty text because
// it is zero ("0:00", "00.0"), as opposed to one it refuses: the same
// shape with its last zero made a one passes.
bool Is_Zero_Time(const std::string& text, int max_hours) {
    // Without a zero, rfind below would find nothing and the index would fall outside the text.
    if (text.find('0') == std::string::npos) return false;
    if (text.find_first_not_of("0:.") != std::string::npos) return false;
    std::string probe = text;
    // "0:00" is tried as "0:01": no longer zero, so an empty answer can only mean that the shape
    // is refused.
    probe[probe.rfind('0')] = '1';
    return !modGeneral::Convert_HHMM_Minutes(probe, max_hours, true).empty();
}

void Set_Background(QWidget& control, bool editable) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : palette.color(QPalette::Button));
    control.setPalette(palette);
}

// Runs a handler's body under the client's trap, named as the window's
// error sources are.
template <class F>
void Trapped(const std::string& form, const char* procedure, F&& body) {
    // The form name comes from the host's settings, so an error in the shared editor is reported
    // under the window the user has open.
    Client_Trap("." + form + "." + procedure, std::forward<F>(body));
}

}  // namespace

Period_Editor::Settings Period_Editor::Settings::Default_Periods() {
    Settings s;
    s.resource_periods = false;
    s.form_name = "frmOptions";
    s.audit_prefix = "Time Setting";
    s.from_refused_tail = " is already in use within an existing date range or is after the TO date value.";
    s.to_refused_tail = " is already in use within an existing date range or is before the FROM date value.";
    s.from_refused_date_form = "dd mmmm yyyy";
    s.new_weekday_minutes = 0;
    // The row to show after Remove, counted from 1; cmdRemove_Click falls back to row 1 when fewer
    // rows are left.
    s.row_after_remove = 2;
    s.disabled_without_periods = false;
    s.remove_caption = QStringLiteral("&Remove");
    s.daily_caption = QStringLiteral("Da&ily");
    s.from_label = QStringLiteral("Date &From:");
    s.to_label = QStringLiteral("&Date To:");
    return s;
}

Period_Editor::Settings Period_Editor::Settings::Resource_Periods() {
    Settings s;
    s.resource_periods = true;
    s.form_name = "frmResourceTimeConfig";
    s.audit_prefix = "Resource Time Setting";
    s.from_refused_tail = " is already in use within an existing date range or is later than the TO date.";
    s.to_refused_tail = " is already in use within an existing date range or is earlier than the FROM date.";
    s.from_refused_date_form = "Short Date";
    // 450 minutes is 7:30, given to each of the five weekdays of a new period.
    s.new_weekday_minutes = 450;
    s.row_after_remove = 1;
    // With no periods the whole editor is disabled but for Add, until the first one is added.
    s.disabled_without_periods = true;
    s.remove_caption = QStringLiteral("Remo&ve");
    s.daily_caption = QStringLiteral("Dai&ly");
    s.from_label = QStringLiteral("&Date From:");
    s.to_label = QStringLiteral("Date &To:");
    return s;
}

Period_Editor::Period_Editor(Client_Session& session, Settings settings, QWidget* parent)
    : QWidget(parent), session_(session), settings_(std::move(settings)), ilsImages_(std::make_unique<ui::ImageList>()) {
    // Build reads settings_, the member, because the parameter has been moved from; the two calls
    // after it need the controls it makes.
    Build();
    m_Enable_Time_Controls(false);
    if (settings_.disabled_without_periods) Set_Edit_State(false);
}

Period_Editor::~Period_Editor() = default;

void Period_Editor::Build() {
    setObjectName(QStringLiteral("Period_Editor"));
    ilsImages_->Add(QStringLiteral("System"), style()->standardIcon(QStyle::SP_ComputerIcon));

    lvwTimeSettings_ = new ui::ListView(this);
    lvwTimeSettings_->setObjectName(QStringLiteral("lvwTimeSettings"));
    lvwTimeSettings_->Set_Images(ilsImages_.get());
    lvwTimeSettings_->Add_Column(QStringLiteral("Date From"), 1300);
    lvwTimeSettings_->Add_Column(QStringLiteral("Date To"), 1300);
    for (const char* caption : kDay_Captions) lvwTimeSettings_->Add_Column(QString::fromLatin1(caption), 700);

    dtpDateFrom_ = new ui::DTPicker(this);
    dtpDateFrom_->setObjectName(QStringLiteral("dtpDateFrom"));
    dtpDateTo_ = new ui::DTPicker(this);
    dtpDateTo_->setObjectName(QStringLiteral("dtpDateTo"));
    for (ui::DTPicker* picker : {dtpDateFrom_, dtpDateTo_}) {
        picker->Format(ui::dtpCustom);
        picker->CustomFormat(QStringLiteral("dd MMM yyyy"));
    }
    dtpDateFrom_->setToolTip(QStringLiteral("Configuration to run from"));
    dtpDateTo_->setToolTip(QStringLiteral("Configuration to run to"));
    auto* lblDateFrom = new QLabel(settings_.from_label, this);
    lblDateFrom->setObjectName(QStringLiteral("lblDateFrom"));
    lblDateFrom->setBuddy(dtpDateFrom_);
    auto* lblDateTo = new QLabel(settings_.to_label, this);
    lblDateTo->setObjectName(QStringLiteral("lblDateTo"));
    lblDateTo->setBuddy(dtpDateTo_);

    chkDaily_ = new ui::CheckBox(settings_.daily_caption, this);
    chkDaily_->setObjectName(QStringLiteral("chkDaily"));
    chkDaily_->setToolTip(QStringLiteral("Set on/off Daily minimum check"));
    chkWeekly_ = new ui::CheckBox(QStringLiteral("&Weekly"), this);
    chkWeekly_->setObjectName(QStringLiteral("chkWeekly"));
    chkWeekly_->setToolTip(QStringLiteral("Set on/off Weekly minimum check"));
    auto* lblValidationType = new QLabel(QStringLiteral("Validation Type:"), this);
    lblValidationType->setObjectName(QStringLiteral("lblValidationType"));

    // The caption strip above the eight time boxes.
    auto* ssdDayTimes = new QWidget(this);
    ssdDayTimes->setObjectName(QStringLiteral("ssdDayTimes"));
    auto* strip = new QHBoxLayout(ssdDayTimes);
    strip->setContentsMargins(0, 0, 0, 0);
    for (const char* caption : kDay_Captions) {
        auto* label = new QLabel(QString::fromLatin1(caption), ssdDayTimes);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        strip->addWidget(label, 1);
    }
    auto* times = new QHBoxLayout;
    for (int i = 0; i < kWeek; ++i) {
        txtDay_[i] = new ui::TextBox(this);
        txtDay_[i]->setObjectName(QStringLiteral("txtDay(%1)").arg(i));
        // Room for "24:00", the longest day; the week box takes 6 for "168:00".
        txtDay_[i]->MaxLength(5);
        times->addWidget(txtDay_[i], 1);
    }
    txtWeekTotal_ = new ui::TextBox(this);
    txtWeekTotal_->setObjectName(QStringLiteral("txtWeekTotal"));
    txtWeekTotal_->MaxLength(6);
    times->addWidget(txtWeekTotal_, 1);
    auto* lblTimes = new QLabel(QStringLiteral("Ti&mes:"), this);
    lblTimes->setObjectName(QStringLiteral("lblTimes"));
    lblTimes->setBuddy(txtDay_[0]);

    cmdAdd_ = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    // In a dialog Qt makes push buttons auto-default, and Enter in a time box could then press one
    // of them.
    cmdAdd_->setAutoDefault(false);
    cmdRemove_ = new QPushButton(settings_.remove_caption, this);
    cmdRemove_->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove_->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lblDateFrom, 0, 0);
    grid->addWidget(dtpDateFrom_, 0, 1);
    grid->addWidget(lblDateTo, 0, 2);
    grid->addWidget(dtpDateTo_, 0, 3);
    grid->addWidget(lblValidationType, 1, 0);
    grid->addWidget(chkDaily_, 1, 1);
    grid->addWidget(chkWeekly_, 1, 2);
    grid->addWidget(ssdDayTimes, 2, 1, 1, 4);
    grid->addWidget(lblTimes, 3, 0);
    grid->addLayout(times, 3, 1, 1, 4);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(0, ui::Twips_To_Pixels(2600));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdRemove_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvwTimeSettings_, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(lvwTimeSettings_, &ui::ListView::MouseUp, this,
            [this](std::int16_t Button, std::int16_t, int, int) { lvwTimeSettings_MouseUp(Button); });
    // Any key let go in the list counts as the left button.
    connect(lvwTimeSettings_, &ui::ListView::KeyUp, this,
            [this](std::int16_t&, std::int16_t) { lvwTimeSettings_MouseUp(1); });
    connect(chkDaily_, &ui::CheckBox::Click, this, &Period_Editor::chkDaily_Click);
    connect(chkWeekly_, &ui::CheckBox::Click, this, &Period_Editor::chkWeekly_Click);
    for (int i = 0; i <= kWeek; ++i) {
        ui::TextBox& box = i < kWeek ? *txtDay_[i] : *txtWeekTotal_;
        // The key is passed by reference, so writing it back decides what the box receives. The
        // captured box refers to the child widget and not to a local, so it outlasts Build.
        connect(&box, &ui::TextBox::KeyPress, this, [&box](std::int16_t& KeyAscii) {
            KeyAscii = static_cast<std::int16_t>(modGeneral::Time_KeyPress(KeyAscii, box.Text().toStdString()));
        });
        connect(&box, &ui::TextBox::GotFocus, this, [&box] { modGeneral::Select_Text(&box); });
        connect(&box, &ui::TextBox::Change, this, [this] {
            if (Editable()) Mark_Changed();
        });
        ui::On_Validate(box, [this, &box, i](bool& Cancel) { Time_Box_Validate(box, i, Cancel); });
    }
    // Choosing a date only raises the mark; the period takes it in the validate handler, after the
    // check against the other periods.
    for (ui::DTPicker* picker : {dtpDateFrom_, dtpDateTo_})
        connect(picker, &ui::DTPicker::Change, this, [this] {
            if (Editable()) Mark_Changed();
        });
    ui::On_Validate(*dtpDateFrom_, [this](bool& Cancel) { dtpDateFrom_Validate(Cancel); });
    ui::On_Validate(*dtpDateTo_, [this](bool& Cancel) { dtpDateTo_Validate(Cancel); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove_, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
}

void Period_Editor::Mark_Changed() { emit Changed(); }

void Period_Editor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_Size_Columns();
}

// Each time column of the list stands over its box; the two date columns
// share what lies left of the first box.
void Period_Editor::m_Size_Columns() {
    // The layout has to be brought up to date first, or the box positions measured below would be
    // those from before the resize.
    if (QLayout* own = layout()) own->activate();
    const int list_left = lvwTimeSettings_->mapTo(this, QPoint(0, 0)).x();
    auto left_of = [this](const QWidget* box) { return box->mapTo(this, QPoint(0, 0)).x(); };
    const int first = left_of(txtDay_[0]) - list_left;
    lvwTimeSettings_->Column_Width(1, ui::Pixels_To_Twips(first / 2));
    lvwTimeSettings_->Column_Width(2, ui::Pixels_To_Twips(first - first / 2));
    for (int i = 0; i <= kWeek; ++i) {
        const QWidget* box = i < kWeek ? txtDay_[i] : txtWeekTotal_;
        // A column runs to the left edge of the next box and so takes in the gap between the two.
        // The week box has no neighbour, so its own width is used, less the list's frame on both
        // sides.
        const int width = i < kWeek ? left_of(i + 1 < kWeek ? txtDay_[i + 1] : txtWeekTotal_) - left_of(box)
                                    : box->width() - 2 * lvwTimeSettings_->frameWidth();
        // Columns count from 1 with the two dates first, so Monday, i = 0, is column 3, which is
        // sub-item 2 of a row.
        lvwTimeSettings_->Column_Width(3 + i, ui::Pixels_To_Twips(width));
    }
}

// ---- state -------------------------------------------------------------------------------

void Period_Editor::ReadOnlyMode(bool read_only) {
    read_only_ = read_only;
    if (!read_only) return;
    // A host's own read-only pass may have disabled the editor as a whole.
    setEnabled(true);
    modGeneral::Set_Form_Read_Only(*this, *this, false, false);
    // Enabled whatever the pass above did, so that rows can still be picked and looked at.
    lvwTimeSettings_->setEnabled(true);
    Set_Background(*lvwTimeSettings_, false);
}

void Period_Editor::Set_Edit_State(bool enabled) {
    // Kept and put back instead of set to false, because Load_Periods calls this in the middle of
    // its own loading.
    const bool was_loading = loading_;
    loading_ = true;  // emptying the boxes is no edit
    modGeneral::Set_Form_Read_Only(*this, *this, enabled, false);
    for (ui::TextBox* box : txtDay_) box->Text(QString());
    txtWeekTotal_->Text(QString());
    loading_ = was_loading;
}

// The time boxes are locked and greyed rather than disabled here; chkDaily_Click and
// chkWeekly_Click also set their enabled state. Add is left alone, as it needs no selected row.
void Period_Editor::m_Enable_Time_Controls(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{cmdRemove_, dtpDateFrom_, dtpDateTo_, chkDaily_, chkWeekly_})
        control->setEnabled(enabled);
    for (int i = 0; i <= kWeek; ++i) {
        ui::TextBox& box = i < kWeek ? *txtDay_[i] : *txtWeekTotal_;
        Set_Background(box, enabled);
        box.Locked(!enabled);
    }
}

// ---- loading and the list ------------------------------------------------------------------

void Period_Editor::Read_Periods(long resource_id) {
    clsSystemManager& manager = session_.System_Manager();
    resource_id_ = resource_id;
    if (settings_.resource_periods) {
        // A second read gives the original set periods of its own. The sets hand out shared
        // pointers, so a plain copy of the working set would share its periods and change along
        // with the edits.
        m_colTimeSettings = manager.Resource_TimeSettings_Get(resource_id);
        m_colOriginalSettings = manager.Resource_TimeSettings_Get(resource_id);
    } else {
        m_colTimeSettings = manager.Default_TimeSettings_Get();
        m_colOriginalSettings = manager.Default_TimeSettings_Get();
    }
}

void Period_Editor::Load_Periods() { Load_Periods(0); }

void Period_Editor::Load_Periods(long resource_id) {
    const bool was_loading = loading_;
    loading_ = true;
    Read_Periods(resource_id);
    m_Load_Time_Settings_List();
    if (settings_.disabled_without_periods && !read_only_) {
        // A resource without periods gets a disabled, emptied editor. Set_Edit_State covers Add as
        // well, so it is enabled again afterwards; otherwise no first period could be added.
        Set_Edit_State(m_colTimeSettings->Count() > 0);
        cmdAdd_->setEnabled(true);
    }
    loading_ = was_loading;
}

void Period_Editor::Saved() {
    // Reads both sets again for the same resource, so the original set matches what was saved. An
    // editor that was never loaded stays empty.
    if (m_colTimeSettings) Load_Periods(resource_id_);
}

void Period_Editor::Fill_Row(ui::ListItem& item, const clsTimeSetting& period) const {
    item.Text(Q(modGeneral::Format_Medium_Date(period.DateFrom)));
    item.SubItems(1, Q(modGeneral::Format_Medium_Date(period.DateTo)));
    for (int i = 0; i <= kWeek; ++i) item.SubItems(2 + i, Q(Minutes_Text(period.*kDay_Members[i])));
}

void Period_Editor::m_Load_Time_Settings_List() {
    ui::ListItems& items = lvwTimeSettings_->ListItems();
    items.Clear();
    try {
        for (const auto& period : *m_colTimeSettings) {
            // The key carries the period's id, the link from a row back to its period; the System
            // picture marks the default period.
            ui::ListItem& item = items.Add(0, Q(modGeneral::Make_List_Key(vb::Text(period->Id))), QString(),
                                           Is_Default(*period) ? QStringLiteral("System") : QString());
            Fill_Row(item, *period);
        }
    } catch (...) {
        // A period that cannot be shown ends the filling, without a message.
    }
    // No row is current after a refill, so a caller that wants one shown, such as cmdAdd_Click,
    // picks it afterwards.
    items.SelectedItem(nullptr);
    m_Enable_Time_Controls(false);
}

std::shared_ptr<clsTimeSetting> Period_Editor::Selected_Period() const {
    const ui::ListItem* item = lvwTimeSettings_->SelectedItem();
    // The list can have a current item that is not selected; edits must not reach its period.
    if (!item || !item->Selected() || !m_colTimeSettings) return nullptr;
    const std::string id = modGeneral::List_Key_To_ID(item->Key().toStdString());
    if (!m_colTimeSettings->ItemExists(id)) return nullptr;
    // The set's own object, not a copy, so what a handler writes is what the save hands over.
    return m_colTimeSettings->Item(id);
}

// ---- showing a period ----------------------------------------------------------------------

void Period_Editor::Show_Row(int index) {
    ui::ListItems& items = lvwTimeSettings_->ListItems();
    if (index < 1 || index > items.Count()) return;
    ui::ListItem& item = items.Item(index);
    items.SelectedItem(&item);
    item.Selected(true);
    lvwTimeSettings_->scrollTo(items.index(index - 1, 0));
    // Selecting by code brings no mouse event, so the handler is called as if for the left button.
    lvwTimeSettings_MouseUp(1);
}

void Period_Editor::lvwTimeSettings_MouseUp(int button) {
    if (loading_ || button == 2) return;
    if (!Selected_Period()) return;
    Trapped(settings_.form_name, "lvwTimeSettings_MouseUp", [&] { Show_Selected(); });
}

void Period_Editor::Show_Selected() {
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!read_only_) {
        // Has to come before the switches: it unlocks all eight boxes, and the handlers then lock
        // the days or the week again where that check is off.
        m_Enable_Time_Controls(true);
        // The default period keeps its dates and cannot be removed; its times and switches stay
        // open to edits.
        const bool own_dates = !Is_Default(*period);
        cmdRemove_->setEnabled(own_dates);
        dtpDateFrom_->setEnabled(own_dates);
        dtpDateTo_->setEnabled(own_dates);
    }
    // The switches go through their handlers whether or not they change.
    auto show_switch = [](ui::CheckBox& box, const vb::Variant& value, auto handler) {
        // With the box's own signal blocked the handler runs exactly once, by the call below,
        // instead of a second time when the value changes.
        const QSignalBlocker quiet(box);
        box.Value(Whole(value) != 0 ? ui::vbChecked : ui::vbUnchecked);
        handler();
    };
    show_switch(*chkDaily_, period->ValidationDaily, [this] { chkDaily_Click(); });
    show_switch(*chkWeekly_, period->ValidationWeekly, [this] { chkWeekly_Click(); });
    for (int i = 0; i < kWeek; ++i) txtDay_[i]->Text(Q(Minutes_Text((*period).*kDay_Members[i])));
    txtWeekTotal_->Text(Q(Minutes_Text(period->WeeklyTotal)));
    dtpDateFrom_->Value(vb::Variant(vb::CDate(period->DateFrom)));
    dtpDateTo_->Value(vb::Variant(vb::CDate(period->DateTo)));
}

void Period_Editor::chkDaily_Click() {
    if (!Editable()) return;
    if (const auto period = Selected_Period()) {
        // Stored as the box's number, 1 for ticked and 0 for not; the times themselves are kept
        // when the check is switched off.
        period->ValidationDaily = static_cast<long>(chkDaily_->Value());
        Mark_Changed();
    }
    // Runs without a selected period too: the seven day boxes follow this switch, the week box has
    // its own.
    const bool on = chkDaily_->Value() == ui::vbChecked;
    for (ui::TextBox* box : txtDay_) {
        box->setEnabled(on);
        box->Locked(!on);
        Set_Background(*box, on);
    }
}

void Period_Editor::chkWeekly_Click() {
    if (!Editable()) return;
    Trapped(settings_.form_name, "chkWeekly_Click", [&] {
        if (const auto period = Selected_Period()) {
            period->ValidationWeekly = static_cast<long>(chkWeekly_->Value());
            Mark_Changed();
        }
        const bool on = chkWeekly_->Value() == ui::vbChecked;
        txtWeekTotal_->setEnabled(on);
        txtWeekTotal_->Locked(!on);
        Set_Background(*txtWeekTotal_, on);
    });
}

// ---- the time boxes ------------------------------------------------------------------------

void Period_Editor::Time_Box_Validate(ui::TextBox& box, int index, bool& Cancel) {
    if (!Editable()) return;
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!period) return;
    Trapped(settings_.form_name, "txtDay_Change", [&] {
        const int limit = index < kWeek ? 24 : 168;
        const std::string typed = vb::Trim(box.Text().toStdString());
        std::string normal;
        if (!typed.empty() && typed != "0") {
            // A quiet first try, so that a zero such as "0:00" brings no message; the second call,
            // with false, is made to show it.
            normal = modGeneral::Convert_HHMM_Minutes(typed, limit, true);
            // A zero written otherwise ("0:00") is 0 minutes, not a refusal.
            if (normal.empty() && !Is_Zero_Time(typed, limit)) {
                modGeneral::Convert_HHMM_Minutes(typed, limit, false);  // "Invalid time entry."
                // Leaves before box, period or row is touched; Cancel keeps the focus on the box.
                Cancel = true;
                return;
            }
        }
        // The tidied hh:mm text goes to the box and the row. Despite its name,
        // Convert_Minutes_HHMM is used to turn that text into the minutes stored in the period:
        // "7:30" gives 450.
        box.Text(Q(normal));
        (*period).*kDay_Members[index] = static_cast<long>(vb::CLng(modGeneral::Convert_Minutes_HHMM(vb::Variant(normal))));
        if (ui::ListItem* item = lvwTimeSettings_->SelectedItem()) item->SubItems(2 + index, Q(normal));
        Mark_Changed();
    });
}

// ---- the date pickers ----------------------------------------------------------------------

namespace {

// Without the time of day, so a period's dates are whole days and equal days compare equal.
vb::Date Picker_Day(const ui::DTPicker& picker) { return vb::DateOnly(vb::CDate(picker.Value())); }
std::string Short_Date(vb::Date day) { return vb::Format(vb::Variant(day), "Short Date"); }

}  // namespace

bool Period_Editor::ValidateFrom_Date() {
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!period) return true;
    // Stays false if the check does not finish, so the date is then refused.
    bool valid = false;
    Trapped(settings_.form_name, ".ValidateFrom_Date", [&] {
        // The period's id goes along with the set, which still holds this period with its old
        // start; the other end is taken from its picker, not from the period.
        valid = session_.System_Manager().Valid_FromDate(vb::Text(period->Id), Short_Date(Picker_Day(*dtpDateFrom_)),
                                                          m_colTimeSettings, Short_Date(Picker_Day(*dtpDateTo_)));
    });
    return valid;
}

bool Period_Editor::ValidateTo_Date() {
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!period) return true;
    bool valid = false;
    Trapped(settings_.form_name, ".ValidateTo_Date", [&] {
        valid = session_.System_Manager().Valid_ToDate(vb::Text(period->Id), Short_Date(Picker_Day(*dtpDateTo_)),
                                                        m_colTimeSettings, Short_Date(Picker_Day(*dtpDateFrom_)));
    });
    return valid;
}

void Period_Editor::dtpDateFrom_Validate(bool& Cancel) {
    if (!Editable()) return;
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!period) return;
    const vb::Date day = Picker_Day(*dtpDateFrom_);
    // Checked before the period is written: a refused date stays in the picker, with Cancel
    // holding the focus there, while the working set and the row keep the old one.
    if (!ValidateFrom_Date()) {
        vb::MsgBox("The date " + vb::Format(vb::Variant(day), settings_.from_refused_date_form) +
                       settings_.from_refused_tail,
                   vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
        Cancel = true;
        return;
    }
    period->DateFrom = day;
    // Only this row's text changes, since refilling the list would drop the selection.
    if (ui::ListItem* item = lvwTimeSettings_->SelectedItem()) item->Text(Q(modGeneral::Format_Medium_Date(day)));
    Mark_Changed();
}

void Period_Editor::dtpDateTo_Validate(bool& Cancel) {
    if (!Editable()) return;
    const std::shared_ptr<clsTimeSetting> period = Selected_Period();
    if (!period) return;
    const vb::Date day = Picker_Day(*dtpDateTo_);
    if (!ValidateTo_Date()) {
        vb::MsgBox("The date " + Short_Date(day) + settings_.to_refused_tail, vb::vbExclamation | vb::vbOKOnly,
                   ui::App::Title().toStdString());
        Cancel = true;
        return;
    }
    period->DateTo = day;
    if (ui::ListItem* item = lvwTimeSettings_->SelectedItem()) item->SubItems(1, Q(modGeneral::Format_Medium_Date(day)));
    Mark_Changed();
}

// ---- Add and Remove ----------------------------------------------------------------------

vb::Date Period_Editor::Next_Start_Date() const {
    // Marker for "no period found"; an end date counts only if it is later than this.
    const vb::Date none = vb::DateSerial(1100, 1, 1);
    vb::Date latest = none;
    if (m_colTimeSettings) {
        const ui::ListItems& items = lvwTimeSettings_->ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            const std::string id = modGeneral::List_Key_To_ID(items.Item(i).Key().toStdString());
            if (!m_colTimeSettings->ItemExists(id)) continue;
            const clsTimeSetting& period = *m_colTimeSettings->Item(id);
            // The default period counts by its start: it spans every date.
            if (Is_Default(period)) latest = Day_Of(period.DateFrom);
            else if (const vb::Date last = Day_Of(period.DateTo); last > latest) latest = last;
        }
    }
    // A latest end of 31 December 2024 gives 1 January 2025; with no periods the first one starts
    // today.
    return latest == none ? vb::Today() : vb::DateAdd("d", 1, latest);
}

void Period_Editor::cmdAdd_Click() {
    if (!m_colTimeSettings || read_only_) return;
    // Off while the period is being added and on again after the trapped body, so one click adds
    // one period.
    cmdAdd_->setEnabled(false);
    Trapped(settings_.form_name, "cmdAdd_Click", [&] {
        if (settings_.disabled_without_periods && !dtpDateFrom_->isEnabled()) Set_Edit_State(true);
        // A provisional id: "New1", "New2" and so on. The counter is not turned back by Remove, so
        // an id is not given twice.
        const std::string id = "New" + std::to_string(++add_count_);
        lvwTimeSettings_->ListItems().SelectedItem(nullptr);
        const vb::Date from = Next_Start_Date();
        const vb::Variant weekday(settings_.new_weekday_minutes);
        // Runs to the same day a year later, say 1 January 2025 to 1 January 2026. The id goes in
        // as the period's Id and again as its key in the set, since a row's key is made from the
        // one and looked up by the other.
        m_colTimeSettings->Add(vb::Variant(id), vb::Variant(from), vb::Variant(vb::DateAdd("yyyy", 1, from)),
                               vb::Variant("Monday"), vb::Variant(std::string()), vb::Variant(std::string()), weekday,
                               weekday, weekday, weekday, weekday, vb::Variant(0L), vb::Variant(0L), vb::Variant(0L),
                               vb::Variant("0"), vb::Variant(std::string()), id);
        m_Load_Time_Settings_List();
        ui::ListItems& items = lvwTimeSettings_->ListItems();
        // The refill dropped the selection and the new row's position is not known, so it is found
        // by key.
        Show_Row(items.Index_Of(items.Item(Q(modGeneral::Make_List_Key(id)))));
        // After Show_Row, because the handlers write to the selected period, now the new one. They
        // are called outright as well, so they run even if a box already had the value.
        chkWeekly_->Value(ui::vbUnchecked);
        chkWeekly_Click();
        chkDaily_->Value(ui::vbChecked);
        chkDaily_Click();
        dtpDateFrom_->setFocus();
        Mark_Changed();
    });
    cmdAdd_->setEnabled(true);
}

void Period_Editor::cmdRemove_Click() {
    if (!m_colTimeSettings || read_only_) return;
    Trapped(settings_.form_name, "cmdRemove_Click", [&] {
        ui::ListItems& items = lvwTimeSettings_->ListItems();
        if (ui::ListItem* item = items.SelectedItem(); item && item->Selected()) {
            const QString key = item->Key();
            const std::string id = modGeneral::List_Key_To_ID(key.toStdString());
            if (m_colTimeSettings->ItemExists(id)) m_colTimeSettings->Remove(id);
            items.Remove(key);
        }
        if (items.Count() > 0) {
            // With a setting of 2, three rows left show row 2 and one row left shows row 1.
            Show_Row(items.Count() >= settings_.row_after_remove ? settings_.row_after_remove : 1);
        } else if (settings_.disabled_without_periods) {
            Set_Edit_State(false);
            cmdAdd_->setEnabled(true);
        } else {
            m_Enable_Time_Controls(false);
        }
        Mark_Changed();
    });
}

