// frmAuditArchive, the archive dialog: writes every event of the audit
// trail to a comma-separated log file and then, when asked, deletes from the
// trail the events it wrote that are dated before the chosen end date.
// Nothing is deleted unless the file has been written whole.
#pragma once

#include <QString>

#include "ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class CommonDialog;
class DTPicker;
class TextBox;
}  // namespace ui

class frmAuditArchive : public ui::Form {
    Q_OBJECT

public:
    explicit frmAuditArchive(QWidget* parent = nullptr);

    void m_Set_Default_Paths();
    // True when the archive went through (the dialog is then hidden).
    bool m_Export_Audit_Trail();

    ui::DTPicker& dtEndDate() { return *dtEndDate_; }
    QCheckBox& chkExportWithDelete() { return *chkExportWithDelete_; }
    ui::TextBox& txtArchiveFile() { return *txtArchiveFile_; }
    QPushButton& cmdFileDlg() { return *cmdFileDlg_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    // The save-file dialog behind "Browse..." (tests answer it through the
    // modal driver as "dlgCommonDialog.ShowSave").
    ui::CommonDialog& dlgCommonDialog() { return *dlgCommonDialog_; }

protected:
    void Form_Load() override;

private:
    void cmdFileDlg_Click();

    QGroupBox* fraArchive_;
    QLabel* lblEndDate_;
    ui::DTPicker* dtEndDate_;
    QCheckBox* chkExportWithDelete_;
    QLabel* lblArchiveFile_;
    ui::TextBox* txtArchiveFile_;
    QPushButton* cmdFileDlg_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    ui::CommonDialog* dlgCommonDialog_;
};
