// The laid-out pages every destination draws: preview, printer and PDF
// paint the same operations, so what the user previews is what prints.
// Everything is in twips (1440 to the inch), measured from the paper's
// top left corner.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QPageLayout>
#include <QRectF>
#include <QString>

namespace reports {

enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins.  Width and height are the paper's as it
// stands upright; Page_Width/Page_Height turn it by the orientation.
struct Page_Setup {
    std::string paper = "A4";
    int width = 11906;
    int height = 16838;
    Orientation orientation = Orientation::Portrait;
    int left = 720, top = 720, right = 720, bottom = 720;

    int Page_Width() const { return orientation == Orientation::Landscape ? height : width; }
    int Page_Height() const { return orientation == Orientation::Landscape ? width : height; }
    // The area inside the margins.
    QRectF Body() const;
};

// The paper sizes a template may name ("A4", "A3", "A5", "Letter", "Legal");
// false for any other name.
bool Paper_Size(const std::string& name, int& width, int& height);

// The page layout a printer or PDF writer takes for it: the paper and the
// orientation, with no margins of its own (the pages carry their margins).
QPageLayout Qt_Page_Layout(const Page_Setup& setup);

struct Font_Spec {
    std::string family = "DejaVu Sans";
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font_Spec&, const Font_Spec&) = default;
};

inline constexpr int Border_Left = 1;
inline constexpr int Border_Top = 2;
inline constexpr int Border_Right = 4;
inline constexpr int Border_Bottom = 8;
inline constexpr int Border_All = 15;

struct Draw_Op {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    // Text and Box: the rectangle; Line: from its top left to its bottom right.
    QRectF rect;
    QString text;
    Font_Spec font;
    int flags = 0;  // Qt alignment and word-wrap flags of a text
    QColor colour = Qt::black;  // text and lines
    QColor fill;  // Box: invalid when not filled
    double pen_width = 15;  // twips; 0 draws no border
    int borders = Border_All;  // Box: the sides drawn
};

struct Page {
    std::vector<Draw_Op> ops;
};

struct Page_Set {
    QString title;
    Page_Setup setup;
    std::vector<Page> pages;
};

}  // namespace reports
