// The working-time periods' tests' database: the configuration fixture
// with periods written straight into their tables, and the user's moves
// that the period editor answers (typing into a box and leaving it,
// picking a row, clicking a button).
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <string>

#include "Configuration_Fixture.h"
#include "Period_Editor.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "services/core/clsTimeSetting.h"
#include "vb/Date.h"

namespace configuration_test {

class Periods_Test : public Configuration_Test {
public:  // the case tables' steps act through the fixture
    struct Period {
        long id;
        vb::Date from, to;
        long weekday = 450;  // Monday to Friday
        long week = 2250;
        const char* daily = "1";
        const char* weekly = "0";
    };

    // A dated period of the system-wide table (resource 0) or of a resource.
    void Add_Period(const Period& p, long resource = 0, const char* system_default = "0") {
        services_test::Row row = {{"Id", p.id}, {"DateFrom", p.from}, {"DateTo", p.to}, {"StartDay", std::string("Monday")},
                   {"ValidationWeekly", std::string(p.weekly)}, {"ValidationDaily", std::string(p.daily)}};
        for (const char* day : {"MonMinMins", "TueMinMins", "WedMinMins", "ThurMinMins", "FriMinMins"})
            row.push_back({day, p.weekday});
        row.push_back({"SatMinMins", 0L});
        row.push_back({"SunMinMins", 0L});
        row.push_back({"WeeklyTotal", p.week});
        if (resource == 0) {
            row.push_back({"SystemDefault", std::string(system_default)});
            Insert("tblDefaultTimeSettings", row);
        } else {
            row.push_back({"ResourceId", resource});
            Insert("tblResourceTimeSettings", row);
        }
    }

    // ControlName/Original_Value/New_Value/ActionID/ActionDetail of the
    // window's audit rows, in the order they were written.
    std::string Audit_Rows(const char* form) {
        return Rows("SELECT ControlName, Original_Value, New_Value, ActionID, ActionDetail FROM tblAuditTrail "
                    "WHERE FormName = ? ORDER BY EventID",
                    {Text_Param(form)});
    }
    long Audit_Count(const char* form, long action) {
        return Count("tblAuditTrail WHERE FormName = ? AND ActionID = ?", {Text_Param(form), General::Long_Param(action)});
    }

    // The user's moves.
    static void Focus(QWidget& window, QWidget& control) {
        QApplication::setActiveWindow(window.window());
        control.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Types into a box (over its text) and moves on, which validates it.
    static void Type_And_Leave(QWidget& window, ui::TextBox& box, const QString& text, QWidget& next) {
        Focus(window, box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
        next.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Sets a picker's date as the user would and moves on.
    static void Pick_And_Leave(QWidget& window, ui::DTPicker& picker, vb::Date day, QWidget& next) {
        Focus(window, picker);
        picker.Value(vb::Variant(day));
        next.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static QString Cell(const Period_Editor& editor, int row, int column) {
        return editor.lvwTimeSettings().ListItems().Item(row).Column_Text(column);
    }
    static std::string Row_Text(const Period_Editor& editor, int row) {
        QString text;
        for (int c = 0; c <= 9; ++c) text += (c ? QStringLiteral("|") : QString()) + Cell(editor, row, c);
        return text.toStdString();
    }
};

}  // namespace configuration_test
