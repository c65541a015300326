// frmQuickReportData, "Instant Report Data": one run of an instant report.
// The parameters grid lists the report's name and the filters it ran with;
// the result grid holds the run's rows with a total row after each group
// of every subtotal level, a grand total, the time shown in the report's
// format and the money columns formatted.  Print sends both grids, each
// page with its head and foot.
//
// frmQuickReportData.cpp: the window, the two grids, totals and formats.
// frmQuickReportData_Print.cpp: the printout.
#pragma once

#include <memory>

#include <QRectF>
#include <QString>

#include "ui/Form.h"

class Client_Session;
class QFrame;
class QPainter;
class QPushButton;
class clsQuickReport;

namespace ui {
class CommonDialog;
class FlexGrid;
}  // namespace ui

class frmQuickReportData : public ui::Form {
    Q_OBJECT

public:
    explicit frmQuickReportData(Client_Session& session, QWidget* parent = nullptr);
    ~frmQuickReportData() override;

    void m_Format_Charge_Cost();
    // The head and foot of one printed page; `page` is the paper in the
    // painter's twips.
    void PrintCommonDetails(QPainter& painter, const QRectF& page, int p_intPage);
    // Runs the report and fills both grids; the caller shows the window.
    // A failed name lookup, or days over a standard day of 0 (error 11),
    // reaches the caller.
    void Show_Report(std::shared_ptr<clsQuickReport> report);
    // False when the last Show_Report made no result (the run said why, in a
    // message or the error window): the caller then shows no window.
    bool Has_Result() const { return has_result_; }

    void cmdPrint_Click();
    void cmdClose_Click() { Hide(); }
    // Places the buttons, grids and border for the window's outer size.
    void Resize_Controls();

    ui::FlexGrid& vflxData() { return *vflxData_; }
    ui::FlexGrid& vflxParams() { return *vflxParams_; }
    ui::CommonDialog& cdlgPrint() { return *cdlgPrint_; }
    QPushButton& cmdPrint() { return *cmdPrint_; }
    QPushButton& cmdClose() { return *cmdClose_; }
    QFrame& shpBorder() { return *shpBorder_; }

protected:
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void Build_Controls();
    void m_Show_Parameters();
    void Add_Parameter(const QString& label, const QString& value);
    void m_Add_Totals(const QString& key_column, const QString& caption, bool grand);
    void m_Format_Time();
    void Load_Result();

    Client_Session& session_;
    std::shared_ptr<clsQuickReport> report_;
    ui::FlexGrid* vflxData_ = nullptr;
    ui::FlexGrid* vflxParams_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QFrame* shpBorder_ = nullptr;
    ui::CommonDialog* cdlgPrint_ = nullptr;
    bool has_result_ = false;
};
