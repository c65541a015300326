// The charges-to-date window: the six figures of a task from the services,
// money with two decimals, minutes as time text ("00:00" for none), and the
// share of the charge budget used on a bar from 1 to 100.
#include "frmChargesToDate.h"

#include <algorithm>
#include <string>

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "ui/Frame.h"
#include "ui/ProgressBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

// Shared by the constructor, which shows it before a task is known, and Update_Task_Label, which
// puts the task's name after it.
constexpr const char* kHeading = "Values for task :- ";

QString Money(const std::string& text) { return QString::fromStdString(vb::Format(vb::Variant(text), "#0.00")); }

// Minutes as time text; none booked reads "00:00", never an empty box.
QString Time_Text(const std::string& minutes) {
    // The conversion hands back a variant. A result that is not a string is treated like an empty
    // one, and both end up as "00:00".
    const vb::Variant text = modGeneral::Convert_Minutes_HHMM(vb::Variant(minutes));
    const std::string shown = text.IsString() ? vb::CStr(text) : std::string();
    return shown.empty() ? QStringLiteral("00:00") : QString::fromStdString(shown);
}

}  // namespace

// Builds the controls only; the figures come later, in Form_Load. The widgets are made with this
// form or the frame as parent, so Qt deletes them and the member pointers own nothing.
frmChargesToDate::frmChargesToDate(TS_Session session, QWidget* parent) : ui::Form(parent), session_(std::move(session)) {
    setObjectName(QStringLiteral("frmChargesToDate"));
    Caption(QStringLiteral("Charges & Costs to Date"));
    Move(0, 0, 4680, 3900);

    lblTaskName_ = new QLabel(QLatin1String(kHeading), this);
    lblTaskName_->setObjectName(QStringLiteral("lblTaskName"));
    // Task names are free text. Without the plain format, QLabel would guess, and a name holding
    // something like "<b>" could be drawn as markup.
    lblTaskName_->setTextFormat(Qt::PlainText);
    ui::Place(*lblTaskName_, 120, 120, 4440, 255);

    // The doubled ampersand is Qt's way to write a literal one in text where a single "&" marks a
    // shortcut letter. The window caption has no such letters and uses one.
    auto* frame = new ui::Frame(QStringLiteral("Charges && Costs"), this);
    frame->setObjectName(QStringLiteral("fraCharges"));
    ui::Place(*frame, 120, 450, 4440, 2760);
    struct Row {
        ui::TextBox** box;
        const char* name;
        const char* caption;
    };
    // Each entry holds the address of a member pointer, which the loop fills with the box it
    // makes. The order matters: the first three are budgets, the last three totals, and the loop
    // puts its sub-heading between them at index 3.
    const Row rows[] = {{&txtChargeBudget_, "txtChargeBudget", "Charge Budget:"},
                        {&txtCostBudget_, "txtCostBudget", "Cost Budget:"},
                        {&txtTimeBudget_, "txtTimeBudget", "Time Budget:"},
                        {&txtChargeTotal_, "txtChargeTotal", "Charges:"},
                        {&txtCostTotal_, "txtCostTotal", "Costs:"},
                        {&txtTimeTotal_, "txtTimeTotal", "Time:"}};
    // Twips within the frame. The budget boxes land at 270, 600 and 930, the sub-heading at 1260,
    // and the first total at 1560.
    int top = 270;
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            auto* cumulative = new QLabel(QStringLiteral("Current Cumulative Values:"), frame);
            ui::Place(*cumulative, 120, top, 3000, 255);
            top += 300;
        }
        auto* label = new QLabel(QLatin1String(rows[i].caption), frame);
        ui::Place(*label, 240, top + 30, 1500, 255);
        auto* box = new ui::TextBox(frame);
        box->setObjectName(QLatin1String(rows[i].name));
        box->setReadOnly(true);
        QPalette palette = box->palette();
        // Base is the background of an entry field. Giving it the application's button colour
        // makes the read-only boxes look like display fields.
        palette.setColor(QPalette::Base, QPalette().color(QPalette::Button));
        box->setPalette(palette);
        ui::Place(*box, 1800, top, 1500, 285);
        *rows[i].box = box;
        top += 330;
    }
    auto* status = new QLabel(QStringLiteral("Status:"), frame);
    ui::Place(*status, 240, top + 30, 1500, 255);
    prgCurrentStatus_ = new ui::ProgressBar(frame);
    prgCurrentStatus_->setObjectName(QStringLiteral("prgCurrentStatus"));
    ui::Place(*prgCurrentStatus_, 1800, top, 2400, 255);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    ui::Place(*cmdOK_, 3360, 3330, 1200, 375);
    connect(cmdOK_, &QPushButton::clicked, this, &frmChargesToDate::cmdOK_Click);
    // With nothing to discard, the one button serves as both the default and the cancel button.
    Cancel_Button(cmdOK_);
}

frmChargesToDate::~frmChargesToDate() = default;

// Task and TaskID must be set before the window loads, because the heading and the figures are
// read from them here, once. A later change of Task shows only after another Update_Task_Label.
void frmChargesToDate::Form_Load() {
    Client_Trap(".frmChargesToDate.Form_Load", [&] {
        // Without a client in the session there is no main window to pass, so the form is centred
        // with a null owner.
        modGeneral::Centre_Form(*this, session_.Client ? session_.Client->Main_Window() : nullptr);
        Update_Task_Label();
        CalcCmValues();
    });
}

// Rebuilds the whole text from kHeading rather than adding to the label, so repeated calls do not
// pile up names.
void frmChargesToDate::Update_Task_Label() {
    Client_Trap(".frmChargesToDate.Update_Task_Label",
                [&] { lblTaskName_->setText(QLatin1String(kHeading) + QLatin1Char(' ') + m_strTask); });
}

void frmChargesToDate::CalcCmValues() {
    Client_Trap(".frmChargesToDate.CalcCmValues", [&] {
        std::string budget_charge, budget_cost, budget_time, total_charge, total_cost, total_time;
        // One call fills all six texts by reference. It needs session_.TSGeneralManager to be set,
        // and uses task id 0 if TaskID was not given.
        session_.TSGeneralManager->Task_Get_Financial_Values(m_lngTaskID, budget_charge, budget_cost, budget_time,
                                                            total_charge, total_cost, total_time);
        txtChargeBudget_->Text(Money(budget_charge));
        txtCostBudget_->Text(Money(budget_cost));
        txtTimeBudget_->Text(Time_Text(budget_time));
        txtChargeTotal_->Text(Money(total_charge));
        txtCostTotal_->Text(Money(total_cost));
        txtTimeTotal_->Text(Time_Text(total_time));

        // The range is set first because the clamp below takes its limits from the bar itself.
        prgCurrentStatus_->Max(100);
        prgCurrentStatus_->Min(1);
        // Uses the displayed, two-decimal figure. A budget of 0.004 shows as "0.00", counts as
        // zero and skips the division.
        const double budget = vb::Val(txtChargeBudget_->Text().toStdString());
        double percent = prgCurrentStatus_->Min();
        // Charges of 50.00 against a budget of 200.00 give 25. Charges of 500.00 give 250, which
        // the clamp cuts to 100, and a credit of -20.00 gives -10, which becomes 1.
        if (budget != 0) percent = vb::Val(txtChargeTotal_->Text().toStdString()) / budget * 100;
        // Below the bar's range (nothing, or a credit) is its minimum.
        double value = vb::Round(percent);
        value = std::clamp(value, prgCurrentStatus_->Min(), prgCurrentStatus_->Max());
        prgCurrentStatus_->Value(value);
    });
}

void frmChargesToDate::cmdOK_Click() {
    Client_Trap(".frmChargesToDate.cmdOK_Click", [&] { Unload(); });
}
