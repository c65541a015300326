// What the report windows share around a run of the print engine: the
// template's path, the messages of a missing template and of an engine
// failure, the filter summary and user parameters, and the preview's size,
// the main window's own (kept as long twips: a wide desktop never
// overflows it).
#pragma once

#include <string>
#include <string_view>

#include "Report_Query.h"
#include "vb/Error.h"

class Client_Session;
class QPushButton;

namespace ui {
class Form;
}

namespace reports {
class Report;
}

namespace Report_Launch {

inline constexpr long kErrReport_Not_Found = 20507;
// Style of a maximised preview with caption, system menu and both boxes.
inline constexpr long kPreview_Style = 30081024;

// "<program folder>/Reports/<file>".
std::string Template_Path(std::string_view file);

// "Report can't be found. Please contact a system administrator."
void Report_Not_Found();
// The engine error box, titled "Report Error": "Error Source: <source>"
// CR LF "Error Description: <description>".
void Report_Engine_Error(const vb::Error& failure);
std::string Engine_Error_Text(const vb::Error& failure);

// "ParamNames", "ParamValues" (the summary) and "User" (the login name).
void Set_Summary(reports::Report& report, const Report_Query::Filter_Lines& lines, const std::string& user_name);

// The main window's outer size in twips (the screen's without one).
struct Preview_Size {
    long width = 0;
    long height = 0;
};
Preview_Size Main_Window_Size(const Client_Session& session);

// The report windows' three buttons, "Cle&ar", "&Report" (the default,
// named `report_name`) and "&Close" (which Escape presses), side by side
// at `top` twips.
struct Buttons {
    QPushButton* clear;
    QPushButton* report;
    QPushButton* close;
};
Buttons Make_Buttons(ui::Form& window, const char* report_name, int top);

}  // namespace Report_Launch
