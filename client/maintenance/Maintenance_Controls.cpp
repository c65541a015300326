// The maintenance windows' control helpers.
#include "Maintenance_Controls.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "services/masterdata/clsClient.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"

namespace maintenance {

// Builds the maintenance windows' widgets through Make, which parents each one, so Qt deletes it
// with its parent, and gives it an object name. Button fixes the width at 28 pixels only when a
// tooltip is passed, so a search button made without one must be narrowed by its caller.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tooltip) {
    auto* button = Make<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    if (!tooltip.isEmpty()) {
        button->setToolTip(tooltip);
        button->setFixedWidth(28);
    }
    return button;
}

QPushButton* Search_Button(QWidget* parent, const char* name, const QString& tooltip) {
    return Button(parent, name, QStringLiteral("..."), tooltip);
}

void Input_Colour(QWidget& control, bool usable) {
    QPalette palette = control.palette();
    // The colour comes from the application's palette, not the control's own, so switching back to
    // usable restores the normal Base after an earlier call painted it as Button.
    palette.setColor(QPalette::Base, QApplication::palette().color(usable ? QPalette::Base : QPalette::Button));
    control.setPalette(palette);
}

ui::TextBox* Shown_Only(QWidget* parent, const char* name) {
    auto* box = Make<ui::TextBox>(parent, name);
    box->Locked(true);
    Input_Colour(*box, false);
    ui::TabStop(*box, false);
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(caption);
    if (buddy) label->setBuddy(buddy);
    return label;
}

long Id_Of(const clsClient& client) { return client.Id.IsEmpty() ? 0 : vb::CLng(client.Id); }

}  // namespace maintenance
