// The template reader: one directive a line, words and "quoted texts",
// comment lines starting with "#", the query between "query" and
// "end query", items between "section ..." and "end section".
#include "Template_Reader.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "Query_Binder.h"
#include "Report_Errors.h"
#include "Selection_Formula.h"
#include "ado/SqlScan.h"
#include "vb/Error.h"

namespace reports {

namespace {

using ado::sql::Same_Text;

// The flag outlives the quotes so that a quoted "bold" can be told from the option bold.
struct Word {
    std::string text;
    bool quoted = false;
};

// Reads one template in a single pass and is used once: Next_Line hands out lines, Split cuts them
// into words, Read picks the method for the first word, and Check runs at the end for what depends
// on the whole template. Lines that refer to others, such as group sections or items naming a
// parameter, need those declared above them. Faults end in Fail, which does not return, so no
// partly read template comes back.
class Reader {
public:
    Reader(std::string_view text, const std::string& path) : text_(text), path_(path) {}

    Template Read();

private:
    [[noreturn]] void Fail(const std::string& fault) const {
        Raise_Report_Error(errBadTemplate, "Template_Reader",
                           path_ + (line_no_ ? ", line " + std::to_string(line_no_) : std::string()) + ": " + fault);
    }

    bool Next_Line(std::string_view& line) {
        // After a final newline pos_ equals the size, so no extra empty line comes out; a last
        // line without a newline is still returned.
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        // Counts blank, comment and query lines too, so messages match the file.
        ++line_no_;
        return true;
    }

    // Cuts at white space outside quotes. A doubled quote is one quote in the text: say "a ""b"""
    // gives the words say and a "b", the second marked quoted. A quote inside an unquoted word is
    // an ordinary character, and "" gives an empty word rather than none.
    std::vector<Word> Split(std::string_view line) const {
        std::vector<Word> words;
        size_t i = 0;
        while (i < line.size()) {
            if (std::isspace(static_cast<unsigned char>(line[i]))) {
                ++i;
                continue;
            }
            Word w;
            if (line[i] == '"') {
                w.quoted = true;
                ++i;
                for (;;) {
                    if (i >= line.size()) Fail("a quoted text has no closing quote");
                    if (line[i] == '"') {
                        if (i + 1 < line.size() && line[i + 1] == '"') {
                            w.text += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    w.text += line[i++];
                }
            } else {
                while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.text += line[i++];
            }
            words.push_back(std::move(w));
        }
        return words;
    }

    int Number(const std::vector<Word>& w, size_t at, const char* what) const {
        if (at >= w.size()) Fail(std::string(what) + " expected");
        int value = 0;
        const std::string& t = w[at].text;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // The whole word has to be digits with an optional minus: "12pt" and "1.5" stop short of
        // the end, and 99999999999 is out of range. Quoted numbers are refused. Negative values
        // pass, so callers that cannot use them test for themselves.
        if (w[at].quoted || ec != std::errc() || end != t.data() + t.size())
            Fail(std::string(what) + " must be a whole number of twips, not \"" + t + "\"");
        return value;
    }

    double Points(const std::vector<Word>& w, size_t at) const {
        double value = 0;
        const std::string& t = at < w.size() ? w[at].text : std::string();
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value <= 0 || value > 200)
            Fail("a font size in points expected, not \"" + t + "\"");
        return value;
    }

    // "font "Family" 9 [bold] [italic] [underline]" from w[at]; returns the index after it.
    size_t Font(const std::vector<Word>& w, size_t at, Font_Spec& font) const {
        if (at >= w.size()) Fail("a font family expected");
        // Starts from a fresh Font_Spec, so nothing of the default font carries over. In an item,
        // a bold written before font is overwritten, while one after it counts.
        font = Font_Spec{};
        font.family = w[at].text;
        font.points = Points(w, at + 1);
        at += 2;
        // Stops at the first word that is no style and returns its index, so an item's other
        // options can follow: in font "X" 9 bold align right it returns the index of align.
        while (at < w.size() && !w[at].quoted) {
            if (Same_Text(w[at].text, "bold")) font.bold = true;
            else if (Same_Text(w[at].text, "italic")) font.italic = true;
            else if (Same_Text(w[at].text, "underline")) font.underline = true;
            else break;
            ++at;
        }
        return at;
    }

    void Page(const std::vector<Word>& w, Template& t) {
        size_t at = 1;
        // The paper is optional and, if given, comes first; a first word that is a setting leaves
        // the paper as it was.
        if (at < w.size() && !Same_Text(w[at].text, "portrait") && !Same_Text(w[at].text, "landscape") &&
            !Same_Text(w[at].text, "margins")) {
            const std::string& paper = w[at].text;
            const size_t x = paper.find_first_of("xX");
            int width = 0, height = 0;
            if (Paper_Size(paper, width, height)) {
                t.page.paper = paper;
            } else if (x != std::string::npos) {
                // Reached when the word is no named paper. 8000x12000 splits at the first x into
                // 8000 and 12000, each of which has to pass Number; the paper's name is cleared
                // since none applies.
                const std::vector<Word> parts{{paper.substr(0, x)}, {paper.substr(x + 1)}};
                width = Number(parts, 0, "the paper width");
                height = Number(parts, 1, "the paper height");
                t.page.paper.clear();
            } else {
                Fail("unknown paper \"" + paper + "\" (A3, A4, A5, Letter, Legal or <width>x<height> in twips)");
            }
            if (width < 1440 || height < 1440) Fail("the paper is smaller than an inch");
            t.page.width = width;
            t.page.height = height;
            ++at;
        }
        while (at < w.size()) {
            if (Same_Text(w[at].text, "portrait")) {
                t.page.orientation = Orientation::Portrait;
                ++at;
            } else if (Same_Text(w[at].text, "landscape")) {
                t.page.orientation = Orientation::Landscape;
                ++at;
            } else if (Same_Text(w[at].text, "margins")) {
                t.page.left = Number(w, at + 1, "the left margin");
                t.page.top = Number(w, at + 2, "the top margin");
                t.page.right = Number(w, at + 3, "the right margin");
                t.page.bottom = Number(w, at + 4, "the bottom margin");
                at += 5;
            } else {
                Fail("unknown page setting \"" + w[at].text + "\"");
            }
        }
        // Tested once all the words are read, so it sees the final paper, orientation and margins.
        // At least 720 twips, half an inch, must remain each way.
        const QRectF body = t.page.Body();
        if (t.page.left < 0 || t.page.top < 0 || t.page.right < 0 || t.page.bottom < 0 || body.width() < 720 ||
            body.height() < 720)
            Fail("the margins leave no room on the page");
    }

    void Parameter(const std::vector<Word>& w, Template& t) {
        if (w.size() < 3) Fail("a parameter is written: parameter <name> number|text [default <value>]");
        Parameter_Def p;
        p.name = w[1].text;
        for (char c : p.name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') Fail("\"" + p.name + "\" is no parameter name");
        if (t.Parameter_Index(p.name) >= 0) Fail("the parameter " + p.name + " is declared twice");
        if (Same_Text(w[2].text, "number")) p.type = Parameter_Type::Number;
        else if (Same_Text(w[2].text, "text")) p.type = Parameter_Type::Text;
        else Fail("a parameter is a number or a text, not \"" + w[2].text + "\"");
        if (w.size() > 3) {
            // Three or five words are valid, so default with no value after it is refused as well.
            if (w.size() != 5 || !Same_Text(w[3].text, "default")) Fail("unexpected \"" + w[3].text + "\"");
            p.has_default = true;
            if (p.type == Parameter_Type::Number) {
                double v = 0;
                const std::string& s = w[4].text;
                const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
                if (ec != std::errc() || end != s.data() + s.size()) Fail("the default of a number must be a number");
                p.default_value = vb::Variant(v);
            } else {
                p.default_value = vb::Variant(w[4].text);
            }
        }
        t.parameters.push_back(std::move(p));
    }

    // True means descending. No word at all counts as ascending, so sort Monday and sort Monday
    // ascending are the same.
    bool Direction(const std::vector<Word>& w, size_t at) const {
        if (at >= w.size() || Same_Text(w[at].text, "ascending")) return false;
        if (Same_Text(w[at].text, "descending")) return true;
        Fail("ascending or descending expected, not \"" + w[at].text + "\"");
    }

    void Section_Start(const std::vector<Word>& w, Template& t, Section& s) {
        size_t at = 1;
        // False past the end of the line, which lets the tests below look ahead without checking
        // the length.
        auto is = [&](size_t i, const char* word) { return i < w.size() && Same_Text(w[i].text, word); };
        if (is(at, "report") && is(at + 1, "header")) s.kind = Section_Kind::Report_Header, at += 2;
        else if (is(at, "page") && is(at + 1, "header")) s.kind = Section_Kind::Page_Header, at += 2;
        else if (is(at, "detail")) s.kind = Section_Kind::Detail, at += 1;
        else if (is(at, "page") && is(at + 1, "footer")) s.kind = Section_Kind::Page_Footer, at += 2;
        else if (is(at, "report") && is(at + 1, "footer")) s.kind = Section_Kind::Report_Footer, at += 2;
        else if (is(at, "group") && (is(at + 2, "header") || is(at + 2, "footer"))) {
            // In section group 2 footer height 300 the word after group is the level, and at moves
            // from 1 to 4, which is height. The level is checked against the groups read so far,
            // which is why they come first.
            s.kind = is(at + 2, "header") ? Section_Kind::Group_Header : Section_Kind::Group_Footer;
            s.group = Number(w, at + 1, "the group's level");
            if (s.group < 1 || s.group > static_cast<int>(t.groups.size()))
                Fail("there is no group " + std::to_string(s.group) + " (declare groups before their sections)");
            at += 3;
        } else {
            Fail("a section is report header, page header, group <n> header, detail, group <n> footer, page footer "
                 "or report footer");
        }
        // s is not in t yet, so a match can only be an earlier section. Group headers of different
        // levels count as different sections.
        if (t.Find(s.kind, s.group)) Fail("the section is declared twice");
        while (at < w.size()) {
            if (is(at, "height")) {
                s.height = Number(w, at + 1, "the section's height");
                if (s.height < 0) Fail("a section's height cannot be negative");
                at += 2;
            } else if (is(at, "newpage") && is(at + 1, "before")) {
                s.new_page_before = true;
                at += 2;
            } else if (is(at, "newpage") && is(at + 1, "after")) {
                s.new_page_after = true;
                at += 2;
            } else {
                Fail("unknown section setting \"" + w[at].text + "\"");
            }
        }
        if ((s.kind == Section_Kind::Page_Header || s.kind == Section_Kind::Page_Footer) &&
            (s.new_page_before || s.new_page_after))
            Fail("a page header or footer cannot start a page");
    }

    void Item_Line(const std::vector<Word>& w, const Template& t, Section& s) {
        struct Kind_Name {
            const char* name;
            Item_Kind kind;
            const char* value;  // what the value after the position is; nullptr: none
        };
        static constexpr Kind_Name kinds[] = {
            {"text", Item_Kind::Text, "the text"},
            {"field", Item_Kind::Field, "the field's name"},
            {"parameter", Item_Kind::Parameter, "the parameter's name"},
            {"sum", Item_Kind::Sum, "the field to sum"},
            {"count", Item_Kind::Count, nullptr},
            {"pagenumber", Item_Kind::Page_Number, nullptr},
            {"printdate", Item_Kind::Print_Date, nullptr},
            {"line", Item_Kind::Line, nullptr},
            {"box", Item_Kind::Box, nullptr},
        };
        const Kind_Name* kind = nullptr;
        for (const Kind_Name& k : kinds)
            if (Same_Text(w[0].text, k.name)) kind = &k;
        if (!kind)
            Fail("unknown item \"" + w[0].text +
                 "\" (text, field, parameter, pagenumber, printdate, sum, count, line or box)");
        Item item;
        item.kind = kind->kind;
        // Copied now, so a font directive further down does not reach items already read.
        item.font = t.font;
        item.line = line_no_;
        // Words 1 to 4 are numbers for every kind; options start at 5, or at 6 when a value comes
        // between.
        size_t at = 5;
        if (item.kind == Item_Kind::Line) {
            item.x = Number(w, 1, "x1");
            item.y = Number(w, 2, "y1");
            item.x2 = Number(w, 3, "x2");
            item.y2 = Number(w, 4, "y2");
        } else {
            item.x = Number(w, 1, "x");
            item.y = Number(w, 2, "y");
            item.width = Number(w, 3, "the width");
            item.height = Number(w, 4, "the height");
            if (item.width < 0 || item.height < 0) Fail("an item's size cannot be negative");
        }
        if (kind->value) {
            if (w.size() <= 5) Fail(std::string(kind->value) + " expected");
            item.value = w[5].text;
            at = 6;
        } else if (item.kind == Item_Kind::Count && w.size() > 5 && !w[5].quoted && !Is_Option(w[5].text)) {
            // Count may name a field or not. In count 0 0 900 240 bold the last word is an option
            // and no field is named; count 0 0 900 240 Monday names Monday. A quoted word is not
            // taken as the field.
            item.value = w[5].text;
            at = 6;
        }
        if (item.kind == Item_Kind::Parameter && t.Parameter_Index(item.value) < 0)
            Fail("the parameter " + item.value + " is not declared");
        // Set before Item_Options so that a format on the line replaces it.
        if (item.kind == Item_Kind::Print_Date) item.format = "dd mmm yyyy";
        Item_Options(w, at, item);
        if (!item.when_parameter.empty() && t.Parameter_Index(item.when_parameter) < 0)
            Fail("the parameter " + item.when_parameter + " is not declared");
        s.items.push_back(std::move(item));
    }

    // Has to list each word Item_Options accepts: one left out would be read as the field of a
    // count.
    static bool Is_Option(const std::string& word) {
        for (const char* o : {"font", "bold", "italic", "underline", "size", "align", "format", "grow", "minutes",
                              "width", "fill", "when"})
            if (Same_Text(word, o)) return true;
        return false;
    }

    void Item_Options(const std::vector<Word>& w, size_t at, Item& item) {
        const bool shape = item.kind == Item_Kind::Line || item.kind == Item_Kind::Box;
        while (at < w.size()) {
            const std::string& o = w[at].text;
            if (w[at].quoted) Fail("unexpected text \"" + o + "\"");
            // Comes before the split by kind, so lines and boxes take it too. The value may be
            // quoted or bare.
            if (Same_Text(o, "when")) {
                if (at + 2 >= w.size()) Fail("when is followed by a parameter and its value");
                item.when_parameter = w[at + 1].text;
                item.when_value = w[at + 2].text;
                at += 3;
                continue;
            }
            if (Same_Text(o, "width") && shape) {
                item.pen_width = Number(w, at + 1, "the line width");
                at += 2;
            } else if (Same_Text(o, "fill") && item.kind == Item_Kind::Box) {
                const QColor c(QString::fromStdString("#" + (at + 1 < w.size() ? w[at + 1].text : std::string())));
                if (!c.isValid()) Fail("a fill colour is written rrggbb");
                item.filled = true;
                item.fill = c;
                at += 2;
            } else if (shape) {
                // Ends the list for lines and boxes, so the font and text settings below apply to
                // the other kinds only.
                Fail("unknown setting \"" + o + "\" of a line or box");
            } else if (Same_Text(o, "font")) {
                at = Font(w, at + 1, item.font);
            } else if (Same_Text(o, "bold")) {
                item.font.bold = true, ++at;
            } else if (Same_Text(o, "italic")) {
                item.font.italic = true, ++at;
            } else if (Same_Text(o, "underline")) {
                item.font.underline = true, ++at;
            } else if (Same_Text(o, "size")) {
                item.font.points = Points(w, at + 1);
                at += 2;
            } else if (Same_Text(o, "align")) {
                const std::string a = at + 1 < w.size() ? w[at + 1].text : std::string();
                if (Same_Text(a, "left")) item.align = Align::Left;
                else if (Same_Text(a, "center") || Same_Text(a, "centre")) item.align = Align::Center;
                else if (Same_Text(a, "right")) item.align = Align::Right;
                else Fail("align left, center or right, not \"" + a + "\"");
                at += 2;
            } else if (Same_Text(o, "format")) {
                if (at + 1 >= w.size() || !w[at + 1].quoted) Fail("a format pattern is written in quotes");
                item.format = w[at + 1].text;
                at += 2;
            } else if (Same_Text(o, "grow")) {
                item.can_grow = true, ++at;
            } else if (Same_Text(o, "minutes")) {
                item.minutes = true, ++at;
            } else {
                Fail("unknown setting \"" + o + "\"");
            }
        }
    }

    void Check(Template& t) {
        line_no_ = 0;
        if (ado::sql::Trim(t.query).empty()) Fail("the template has no query");
        for (const std::string& name : Query_Parameter_Names(t.query))
            if (t.Parameter_Index(name) < 0) Fail("the query uses {?" + name + "}, which is not declared");
        try {
            // Parsed only to find faults now; the result is dropped and t.selection stays text. An
            // empty selection gives no names.
            const Selection_Formula f = Selection_Formula::Parse(t.selection);
            for (const std::string& name : f.Parameter_Names())
                if (t.Parameter_Index(name) < 0)
                    Fail("the selection uses {?" + name + "}, which is not declared");
        } catch (const vb::Error& e) {
            // The Fail above lands here too and goes on unchanged. A fault from Parse is raised
            // again as a template error at the first selection line; the character position in its
            // text counts through all the selection lines joined.
            if (e.number == errBadTemplate) throw;
            line_no_ = selection_line_;
            Fail(e.description);
        }
        if (!t.Find(Section_Kind::Detail)) Fail("the template has no detail section");
        // Absent sections count as 0. With a body of 12000, a header of 1500 and a footer of 500,
        // 10000 is left, so a detail of 10000 passes and one of 10001 fails: it would fit on no
        // page.
        const int body = static_cast<int>(t.page.Body().height()) - t.Height_Of(Section_Kind::Page_Header) -
                         t.Height_Of(Section_Kind::Page_Footer);
        if (body < t.Height_Of(Section_Kind::Detail) || body <= 0)
            Fail("the page header and footer leave no room for a detail line");
    }

    // The text and the path are the caller's, so the Reader must not outlive them.
    std::string_view text_;
    const std::string& path_;
    size_t pos_ = 0;
    int line_no_ = 0;
    int selection_line_ = 0;
    int section_line_ = 0;
};

Template Reader::Read() {
    Template t;
    t.path = path_;
    std::string_view line;
    bool signed_ = false;
    // Not null between a section line and its end section; meanwhile each line that is not blank
    // or a comment is read as an item.
    Section* section = nullptr;
    while (Next_Line(line)) {
        const std::string_view trimmed = ado::sql::Trim(line);
        // Skipped before the signature test, so blank and comment lines may precede it. Query
        // lines are read by the inner loop instead, where a line starting with # stays in the
        // query.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const std::vector<Word> w = Split(trimmed);
        const std::string& head = w[0].text;
        if (!signed_) {
            if (w.size() != 3 || !Same_Text(head, "hourvane") || !Same_Text(w[1].text, "report"))
                Fail("not a report template (the first line reads \"hourvane report 1\")");
            if (w[2].text != "1") Fail("template version " + w[2].text + " is not known");
            signed_ = true;
            continue;
        }
        if (section) {
            if (Same_Text(head, "end")) {
                if (w.size() != 2 || !Same_Text(w[1].text, "section")) Fail("\"end section\" expected");
                section = nullptr;
            } else {
                Item_Line(w, t, *section);
            }
            continue;
        }
        if (Same_Text(head, "title")) {
            if (w.size() != 2) Fail("a title is written: title \"<text>\"");
            t.title = w[1].text;
        } else if (Same_Text(head, "page")) {
            Page(w, t);
        } else if (Same_Text(head, "font")) {
            const size_t end = Font(w, 1, t.font);
            if (end != w.size()) Fail("unexpected \"" + w[end].text + "\"");
        } else if (Same_Text(head, "query")) {
            if (w.size() != 1) Fail("the query starts on the line after \"query\"");
            // Next_Line runs line_no_ to the end of the file when the query is not closed, so the
            // start is kept for the message.
            const int start = line_no_;
            std::string query;
            bool closed = false;
            while (Next_Line(line)) {
                // Compared as words, so "end query" closes the query whatever its spacing or
                // indentation, while a lone END in the SQL does not.
                const std::vector<Word> end = Split(ado::sql::Trim(line));
                if (end.size() == 2 && Same_Text(end[0].text, "end") && Same_Text(end[1].text, "query")) {
                    closed = true;
                    break;
                }
                query.append(line).append("\n");
            }
            if (!closed) {
                line_no_ = start;
                Fail("the query has no \"end query\" line");
            }
            t.query = std::string(ado::sql::Trim(query));
        } else if (Same_Text(head, "parameter")) {
            Parameter(w, t);
        } else if (Same_Text(head, "selection")) {
            // Taken from the line and not from the words, because Split would drop the quotes that
            // the formula needs.
            const std::string_view rest = ado::sql::Trim(trimmed.substr(head.size()));
            // Several selection lines make one formula: {a} = 1 followed by Or {b} = 2 reads {a} =
            // 1 Or {b} = 2.
            if (!t.selection.empty()) t.selection += ' ';
            t.selection.append(rest);
            if (!selection_line_) selection_line_ = line_no_;
        } else if (Same_Text(head, "sort")) {
            if (w.size() < 2 || w.size() > 3) Fail("a sort field is written: sort <field> [ascending|descending]");
            t.sort.push_back({w[1].text, Direction(w, 2)});
        } else if (Same_Text(head, "group")) {
            if (w.size() < 2) Fail("a group is written: group <field> [ascending|descending] [newpage]");
            Group_Def g;
            g.field = w[1].text;
            // The settings come in either order; a word that is not newpage goes to Direction,
            // which fails on anything but the two directions.
            for (size_t i = 2; i < w.size(); ++i) {
                if (Same_Text(w[i].text, "newpage")) g.new_page = true;
                else g.descending = Direction(w, i);
            }
            t.groups.push_back(std::move(g));
        } else if (Same_Text(head, "section")) {
            Section s;
            Section_Start(w, t, s);
            t.sections.push_back(std::move(s));
            // Stays valid because nothing is added to t.sections until end section sets the
            // pointer back to null.
            section = &t.sections.back();
            section_line_ = line_no_;
        } else {
            Fail("unknown directive \"" + head + "\"");
        }
    }
    // Reached without a signature when the file holds nothing but blank and comment lines.
    if (!signed_) Fail("the file is empty");
    if (section) {
        line_no_ = section_line_;
        Fail("the section has no \"end section\" line");
    }
    Check(t);
    return t;
}

}  // namespace

Template Template_Reader::Read_Text(std::string_view text, const std::string& path) {
    return Reader(text, path).Read();
}

Template Template_Reader::Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise_Report_Error(errFileNotFound, "Template_Reader", "Invalid file name: " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Raise_Report_Error(errBadTemplate, "Template_Reader", path + ": the file cannot be read");
    // The string from text.str() lives until Read_Text returns, and the Template owns its strings,
    // so no view of it is left behind.
    return Read_Text(text.str(), path);
}

}  // namespace reports
