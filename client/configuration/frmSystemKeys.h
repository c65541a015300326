// frmSystemKeys, "Hourvane System Keys": every system key and its value,
// values edited in place and saved together; after each save the custom
// fields' captions are copied into the instant-report field catalogue.
#pragma once

#include <memory>

#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmSystemKeys : public ui::Form {
    Q_OBJECT

public:
    explicit frmSystemKeys(Client_Session& session, QWidget* parent = nullptr);
    ~frmSystemKeys() override;

    bool ReadOnly() const { return read_only_; }
    void ReadOnly(bool read_only);
    bool ChangesPending() const;
    void ChangesPending(bool pending);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void m_Load_Keys();
    bool m_Save_Changes();
    void m_Check_Custom_Fields();
    void vflxKeys_Click();
    void vflxKeys_AfterColUpdate(int ColIndex);
    void cmdOK_Click();

    Client_Session& session_;
    std::shared_ptr<clsRVServices::Dictionary> m_dicChanged;
    bool read_only_ = false;

    ui::FlexGrid* vflxKeys_;
    QLabel *lblWarning_, *Label1_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
};
