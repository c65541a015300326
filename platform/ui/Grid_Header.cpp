// Column heads in bands, merged where a fixed row says so.
#include "Grid_Header.h"

#include <QPainter>

#include "Grid_Model.h"

namespace ui {

// Each section is painted as a stack of bands, one per fixed row of the model, or as Qt's plain
// head when there are none. Span finds the neighbours a merged band covers, and paintSection lets
// just one section of that span draw the whole band. A model reset asks for a new layout, since
// the number of fixed rows sets the height sizeHint gives.
Grid_Header::Grid_Header(Grid_Model& model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
}

int Grid_Header::Bands() const { return std::max(1, model_.Fixed_Rows()); }

QSize Grid_Header::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() * Bands());
    return size;
}

// Text is compared outwards from col, so heads A, B, B, C give {1, 2} for columns 1 and 2. Empty
// heads side by side merge too.
std::pair<int, int> Grid_Header::Span(int fixed_row, int col) const {
    if (!model_.Merge_Row(fixed_row)) return {col, col};
    const QString text = model_.Text(fixed_row, col);
    int first = col;
    int last = col;
    while (first > 0 && model_.Text(fixed_row, first - 1) == text) --first;
    while (last + 1 < model_.Cols() && model_.Text(fixed_row, last + 1) == text) ++last;
    return {first, last};
}

void Grid_Header::Paint_Band(QPainter* painter, const QRect& rect, const QString& text, bool first) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.position = first ? QStyleOptionHeader::Beginning : QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void Grid_Header::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (model_.Fixed_Rows() == 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int bands = Bands();
    // The last band takes the pixels the division leaves: 50 high in 3 bands gives 16, 16 and 18.
    const int band_height = rect.height() / bands;
    for (int r = 0; r < bands; ++r) {
        QRect band(rect.left(), rect.top() + r * band_height, rect.width(), r == bands - 1 ? rect.height() - r * band_height : band_height);
        const auto [first, last] = Span(r, logicalIndex);
        if (first != last) {
            // The span is drawn whole by its first shown column.
            int first_shown = first;
            while (first_shown < last && (isSectionHidden(first_shown) ||
                                          sectionViewportPosition(first_shown) + sectionSize(first_shown) <= 0))
                ++first_shown;
            // The other sections of the span skip this band but still paint their own unmerged
            // ones.
            if (first_shown != logicalIndex) continue;
            const int left = sectionViewportPosition(first);
            const int right = sectionViewportPosition(last) + sectionSize(last);
            band.setLeft(left);
            // QRect's right edge is inclusive, hence the 1 taken off.
            band.setRight(right - 1);
            painter->save();
            // The merged band reaches outside this section, so the clip is widened to the
            // viewport; restore puts it back for the next band.
            painter->setClipRect(viewport()->rect());
            Paint_Band(painter, band, model_.Text(r, logicalIndex), logicalIndex == 0);
            painter->restore();
            continue;
        }
        Paint_Band(painter, band, model_.Text(r, logicalIndex), logicalIndex == 0);
    }
}

}  // namespace ui
