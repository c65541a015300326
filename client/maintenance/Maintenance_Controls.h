// Making the maintenance windows' controls under their names: a control of
// any kind, a button (no auto-default, so Enter presses only the default
// button; the searches' "..." narrow), a box that only shows a name (locked,
// button-face colour, no tab stop) and a label with its buddy.
#pragma once

#include <QString>

class clsClient;
class QLabel;
class QPushButton;
class QWidget;
namespace ui {
class TextBox;
}

namespace maintenance {

template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args... args) {
    auto* widget = new W(parent, args...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A tooltip makes it a search button ("...", narrow).
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tooltip = {});
QPushButton* Search_Button(QWidget* parent, const char* name, const QString& tooltip);
ui::TextBox* Shown_Only(QWidget* parent, const char* name);
QLabel* Label(QWidget* parent, const char* name, const QString& caption = {}, QWidget* buddy = nullptr);
// Gives an input the window-background colour (usable) or the button face.
void Input_Colour(QWidget& control, bool usable);

// A client's id as a number (0 for a client not stored yet).
long Id_Of(const clsClient& client);

}  // namespace maintenance
