// Paper sizes and the Qt page layout of a page set-up.
#include "Page_Set.h"

#include <QMarginsF>
#include <QPageSize>

#include "ado/SqlScan.h"

namespace reports {

// Works out the area inside the margins, looks up paper sizes and builds Qt's layout from a page
// set-up. Stored sizes stay upright, and landscape is applied only when they are read. Upright A4
// with 720-twip margins leaves 10466 by 15398.
QRectF Page_Setup::Body() const {
    return QRectF(left, top, Page_Width() - left - right, Page_Height() - top - bottom);
}

bool Paper_Size(const std::string& name, int& width, int& height) {
    struct Paper {
        const char* name;
        int width, height;
    };
    static constexpr Paper papers[] = {
        {"A3", 16838, 23811}, {"A4", 11906, 16838}, {"A5", 8391, 11906},
        {"Letter", 12240, 15840}, {"Legal", 12240, 20160},
    };
    for (const Paper& p : papers) {
        if (ado::sql::Same_Text(name, p.name)) {
            width = p.width;
            height = p.height;
            return true;
        }
    }
    // An unknown name leaves width and height as they were.
    return false;
}

QPageLayout Qt_Page_Layout(const Page_Setup& setup) {
    // Points are what QPageSize keeps exactly; 20 twips to the point.
    const QPageSize size(QSizeF(setup.width / 20.0, setup.height / 20.0), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    // The size goes in upright because Qt turns it itself; Page_Width and Page_Height here would
    // turn landscape twice.
    return QPageLayout(size,
                       setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace reports
