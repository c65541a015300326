// Qt's auto-exclusive radio buttons group by parent widget, which is the
// desktop's rule; Qt only refuses to clear the chosen button of a group,
// which the desktop allowed from code.
#include "OptionButton.h"

#include "Control_Events.h"

namespace ui {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    Hand_On_Events(*new Control_Events(*this), *this);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}

void OptionButton::Value(bool value) {
    if (value) {
        setChecked(true);
        return;
    }
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

OptionButton::~OptionButton() { Control_Events::Release(*this); }

}  // namespace ui
