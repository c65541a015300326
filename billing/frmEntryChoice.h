// frmEntryChoice: the host's question when no window was named on its
// command line: Clients, Charge Codes or Tax Rates.
#pragma once

#include <string>

#include "ui/Form.h"

namespace ui {
class OptionButton;
}

namespace QX_Billing {

class frmEntryChoice : public ui::Form {
    Q_OBJECT

public:
    explicit frmEntryChoice(QWidget* parent = nullptr);

    // The command-line name of the window chosen; empty after Cancel.
    const std::string& Choice() const { return choice_; }

private:
    ui::OptionButton* optClients_;
    ui::OptionButton* optChargeCodes_;
    ui::OptionButton* optTaxRates_;
    std::string choice_;
};

}  // namespace QX_Billing
