// One line of text drawn by a page-start callback at an anchor point: the
// text's own extent is placed left, right or centred on x and below or
// above y, so corner texts touch the page's edges.  The windows that draw
// their own page heads and feet share it.
#pragma once

#include <Qt>

class QFont;
class QPainter;
class QRectF;
class QString;

namespace reports {

// Returns the line's height (in the painter's units).
double Draw_Page_Text(QPainter& painter, const QRectF& page, const QFont& font, const QString& text, double x,
                      double y, Qt::Alignment align);

}  // namespace reports
