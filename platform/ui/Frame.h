// The desktop's frame: a captioned box that holds controls.  Option
// buttons inside it are a group of their own; disabling it makes what it
// holds unusable while their own Enabled stays as it was.  It raises no
// value events.
#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QStyleOptionGroupBox>

namespace ui {

class Frame : public QGroupBox {
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);
    Frame(const QString& caption, QWidget* parent = nullptr);

    // "&&" shows one ampersand, as on the desktop.
    QString Caption() const { return title(); }
    void Caption(const QString& caption) { setTitle(caption); }
};

// The style option a frame is drawn with: its title, a one-pixel line, and
// its check box and flat look where it has them.
QStyleOptionGroupBox Frame_Style_Option(const QGroupBox& frame);

// Where a frame's contents may stand, in the frame's pixels: below its
// title and its line, inside the line at the sides and the bottom.  How
// high the title stands is the style's and the font's.
QRect Frame_Inside(const QGroupBox& frame);

}  // namespace ui
