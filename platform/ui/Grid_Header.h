// The grid's column heads: the columns' captions, or for a flex grid its
// fixed rows, one band each, where a merged fixed row shows adjacent cells
// of equal text as one.
#pragma once

#include <QHeaderView>

namespace ui {

class Grid_Model;

class Grid_Header : public QHeaderView {
    Q_OBJECT

public:
    Grid_Header(Grid_Model& model, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The first and last column of the merged head cell that `col` is in on
    // fixed row `fixed_row` (the column alone when that row is not merged).
    std::pair<int, int> Span(int fixed_row, int col) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int Bands() const;
    void Paint_Band(QPainter* painter, const QRect& rect, const QString& text, bool first) const;

    Grid_Model& model_;
};

}  // namespace ui
