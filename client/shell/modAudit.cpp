// The audit capture: one pending snapshot for the whole client, the rules
// by which a listed control's value is read, and the writing of what
// changed through the system manager's Save_Audit_Trail.
#include "modAudit.h"

#include <vector>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/colAuditTrailEvents.h"
#include "ui/App.h"
#include "ui/DTPicker.h"
#include "vb/Array2D.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace Audit {

namespace {

constexpr long kControl_Not_Found = 730;
constexpr long kNot_Supported = 438;

// The one pending snapshot: its events and the control names listed for
// its window.  No events: idle.
struct Snapshot {
    std::shared_ptr<colAuditTrailEvents> events;
    std::vector<std::string> controls;
    // Which events a new record began with: a save compares from the
    // snapshot as it was taken, so a retry after a failed save records the
    // values as they then stand.
    std::vector<bool> created;
};

Snapshot& Pending() {
    static Snapshot snapshot;
    return snapshot;
}

void Drop() { Pending() = Snapshot{}; }

template <class F>
void Trapped(const char* procedure, F&& body) {
    try {
        body();
    } catch (...) {
        const vb::Error failure = As_Vb_Error(std::current_exception());
        vb::MsgBox(std::string(procedure) + " Error:\r\n\r\n" + failure.description,
                   vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
    }
}

std::string Form_Name(const QWidget& form) { return form.objectName().toStdString(); }

// The names tblControls lists for the window; the services' one empty
// placeholder element means none.
std::vector<std::string> Listed_Controls(const QWidget& form) {
    if (!gobjSystemManager) vb::Raise(vb::vbErrObjectNotSet);
    const vb::Array2D rows = gobjSystemManager->Get_Audited_Controls(Form_Name(form));
    std::vector<std::string> names;
    if (rows.Columns() < 1) return names;
    if (rows.Rows() == 1 && rows(0, 0).IsEmpty()) return names;
    for (long row = 0; row < rows.Rows(); ++row) names.push_back(vb::Trim(vb::Text(rows(0, row))));
    return names;
}

bool Starts_With(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && vb::UCase(text.substr(0, prefix.size())) == vb::UCase(prefix);
}

constexpr std::string_view kBudget_Control = "utlBudgets1";
constexpr std::string_view kBudget_Charge = "utlBudgets1.BudgetCharge";
constexpr std::string_view kBudget_Cost = "utlBudgets1.BudgetCost";
constexpr std::string_view kBudget_Minutes = "utlBudgets1.BudgetMinutes";

// A budget name other than the three the capture reads is not audited.
bool Not_Audited(const std::string& name) {
    return Starts_With(name, "utlBudget") && name != kBudget_Charge && name != kBudget_Cost && name != kBudget_Minutes;
}

QWidget& Control(QWidget& form, std::string_view name) {
    QWidget* control = form.findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!control)
        vb::Raise(kControl_Not_Found, Form_Name(form), "Control '" + std::string(name) + "' not found");
    return *control;
}

QVariant Budget_Property(QWidget& form, const char* property) {
    QWidget& budget = Control(form, kBudget_Control);
    const QVariant value = budget.property(property);
    if (!value.isValid())
        vb::Raise(kNot_Supported, Form_Name(form), "Object doesn't support this property or method");
    return value;
}

// Multi-line boxes hold the desktop's line break, CR LF, as the values
// stored in the trail always did.
std::string With_Crlf(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return normal.toStdString();
}

// The control's default value, as text: a box's or a list's text, a check
// box's state 0, 1 or 2, an option button's True or False.
std::string Default_Value(QWidget& control) {
    if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        switch (check->checkState()) {
            case Qt::Unchecked: return "0";
            case Qt::Checked: return "1";
            default: return "2";
        }
    }
    if (auto* option = qobject_cast<QRadioButton*>(&control)) return option->isChecked() ? "True" : "False";
    if (auto* box = qobject_cast<QLineEdit*>(&control)) return box->text().toStdString();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(&control)) return With_Crlf(multi->toPlainText());
    if (auto* rich = qobject_cast<QTextEdit*>(&control)) return With_Crlf(rich->toPlainText());
    if (auto* list = qobject_cast<QComboBox*>(&control)) return list->currentText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(&control)) return label->text().toStdString();
    if (auto* picker = qobject_cast<ui::DTPicker*>(&control)) return vb::Text(picker->Value());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) return spin->text().toStdString();
    // Any other control: Qt's own notion of its value property.
    const QMetaProperty user = control.metaObject()->userProperty();
    if (user.isValid()) return user.read(&control).toString().toStdString();
    vb::Raise(kNot_Supported, control.objectName().toStdString(), "Object doesn't support this property or method");
}

std::string Number_Text(const QVariant& value) { return vb::CStr(vb::Variant(value.toDouble())); }

double Day_Minutes() { return gobjSystemOptions ? static_cast<double>(gobjSystemOptions->BudgetStandardHours) : 0.0; }

}  // namespace

std::string Line_Breaks_To_Commas(std::string_view text) {
    std::string out = vb::Replace(text, "\r\n", ",");
    return vb::Replace(out, "\n", ",");
}

std::string Budget_Time_Text(double minutes, double day_minutes) {
    // A day of no length would divide by zero; such a budget reads as no days.
    const double days = day_minutes == 0 ? 0.0 : minutes / day_minutes;
    return vb::Format(vb::Variant(days), "0.00") + " Days - " + vb::Format(vb::Variant(minutes / 60.0), "0.00") +
           " Hours";
}

std::optional<std::string> Control_Value(QWidget& form, const std::string& listed_name, bool snapshot) {
    if (Starts_With(listed_name, "imgcbo")) {
        QWidget& control = Control(form, listed_name);
        if (auto* combo = qobject_cast<QComboBox*>(&control)) return combo->currentText().toStdString();
        return Default_Value(control);
    }
    if (listed_name == kBudget_Charge || listed_name == kBudget_Cost) {
        const std::string text =
            Number_Text(Budget_Property(form, listed_name == kBudget_Charge ? "BudgetCharge" : "BudgetCost"));
        return snapshot ? vb::Trim(text) : text;
    }
    if (listed_name == kBudget_Minutes)
        return Budget_Time_Text(Budget_Property(form, "BudgetMinutes").toDouble(), Day_Minutes());
    if (Not_Audited(listed_name)) return std::nullopt;
    const std::string value = Default_Value(Control(form, listed_name));
    return snapshot ? Line_Breaks_To_Commas(vb::Trim(value)) : value;
}

std::shared_ptr<const colAuditTrailEvents> Pending_Events() { return Pending().events; }

void Audit_View_Record(QWidget& p_frmForm, long p_lngUserID, const std::string& p_strDescription) {
    Trapped("Audit_View_Record", [&] {
        // The snapshot pending is written first, compared with what the
        // controls hold now; a failure there (already reported) drops it.
        if (Pending().events) Audit_Save_Record(p_frmForm, p_lngUserID, false);
        Drop();
        Snapshot& snapshot = Pending();
        snapshot.events = std::make_shared<colAuditTrailEvents>();
        snapshot.controls = Listed_Controls(p_frmForm);
        for (const std::string& name : snapshot.controls) {
            const std::optional<std::string> value = Control_Value(p_frmForm, name, true);
            if (!value) continue;
            snapshot.events->Add(aaView, p_strDescription, vb::Now(), p_lngUserID, name, *value, "");
        }
    });
}

void Audit_New_Record(QWidget& p_frmForm, long p_lngUserID, const std::string& p_strDescription) {
    Trapped("Audit_New_Record", [&] {
        Drop();
        Snapshot& snapshot = Pending();
        snapshot.events = std::make_shared<colAuditTrailEvents>();
        snapshot.controls = Listed_Controls(p_frmForm);
        for (const std::string& name : snapshot.controls) {
            if (Not_Audited(name)) continue;
            snapshot.events->Add(aaNew, p_strDescription, vb::Now(), p_lngUserID, name, "", "");
            snapshot.created.push_back(true);
        }
    });
}

void Audit_Save_Record(QWidget& p_frmForm, long /*p_lngUserID*/, bool p_blnNoCompare) {
    Trapped("Audit_Save_Record", [&] {
        const std::shared_ptr<colAuditTrailEvents> pending = Pending().events;
        if (!pending) return;
        if (!p_blnNoCompare) {
            const std::vector<bool>& created = Pending().created;
            std::size_t index = 0;
            for (const auto& event : *pending) {
                const bool made_new = index < created.size() && created[index];
                ++index;
                const std::string current = Control_Value(p_frmForm, event->ControlName, false).value_or("");
                const bool changed = made_new ? vb::Trim(event->OldValue) != current
                                              : Line_Breaks_To_Commas(vb::Trim(current)) != vb::Trim(event->OldValue);
                if (changed) {
                    event->AuditActionEnum = made_new ? aaNew : aaAmend;
                    event->NewValue = current;
                    event->EventDate = vb::Now();
                } else {
                    event->AuditActionEnum = aaView;
                    event->NewValue.clear();
                }
            }
        }
        auto written = std::make_shared<colAuditTrailEvents>();
        for (const auto& event : *pending) {
            if (event->AuditActionEnum == aaView) continue;
            // Leaving a new record without comparing: it was either saved
            // (and its values written then) or given up, so its creation
            // events, never filled, are not written.
            if (p_blnNoCompare && event->AuditActionEnum == aaNew) continue;
            written->Add(event->AuditActionEnum, event->Description, event->EventDate, event->UserID,
                         event->ControlName, Line_Breaks_To_Commas(event->OldValue),
                         Line_Breaks_To_Commas(event->NewValue));
        }
        if (!gobjSystemManager) vb::Raise(vb::vbErrObjectNotSet);
        // A save that gave up after its retries keeps the snapshot, so the
        // changes are written with the next save rather than lost unseen.
        if (!gobjSystemManager->Save_Audit_Trail(Form_Name(p_frmForm), written))
            vb::Raise(vb::vbErrApplication, "Audit", "The audit trail could not be saved.");
        Drop();
    });
}

void Audit_Clear() {
    Trapped("Audit_Clear", [] { Drop(); });
}

}  // namespace Audit
