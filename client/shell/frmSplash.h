// frmSplash, shown while the main window loads: the program's title and
// version.  A key press, or a click on its frame, unloads it at once; the
// main window's timer takes it away otherwise.
#pragma once

#include "ui/Form.h"

class QFrame;

class frmSplash : public ui::Form {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* Frame1_;
};
