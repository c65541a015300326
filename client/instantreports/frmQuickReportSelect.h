// frmQuickReportSelect, "Select Instant Report": the stored instant
// reports, the user's own first and then the fixed ones, each group in
// name order.  View Report hands the chosen, loaded profile to the caller;
// Edit and Copy open the designer on it.  It also runs the main window's
// Select Report loop: choose, prompt when the report asks, show the
// result, and choose again until the user closes the window.
#pragma once

#include <functional>
#include <memory>

#include "Instant_Report_Chooser.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QPushButton;
class clsQuickReport;

namespace ui {
class ListView;
}

class frmQuickReportSelect : public ui::Form, public Instant_Report_Chooser {
    Q_OBJECT
    Q_PROPERTY(bool UserCanceled READ UserCanceled)

public:
    explicit frmQuickReportSelect(Client_Session& session, QWidget* parent = nullptr);
    ~frmQuickReportSelect() override;

    void LoadReports();
    // The profile of the last View Report; none when the window was closed.
    std::shared_ptr<clsQuickReport> SelectedReport() const { return canceled_ ? nullptr : selected_; }
    bool UserCanceled() const { return canceled_; }

    void Select_Report_Loop() override;

    void lvwQReports_Click();
    void cmdOK_Click();
    void cmdEdit_Click();
    void cmdCopy_Click();
    void cmdCancel_Click() { Hide(); }

    ui::ListView& lvwQReports() { return *lvwQReports_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdEdit() { return *cmdEdit_; }
    QPushButton& cmdCopy() { return *cmdCopy_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    const std::shared_ptr<clsQuickReport>& m_objSelectedReport() const { return selected_; }

    // One run of a chosen report: the prompts, then the result window
    // (tests replace it).  False when the prompts were cancelled.
    using Runner = std::function<bool(const std::shared_ptr<clsQuickReport>& report)>;
    void Run_With(Runner runner) { runner_ = std::move(runner); }
    bool Run_Report(const std::shared_ptr<clsQuickReport>& report);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Build_Controls();
    void m_Add_Report(const QString& name, long id, bool fixed);
    // The selected item's profile, loaded afresh.
    std::shared_ptr<clsQuickReport> Load_Selected();
    // Opens the designer on the profile; refreshes the list when it saved.
    void Open_Designer(const std::shared_ptr<clsQuickReport>& report, bool copy);

    Client_Session& session_;
    bool canceled_ = true;
    std::shared_ptr<clsQuickReport> selected_;
    Runner runner_;
    ui::ImageList ilsGlyphs_;
    ui::ListView* lvwQReports_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdCopy_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
