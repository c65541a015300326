// ssdCharges, the week grid's companion: the record of each day cell at the
// line's row index.  It is no grid of its own but the records kept under
// the week grid's cells, so a line removed or re-sorted takes its records
// with it.
#pragma once

#include "TS_Week.h"

class TS_Charges {
public:
    explicit TS_Charges(ui::Grid_Model& week) : week_(week) {}

    TS_Cell Cell(int row, int col) const { return TS_Week::Cell(week_, row, col); }
    void Cell(int row, int col, const TS_Cell& cell) { TS_Week::Cell(week_, row, col, cell); }
    // The cell's tagged text, as the readers read it.
    QString Text(int row, int col) const { return Cell(row, col).Text(); }

private:
    ui::Grid_Model& week_;
};
