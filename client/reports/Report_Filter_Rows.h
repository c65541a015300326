// The resource, client, project, phase and task filter rows that the report
// windows (and the export wizard's filter page) share: a label, a name box
// only the code fills and a "..." search button per level, the chosen ids,
// and what a choice at one level does to the levels below it.  The windows'
// differences are settings: which rows show, which searches list active
// records only, whether global phases are offered, and whether a global
// phase or task is taken as such (" (Global)", its owners emptied).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "Report_Query.h"

class Client_Session;
class QLabel;
class QPushButton;
class QWidget;
class clsClient;
class clsPhase;
class clsProject;
class clsResource;
class clsTask;

namespace ui {
class TextBox;
}

class Report_Filter_Rows : public QObject {
    Q_OBJECT

public:
    using Level = Report_Query::Filter_Level;

    struct Settings {
        std::array<bool, Report_Query::kFilter_Levels> shown{true, true, true, true, true};
        std::array<bool, Report_Query::kFilter_Levels> active_only{};
        bool show_global_phases = true;
        // A global phase or task empties the levels above it and shows its
        // name followed by " (Global)".
        bool take_globals = false;
        // The error trap's place: "." + window name.
        std::string window_name;
    };

    // The searches behind the buttons: the search window's finders unless a
    // caller (a test) sets its own.  Each gets the settings' active-only
    // flag of its level, the id it is narrowed by and the logged-in user.
    struct Finders {
        std::function<std::shared_ptr<clsResource>(bool active_only, long user)> resource;
        std::function<std::shared_ptr<clsClient>(bool active_only, long user)> client;
        std::function<std::shared_ptr<clsProject>(long client_id, bool active_only, long user)> project;
        std::function<std::shared_ptr<clsPhase>(long project_id, bool active_only, bool show_globals, long user)>
            phase;
        std::function<std::shared_ptr<clsTask>(long phase_id, bool active_only, long user)> task;
    };

    // Makes the rows' controls inside `frame`, named lblX, txtX and
    // cmdSearchX; a level not in Settings::shown gets no controls.
    Report_Filter_Rows(Client_Session& session, QWidget& frame, Settings settings);
    ~Report_Filter_Rows() override;

    // Places the shown rows from `top`, `spacing` twips apart: the label at
    // `left`, the box at `box_left` `box_width` wide, the button beside it.
    void Place(int left, int top, int spacing, int box_left, int box_width);

    void Finder(Finders finders) { finders_ = std::move(finders); }

    bool Has_Row(Level level) const { return settings_.shown[static_cast<size_t>(level)]; }
    // Hides a row and takes its box and button out of the tab order.
    void Hide_Row(Level level);
    bool Row_Visible(Level level) const { return Has_Row(level) && !hidden_[static_cast<size_t>(level)]; }

    long Id(Level level) const { return choice_.id[static_cast<size_t>(level)]; }
    // The ids and the boxes' texts, as the query builders take them.
    const Report_Query::Filter_Choice& Choice() const { return choice_; }
    // Every id 0 and every box empty.
    void Clear();

    QLabel* Label(Level level) const { return rows_[static_cast<size_t>(level)].label; }
    ui::TextBox* Box(Level level) const { return rows_[static_cast<size_t>(level)].box; }
    QPushButton* Button(Level level) const { return rows_[static_cast<size_t>(level)].button; }

    // The search of one level, as its button runs it.
    void Search(Level level);

signals:
    // A search ended with a choice.
    void Changed();

private:
    struct Row {
        QLabel* label = nullptr;
        ui::TextBox* box = nullptr;
        QPushButton* button = nullptr;
    };

    void Set(Level level, long id, const std::string& name);
    void Empty_From(Level level);  // that level and those below it
    void Run_Search(Level level);

    Client_Session& session_;
    Settings settings_;
    Finders finders_;
    std::array<Row, Report_Query::kFilter_Levels> rows_{};
    std::array<bool, Report_Query::kFilter_Levels> hidden_{};
    Report_Query::Filter_Choice choice_;
};
