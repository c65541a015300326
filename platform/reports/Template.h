// A report template as its file describes it: the query, the parameters in
// order, the record selection, sort fields and groups, the page set-up and
// the sections with their items.  Template_Reader fills it; the layout and
// the report read it and never change it.
#pragma once

#include <string>
#include <vector>

#include "Page_Set.h"
#include "vb/Variant.h"

namespace reports {

enum class Parameter_Type { Number, Text };

struct Parameter_Def {
    std::string name;
    Parameter_Type type = Parameter_Type::Text;
    bool has_default = false;
    vb::Variant default_value;
};

enum class Item_Kind { Text, Field, Parameter, Page_Number, Print_Date, Sum, Count, Line, Box };
enum class Align { Left, Center, Right };

struct Item {
    Item_Kind kind = Item_Kind::Text;
    // Position and size in twips within the section; a line runs from
    // (x, y) to (x2, y2).
    int x = 0, y = 0, width = 0, height = 0;
    int x2 = 0, y2 = 0;
    std::string value;  // the literal text, or the field or parameter name
    Font_Spec font;
    Align align = Align::Left;
    std::string format;  // a vb::Format pattern; empty: the value as text
    bool can_grow = false;  // wraps and makes its section taller
    bool minutes = false;   // a number of minutes, shown as hh:mm
    int pen_width = 15;     // lines and boxes, twips
    bool filled = false;    // boxes
    QColor fill;
    // Printed only when the parameter `when_parameter` holds `when_value`
    // (compared as text); always when no parameter is named.
    std::string when_parameter;
    std::string when_value;
    int line = 0;  // in the template file, for messages
};

enum class Section_Kind { Report_Header, Page_Header, Group_Header, Detail, Group_Footer, Page_Footer, Report_Footer };

struct Section {
    Section_Kind kind = Section_Kind::Detail;
    int group = 0;  // 1-based level of a group header or footer
    int height = 0;
    bool new_page_before = false;
    bool new_page_after = false;
    std::vector<Item> items;
};

struct Group_Def {
    std::string field;
    bool descending = false;
    bool new_page = false;  // each group after the first starts a page
};

struct Sort_Spec {
    std::string field;
    bool descending = false;
    friend bool operator==(const Sort_Spec&, const Sort_Spec&) = default;
};

struct Template {
    std::string path;
    std::string title;
    Page_Setup page;
    Font_Spec font;
    std::string query;
    std::vector<Parameter_Def> parameters;
    std::string selection;
    std::vector<Sort_Spec> sort;
    std::vector<Group_Def> groups;
    std::vector<Section> sections;

    // The section of that kind (and group level), or none.
    const Section* Find(Section_Kind kind, int group = 0) const;
    int Height_Of(Section_Kind kind, int group = 0) const;
    // The parameter's 0-based position, -1 when there is none of that name.
    int Parameter_Index(std::string_view name) const;
};

}  // namespace reports
