// frmNotSubmitted, "Unsubmitted Timesheets": the resources the user looks
// after whose timesheet for a chosen week is missing or not yet approved,
// with e-mail reminders to the checked ones and a printout of the list.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "ui/Form.h"
#include "vb/Date.h"

class Client_Session;
class QGroupBox;
class QLabel;
class QPushButton;
class clsResourceGroup;

namespace ui {
class ComboBox;
class ListView;
class TextBox;
}  // namespace ui

class frmNotSubmitted : public ui::Form {
    Q_OBJECT

public:
    // The columns of lvwResources, 1-based.
    enum Column : int { colResourceName = 1, colStatus, colSubmitted, colTelephone, colEmail };
    // cboApproved's item data.
    enum Approved_Filter : int { Exclude_Pending = 1, Include_Pending = 2, Pending_Only = 3 };

    using Group_Finder = std::function<std::shared_ptr<clsResourceGroup>()>;

    explicit frmNotSubmitted(Client_Session& session, QWidget* parent = nullptr);
    ~frmNotSubmitted() override;

    // ---- public members ----
    void m_Populate_Combos();
    void m_Search();
    bool PrintListView(ui::ListView& list, const QString& title);

    // The week chosen in cboStart (the date behind its text).
    vb::Date Selected_Week() const;
    // The group search behind cmdSearchGroup (the search window unless a
    // test sets its own).
    void Finder(Group_Finder finder) { finder_ = std::move(finder); }

    // ---- controls, by their names ----
    ui::ComboBox& cboStart() { return *cboStart_; }
    ui::ComboBox& cboApproved() { return *cboApproved_; }
    ui::TextBox& txtName() { return *txtName_; }
    QPushButton& cmdSearchGroup() { return *cmdSearchGroup_; }
    QPushButton& cmdSearch() { return *cmdSearch_; }
    QPushButton& cmdClear() { return *cmdClear_; }
    ui::ListView& lvwResources() { return *lvwResources_; }
    QPushButton& cmdEmail() { return *cmdEmail_; }
    QPushButton& cmdPrint() { return *cmdPrint_; }
    QPushButton& cmdClose() { return *cmdClose_; }

protected:
    void Form_Load() override;

private:
    void cmdSearch_Click();
    void cmdClear_Click();
    void cmdSearchGroup_Click();
    void cmdEmail_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void Check_Changed();
    bool Use_Email() const;

    Client_Session& session_;
    Group_Finder finder_;
    long m_lngGroupID = 0;

    ui::ComboBox* cboStart_ = nullptr;
    ui::ComboBox* cboApproved_ = nullptr;
    ui::TextBox* txtName_ = nullptr;
    QPushButton* cmdSearchGroup_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QGroupBox* fraMissing_ = nullptr;
    ui::ListView* lvwResources_ = nullptr;
    QPushButton* cmdEmail_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
