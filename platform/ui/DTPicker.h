// The date picker: a date (and time) box with VB's Format (long date, short
// date, time, or a custom format written in the desktop's pattern letters,
// "dd MMM yyyy", "hh:mm tt", 'quoted text'), an optional check box whose
// unticked state makes the Value Null, bounds, and a Change event.
#pragma once

#include <QString>
#include <QWidget>

#include "vb/Date.h"
#include "vb/Variant.h"

class QCheckBox;
class QDateTimeEdit;

namespace ui {

inline constexpr int dtpLongDate = 0;
inline constexpr int dtpShortDate = 1;
inline constexpr int dtpTime = 2;
inline constexpr int dtpCustom = 3;

class DTPicker : public QWidget {
    Q_OBJECT

public:
    explicit DTPicker(QWidget* parent = nullptr);

    // A Date, or Null while the check box is shown and unticked.  Setting
    // Null unticks it (and shows it); a date outside the bounds raises 380.
    vb::Variant Value() const;
    void Value(const vb::Variant& value);

    int Format() const { return format_; }
    void Format(int format);
    const QString& CustomFormat() const { return custom_format_; }
    void CustomFormat(const QString& pattern);

    bool CheckBox() const { return check_box_shown_; }
    void CheckBox(bool shown);

    vb::Date MinDate() const;
    void MinDate(vb::Date date);
    vb::Date MaxDate() const;
    void MaxDate(vb::Date date);

    // A spin box instead of the drop-down calendar.
    bool UpDown() const { return up_down_; }
    void UpDown(bool up_down);

    // The text shown now.
    QString Text() const;

    // The desktop's pattern letters as Qt's display format.
    static QString Qt_Display_Format(const QString& pattern);

signals:
    void Change();

private:
    void Apply_Format();

    QCheckBox* check_;
    QDateTimeEdit* edit_;
    vb::Date value_;  // the whole value; the box may show only part of it
    int format_ = dtpShortDate;
    QString custom_format_;
    bool check_box_shown_ = false;
    bool up_down_ = false;
    bool writing_ = false;
};

}  // namespace ui
