// The resize rule the invoice and result windows share.
#include "billing/Resizable_Form.h"

#include "ui/Twips.h"

namespace QX_Billing {

// Brings the window up to its minimum size, then has the subclass place its controls. Setting
// Width or Height can re-enter this method; resizing_ makes the nested call return at once, so the
// layout runs once, with the sizes read after the enlargement.
void Resizable_Form::m_Resize() {
    if (isMinimized() || resizing_) return;
    resizing_ = true;  // the snap below resizes again
    if (Width() < kMin_Width) Width(kMin_Width);
    if (Height() < kMin_Height) Height(kMin_Height);
    resizing_ = false;
    Place_Controls(Width(), Height());
}

int Resizable_Form::Width_Of(const QWidget& control) { return ui::Pixels_To_Twips(control.width()); }
int Resizable_Form::Height_Of(const QWidget& control) { return ui::Pixels_To_Twips(control.height()); }
int Resizable_Form::Left_Of(const QWidget& control) { return ui::Pixels_To_Twips(control.x()); }

void Resizable_Form::Move_To(QWidget& control, int left, int top) {
    ui::Place(control, left, top, Width_Of(control), Height_Of(control));
}

}  // namespace QX_Billing
