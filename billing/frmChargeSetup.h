// frmChargeSetup: how one client's projects are charged.  It offers each
// charge code once as the client's default, shows the chosen code's live
// value and description, lists the client's active projects and, for the
// chosen project, a one-row summary of its charges.  Stores nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class FlexGrid;
class Frame;
class TextBox;
}  // namespace ui

namespace QX_Billing {

class frmChargeSetup : public ui::Form {
    Q_OBJECT

public:
    explicit frmChargeSetup(QWidget* parent = nullptr);

    void m_Populate_Charge(std::string& /*code*/) {}
    void m_Refresh();
    void m_Refresh_Summary();
    // Prepares the window for the client before it is shown.
    void Setup(std::int32_t& client_id, std::string& client_name);

private:
    void cboClientChargeCode_Click();
    void cmdEdit_Click();

    ui::ComboBox* cboClientChargeCode_;
    ui::TextBox* txtDescription_;
    ui::TextBox* txtClientChargeValue_;
    QLabel* lblCurrency_;
    ui::ComboBox* cboProject_;
    ui::Frame* fraOverrides_;
    ui::FlexGrid* vflxCharges_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* Command1_;
    QPushButton* cmdOK_;
    QPushButton* Cancel_;
    QPushButton* cmdApply_;

    std::int32_t m_lngClientID = 0;
    std::string m_strClientName;
};

}  // namespace QX_Billing
