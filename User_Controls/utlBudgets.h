// The budget entry control: a budget in days or hours, kept in step through
// the daily rate, plus a cost and a charge.  The maintenance windows host one
// and reach its members by name (Qt properties), as does the audit capture.
#pragma once

#include <cstdint>

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

namespace ui {
class TextBox;
}

class utlBudgets : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double DailyRate READ DailyRate WRITE DailyRate)
    Q_PROPERTY(int BudgetMinutes READ BudgetMinutes WRITE BudgetMinutes)
    Q_PROPERTY(double BudgetCost READ BudgetCost WRITE BudgetCost)
    Q_PROPERTY(double BudgetCharge READ BudgetCharge WRITE BudgetCharge)
    Q_PROPERTY(bool BudgetChanged READ Get_BudgetChanged WRITE Let_BudgetChanged)
    Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
    Q_PROPERTY(QString Hours_Label READ Hours_Label WRITE Hours_Label)
    Q_PROPERTY(QString Days_Label READ Days_Label WRITE Days_Label)
    Q_PROPERTY(QString Charge_Label READ Charge_Label WRITE Charge_Label)
    Q_PROPERTY(QString Cost_Label READ Cost_Label WRITE Cost_Label)

public:
    // The identifier hosts created the control by on the desktop.
    static constexpr const char* ProgID = "Budgets_User_Control.utlBudgets";

    explicit utlBudgets(QWidget* parent = nullptr);

    // The length of a budget day in minutes (450: 7 hrs 30 mins); 0 is not
    // set.  Setting it rewrites the rate text, not the boxes.
    double DailyRate() const { return daily_rate_; }
    void DailyRate(double pdblDailyRate);

    // The key to let through for KeyAscii typed into a box holding Value, 0
    // to swallow it: digits, backspace, and one decimal point.  DecimalPlaces
    // (0: no limit) refuses every key but backspace once Value has that many
    // places.
    Q_INVOKABLE std::int16_t DecimalNumbersOnly(std::int16_t KeyAscii, const QString& Value,
                                                std::int16_t DecimalPlaces = 0) const;

    std::int32_t BudgetMinutes() const { return budget_minutes_; }
    // Fills the days and hours boxes; raises no event.  Below 1 is 0.
    void BudgetMinutes(std::int32_t plngBudgetMinutes);

    double BudgetCost() const { return budget_cost_; }
    void BudgetCost(double pdblBudgetCost);  // shown as "0.00"; no event
    double BudgetCharge() const { return budget_charge_; }
    void BudgetCharge(double pdblBudgetCharge);  // shown as "0.00"; no event

    // The change flag.  Setting it True raises BudgetChanged, every time;
    // hosts set it back to False once they have read the values.
    bool Get_BudgetChanged() const { return budget_changed_; }
    void Let_BudgetChanged(bool pblnBudgetChanged);

    // Enables or disables the four boxes (the labels stay as they are).
    bool Enabled() const { return enabled_; }
    void Enabled(bool pblnEnabled);

    // Captions of the four labels; "&" marks the access key.  Empty until set.
    QString Hours_Label() const { return hours_label_; }
    void Hours_Label(const QString& NewValue);
    QString Days_Label() const { return days_label_; }
    void Days_Label(const QString& NewValue);
    QString Charge_Label() const { return charge_label_; }
    void Charge_Label(const QString& NewValue);
    QString Cost_Label() const { return cost_label_; }
    void Cost_Label(const QString& NewValue);

signals:
    // The user changed the budget, or a host set the flag True.
    void BudgetChanged();

private:
    void Build();
    void txtBudgetDays_Change();
    void txtBudgetDays_KeyPress(std::int16_t& KeyAscii);
    void txtBudgetHours_Change();
    void txtBudgetCost_LostFocus();
    void txtBudgetCharge_LostFocus();
    void Numbers_Only(ui::TextBox& box, std::int16_t& KeyAscii) const;

    QLabel* lblDailyRateText = nullptr;
    QFrame* LineDark = nullptr;
    QFrame* LineLight = nullptr;
    QLabel* lblBudgetDays = nullptr;
    ui::TextBox* txtBudgetDays = nullptr;
    QLabel* lblBudgetHrs = nullptr;
    ui::TextBox* txtBudgetHours = nullptr;
    QLabel* lblBudgetCharge = nullptr;
    ui::TextBox* txtBudgetCharge = nullptr;
    QLabel* lblBudgetCost = nullptr;
    ui::TextBox* txtBudgetCost = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

    std::int32_t budget_minutes_ = 0;
    double budget_cost_ = 0;
    double budget_charge_ = 0;
    double daily_rate_ = 0;
    std::int32_t maximum_hours_ = 0;
    std::int32_t maximum_days_ = 0;
    // On while the control writes its own boxes, so that their Change and
    // LostFocus handlers leave that text alone.
    bool guard_ = false;
    bool budget_changed_ = false;
    bool enabled_ = true;
    QString hours_label_;
    QString days_label_;
    QString charge_label_;
    QString cost_label_;
};
