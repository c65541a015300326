// The report windows' shared run pieces.
#include "Report_Launch.h"

#include <QPushButton>
#include <QWidget>

#include "Client_Session.h"
#include "reports/ParameterField.h"
#include "reports/Report.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"
#include "vb/Variant.h"

namespace Report_Launch {

// The path is put together on each call from the program folder. Whether a file exists there is
// not checked here.
std::string Template_Path(std::string_view file) {
    return ui::App::Path().toStdString() + "/Reports/" + std::string(file);
}

void Report_Not_Found() {
    vb::MsgBox("Report can't be found. Please contact a system administrator.", vb::vbExclamation,
               ui::App::Title().toStdString());
}

std::string Engine_Error_Text(const vb::Error& failure) {
    return "Error Source: " + failure.source + "\r\nError Description: " + failure.description;
}

void Report_Engine_Error(const vb::Error& failure) {
    vb::MsgBox(Engine_Error_Text(failure), vb::vbExclamation, "Report Error");
}

// The template must have parameter fields with exactly these three names. Names and values are two
// separate texts whose lines pair up by position, as Filter_Lines::Add builds them.
void Set_Summary(reports::Report& report, const Report_Query::Filter_Lines& lines, const std::string& user_name) {
    report.ParameterFields("ParamNames").SetCurrentValue(vb::Variant(lines.names), reports::crTextParameter);
    report.ParameterFields("ParamValues").SetCurrentValue(vb::Variant(lines.values), reports::crTextParameter);
    report.ParameterFields("User").SetCurrentValue(vb::Variant(user_name), reports::crTextParameter);
}

Preview_Size Main_Window_Size(const Client_Session& session) {
    // The frame geometry counts the title bar and borders. It is in pixels, so it is converted to
    // twips here.
    if (const QWidget* main = session.Main_Window())
        return {ui::Pixels_To_Twips(main->frameGeometry().width()), ui::Pixels_To_Twips(main->frameGeometry().height())};
    return {ui::Screen::Width(), ui::Screen::Height()};
}

Buttons Make_Buttons(ui::Form& window, const char* report_name, int top) {
    // The three left positions are 1284 twips apart and each button is 1215 wide, which leaves
    // gaps of 69.
    const auto make = [&](const char* caption, const char* name, int left) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setObjectName(QString::fromLatin1(name));
        ui::Place(*button, left, top, 1215, 375);
        return button;
    };
    // The values must follow the member order of Buttons, as swapped entries would still compile.
    // Braces also run the calls from left to right, so the buttons are created, and by default
    // tabbed through, in that order.
    const Buttons b{make("Cle&ar", "cmdClear", 2688), make("&Report", report_name, 3972), make("&Close", "cmdCancel", 5256)};
    b.report->setDefault(true);
    window.Cancel_Button(b.close);
    return b;
}

}  // namespace Report_Launch
