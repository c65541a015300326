// frmChargesToDate, the charges-to-date window of the entry dialog: one
// task's charge, cost and time budgets beside what has been booked to it
// so far, with a bar of the charge budget used.  It only reads.
#pragma once

#include <QString>

#include "TS_Session.h"
#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class ProgressBar;
class TextBox;
}  // namespace ui

class frmChargesToDate : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString Task READ Task WRITE Task)
    Q_PROPERTY(long TaskID READ TaskID WRITE TaskID)

public:
    explicit frmChargesToDate(TS_Session session, QWidget* parent = nullptr);
    ~frmChargesToDate() override;

    QString Task() const { return m_strTask; }
    void Task(const QString& name) { m_strTask = name; }
    long TaskID() const { return m_lngTaskID; }
    void TaskID(long id) { m_lngTaskID = id; }

    // The heading: its design text, a blank and the task's name.
    void Update_Task_Label();
    void cmdOK_Click();

    QLabel& lblTaskName() { return *lblTaskName_; }
    ui::TextBox& txtChargeBudget() { return *txtChargeBudget_; }
    ui::TextBox& txtCostBudget() { return *txtCostBudget_; }
    ui::TextBox& txtTimeBudget() { return *txtTimeBudget_; }
    ui::TextBox& txtChargeTotal() { return *txtChargeTotal_; }
    ui::TextBox& txtCostTotal() { return *txtCostTotal_; }
    ui::TextBox& txtTimeTotal() { return *txtTimeTotal_; }
    ui::ProgressBar& prgCurrentStatus() { return *prgCurrentStatus_; }

protected:
    void Form_Load() override;

private:
    void CalcCmValues();

    TS_Session session_;
    QString m_strTask;
    long m_lngTaskID = 0;

    QLabel* lblTaskName_;
    ui::TextBox* txtChargeBudget_;
    ui::TextBox* txtCostBudget_;
    ui::TextBox* txtTimeBudget_;
    ui::TextBox* txtChargeTotal_;
    ui::TextBox* txtCostTotal_;
    ui::TextBox* txtTimeTotal_;
    ui::ProgressBar* prgCurrentStatus_;
    QPushButton* cmdOK_;
};
