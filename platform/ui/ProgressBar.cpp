// Qt's bar counts in whole steps; the value is kept as given and shown on
// a scale of a thousand steps, so fractions still move the bar.
#include "ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "vb/Error.h"

namespace ui {

namespace {
constexpr int kSteps = 1000;
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, kSteps);
    setTextVisible(false);
    Show();
}

void ProgressBar::Value(double value) {
    if (value < min_ || value > max_) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    value_ = value;
    Show();
}

void ProgressBar::Min(double value) {
    if (value >= max_) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    min_ = value;
    value_ = std::max(value_, min_);
    Show();
}

void ProgressBar::Max(double value) {
    if (value <= min_) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
    max_ = value;
    value_ = std::min(value_, max_);
    Show();
}

void ProgressBar::Show() { setValue(static_cast<int>(std::lround((value_ - min_) / (max_ - min_) * kSteps))); }

}  // namespace ui
