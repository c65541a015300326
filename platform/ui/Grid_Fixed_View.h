// The columns of a grid that stay put while the others scroll sideways (the
// text columns of a week beside its days): a second view over the grid's
// model and selection, laid over the grid's left edge, showing only those
// columns and following the grid's rows.  Clicks on it are the grid's own.
#pragma once

#include <QTableView>

namespace ui {

class Grid_View;

class Grid_Fixed_View : public QTableView {
    Q_OBJECT

public:
    explicit Grid_Fixed_View(Grid_View& grid);

    // Columns 0 to count - 1 stay put; 0 hides the view.
    void Columns(int count);
    int Columns() const { return count_; }
    // The pixels the fixed columns take.
    int Fixed_Width() const;
    // Takes the grid's column widths, hidden columns, row height and place.
    void Follow_Grid();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Grid_View& grid_;
    int count_ = 0;
};

}  // namespace ui
