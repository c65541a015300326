// frmWorking: the progress window ("Hourvane Updates"): a bar drawn into
// the picture box picPGB at each Percent assignment, with the status text
// on it, and a clock picture.  Nothing opens it.
#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "ui/Form.h"

class QLabel;

namespace QX_Billing {

class frmWorking : public ui::Form {
    Q_OBJECT

public:
    explicit frmWorking(QWidget* parent = nullptr);

    // Clamps the value to 0..100 (written back), keeps it and draws.
    void Percent(std::int16_t& value);
    std::int16_t Percent() const { return percent_; }
    // Shows at the next Percent.
    void Status(const std::string& text) { status_ = text; }

    // What picPGB shows: its surface is never cleared between drawings.
    const QImage& Bar() const { return surface_; }

private:
    QLabel* picPGB_;
    QLabel* picClock_;
    QImage surface_;
    std::int16_t percent_ = 0;
    std::string status_;
};

}  // namespace QX_Billing
