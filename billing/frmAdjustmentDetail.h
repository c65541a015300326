// frmAdjustmentDetail: the layout of one invoice line's adjustment (time,
// expense and charge, calculated, relative and actual).  No behaviour.
#pragma once

#include "ui/Form.h"

namespace QX_Billing {

class frmAdjustmentDetail : public ui::Form {
    Q_OBJECT

public:
    explicit frmAdjustmentDetail(QWidget* parent = nullptr);
};

}  // namespace QX_Billing
