// frmNCMaintenance, "Nominal Code Maintenance": one nominal code at a time,
// started new or found with the nominal-code search, edited and saved
// through the expense services.
#pragma once

#include <string>

#include <QString>

#include "ui/Form.h"

class Client_Session;
class QPushButton;

namespace ui {
class TextBox;
}

class frmNCMaintenance : public ui::Form {
    Q_OBJECT

public:
    explicit frmNCMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmNCMaintenance() override;

    bool ChangesPending() const { return changes_pending_; }
    void ChangesPending(bool pending);
    bool NewRecord() const { return new_record_; }
    void NewRecord(bool value);
    bool ReadOnly() const { return read_only_; }
    long NominalCodeId() const { return m_lngNominalCodeId; }

    // Checks and stores the shown code; false when it was refused or failed.
    bool Save_Details();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void ReadOnly(bool value);
    void m_Enable_Fields(bool enabled);
    bool m_Check_Save_Changes();
    bool m_Validate_Details(const std::string& code, bool unique);
    void cmdNew_Click();
    void cmdSearch_Click();
    void cmdOK_Click();
    void Box_Changed();

    Client_Session& session_;
    bool m_blnLoading = false;
    bool changes_pending_ = false;
    bool new_record_ = false;
    bool read_only_ = false;
    long m_lngNominalCodeId = 0;

    ui::TextBox *txtNominalCode_, *txtDescription_;
    QPushButton *cmdSearch_, *cmdNew_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
