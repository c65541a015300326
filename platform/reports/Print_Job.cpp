// Laying a model's rows out as table pages: rows never split across pages,
// the header row repeats, and a forced break starts a page before its row.
#include "Print_Job.h"

#include <algorithm>
#include <memory>

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QPrinter>

#include "Preview_Window.h"
#include "Print_Hooks.h"
#include "Report_Errors.h"
#include "Text_Measure.h"

namespace reports {

namespace {

// Turns item model rows into pages of box and text operations, then sends them to a printer, a PDF
// file or the preview. The setters only store settings; the single-job Lay_Out reads them and the
// model afresh on each call, so they must be made first. The many-job Lay_Out joins those page
// sets and builds one callback that finds the job owning a page. Both print paths go through it,
// and report a cancelled run as false.
constexpr double Pad_X = 60;
constexpr double Pad_Y = 30;

// A stored brush is told by its exact type and gives its colour; other values are tried as a
// colour. An invalid result means the model set none, and callers test for that.
QColor Colour_Of(const QVariant& v) {
    if (v.canConvert<QBrush>() && v.userType() == QMetaType::QBrush) return v.value<QBrush>().color();
    if (v.canConvert<QColor>()) return v.value<QColor>();
    return {};
}

// One table cell with its model roles resolved, so measuring and drawing work from the same
// values.
struct Cell {
    QString text;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    Font_Spec font;
    QColor fill, colour = Qt::black;
    int borders = Border_All;
};

}  // namespace

Print_Job::Print_Job(const QAbstractItemModel& model, QString title) : model_(model), title_(std::move(title)) {}

// Negative margins become 0, so -100 on the left gives a body starting at the paper's edge.
void Print_Job::Margins(int left, int top, int right, int bottom) {
    setup_.left = std::max(0, left);
    setup_.top = std::max(0, top);
    setup_.right = std::max(0, right);
    setup_.bottom = std::max(0, bottom);
}

// The name is stored only once Paper_Size has accepted it, so setup_.paper never holds an unknown
// name.
void Print_Job::Paper(const std::string& name) {
    if (!Paper_Size(name, setup_.width, setup_.height))
        Raise_Report_Error(errBadTemplate, "Print_Job.Paper", "Unknown paper \"" + name + "\".");
    setup_.paper = name;
}

// With widths {2000, -5}, column 0 is 2000 wide, column 1 is 0 and so left out, and column 2 gets
// 1440. Measuring, drawing and the search for the last filled row all rely on this one answer.
int Print_Job::Width_Of(int column) const {
    return column < static_cast<int>(widths_.size()) ? std::max(0, widths_[static_cast<size_t>(column)]) : 1440;
}

Page_Set Print_Job::Lay_Out() const {
    Page_Set set;
    set.title = title_;
    set.setup = setup_;
    Text_Measure measure;
    const QRectF body = setup_.Body();
    const int columns = model_.columnCount();

    auto cell_of = [&](const QVariant& text, const QVariant& align, const QVariant& font, const QVariant& fill,
                       const QVariant& colour, const QVariant& borders, bool header) {
        Cell c;
        c.text = text.toString();
        if (align.isValid()) c.flags = align.toInt();
        // A model often gives only a horizontal alignment; without a vertical flag the text is
        // centred in the row.
        if (!(c.flags & Qt::AlignVertical_Mask)) c.flags |= Qt::AlignVCenter;
        c.flags |= Qt::TextWordWrap;
        if (font.canConvert<QFont>() && font.isValid()) c.font = Text_Measure::Spec_Of(font.value<QFont>());
        else c.font.bold = header;
        c.fill = Colour_Of(fill);
        const QColor fg = Colour_Of(colour);
        if (fg.isValid()) c.colour = fg;
        // Header cells pass an invalid value here, so their borders follow the grid lines setting
        // alone.
        c.borders = borders.isValid() ? borders.toInt() : (grid_lines_ ? Border_All : 0);
        return c;
    };
    // A row is as high as its tallest visible cell: the wrapped text plus 30 above and below. The
    // wrapping width must match the one emit_row draws with, or text would be cut or leave gaps. A
    // column 1440 wide wraps at 1320; one 100 wide would give -20, so it is held at 1.
    auto row_height = [&](const std::vector<Cell>& cells) {
        double h = 0;
        for (int col = 0; col < columns; ++col) {
            const double w = Width_Of(col);
            if (w <= 0) continue;
            const Cell& c = cells[static_cast<size_t>(col)];
            h = std::max(h, measure.Wrapped_Height(c.font, c.text, std::max(1.0, w - 2 * Pad_X)) + 2 * Pad_Y);
        }
        return h;
    };
    // Each visible cell adds its box before its text, so the fill comes ahead of the words in the
    // page's list. Skipped columns do not advance x, and the ones after them close up.
    auto emit_row = [&](Page& page, const std::vector<Cell>& cells, double y, double h) {
        double x = body.left();
        for (int col = 0; col < columns; ++col) {
            const double w = Width_Of(col);
            if (w <= 0) continue;
            const Cell& c = cells[static_cast<size_t>(col)];
            Draw_Op box;
            box.kind = Draw_Op::Kind::Box;
            box.rect = QRectF(x, y, w, h);
            box.fill = c.fill;
            box.borders = c.borders;
            box.pen_width = c.borders ? 15 : 0;
            page.ops.push_back(box);
            Draw_Op text;
            text.kind = Draw_Op::Kind::Text;
            text.rect = QRectF(x + Pad_X, y + Pad_Y, std::max(1.0, w - 2 * Pad_X), h - 2 * Pad_Y);
            text.text = c.text;
            text.font = c.font;
            text.flags = c.flags;
            text.colour = c.colour;
            page.ops.push_back(std::move(text));
            x += w;
        }
    };

    std::vector<Cell> header;
    double header_h = 0;
    if (header_row_) {
        for (int col = 0; col < columns; ++col)
            header.push_back(cell_of(model_.headerData(col, Qt::Horizontal, Qt::DisplayRole),
                                     model_.headerData(col, Qt::Horizontal, Qt::TextAlignmentRole),
                                     model_.headerData(col, Qt::Horizontal, Qt::FontRole),
                                     model_.headerData(col, Qt::Horizontal, Qt::BackgroundRole),
                                     model_.headerData(col, Qt::Horizontal, Qt::ForegroundRole), QVariant(), true));
        // Measured once, since the header is the same on each page.
        header_h = row_height(header);
    }

    double y = 0;
    bool fresh = true;  // no data row on the current page yet
    // Starts below the heading room and repeats the header. Setting fresh tells the row loop that
    // a further break here would only leave a page without rows.
    auto new_page = [&] {
        set.pages.emplace_back();
        y = body.top() + heading_height_;
        if (header_row_) {
            emit_row(set.pages.back(), header, y, header_h);
            y += header_h;
        }
        fresh = true;
    };
    // Opened before any row is read, so a model without rows still yields one page.
    new_page();
    const int rows = model_.rowCount();
    // Rows with nothing to show after the last row that shows text never
    // open a page of their own.
    int last_filled = -1;
    // Searches upwards and stops at the first row with text in a visible column. If there is none,
    // last_filled stays -1 and each row counts as trailing.
    for (int row = rows - 1; row >= 0 && last_filled < 0; --row)
        for (int col = 0; col < columns && last_filled < 0; ++col)
            if (Width_Of(col) > 0 && !model_.index(row, col).data(Qt::DisplayRole).toString().trimmed().isEmpty())
                last_filled = row;
    std::vector<Cell> cells;
    for (int row = 0; row < rows; ++row) {
        cells.clear();
        for (int col = 0; col < columns; ++col) {
            const QModelIndex i = model_.index(row, col);
            cells.push_back(cell_of(i.data(Qt::DisplayRole), i.data(Qt::TextAlignmentRole), i.data(Qt::FontRole),
                                    i.data(Qt::BackgroundRole), i.data(Qt::ForegroundRole), i.data(Border_Role),
                                    false));
        }
        double h = row_height(cells);
        // The stored height is only a minimum: 300 asked with text needing 420 gives 420.
        if (row < static_cast<int>(row_heights_.size())) h = std::max(h, static_cast<double>(row_heights_[static_cast<size_t>(row)]));
        // The half twip absorbs rounding: with a body ending at 15000, a row ending at 15000.4
        // still fits and one ending at 15000.6 does not.
        const bool past_the_page = breaks_.count(row) || y + h > body.bottom() + 0.5;
        // Must come before new_page, or blank trailing rows would open a page. Those that still
        // fit on the current page are drawn.
        if (!fresh && past_the_page && row > last_filled) break;
        // On a fresh page the row is placed even if it is too tall, so it runs past the body
        // instead of opening page after page. It also means a break before row 0 adds no empty
        // page.
        if (!fresh && past_the_page) new_page();
        emit_row(set.pages.back(), cells, y, h);
        y += h;
        fresh = false;
    }
    return set;
}

// Jobs of two and three pages give owners (A,1), (A,2), (B,1), (B,2), (B,3), so document page 4
// calls B's callback with page 2.
Page_Set Print_Job::Lay_Out(const std::vector<const Print_Job*>& jobs, Page_Start& start) {
    Page_Set all;
    // For each page of the document: its job's callback (a copy, so a
    // preview may outlive the jobs) and its page within the job.
    std::vector<std::pair<std::shared_ptr<const Page_Start>, int>> owners;
    for (const Print_Job* job : jobs) {
        Page_Set set = job->Lay_Out();
        // Every job yields at least one page, so this holds for the first job only, which sets the
        // title and paper.
        if (all.pages.empty()) {
            all.title = set.title;
            all.setup = set.setup;
        }
        // One copy per job, shared by all its pages.
        const auto callback = std::make_shared<const Page_Start>(job->page_start_);
        for (size_t p = 0; p < set.pages.size(); ++p) {
            owners.emplace_back(callback, static_cast<int>(p) + 1);
            all.pages.push_back(std::move(set.pages[p]));
        }
    }
    start = [owners = std::move(owners)](QPainter& painter, const QRectF& body, int page) {
        if (page < 1 || page > static_cast<int>(owners.size())) return;
        const auto& [callback, own_page] = owners[static_cast<size_t>(page - 1)];
        // A job without a callback stores an empty function, and calling that would throw.
        if (*callback) (*callback)(painter, body, own_page);
    };
    return all;
}

// Returns null for an empty list. Lay_Out must run before start is moved into the window, because
// it is what fills start.
Preview_Window* Print_Job::Preview(const std::vector<const Print_Job*>& jobs) {
    if (jobs.empty()) return nullptr;
    Page_Start start;
    Page_Set pages = Lay_Out(jobs, start);
    const QString title = jobs.front()->title_;
    auto* window = new Preview_Window(std::move(pages), std::move(start), title);
    window->Place_Over_Opener();
    return window;
}

// Nothing to print counts as success. Progress is made before the layout so that its clock covers
// that time too, and inside the try so that it is gone before false is returned. Errors other than
// a cancel pass through to the caller.
bool Print_Job::Print_To(QPrinter& printer, const std::vector<const Print_Job*>& jobs) {
    if (jobs.empty()) return true;
    try {
        Progress progress(jobs.front()->title_);
        Page_Start start;
        const Page_Set pages = Lay_Out(jobs, start);
        Page_Output::Print(pages, printer, progress, start);
        return true;
    } catch (const Run_Cancelled&) {
        return false;
    }
}

bool Print_Job::Print_To(QPrinter& printer) { return Print_To(printer, {this}); }

bool Print_Job::Print_To_Pdf(const QString& file) { return Print_To_Pdf(file, {this}); }

// The page layout is set first so the dialog opens with the job's paper and orientation. On cancel
// setup_ stays as it was. Afterwards only the orientation is taken back, and it takes effect at
// the next Lay_Out.
std::unique_ptr<QPrinter> Print_Job::Choose_Printer(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(Qt_Page_Layout(setup_));
    printer->setDocName(title_);
    if (!Ask_Printer(*printer, parent)) return nullptr;
    // The dialog may have turned the page.
    setup_.orientation = printer->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                                        : Orientation::Portrait;
    return printer;
}

// Choosing comes first because the layout must use the orientation picked in the dialog.
bool Print_Job::Print(QWidget* parent) {
    const std::unique_ptr<QPrinter> printer = Choose_Printer(parent);
    return printer && Print_To(*printer);
}

bool Print_Job::Print_To_Pdf(const QString& file, const std::vector<const Print_Job*>& jobs) {
    try {
        // An empty list has no front job to take a title from.
        Progress progress(jobs.empty() ? QString() : jobs.front()->title_);
        Page_Start start;
        const Page_Set pages = Lay_Out(jobs, start);
        Page_Output::Write_Pdf_File(pages, file, progress, start);
        return true;
    } catch (const Run_Cancelled&) {
        return false;
    }
}

}  // namespace reports
