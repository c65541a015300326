// Reading templates: the whole format, every malformed line named by file
// and line, and the project's own TimeSheet template.
#include <gtest/gtest.h>

#include "Report_Test_Support.h"
#include "reports/Application.h"
#include "reports/Report_Errors.h"
#include "reports/Template_Reader.h"
#include "testkit/Temp_Folder.h"

namespace {

using reports::Template_Reader;
using reports_test::Error_Of;

// Gives template text to Template_Reader and compares the result with what the text says, either
// as a filled Template or as the error raised. The constant below is one template that uses the
// whole format, and the first test walks through its parsed parts. The table test gives one broken
// text at a time to Read_Text and checks the error number, the file and line prefix and the fault.
// The last two tests work on real files, through Application::OpenReport and Read_File, so opening
// a file is covered as well as parsing.
const char* const Full_Template = R"(hourvane report 1
# a comment
title "Hours by group"
page Letter landscape margins 100 200 300 400
font "DejaVu Serif" 10 italic

query
SELECT ID, Name, Grp, Hours FROM tblHours
WHERE Hours >= {?pMin} AND Name <> '{?notAMarker}'
end query

parameter pMin number default 0
parameter pName text
selection {Grp} = "A" Or
selection {Hours} > {?pMin}
sort Name descending
sort ID
group Grp newpage

section page header height 500
  text 0 0 3000 250 "Heading ""quoted""" size 12 bold align center
  pagenumber 9000 0 3000 250 align right
end section
section group 1 header height 300
  field 0 0 3000 300 Grp font "DejaVu Sans" 11 bold underline
end section
section detail height 250
  field 0 0 1000 250 Name grow
  field 1000 0 1000 250 Hours minutes format "0" align right
  line 0 240 2000 240 width 5
  box 0 0 2000 250 width 0 fill ffeecc
end section
section group 1 footer height 300 newpage after
  sum 1000 0 1000 300 Hours
  count 2000 0 1000 300
  count 3000 0 1000 300 Name format "0"
end section
)";

TEST(TemplateReader, ReadsEveryPartOfTheFormat) {
    const reports::Template t = Template_Reader::Read_Text(Full_Template, "Hours.rpt");
    EXPECT_EQ(t.title, "Hours by group");
    EXPECT_EQ(t.page.paper, "Letter");
    // Measures are in twentieths of a point, 1440 to the inch: Letter is 8.5 by 11 inches, so 8.5
    // * 1440 = 12240. The width field keeps the upright measure even for landscape; Page_Width()
    // takes the orientation into account and gives 11 * 1440 = 15840.
    EXPECT_EQ(t.page.width, 12240);
    EXPECT_EQ(t.page.orientation, reports::Orientation::Landscape);
    EXPECT_EQ(t.page.Page_Width(), 15840);
    // The four margins are read as left, top, right, bottom, so 100 is the left one and 400 the
    // bottom one.
    EXPECT_EQ(t.page.left, 100);
    EXPECT_EQ(t.page.bottom, 400);
    EXPECT_EQ(t.font.family, "DejaVu Serif");
    EXPECT_TRUE(t.font.italic);
    // rfind with position 0 can match only at the start, so this says the query begins with its
    // first SQL line, without the "query" line or a line break before it.
    EXPECT_EQ(t.query.rfind("SELECT ID", 0), 0u);
    // A marker inside an SQL string literal is plain text. notAMarker is not declared, yet the
    // template reads without an error, while an undeclared {?pX} outside quotes is refused in the
    // table below.
    EXPECT_NE(t.query.find("'{?notAMarker}'"), std::string::npos);
    ASSERT_EQ(t.parameters.size(), 2u);
    EXPECT_EQ(t.parameters[0].name, "pMin");
    EXPECT_EQ(t.parameters[0].type, reports::Parameter_Type::Number);
    EXPECT_TRUE(t.parameters[0].has_default);
    EXPECT_EQ(t.parameters[1].type, reports::Parameter_Type::Text);
    // Each selection line adds to the same formula, joined by one space, so a long condition can
    // be split after an operator such as Or.
    EXPECT_EQ(t.selection, "{Grp} = \"A\" Or {Hours} > {?pMin}");
    ASSERT_EQ(t.sort.size(), 2u);
    EXPECT_TRUE(t.sort[0].descending);
    EXPECT_FALSE(t.sort[1].descending);
    ASSERT_EQ(t.groups.size(), 1u);
    EXPECT_TRUE(t.groups[0].new_page);

    // The page header is found by its kind alone. Group sections need the group number as well,
    // counted from 1 as in the template text.
    const reports::Section* header = t.Find(reports::Section_Kind::Page_Header);
    ASSERT_NE(header, nullptr);
    // A doubled quote inside a quoted text stands for one quote character.
    EXPECT_EQ(header->items[0].value, "Heading \"quoted\"");
    EXPECT_EQ(header->items[0].align, reports::Align::Center);
    // An item's font starts as a copy of the template's, and the item's own words then change
    // single parts: size 12 replaces 10 and bold is added, while the family stays.
    EXPECT_EQ(header->items[0].font.points, 12);
    EXPECT_TRUE(header->items[0].font.bold);
    EXPECT_EQ(header->items[0].font.family, "DejaVu Serif");  // the template's font, changed
    EXPECT_EQ(header->items[1].kind, reports::Item_Kind::Page_Number);

    const reports::Section* group = t.Find(reports::Section_Kind::Group_Header, 1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->items[0].font.family, "DejaVu Sans");
    EXPECT_TRUE(group->items[0].font.underline);

    const reports::Section* detail = t.Find(reports::Section_Kind::Detail);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->items[0].can_grow);
    // The word minutes sets a flag of its own and does not replace the format, which the same item
    // still carries as "0".
    EXPECT_TRUE(detail->items[1].minutes);
    EXPECT_EQ(detail->items[1].format, "0");
    EXPECT_EQ(detail->items[2].kind, reports::Item_Kind::Line);
    EXPECT_EQ(detail->items[2].x2, 2000);
    EXPECT_EQ(detail->items[2].pen_width, 5);
    EXPECT_TRUE(detail->items[3].filled);
    // The fill is read as rrggbb in hexadecimal, so ffeecc gives red ff, green ee and blue cc.
    EXPECT_EQ(detail->items[3].fill, QColor(0xff, 0xee, 0xcc));

    const reports::Section* footer = t.Find(reports::Section_Kind::Group_Footer, 1);
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->new_page_after);
    // A count may stand without a field, and its value is then empty. The next item counts Name
    // and keeps the field's name there.
    EXPECT_TRUE(footer->items[1].value.empty());
    EXPECT_EQ(footer->items[2].value, "Name");
}

struct Bad_Case {
    const char* body;  // after the first line
    int line;          // 0: no line in the message
    const char* fault;
};

TEST(TemplateReader, NamesFileLineAndFaultOfEveryMalformedTemplate) {
    const Bad_Case cases[] = {
        {"", 0, "the file is empty"},
        {"hourvane report 2\n", 1, "version 2"},
        {"report 1\n", 1, "not a report template"},
        {"hourvane report 1\nbogus\n", 2, "unknown directive \"bogus\""},
        {"hourvane report 1\npage B7\n", 2, "unknown paper \"B7\""},
        {"hourvane report 1\npage A4 margins 10 10 x 10\n", 2, "the right margin must be a whole number"},
        {"hourvane report 1\npage A4 margins 6000 10 6000 10\n", 2, "no room"},
        {"hourvane report 1\nfont \"Sans\" 0\n", 2, "a font size"},
        {"hourvane report 1\nquery\nSELECT 1\n", 2, "no \"end query\""},
        {"hourvane report 1\nparameter p1 date\n", 2, "a number or a text"},
        {"hourvane report 1\nparameter p1 text\nparameter P1 number\n", 3, "declared twice"},
        {"hourvane report 1\nparameter p1 number default x\n", 2, "must be a number"},
        {"hourvane report 1\nsort A sideways\n", 2, "ascending or descending"},
        {"hourvane report 1\nsection group 1 header\n", 2, "no group 1"},
        {"hourvane report 1\nsection detail\nsection detail\n", 3, "unknown item \"section\""},
        {"hourvane report 1\nsection detail\nend section\nsection detail\n", 4, "declared twice"},
        {"hourvane report 1\nsection detail\ntext 0 0 10 10 \"x\n", 3, "no closing quote"},
        {"hourvane report 1\nsection detail\nfield 0 0 -5 10 A\n", 3, "cannot be negative"},
        {"hourvane report 1\nsection detail\nparameter 0 0 5 10 pNone\n", 3, "pNone is not declared"},
        {"hourvane report 1\nsection detail\nfield 0 0 5 10 A align middle\n", 3, "align left, center or right"},
        {"hourvane report 1\nsection detail\nfield 0 0 5 10 A format 0\n", 3, "in quotes"},
        {"hourvane report 1\nsection detail\nbox 0 0 5 10 fill zz\n", 3, "rrggbb"},
        {"hourvane report 1\nsection detail\nline 0 0 5 10 bold\n", 3, "of a line or box"},
        {"hourvane report 1\nsection page header newpage before\n", 2, "cannot start a page"},
        {"hourvane report 1\nsection detail\nfield 0 0 5 10 A when pNo 1\n", 3, "pNo is not declared"},
        {"hourvane report 1\nsection detail\nfield 0 0 5 10 A when\n", 3, "followed by a parameter"},
        {"hourvane report 1\nsection detail\nfield 0 0 5 5 A\n", 2, "no \"end section\""},
        {"hourvane report 1\nsection detail\nend section\n", 0, "has no query"},
        {"hourvane report 1\nquery\nSELECT {?pX}\nend query\nsection detail\nend section\n", 0,
         "{?pX}, which is not declared"},
        {"hourvane report 1\nselection {A} = \nquery\nSELECT 1\nend query\nsection detail\nend section\n", 2,
         "Error in the record selection"},
        {"hourvane report 1\nselection {A} = {?pY}\nquery\nSELECT 1\nend query\nsection detail\nend section\n", 0,
         "{?pY}, which is not declared"},
        {"hourvane report 1\nquery\nSELECT 1\nend query\n", 0, "no detail section"},
        {"hourvane report 1\npage A5 margins 720 720 720 720\nquery\nSELECT 1\nend query\n"
         "section page header height 10300\nend section\nsection detail height 300\nend section\n",
         0, "no room for a detail line"},
    };
    for (const Bad_Case& c : cases) {
        // Adds the template text to a failure message, as all cases share the same checks.
        SCOPED_TRACE(c.body);
        // The text is passed in directly, so the path serves as the name to be put in the message.
        const vb::Error e = Error_Of([&] { Template_Reader::Read_Text(c.body, "/reports/Bad.rpt"); });
        EXPECT_EQ(e.number, reports::errBadTemplate);
        const std::string where = c.line ? "/reports/Bad.rpt, line " + std::to_string(c.line) + ": "
                                         : std::string("/reports/Bad.rpt: ");
        EXPECT_EQ(e.description.rfind(where, 0), 0u) << e.description;
        EXPECT_NE(e.description.find(c.fault), std::string::npos) << e.description;
    }
}

TEST(TemplateReader, MissingFileRaises20507AndAFolderIsNoTemplate) {
    hv::test::Temp_Folder folder;
    reports::Application app;
    const vb::Error missing = Error_Of([&] { app.OpenReport(folder.File("None.rpt").string()); });
    EXPECT_EQ(missing.number, reports::errFileNotFound);
    EXPECT_NE(missing.description.find("None.rpt"), std::string::npos);
    // A path that exists but is a folder gives the same error number as a missing file, not the
    // bad template one.
    EXPECT_EQ(Error_Of([&] { app.OpenReport(folder.Path().string()); }).number, reports::errFileNotFound);

    // The same kind of fault as in the table, but read from disk: the message must carry the full
    // path that was opened and the line of the unknown directive.
    const auto bad = folder.Write("Bad.rpt", "hourvane report 1\nwhatever\n");
    const vb::Error malformed = Error_Of([&] { app.OpenReport(bad.string()); });
    EXPECT_EQ(malformed.number, reports::errBadTemplate);
    EXPECT_NE(malformed.description.find(bad.string() + ", line 2"), std::string::npos);
}

// The order is part of the contract, because callers set these parameters by position through
// ParameterFields(1) to ParameterFields(5). Moving a declaration in the template would send values
// to the wrong parameter.
TEST(TemplateReader, TimeSheetTemplateDeclaresTheFiveParametersInOrder) {
    const reports::Template t = Template_Reader::Read_File((reports_test::Project_Reports() / "TimeSheet.rpt").string());
    // Stops the test here if the count differs, since the loop below indexes five entries.
    ASSERT_EQ(t.parameters.size(), 5u);
    const char* const names[] = {"pStartDate", "pStartDay", "pID", "pResourceName", "pUserID"};
    const reports::Parameter_Type types[] = {reports::Parameter_Type::Text, reports::Parameter_Type::Number,
                                             reports::Parameter_Type::Number, reports::Parameter_Type::Text,
                                             reports::Parameter_Type::Number};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.parameters[i].name, names[i]);
        EXPECT_EQ(t.parameters[i].type, types[i]);
    }
    EXPECT_NE(t.query.find("FROM tblReportTimeSheetData"), std::string::npos);
    // The rows are narrowed by both resource and user, so the query must hold both markers.
    EXPECT_NE(t.query.find("ID = {?pID} AND UserID = {?pUserID}"), std::string::npos);
    ASSERT_EQ(t.sort.size(), 1u);
    EXPECT_EQ(t.sort[0].field, "LineNum");
    EXPECT_EQ(t.page.orientation, reports::Orientation::Landscape);
}

}  // namespace
