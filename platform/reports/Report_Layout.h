// Lays a template's sections out over its rows: report header, then on
// every page the page header, the groups' headers and footers around their
// detail lines, the page footer at the foot, and the report footer after
// the last line.  The result is the one set of pages every destination
// draws.
#pragma once

#include <QString>

#include "Page_Set.h"
#include "Progress.h"
#include "Query_Binder.h"
#include "Report_Data.h"
#include "Template.h"
#include "vb/Date.h"

namespace reports {

class Report_Layout {
public:
    // `data` holds the run's rows, selected and sorted (groups first).
    static Page_Set Lay_Out(const Template& tpl, const Report_Data& data, const Parameter_Value_Of& parameter,
                            vb::Date print_date, Progress& progress, const QString& title);
};

}  // namespace reports
