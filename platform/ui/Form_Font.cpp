// Sets the form font once for the whole application.  Liberation Sans has
// Arial's metrics, which are the closest of the free faces to the designs'
// dialog font; see README.md for the choice.
#include "Form_Font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

namespace ui {

namespace {

QStringList Form_Font_Families() {
    // Arimo and Arial share Liberation Sans's metrics: either will do where
    // the package is missing.
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
}

}  // namespace

QFont Form_Font() {
    QFont font;
    font.setFamilies(Form_Font_Families());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Form_Font_Pixels);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont Form_Font_Scaled(int pixels, bool bold) {
    QFont font = Form_Font();
    font.setPixelSize(Form_Font_Pixels + pixels);
    font.setBold(bold);
    return font;
}

void Use_Form_Font() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), Form_Font_Families());
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"), Form_Font_Families());
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Without a class name this also drops the fonts a theme gave single
    // widget classes, so headings and menus match the controls.
    QApplication::setFont(Form_Font());
}

}  // namespace ui

// Every program that shows a window links this file through Form, so no main
// has to remember the font.
namespace {
void Form_Font_At_Start() { ui::Use_Form_Font(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(Form_Font_At_Start)
