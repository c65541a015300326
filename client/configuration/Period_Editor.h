// The working-time period editor: the list of periods, the two date
// pickers, the daily and weekly switches, the seven day boxes and the week
// box under their caption strip, and Add and Remove.  The system options
// window's Time Settings tab (the system-wide periods with their default
// period) and the resource time settings window (one resource's rules) are
// the same editor with different Settings: the texts of their messages and
// audit events, the minimums of a new period and the row chosen after a
// removal.  The default period and the next start date follow from the
// periods themselves: only the system-wide set holds a period whose
// SystemDefault is "1" (listed with the "System" icon, its dates fixed),
// and its start counts as the latest date when Add looks for the next one.
//
// How a host uses it:
//   1. Make it with the host's session and Settings::Default_Periods() or
//      Settings::Resource_Periods(), and lay it out where the periods go.
//   2. Connect Changed() to the host's own changed flag: the editor raises
//      it wherever an edit of a period would set DataChanged.  While the
//      host fills its controls it sets Loading(true); the editor's handlers
//      then do nothing.  ReadOnlyMode(true), after the host's own
//      read-only pass over its controls, leaves only the list usable.
//   3. Load_Periods() (the system-wide ones) or Load_Periods(resource id)
//      reads the working set and, separately, the copy the audit compares
//      against, and fills the list with no row selected; the resource
//      window then shows its first rule with Show_Row(1) once its own
//      loading flag is down.
//   4. At save: Check_Periods() first (false: the overlap message has been
//      shown, write nothing); then, inside the transaction the host began
//      on the shared connection, Write_Periods(), which stores the periods
//      and their audit events; it raises on a failure, or gives false with
//      the services' message when they gave up, and either way the host
//      rolls the whole save back.  Saved() after the host's commit makes
//      the stored state the one later changes are compared with.
// The controls carry the system's names (lvwTimeSettings, dtpDateFrom,
// dtpDateTo, chkDaily, chkWeekly, txtDay(0) to txtDay(6), txtWeekTotal,
// ssdDayTimes, cmdAdd, cmdRemove) so a host's tab order and tests find them.
#pragma once

#include <memory>
#include <string>

#include <QString>
#include <QWidget>

#include "vb/Date.h"

class Client_Session;
class QPushButton;
class clsTimeSetting;
class colAuditTrailEvents;
class colTimeSettings;

namespace ui {
class CheckBox;
class DTPicker;
class ImageList;
class ListItem;
class ListView;
class TextBox;
}  // namespace ui

class Period_Editor : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        bool resource_periods = false;  // one resource's rules, not the system-wide periods
        std::string form_name;          // the audit events' window
        // Audit control names: removed period; "<prefix> - Monday Hours"
        // for a change, "New <prefix> - Monday Hours" for an added period.
        std::string audit_prefix;
        // The tails of the refused-date messages after "The date <date>",
        // and the date form the From message writes.
        std::string from_refused_tail;
        std::string to_refused_tail;
        std::string from_refused_date_form;
        // Monday to Friday's minimum of an added period.
        long new_weekday_minutes = 0;
        // The row (1-based) chosen after Remove while at least that many
        // remain; the first otherwise.
        int row_after_remove = 1;
        // Add, Remove, the list and the pickers are disabled until a set of
        // periods is loaded and while it is empty (the resource window's
        // edit state); otherwise only the selected period's editors are.
        bool disabled_without_periods = false;
        QString remove_caption;
        QString daily_caption;
        QString from_label, to_label;

        // The system options window's Time Settings.
        static Settings Default_Periods();
        // The resource time settings window.
        static Settings Resource_Periods();
    };

    Period_Editor(Client_Session& session, Settings settings, QWidget* parent = nullptr);
    ~Period_Editor() override;

    const Settings& Current_Settings() const { return settings_; }

    // ---- the host's state ----
    bool Loading() const { return loading_; }
    void Loading(bool loading) { loading_ = loading; }
    bool ReadOnlyMode() const { return read_only_; }
    void ReadOnlyMode(bool read_only);
    // The name the resource window's audit descriptions carry.
    void Resource_Name(const std::string& name) { resource_name_ = name; }

    // ---- the periods ----
    // Reads the working set and its untouched copy and fills the list
    // (m_Load_Time_Settings_List), no row selected.
    void Load_Periods();
    void Load_Periods(long resource_id);
    std::shared_ptr<colTimeSettings> Periods() const { return m_colTimeSettings; }
    std::shared_ptr<colTimeSettings> Original_Periods() const { return m_colOriginalSettings; }
    bool Has_Periods() const { return m_colTimeSettings != nullptr; }
    long ResourceID() const { return resource_id_; }

    // Every pair of non-default periods on their held dates, and each
    // period's From before its To; false after the overlap message.
    bool Check_Periods();
    // Stores the periods (the system-wide save or the resource's) and, when
    // with_events, the audit events of Time_Setting_Changed, inside the
    // host's transaction.  False with the service's message when it gave
    // up; a failure raises.
    bool Write_Periods(bool with_events, std::string& r_strError_Message);
    // The stored periods become the compared copy after the host's commit.
    void Saved();
    // The audit events since the load: removed, changed, added periods.
    void Time_Setting_Changed(colAuditTrailEvents& events) const;

    // ---- what the host's own flow calls ----
    // The resource window's edit state: everything enabled, or disabled
    // with the time boxes emptied.
    void Set_Edit_State(bool enabled);
    // Selects the list's row (1-based) and shows its period, as a release
    // of the left button over it does.
    void Show_Row(int index);
    // The next free start date (m_Next_Start_Date), from the held dates.
    vb::Date Next_Start_Date() const;
    // The period of the selected row, or none.
    std::shared_ptr<clsTimeSetting> Selected_Period() const;

    ui::ListView& lvwTimeSettings() const { return *lvwTimeSettings_; }
    ui::DTPicker& dtpDateFrom() const { return *dtpDateFrom_; }
    ui::DTPicker& dtpDateTo() const { return *dtpDateTo_; }
    ui::CheckBox& chkDaily() const { return *chkDaily_; }
    ui::CheckBox& chkWeekly() const { return *chkWeekly_; }
    ui::TextBox& txtDay(int index) const { return *txtDay_[index]; }
    ui::TextBox& txtWeekTotal() const { return *txtWeekTotal_; }
    QPushButton& cmdAdd() const { return *cmdAdd_; }
    QPushButton& cmdRemove() const { return *cmdRemove_; }

signals:
    // An edit that sets the host's DataChanged.
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void m_Size_Columns();
    void Mark_Changed();
    bool Editable() const { return !loading_ && !read_only_; }
    void Read_Periods(long resource_id);
    void m_Load_Time_Settings_List();
    void m_Enable_Time_Controls(bool enabled);
    void Show_Selected();
    void lvwTimeSettings_MouseUp(int button);
    void chkDaily_Click();
    void chkWeekly_Click();
    void Time_Box_Validate(ui::TextBox& box, int index, bool& Cancel);
    void dtpDateFrom_Validate(bool& Cancel);
    void dtpDateTo_Validate(bool& Cancel);
    bool ValidateFrom_Date();
    bool ValidateTo_Date();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void Fill_Row(ui::ListItem& item, const clsTimeSetting& period) const;

    Client_Session& session_;
    Settings settings_;
    std::shared_ptr<colTimeSettings> m_colTimeSettings;
    std::shared_ptr<colTimeSettings> m_colOriginalSettings;
    long resource_id_ = 0;
    std::string resource_name_;
    long add_count_ = 0;
    bool loading_ = false;
    bool read_only_ = false;

    std::unique_ptr<ui::ImageList> ilsImages_;
    ui::ListView* lvwTimeSettings_;
    ui::DTPicker *dtpDateFrom_, *dtpDateTo_;
    ui::CheckBox *chkDaily_, *chkWeekly_;
    ui::TextBox* txtDay_[7];
    ui::TextBox* txtWeekTotal_;
    QPushButton *cmdAdd_, *cmdRemove_;
};
