// The list printout's layout, read from the page operations: texts and
// their places in twips, the raised header, the "..." shortening and the
// page breaks.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>

#include "List_Print.h"
#include "reports/Text_Measure.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"

namespace {

using reports::Draw_Op;

// The page is measured in twips, and the round width keeps the sums short: the 2.5% margin is 275
// and the table's 90% is 9900. kOrigin is used by the first test alone. The others leave it out
// and expect places counted from zero, so an origin applied twice or not at all shows up here
// only.
constexpr double kWidth = 11000;
constexpr double kHeight = 16000;
const QPointF kOrigin(200, 300);  // the printable area's corner on the paper

// Hands back pointers into the page's own op list, in drawing order, so the page must outlive them
// and stay unchanged. The tests rely on that order: the last box is the last cell drawn and the
// last text is the foot.
std::vector<const Draw_Op*> Ops(const reports::Page& page, Draw_Op::Kind kind) {
    std::vector<const Draw_Op*> ops;
    for (const Draw_Op& op : page.ops)
        if (op.kind == kind) ops.push_back(&op);
    return ops;
}
std::vector<std::string> Texts(const reports::Page& page) {
    std::vector<std::string> texts;
    for (const Draw_Op* op : Ops(page, Draw_Op::Kind::Text)) texts.push_back(op->text.toStdString());
    return texts;
}
// Looks for the whole text and returns the first match, or null. A text shortened to "..." is
// therefore not found by its full wording.
const Draw_Op* Text_Op(const reports::Page& page, const QString& text) {
    for (const Draw_Op* op : Ops(page, Draw_Op::Kind::Text))
        if (op->text == text) return op;
    return nullptr;
}
// Measures through the same font conversion that the reports code offers, so widths computed here
// can be compared with the layout's cell widths.
double Width_Of(const reports::Font_Spec& font, const QString& text) {
    return QFontMetricsF(reports::Text_Measure::Qt_Font(font)).horizontalAdvance(text);
}
// Only the size is set. The rest keeps the Font_Spec defaults, which is what plain cell text is
// measured with; captions are bold and would come out wider.
reports::Font_Spec Printer_Font() {
    reports::Font_Spec font;
    font.points = List_Print::kPrinter_Font_Points;
    return font;
}

// The unsubmitted list's five columns.
void Add_Columns(ui::ListItems& items) {
    // The widths add up to 8820 and count only as proportions: on the 9900 wide table each is
    // scaled by 9900 / 8820, about 1.122, so 2400 becomes about 2694.
    items.Add_Column("Resource Name", 2400);
    items.Add_Column("Status", 1440);
    items.Add_Column("Submitted", 1440);
    items.Add_Column("Telephone", 1440);
    items.Add_Column("Email", 2100);
}

TEST(List_Print, AnEmptyListPrintsTheTitleTheHeaderRowAndPageOne) {
    ui::ListItems items;
    Add_Columns(items);
    const QString title = "Unsubmitted Timesheet - 04 March 2024";
    const reports::Page_Set pages = List_Print::Lay_Out(items, title, QSizeF(kWidth, kHeight), kOrigin);
    ASSERT_EQ(pages.pages.size(), 1u);
    const reports::Page& page = pages.pages[0];
    // Compares the whole sequence, so a stray or missing text fails as well as a wrong one: title,
    // captions from left to right, then the foot.
    EXPECT_EQ(Texts(page), (std::vector<std::string>{title.toStdString(), "Resource Name", "Status", "Submitted",
                                                     "Telephone", "Email", "Page 1"}));
    const Draw_Op* heading = Text_Op(page, title);
    EXPECT_EQ(heading->font.points, 12);
    EXPECT_TRUE(heading->font.underline);
    // The centre is 200 + 5500 = 5700; the tolerance of 1 allows for rounded edges.
    EXPECT_NEAR(heading->rect.center().x(), kOrigin.x() + kWidth / 2, 1);
    EXPECT_DOUBLE_EQ(heading->rect.top(), kOrigin.y());

    // The table spans 90% of the width from a 2.5% margin; the header row
    // starts at twice the title's line.
    const long top = std::lround(2 * heading->rect.height());
    const std::vector<const Draw_Op*> boxes = Ops(page, Draw_Op::Kind::Box);
    ASSERT_EQ(boxes.size(), 20u);  // four per header cell
    EXPECT_DOUBLE_EQ(boxes.front()->rect.left(), kOrigin.x() + 275);
    EXPECT_DOUBLE_EQ(boxes.front()->rect.top(), kOrigin.y() + top);
    EXPECT_DOUBLE_EQ(boxes.front()->rect.height(), List_Print::kRow_Height);
    // The last box is the face of the last header cell, which stops one pixel short of the cell's
    // right edge, so the pixel is added back before the table's width of 9900 is checked. The
    // tolerance of 2 covers the rounding of column edges.
    EXPECT_NEAR(boxes.back()->rect.right() + List_Print::kPixel - boxes.front()->rect.left(), 0.9 * kWidth, 2);

    const Draw_Op* caption = Text_Op(page, "Resource Name");
    EXPECT_TRUE(caption->font.bold);
    // Captions start five pixels inside their cell, the same inset that is taken off the room for
    // a text and kept at the right of right-aligned cells.
    EXPECT_DOUBLE_EQ(caption->rect.left(), kOrigin.x() + 275 + 5 * List_Print::kPixel);
    EXPECT_NEAR(caption->rect.center().y(), kOrigin.y() + top + List_Print::kRow_Height / 2.0 + List_Print::kPixel,
                0.5);
    const Draw_Op* foot = Text_Op(page, "Page 1");
    // The foot line hangs three rows above the bottom of the printable area; the page break test
    // derives its limits from the same line.
    EXPECT_DOUBLE_EQ(foot->rect.top(), kOrigin.y() + kHeight - 3 * List_Print::kRow_Height);
    EXPECT_NEAR(foot->rect.center().x(), kOrigin.x() + kWidth / 2, 1);
    EXPECT_FALSE(foot->font.bold);
}

// The header cell is raised: light above and left, shadow below and right.
TEST(List_Print, HeaderCellsAreRaised) {
    ui::ListItems items;
    items.Add_Column("Name", 1000);
    // With an empty title there is no heading and no space kept for one, so the header row starts
    // at 0.
    const reports::Page_Set pages = List_Print::Lay_Out(items, {}, QSizeF(kWidth, kHeight));
    const std::vector<const Draw_Op*> boxes = Ops(pages.pages[0], Draw_Op::Kind::Box);
    ASSERT_EQ(boxes.size(), 4u);
    // A single column takes the full table width whatever its own width: 275 + 9900 = 10175, not
    // 275 + 1000.
    const double right = std::lround(275 + 0.9 * kWidth);
    const double px = List_Print::kPixel;
    const double h = List_Print::kRow_Height;
    const QPalette palette = QGuiApplication::palette();
    // The order matters, as each box paints over the one before. The light box leaves a dark strip
    // at the right, the second dark box leaves light strips at the top and left, and the face
    // leaves dark strips at the right and bottom. Swapping two of them would lose an edge.
    const struct {
        QRectF rect;
        QColor fill;
    } expected[] = {
        {QRectF(QPointF(275, 0), QPointF(right, h)), palette.color(QPalette::Dark)},
        {QRectF(QPointF(275, 0), QPointF(right - px, h)), QColor(245, 245, 245)},
        {QRectF(QPointF(275 + px, px), QPointF(right, h)), palette.color(QPalette::Dark)},
        {QRectF(QPointF(275 + px, px), QPointF(right - px, h - px)), palette.color(QPalette::Button)},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->rect, expected[i].rect);
        EXPECT_EQ(boxes[i]->fill, expected[i].fill);
        EXPECT_EQ(boxes[i]->pen_width, 0);
    }
}

// A text as wide as its cell less five pixels loses characters and ends in
// "..."; one of which nothing fits prints as "..." alone.
TEST(List_Print, TooWideTextsEndInDots) {
    ui::ListItems items;
    items.Add_Column("Name", 3000);
    // Scaled by about 2.19 this column is only some 44 twips wide, too little for even one
    // character once five pixels are taken off.
    items.Add_Column("Narrow", 20);
    // The last argument, 1, aligns the column to the right, which the final check of this test
    // depends on.
    items.Add_Column("Right", 1500, {}, 1);
    const QString long_name = "Bartholomew Fortescue-Smythe of the Harbour Authority Survey Department";
    ui::ListItem& row = items.Add(0, "R1", long_name);
    row.SubItems(1, "Anything");
    row.SubItems(2, "12:30");
    const reports::Page_Set pages = List_Print::Lay_Out(items, {}, QSizeF(kWidth, kHeight));
    const reports::Page& page = pages.pages[0];
    // The three widths add up to 4520, so the factor is 9900 / 4520, about 2.19, and the first
    // column becomes about 6571.
    const double scale = 0.9 * kWidth / 4520;
    const reports::Font_Spec font = Printer_Font();

    std::vector<const Draw_Op*> texts = Ops(page, Draw_Op::Kind::Text);
    ASSERT_EQ(texts.size(), 7u);  // three captions, three cells, the foot
    const QString shown = texts[3]->text;
    ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
    // Takes the three dots off again to get the part of the name that was kept.
    const QString kept = shown.chopped(3);
    ASSERT_TRUE(long_name.startsWith(kept));
    const double room = std::lround(3000 * scale) - 5 * List_Print::kPixel;
    // These two checks pin the cut to one character: what is kept is narrower than the room, and
    // one character more would reach it. The width of the dots themselves is not counted against
    // the room.
    EXPECT_LT(Width_Of(font, kept), room);
    EXPECT_GE(Width_Of(font, long_name.left(kept.size() + 1)), room);
    EXPECT_EQ(texts[4]->text, "...");
    EXPECT_EQ(texts[5]->text, "12:30");
    // Right aligned: five pixels inside the cell's right edge.
    const std::vector<const Draw_Op*> boxes = Ops(page, Draw_Op::Kind::Box);
    // Cells are drawn row by row, so the last box belongs to the right-aligned column of the only
    // row. Unlike the header's boxes, a cell is an outline without a fill.
    const Draw_Op* cell = boxes.back();
    EXPECT_TRUE(!cell->fill.isValid());
    EXPECT_EQ(cell->colour, QColor::fromRgb(1, 0, 0));
    EXPECT_NEAR(texts[5]->rect.right(), cell->rect.right() - 5 * List_Print::kPixel, 1);
}

// Rows run down to two rows above the foot line; the next page starts its
// rows at the table's top, without the header row, and each page is numbered.
TEST(List_Print, LongListsBreakIntoNumberedPages) {
    ui::ListItems items;
    Add_Columns(items);
    for (int i = 1; i <= 130; ++i) {
        ui::ListItem& row = items.Add(0, QStringLiteral("R%1").arg(i), QStringLiteral("Resource %1").arg(i));
        row.SubItems(1, "Open");
    }
    const reports::Page_Set pages = List_Print::Lay_Out(items, "Title", QSizeF(kWidth, kHeight));
    ASSERT_EQ(pages.pages.size(), 3u);
    const double row = List_Print::kRow_Height;
    // The top of the foot line, here without an origin.
    const double last_line = kHeight - 3 * row;
    // The first box is the first header cell, so this is the table's top, where later pages start
    // their rows.
    const double top = Ops(pages.pages[0], Draw_Op::Kind::Box).front()->rect.top();
    int rows = 0;
    for (size_t p = 0; p < pages.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const reports::Page& page = pages.pages[p];
        const std::vector<std::string> texts = Texts(page);
        EXPECT_EQ(texts.back(), "Page " + std::to_string(p + 1));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Resource Name"), p == 0 ? 1 : 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Title"), p == 0 ? 1 : 0);
        std::vector<const Draw_Op*> cells;
        // Counts rows by their first cell: no fill rules out the header's boxes, and a left edge
        // below 300 picks the column at 275, since the second begins near 2969.
        for (const Draw_Op* box : Ops(page, Draw_Op::Kind::Box))
            if (!box->fill.isValid() && box->rect.left() < 300) cells.push_back(box);
        ASSERT_FALSE(cells.empty());
        rows += static_cast<int>(cells.size());
        // On the first page the header takes up one row, so the data starts one row lower than on
        // the others.
        EXPECT_DOUBLE_EQ(cells.front()->rect.top(), p == 0 ? top + row : top);
        EXPECT_LE(cells.back()->rect.bottom(), last_line - row);
        // Each page but the last must also be full: its last row ends less than one row above the
        // limit, so a break that comes too early fails too.
        if (p + 1 < pages.pages.size()) {
            EXPECT_GT(cells.back()->rect.bottom(), last_line - 2 * row);
        }
    }
    // Catches a row lost or printed twice at a page break.
    EXPECT_EQ(rows, 130);
    EXPECT_EQ(Text_Op(pages.pages[2], "Resource 130")->text, "Resource 130");
}

}  // namespace
