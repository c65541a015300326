// The billing windows' shared control makers and colours.
#include "billing/Billing_Controls.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace QX_Billing::controls {

namespace {

// Builds the billing windows' controls and reads or sets their colours. A maker creates its widget
// under the given parent, gives it an object name and hands back a plain pointer; all but Grid
// also place it in twips, so a grid's caller has to place it. Grey_Box builds on Text_Box and then
// locks the result through Lock_Grey, which comes back here for the colour. Colours are looked up
// in the application palette at the time of the call and stored in the control's own palette.
constexpr int kLine_Height = 315;  // a text box or combo of the designs

}  // namespace

QColor Colour(Sys_Colour colour) {
    const QPalette palette = QApplication::palette();
    switch (colour) {
        case Sys_Colour::Window_Background: return palette.color(QPalette::Base);
        case Sys_Colour::Button_Face: return palette.color(QPalette::Button);
        case Sys_Colour::Button_Text: return palette.color(QPalette::ButtonText);
    }
    // Reached only by a value outside the enum; the result is then an invalid QColor.
    return {};
}

void Back_Color(QWidget& control, Sys_Colour colour) {
    QPalette palette = control.palette();
    // Changes the Base role alone, which text boxes and lists paint behind their contents. A
    // widget that paints its background with another role, such as a push button, would not
    // change.
    palette.setColor(QPalette::Base, Colour(colour));
    control.setPalette(palette);
}

QColor Back_Color(const QWidget& control) { return control.palette().color(QPalette::Base); }

void Fore_Color(QWidget& control, Sys_Colour colour) {
    QPalette palette = control.palette();
    // Text is the role drawn on Base, so this pairs with Back_Color. Even Button_Text ends up in
    // the Text role here.
    palette.setColor(QPalette::Text, Colour(colour));
    control.setPalette(palette);
}

QColor Fore_Color(const QWidget& control) { return control.palette().color(QPalette::Text); }

ui::TextBox* Text_Box(QWidget* parent, const char* name, int left, int top, int width, int height,
                      const QString& text, int max_length) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->Text(text);
    box->MaxLength(max_length);
    // A height of 0 or less means one standard line: the overload without a height passes 0 and
    // gets 315 twips.
    ui::Place(*box, left, top, width, height > 0 ? height : kLine_Height);
    return box;
}

ui::TextBox* Grey_Box(QWidget* parent, const char* name, int left, int top, int width, const QString& text) {
    ui::TextBox* box = Text_Box(parent, name, left, top, width, 0, text);
    Lock_Grey(*box, true);
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    ui::Place(*label, left, top, width, height);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt makes push buttons auto-default, so one with the focus would take Enter.
    // Switching this off leaves Enter to the button given to Default_Button.
    button->setAutoDefault(false);
    ui::Place(*button, left, top, width, height);
    return button;
}

void Default_Button(QPushButton& button) {
    button.setDefault(true);
    // Turns back on what Button switched off.
    button.setAutoDefault(true);
}

ui::OptionButton* Option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         int height) {
    auto* option = new ui::OptionButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    ui::Place(*option, left, top, width, height);
    return option;
}

ui::CheckBox* Check(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    auto* check = new ui::CheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    ui::Place(*check, left, top, width, height);
    return check;
}

ui::ComboBox* Combo(QWidget* parent, const char* name, int left, int top, int width) {
    auto* combo = new ui::ComboBox(parent, ui::vbComboDropdownList);
    combo->setObjectName(QString::fromLatin1(name));
    ui::Place(*combo, left, top, width, kLine_Height);
    return combo;
}

ui::Frame* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* frame = new ui::Frame(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    ui::Place(*frame, left, top, width, height);
    return frame;
}

ui::FlexGrid* Grid(QWidget* parent, const char* name, std::initializer_list<Grid_Head> heads) {
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // The column count has to stand before the loop, which addresses columns 0 to Cols - 1;
    // likewise Rows(1) makes the row 0 that takes the captions.
    grid->Cols(static_cast<int>(heads.size()));
    grid->FixedCols(0);
    grid->Rows(1);
    int c = 0;
    for (const Grid_Head& head : heads) {
        grid->TextMatrix(0, c, QString::fromLatin1(head.caption));
        grid->ColWidth(c, head.width);
        if (head.check) grid->ColCheckBox(c, true);
        grid->ColAlignment(c, head.alignment);
        ++c;
    }
    return grid;
}

QString Short_Date(vb::Date date) { return QString::fromStdString(vb::Format(vb::Variant(date), "Short Date")); }

double Amount_Of(const QString& text) {
    const std::string trimmed = vb::Trim(text.toStdString());
    if (trimmed.empty() || trimmed == ".") return 0;
    // Tested before CDbl, so bad text gives this error. " 7 " is trimmed and gives 7, blanks alone
    // give 0, and "7x" raises.
    if (!vb::IsNumeric(vb::Variant(trimmed))) vb::Raise(vb::vbErrTypeMismatch, {}, "Type mismatch");
    return vb::CDbl(vb::Variant(trimmed));
}

}  // namespace QX_Billing::controls
