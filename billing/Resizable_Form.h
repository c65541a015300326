// A billing window that lays itself out on every resize: never smaller
// than 6045 x 3000 twips, and left alone while minimised.
#pragma once

#include "ui/Form.h"

namespace QX_Billing {

class Resizable_Form : public ui::Form {
    Q_OBJECT

public:
    static constexpr int kMin_Width = 6045;
    static constexpr int kMin_Height = 3000;

    using ui::Form::Form;

    // Enlarges the window to the smallest size, then places the controls.
    void m_Resize();

protected:
    void Form_Resize() override { m_Resize(); }
    // The controls' places for the window's width and height, in twips.
    virtual void Place_Controls(int width, int height) = 0;
    // A control's size in twips, and a move that keeps it.
    static int Width_Of(const QWidget& control);
    static int Height_Of(const QWidget& control);
    static int Left_Of(const QWidget& control);
    static void Move_To(QWidget& control, int left, int top);

private:
    bool resizing_ = false;
};

}  // namespace QX_Billing
