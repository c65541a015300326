// A tri-state QCheckBox whose user clicks never reach the greyed state.
#include "CheckBox.h"

#include "Control_Events.h"
#include "vb/Error.h"

namespace ui {

// Maps Qt's three check states to the values 0, 1 and 2 and back. User clicks go through
// nextCheckState and code through Value, and both end in setCheckState, whose stateChanged signal
// is passed on as Click, so an unchanged state raises no event.
CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setTristate(true);
    Hand_On_Events(*new Control_Events(*this), *this);
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::Click);
}

int CheckBox::Value() const {
    switch (checkState()) {
        case Qt::Checked: return vbChecked;
        case Qt::PartiallyChecked: return vbGrayed;
        default: return vbUnchecked;
    }
}

void CheckBox::Value(int value) {
    switch (value) {
        case vbUnchecked: setCheckState(Qt::Unchecked); break;
        case vbChecked: setCheckState(Qt::Checked); break;
        case vbGrayed: setCheckState(Qt::PartiallyChecked); break;
        default: vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    }
}

// Qt's own tri-state cycle would stop at greyed; here clicks on a greyed box give 2, 1, 0, 1.
void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

CheckBox::~CheckBox() { Control_Events::Release(*this); }

}  // namespace ui
