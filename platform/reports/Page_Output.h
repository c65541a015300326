// Draws laid-out pages: on a screen widget, a printer or a PDF file.  Every
// destination maps twips onto its own resolution and paints the same
// operations.  A page-start callback lets a window draw its own heading on
// each page with the painter already in twips.
#pragma once

#include <functional>

#include <QRectF>
#include <QString>

#include "Page_Set.h"
#include "Progress.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace reports {

// The painter (in twips), the area inside the margins and the 1-based page.
using Page_Start = std::function<void(QPainter& painter, const QRectF& body, int page)>;

class Page_Output {
public:
    // Paints one page on a painter whose coordinates are twips.
    static void Paint(QPainter& painter, const Page& page);
    // The same, after the page-start callback has drawn the window's own
    // heading: `number` is the 1-based page of the set.  The preview paints
    // through this too, so it shows the heading the printer gets.
    static void Paint(QPainter& painter, const Page_Set& pages, int number, const Page_Start& start);

    // Writes the pages as a PDF file, whole or not at all (20527 when it
    // cannot be written; Run_Cancelled leaves no file).
    static void Write_Pdf_File(const Page_Set& pages, const QString& file, Progress& progress,
                               const Page_Start& start = {});

    // Prints every page on the printer as it is set up (its page size and
    // orientation are set from the pages).  20527 when it cannot start.
    static void Print(const Page_Set& pages, QPrinter& printer, Progress& progress, const Page_Start& start = {});

    // Writes a PDF document of the pages onto `device` (open for writing).
    static void Write_Pdf(const Page_Set& pages, QIODevice& device, Progress& progress,
                          const Page_Start& start = {});

private:
    static void Paint_All(const Page_Set& pages, QPagedPaintDevice& device, QPainter& painter, double dpi,
                          Progress& progress, const Page_Start& start);
};

}  // namespace reports
