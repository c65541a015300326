// The window layer's lists, grid and tree filled as the windows fill them,
// side by side with the same data put into plain containers: a list of
// 20,000 keyed rows x 9 columns sorted on a sub-item (target 150 ms, filled
// between Begin_Update and End_Update or row by row without them), a grid
// of 20,000 rows x 12 columns (150 ms), a tree of 5,000 keyed roots (50 ms).
// The views are built but not shown (offscreen), so what is timed is the
// models and the views' notices, not painting.
#include <QApplication>
#include <QHash>

#include "Bench_Common.h"
#include "ui/DataGrid.h"
#include "ui/ListView.h"
#include "ui/TreeView.h"
#include "ui/Update_Guard.h"

namespace {

constexpr int kListRows = 20000;
constexpr int kListCols = 9;
constexpr int kGridRows = 20000;
constexpr int kGridCols = 12;
constexpr int kRoots = 5000;
constexpr int kRepeats = 11;
constexpr int kSortColumn = 3;

// The texts of row r, column c: a spread of values so the sort has work.
QString Cell(int r, int c) { return QStringLiteral("Item %1-%2").arg((r * 7919 + c * 104729) % 100003).arg(c); }

double Fill_List(int rows, bool deferred) {
    ui::ListView list;
    for (int c = 0; c < kListCols; ++c) list.Add_Column(QStringLiteral("Column %1").arg(c));
    list.SortKey(kSortColumn);
    list.Sorted(true);
    ui::ListItems& items = list.ListItems();
    return bench::Timed([&] {
        auto fill = [&] {
            for (int r = 0; r < rows; ++r) {
                ui::ListItem& item = items.Add(0, QStringLiteral("K%1").arg(r), Cell(r, 0));
                for (int c = 1; c < kListCols; ++c) item.SubItems(c, Cell(r, c));
            }
        };
        if (deferred) {
            const ui::Update_Guard<ui::ListItems> guard(items);
            fill();
        } else {
            fill();
            // The deferred end of a plain fill, as the first paint or the
            // next turn of the event loop runs it, counts too.
            items.Settle();
        }
    });
}

// The plain list as a careful engineer fills it: room kept ahead, the
// sort column's case-folded text made once a row, and the rows sorted on it.
double Fill_List_Raw(int rows) {
    struct Row {
        QString key;
        std::vector<QString> texts;
        QString sort_text;
    };
    return bench::Timed([&] {
        std::vector<Row> list;
        list.reserve(static_cast<size_t>(rows));
        QHash<QString, size_t> keys;
        keys.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            Row row{QStringLiteral("K%1").arg(r), {}, {}};
            row.texts.reserve(kListCols);
            for (int c = 0; c < kListCols; ++c) row.texts.push_back(Cell(r, c));
            row.sort_text = row.texts[kSortColumn].toCaseFolded();
            keys.insert(row.key.toCaseFolded(), list.size());
            list.push_back(std::move(row));
        }
        std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.sort_text < b.sort_text; });
    });
}

double Fill_Grid() {
    ui::DataGrid grid;
    for (int c = 0; c < kGridCols; ++c) grid.Add_Column(QStringLiteral("C%1").arg(c), QStringLiteral("Column %1").arg(c));
    return bench::Timed([&] {
        std::vector<QStringList> rows;
        rows.reserve(kGridRows);
        for (int r = 0; r < kGridRows; ++r) {
            QStringList fields;
            fields.reserve(kGridCols);
            for (int c = 0; c < kGridCols; ++c) fields << Cell(r, c);
            rows.push_back(std::move(fields));
        }
        grid.Add_Rows(rows);
    });
}

double Fill_Grid_Raw() {
    return bench::Timed([&] {
        std::vector<std::vector<QString>> rows;
        rows.reserve(kGridRows);
        for (int r = 0; r < kGridRows; ++r) {
            std::vector<QString> fields;
            fields.reserve(kGridCols);
            for (int c = 0; c < kGridCols; ++c) fields.push_back(Cell(r, c));
            rows.push_back(std::move(fields));
        }
    });
}

double Fill_Tree() {
    ui::TreeView tree;
    return bench::Timed([&] {
        const ui::Update_Guard<ui::Nodes> guard(tree.Nodes());
        for (int r = 0; r < kRoots; ++r) tree.Nodes().Add({}, ui::tvwLast, QStringLiteral("C%1").arg(r), Cell(r, 0));
    });
}

double Fill_Tree_Raw() {
    return bench::Timed([&] {
        std::vector<std::pair<QString, QString>> roots;
        QHash<QString, size_t> keys;
        for (int r = 0; r < kRoots; ++r) {
            roots.emplace_back(QStringLiteral("C%1").arg(r), Cell(r, 0));
            keys.insert(roots.back().first.toCaseFolded(), roots.size() - 1);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::vector<bench::Result> results;
    results.push_back(bench::Compare("list 20,000 x 9, sorted, Begin/End_Update", kRepeats,
                                     [](int) { return Fill_List(kListRows, true); }, [](int) { return Fill_List_Raw(kListRows); }));
    results.push_back(bench::Compare("list 20,000 x 9, sorted, row by row", kRepeats,
                                     [](int) { return Fill_List(kListRows, false); },
                                     [](int) { return Fill_List_Raw(kListRows); }));
    results.push_back(bench::Compare("list 5,000 x 9, sorted, row by row", kRepeats,
                                     [](int) { return Fill_List(5000, false); }, [](int) { return Fill_List_Raw(5000); }));
    results.push_back(bench::Compare("grid 20,000 x 12", kRepeats, [](int) { return Fill_Grid(); }, [](int) { return Fill_Grid_Raw(); }));
    results.push_back(bench::Compare("tree 5,000 roots", kRepeats, [](int) { return Fill_Tree(); }, [](int) { return Fill_Tree_Raw(); }));
    std::printf("ui_bench: models and views (not shown) against plain containers, median of %d\n", kRepeats);
    std::printf("  %-44s %12s %12s %8s %6s\n", "", "layer ms", "plain ms", "ratio", "load");
    for (const bench::Result& r : results)
        std::printf("  %-44s %12.3f %12.3f %8.2f %6.1f\n", r.what, r.service_ms, r.raw_ms, r.service_ms / r.raw_ms,
                    r.load);
    return 0;
}
