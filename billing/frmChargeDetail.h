// frmChargeDetail: the layout of one charge override (level, charge
// method, expense billing).  It carries no data: only OK and Cancel act,
// and its members change nothing but the currency labels.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Form.h"

class QLabel;

namespace QX_Billing {

class frmChargeDetail : public ui::Form {
    Q_OBJECT

public:
    explicit frmChargeDetail(QWidget* parent = nullptr);

    // A text field that nothing sets.
    std::string ClientName() const { return m_strClientName; }
    void Setup(std::int32_t& /*client*/, std::int32_t& /*project*/, std::int32_t& /*phase*/, std::int32_t& /*task*/,
               std::string& /*currency*/) {}
    void ClientCurrency(const std::string& currency);

private:
    QLabel* lblCurrency1_;
    QLabel* lblCurrency2_;
    QLabel* lblCurrency3_;
    std::string m_strClientName;
};

}  // namespace QX_Billing
