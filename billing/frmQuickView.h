// frmQuickView: a billing result set in a grid, under "Quick View - " and a
// title.  Nothing opens it; its parameters carry no behaviour.
#pragma once

#include <string>

#include "billing/Resizable_Form.h"
#include "vb/Variant.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace QX_Billing {

class clsResults;

class frmQuickView : public Resizable_Form {
    Q_OBJECT

public:
    explicit frmQuickView(QWidget* parent = nullptr);

    // The result's captions as the fixed row, then its rows as texts (Null
    // as empty text).  Returns Empty.
    vb::Variant DisplayResults(clsResults& results);
    void Title(const std::string& title);

protected:
    void Place_Controls(int width, int height) override;

private:
    ui::FlexGrid* vflxResults_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdClose_;
};

}  // namespace QX_Billing
