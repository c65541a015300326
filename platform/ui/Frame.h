// The desktop's frame: a captioned box that holds controls.  Option
// buttons inside it are a group of their own; disabling it makes what it
// holds unusable while their own Enabled stays as it was.  It raises no
// value events.
#pragma once

#include <QGroupBox>
#include <QString>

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

}  // namespace ui
