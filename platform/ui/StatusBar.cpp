// Status bar panels as labels in the bar.
#include "StatusBar.h"

#include <QLabel>

#include "Control_Errors.h"
#include "Twips.h"

namespace ui {

// Holds the panels as labels, with panels_ giving each its number and optional key. Access by key
// goes through Index_Of to the number, and At checks that number before a label is touched.
StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

int StatusBar::Add_Panel(const QString& key, const QString& text, int width_twips) {
    if (!key.isEmpty() && Index_Of(key) != 0) Raise_Control_Error(kErrKeyNotUnique, objectName().toStdString());
    auto* label = new QLabel(text, this);
    // The size is read before the panel is stored, so the third panel of a bar named Bar is
    // Bar_Panel3.
    label->setObjectName(objectName() + QStringLiteral("_Panel") + QString::number(panels_.size() + 1));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Qt puts permanent widgets at the right end, after the stretching ones, so a panel's number
    // follows the order of adding and not its position in the bar.
    if (width_twips > 0) {
        label->setMinimumWidth(Twips_To_Pixels(width_twips));
        addPermanentWidget(label);
    } else {
        addWidget(label, 1);
    }
    panels_.push_back({key, label});
    return Panels_Count();
}

const StatusBar::Panel& StatusBar::At(int index) const {
    if (index < 1 || index > Panels_Count()) Raise_Control_Error(kErrIndexOutOfBounds, objectName().toStdString());
    return panels_[static_cast<size_t>(index - 1)];
}

int StatusBar::Index_Of(const QString& key) const {
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i + 1);
    return 0;
}

QString StatusBar::Panel_Text(int index) const { return At(index).label->text(); }
void StatusBar::Panel_Text(int index, const QString& text) { At(index).label->setText(text); }

QString StatusBar::Panel_Text(const QString& key) const {
    const int index = Index_Of(key);
    if (index == 0) Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
    return Panel_Text(index);
}

void StatusBar::Panel_Text(const QString& key, const QString& text) {
    const int index = Index_Of(key);
    if (index == 0) Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
    Panel_Text(index, text);
}

// update() would wait for the event loop, which a long operation does not return to; repaint()
// draws at once.
void StatusBar::Refresh() { repaint(); }

}  // namespace ui
