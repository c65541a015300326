// frmAuditMaint, the audit options window: a tree of the forms that can be
// audited, each with check boxes for auditing the form at all and for its
// record amendment, deletion and creation.  The switches live in tblForms;
// Apply (and OK) store the whole list through Save_Audit_Control.
#pragma once

#include <memory>
#include <string>

#include "ui/Form.h"

class QGroupBox;
class QPushButton;
class clsFormAudit;
class colAuditForms;

namespace ui {
class Node;
class StatusBar;
class TreeView;
}  // namespace ui

class frmAuditMaint : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool ChangesPending READ ChangesPending WRITE ChangesPending)

public:
    static constexpr int kMinWidth = 4755;   // twips
    static constexpr int kMinHeight = 2265;  // twips

    // `user_id`: the logged-in user, whose permission on this window decides
    // whether it opens read only.
    explicit frmAuditMaint(long user_id, QWidget* parent = nullptr);
    ~frmAuditMaint() override;

    bool ChangesPending() const { return changes_pending_; }
    // Also writes the status text and enables Apply exactly while True.
    void ChangesPending(bool pending);

    void m_Load_Data();
    void m_Refresh_From_Object();
    void m_Set_Form_Auditing_State(const std::string& form_name);
    // False when the save failed (reported); the changes stay pending.
    bool m_Apply_Changes();

    bool Read_Only() const { return read_only_; }
    // The list as the window holds it (none when no form can be audited).
    const std::shared_ptr<colAuditForms>& Audit_Forms() const { return forms_; }

    ui::TreeView& treAuditControl() { return *treAuditControl_; }
    ui::StatusBar& stbAudit() { return *stbAudit_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdApply() { return *cmdApply_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    void treAuditControl_NodeCheck(ui::Node& node);
    void cmdOK_Click();
    std::shared_ptr<clsFormAudit> Form_Of(const QString& name) const;

    long user_id_;
    std::shared_ptr<colAuditForms> forms_;
    bool changes_pending_ = false;
    bool read_only_ = false;

    QGroupBox* fraEvents_;
    ui::TreeView* treAuditControl_;
    ui::StatusBar* stbAudit_;
    QPushButton* cmdOK_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
};
