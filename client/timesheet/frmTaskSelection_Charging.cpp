// The entry dialog's Charging tab (hourly rates, the cell's current charge
// and cost, the charges to date), its custom values, and the day's
// expenses on the General tab.  Rates and values are kept as texts with
// three decimals; the rate defaults come from the services with two.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "Client_Trap.h"
#include "Window_Catalog.h"
#include "frmChargesToDate.h"
#include "frmTaskSelection.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "ui/CheckBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Validation.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

// The text overload hands the string itself to vb::Format, which does the reading of it; the
// double overload hands over the number, so no text conversion comes before the rounding.
QString Formatted(const QString& text, const char* pattern) {
    return QString::fromStdString(vb::Format(vb::Variant(text.toStdString()), pattern));
}
QString Formatted(double value, const char* pattern) { return QString::fromStdString(vb::Format(vb::Variant(value), pattern)); }

double Number(const QString& text) { return vb::Val(text.toStdString()); }

}  // namespace

// ---- the value properties: kept with three decimals ----

void frmTaskSelection::CurrentCharge(const QString& value) { m_strCurrentCharge = Formatted(value, "0.000"); }
void frmTaskSelection::CurrentCost(const QString& value) { m_strCurrentCost = Formatted(value, "0.000"); }
// While the user types, this rounds only the property; the box keeps the typed text until
// Rate_Validate rewrites it.
void frmTaskSelection::CostRate(const QString& value) { m_strCostRate = Formatted(value, "0.000"); }
void frmTaskSelection::ChargeRate(const QString& value) { m_strChargeRate = Formatted(value, "0.000"); }

// Every handler does its work inside Client_Trap under the control's own event name. Handlers that
// store what the user enters test Loading first, so filling the boxes with Loading set neither
// overwrites the properties nor marks the entry changed.
void frmTaskSelection::Connect_Charging() {
    connect(cmdCalcToDate_, &QPushButton::clicked, this, &frmTaskSelection::cmdCalcToDate_Click);
    connect(cmdExpenses_, &QPushButton::clicked, this, &frmTaskSelection::cmdExpenses_Click);

    struct Rate_Box {
        ui::TextBox* rate;
        ui::TextBox* current;
        // The setter shares its name with the getter; this member's type is what picks the
        // overload taking a text.
        void (frmTaskSelection::*let)(const QString&);
        const char* name;
    };
    // The table's entries are temporaries gone once the loop ends, while the handlers run much
    // later, so each handler captures copies of the pointers and of the name, never r itself.
    for (const Rate_Box& r : {Rate_Box{txtChargeRate_, txtCurrentCharge_, &frmTaskSelection::ChargeRate, "txtChargeRate"},
                              Rate_Box{txtCostRate_, txtCurrentCost_, &frmTaskSelection::CostRate, "txtCostRate"}}) {
        const std::string name = r.name;
        ui::TextBox* rate = r.rate;
        ui::TextBox* current = r.current;
        connect(rate, &ui::TextBox::GotFocus, this, [rate, name] {
            Client_Trap(".frmTaskSelection." + name + "_GotFocus", [&] { modGeneral::Select_Text(rate); });
        });
        connect(rate, &ui::TextBox::KeyPress, this, [rate, name](std::int16_t& KeyAscii) {
            Client_Trap(".frmTaskSelection." + name + "_KeyPress", [&] {
                KeyAscii = static_cast<std::int16_t>(modGeneral::Decimal_KeyPress(KeyAscii, rate->Text().toStdString(), 0));
            });
        });
        connect(rate, &ui::TextBox::Change, this, [this, rate, let = r.let, name] {
            Client_Trap(".frmTaskSelection." + name + "_Change", [&] {
                if (m_blnLoading) return;
                (this->*let)(rate->Text());
                // The property is stored before this call, so it holds the new rate even when
                // Updates ignores the request.
                Updates(true);
            });
        });
        ui::On_Validate(*rate, [this, rate, current, name](bool&) {
            Client_Trap(".frmTaskSelection." + name + "_Validate", [&] { Rate_Validate(*rate, *current); });
        });
    }
    // Unlike the rate boxes, the two current values do not test Loading, so a value set by code
    // reaches its property too, and they do not call Updates themselves.
    connect(txtCurrentCharge_, &ui::TextBox::Change, this, [this] {
        Client_Trap(".frmTaskSelection.txtCurrentCharge_Change",
                    [&] { Current_Value_Changed(*txtCurrentCharge_, m_strCurrentCharge); });
    });
    connect(txtCurrentCost_, &ui::TextBox::Change, this, [this] {
        Client_Trap(".frmTaskSelection.txtCurrentCost_Change", [&] { Current_Value_Changed(*txtCurrentCost_, m_strCurrentCost); });
    });

    // The order must match txtUDF_, since one index picks both the box and the property it writes.
    QString* udfs[] = {&m_strUDF1, &m_strUDF2, &m_strUDF3};
    for (int i = 0; i < 3; ++i) {
        ui::TextBox* box = txtUDF_[i];
        QString* property = udfs[i];
        const std::string name = "txtUDF" + std::to_string(i + 1);
        connect(box, &ui::TextBox::GotFocus, this, [box, name] {
            Client_Trap(".frmTaskSelection." + name + "_GotFocus", [&] { modGeneral::Select_Text(box); });
        });
        connect(box, &ui::TextBox::Change, this, [this, box, property, name] {
            Client_Trap(".frmTaskSelection." + name + "_Change", [&] {
                if (m_blnLoading) return;
                *property = box->Text();
                Updates(true);
            });
        });
    }

    connect(txtExpensesTotal_, &ui::TextBox::Change, this, [this] {
        Client_Trap(".frmTaskSelection.txtExpensesTotal_Change", [&] {
            const QString formatted = Formatted(txtExpensesTotal_->Text(), "0.00");
            // Setting the text raises Change again: "12.5" becomes "12.50", and that second pass
            // finds nothing to alter, which ends the recursion.
            if (formatted != txtExpensesTotal_->Text()) txtExpensesTotal_->Text(formatted);
            if (!m_blnLoading) Updates(true);
        });
    });
}

// A box left empty is 0; the current value follows the rate.  Leaving the
// box is never refused.
void frmTaskSelection::Rate_Validate(ui::TextBox& rate, ui::TextBox& current) {
    if (rate.Text().trimmed().isEmpty()) rate.Text(QStringLiteral("0.000"));
    // Minutes over 60 times the hourly rate: 90 for 20 minutes gives 30, which the box's own
    // Change turns into "30.000". This runs before the rate is rounded, so 33.3336 for 600 minutes
    // gives 333.336, not the 333.340 of the rounded rate. There is no test for zero here: with 0
    // minutes the current value becomes 0.
    current.Text(QString::fromStdString(vb::CStr(vb::Variant(Number(rate.Text()) * m_intTime_Amount / 60.0))));
    rate.Text(Formatted(rate.Text(), "0.000"));
}

// Whatever sets it, the box shows three decimals, and the property follows.
void frmTaskSelection::Current_Value_Changed(ui::TextBox& box, QString& property) {
    const QString formatted = Formatted(box.Text(), "0.000");
    // Rewriting only on a difference stops the recursion: "7.5" is replaced by "7.500", whose own
    // Change passes this test and stores the property.
    if (formatted != box.Text()) {
        box.Text(formatted);
        return;  // the change that follows takes it to the property
    }
    property = formatted;
}

// Fetches the default rates for the chosen project, phase and task and writes them to the boxes,
// not to the properties; the boxes' Change handlers carry them on. Without a full selection
// nothing is touched.
void frmTaskSelection::Get_Cost_And_Charge_Rates() {
    Client_Trap(".frmTaskSelection.Get_Cost_And_Charge_Rates", [&] {
        if (!All_Elements_Defined()) return;
        ui::Hourglass hourglass;
        double cost = 0;
        double charge = 0;
        // Cost comes before charge in the results, and both are doubles, so a swap would compile
        // unnoticed. Overtime is read from the check box, not from the property.
        session_.SystemManager->Charge_Cost_Default_Get(m_lngProjectID, m_lngPhaseId, m_lngTaskID, session_.ResourceID,
                                                       chkOvertime_->Value() == ui::vbChecked, cost, charge);
        txtChargeRate_->Text(Formatted(charge, "0.00"));
        txtCostRate_->Text(Formatted(cost, "0.00"));
        // The test reads the rounded text, so a charge of 0.004 shows as "0.00" and leaves the
        // current value alone. The amount is rounded to two decimals before the box adds a third:
        // 50 for 20 minutes ends as "16.670", where Populate_Charging_Tab gives "16.667".
        if (m_intTime_Amount >= 1 && Number(txtChargeRate_->Text()) > 0)
            txtCurrentCharge_->Text(Formatted(charge * m_intTime_Amount / 60.0, "0.00"));
        if (m_intTime_Amount >= 1 && Number(txtCostRate_->Text()) > 0)
            txtCurrentCost_->Text(Formatted(cost * m_intTime_Amount / 60.0, "0.00"));
    });
}

void frmTaskSelection::Populate_Charging_Tab() {
    // The stored values first: a value whose rate is 0 stands as passed.
    txtCurrentCharge_->Text(m_strCurrentCharge.isEmpty() ? QStringLiteral("0.000") : m_strCurrentCharge);
    txtCurrentCost_->Text(m_strCurrentCost.isEmpty() ? QStringLiteral("0.000") : m_strCurrentCost);
    txtChargeRate_->Text(m_strChargeRate);
    txtCostRate_->Text(m_strCostRate);
    // The rates are read from the properties. A current value is worked out anew only with a rate
    // above 0 and at least one minute; otherwise the stored value set above stays.
    const double charge_rate = Number(m_strChargeRate);
    const double cost_rate = Number(m_strCostRate);
    if (charge_rate > 0 && m_intTime_Amount >= 1)
        txtCurrentCharge_->Text(Formatted(charge_rate * m_intTime_Amount / 60.0, "0.000"));
    if (cost_rate > 0 && m_intTime_Amount >= 1) txtCurrentCost_->Text(Formatted(cost_rate * m_intTime_Amount / 60.0, "0.000"));
    // Taking the final box texts through the setters makes the properties match what is shown,
    // including "0.000" for a value that was empty.
    CurrentCost(txtCurrentCost_->Text());
    CurrentCharge(txtCurrentCharge_->Text());
}

void frmTaskSelection::Populate_UDF_Tab() {
    const clsSystemOptions* options = session_.SystemOptions.get();
    // Without system options the labels are empty and each caption is just ":".
    const std::string labels[] = {options ? options->Label_UDF1 : std::string(), options ? options->Label_UDF2 : std::string(),
                                  options ? options->Label_UDF3 : std::string()};
    const QString values[] = {m_strUDF1, m_strUDF2, m_strUDF3};
    for (int i = 0; i < 3; ++i) {
        lblUDF_[i]->setText(QString::fromStdString(labels[i]) + QLatin1Char(':'));
        txtUDF_[i]->Text(values[i]);
    }
}

// Sign-off and total are asked for by resource and day alone, so they cover the whole day, not
// just the selected task. The session must hold a TSGeneralManager, as it is used without a test.
void frmTaskSelection::Show_Expenses_Status() {
    // The services take the day itself, never the text shown for it.
    const std::string day = vb::To_Iso_Text(m_dtmTask_Date);
    clsTS_General_Manager& general = *session_.TSGeneralManager;
    chkExpenses_->Value(general.Are_Expenses_Signed_Off(session_.ResourceID, day) ? ui::vbChecked : ui::vbUnchecked);
    // The plain number is enough here, as the box's Change handler gives it two decimals.
    txtExpensesTotal_->Text(QString::fromStdString(vb::CStr(vb::Variant(general.Expenses_Total_Get(session_.ResourceID, day)))));
}

void frmTaskSelection::cmdCalcToDate_Click() {
    Client_Trap(".frmTaskSelection.cmdCalcToDate_Click", [&] {
        frmChargesToDate window(session_);
        window.Task(txtTask_->Text());
        // The id comes from the property and the name from the box, so both must describe the same
        // task when the button is pressed.
        window.TaskID(m_lngTaskID);
        window.Show_Modal();
        window.Unload();
    });
}

void frmTaskSelection::cmdExpenses_Click() {
    Client_Trap(".frmTaskSelection.cmdExpenses_Click", [&] {
        // Create_Window is tested first because calling an empty std::function throws. Either no
        // factory or no window from it leads to the same message.
        std::unique_ptr<ui::Form> window = session_.Create_Window ? session_.Create_Window("frmViewExpenses") : nullptr;
        if (!window) {
            Window_Catalog::Not_Available(cmdExpenses_->text());
            return;
        }
        const vb::Date day = m_dtmTask_Date;
        // Properties are set by name, so a misspelt one is not caught by the compiler. All of them
        // must be set before Show_Modal, which holds this method until the window closes.
        Window_Catalog::Set_Property(*window, "AddingForTimeSheetEntry", true);
        Window_Catalog::Set_Property(*window, "TimeSheetEntryDate", QDate(vb::Year(day), vb::Month(day), vb::Day(day)));
        Window_Catalog::Set_Property(*window, "PresetResourceId", static_cast<int>(session_.ResourceID));
        // The client is looked up from the project rather than taken from m_lngClientId, so it
        // fits the project passed below.
        Window_Catalog::Set_Property(*window, "PresetClientId",
                                     static_cast<int>(session_.SystemManager->Get_ClientId_From_ProjectID(m_lngProjectID)));
        Window_Catalog::Set_Property(*window, "PresetProjectId", static_cast<int>(m_lngProjectID));
        Window_Catalog::Set_Property(*window, "PresetPhaseId", static_cast<int>(m_lngPhaseId));
        Window_Catalog::Set_Property(*window, "PresetTaskId", static_cast<int>(m_lngTaskID));
        window->Show_Modal();
        window->Unload();
        window.reset();
        // Claims added there show at once.
        Show_Expenses_Status();
    });
}
