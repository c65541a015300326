// What the data grid and the flex grid share: a QTableView over a
// Grid_Model, its input handed to one Grid_Events (keys, clicks, head
// clicks), the one editor placed by the delegate, the columns' widths and
// hidden states applied from their descriptions, and the view's current
// cell kept to the state machine's.
#pragma once

#include <QTableView>

#include "Grid_Events.h"
#include "Grid_Model.h"

namespace ui {

class Grid_Delegate;
class Grid_Fixed_View;
class Grid_Header;

class Grid_View : public QTableView {
    Q_OBJECT

public:
    explicit Grid_View(QWidget* parent = nullptr);
    ~Grid_View() override;

    Grid_Model& Model() { return *model_; }
    const Grid_Model& Model() const { return *model_; }
    Grid_Events& Events() { return *events_; }
    const Grid_Events& Events() const { return *events_; }
    Grid_Header& Header() { return *header_; }

    // Stops repainting while a window rebuilds the rows (the desktop's
    // window-update lock); calls nest.
    void Freeze();
    void Thaw();

    // Columns 0 to count - 1 stay at the left while the others scroll
    // sideways (0: every column scrolls); the cursor is never left under
    // them.
    void Fixed_Columns(int count);
    int Fixed_Columns() const;
    // The pixels the fixed columns take at the viewport's left (0 with none).
    int Fixed_Width() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // The rows or columns scrolled by the scroll bars or the wheel, or by
    // code; not when the view only follows the cursor to a cell.
    void Scroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Grid_Fixed_View;
    void Click_At(const QModelIndex& at);
    void Double_Click_At(const QModelIndex& at);
    // The view that shows the cell: the fixed columns' or this one.
    QTableView& View_Of(int col);
    void Apply_Columns();
    void Show_Current();
    void Place_Editor();

    Grid_Model* model_;
    Grid_Events* events_;
    Grid_Delegate* delegate_;
    Grid_Header* header_;
    Grid_Fixed_View* fixed_ = nullptr;
    int frozen_ = 0;
    bool following_ = false;  // scrolling to the current cell
};

}  // namespace ui
