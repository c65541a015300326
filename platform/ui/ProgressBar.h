// The desktop's progress bar: Value between Min (0) and Max (100), any
// number between them; a value outside raises 380, and moving Min or Max
// past the value brings the value along.  It raises no events.
#pragma once

#include <QProgressBar>

namespace ui {

class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    double Value() const { return value_; }
    void Value(double value);
    double Min() const { return min_; }
    void Min(double value);  // 380 unless below Max
    double Max() const { return max_; }
    void Max(double value);  // 380 unless above Min

private:
    void Show();

    double value_ = 0;
    double min_ = 0;
    double max_ = 100;
};

}  // namespace ui
