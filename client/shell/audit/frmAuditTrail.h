// frmAuditTrail, the audit trail viewer: the events recorded since a chosen
// day, newest first, sortable by any column (the date column by the stored
// date and time, not by the text shown), and the way into the archive
// dialog.  Read-only users see the list but may not archive.
#pragma once

#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class DTPicker;
class ListView;
class StatusBar;
class TextBox;
}  // namespace ui

class frmAuditTrail : public ui::Form {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 4755;   // twips
    static constexpr int kMinHeight = 2700;  // twips

    // `user_id`: the logged-in user, whose permission on this window decides
    // whether it opens read only.
    explicit frmAuditTrail(long user_id, QWidget* parent = nullptr);

    void m_Load_Audit_Trail();
    void m_Form_Resize();
    // A click on a column header (1-based), as the list reports it.
    void lvwEvents_ColumnClick(int column);

    bool Read_Only() const { return read_only_; }

    ui::DTPicker& dtpFromDate() { return *dtpFromDate_; }
    ui::ListView& lvwEvents() { return *lvwEvents_; }
    ui::TextBox& txtNoEvents() { return *txtNoEvents_; }
    ui::StatusBar& stbAudit() { return *stbAudit_; }
    QPushButton& cmdRefresh() { return *cmdRefresh_; }
    QPushButton& cmdArchiving() { return *cmdArchiving_; }
    QPushButton& cmdClose() { return *cmdClose_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The opening's own steps: the from-date back to now, the list loaded
    // and ordered newest first.
    void m_Open_List();
    // Sorts by the list's key and order and shows them in the header.
    void m_Show_Sort();
    void cmdArchiving_Click();

    long user_id_;
    bool read_only_ = false;
    bool loading_ = false;

    QLabel* lblFromDate_;
    ui::DTPicker* dtpFromDate_;
    QGroupBox* fraEvents_;
    ui::ListView* lvwEvents_;
    ui::TextBox* txtNoEvents_;
    ui::StatusBar* stbAudit_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdArchiving_;
    QPushButton* cmdClose_;
};
