// The print job of windows that print their own grids (the timesheet
// viewer, the instant reports): a table from a Qt item model with its
// texts, alignment, fonts, backgrounds and borders, column widths in twips,
// margins and page breaks, on the printer chosen in the printer dialog or
// into a PDF file.  A callback at each page start draws the window's own
// heading; the pages go out through the same code as a template's, and
// the preview window shows them as they print.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <Qt>

#include "Page_Output.h"
#include "Page_Set.h"

class QAbstractItemModel;
class QPrinter;
class QWidget;

namespace reports {

class Preview_Window;

class Print_Job {
public:
    // A cell's borders (Border_Left | Border_Top | ...), read from the model;
    // cells without it get every side when grid lines are on.
    static constexpr int Border_Role = Qt::UserRole + 0x4B0;

    explicit Print_Job(const QAbstractItemModel& model, QString title = {});

    // Widths of the model's columns in twips; 0 leaves a column out.
    // Columns past the list are 1440 wide.
    void Column_Widths(std::vector<int> twips) { widths_ = std::move(twips); }
    // The least height of each row in twips, as the window's grid shows
    // it (a row's texts may need more); rows past the list fit their texts.
    void Row_Heights(std::vector<int> twips) { row_heights_ = std::move(twips); }
    void Margins(int left, int top, int right, int bottom);
    void Paper(const std::string& name);  // as a template names it; 20525 when unknown
    void Orientation(reports::Orientation orientation) { setup_.orientation = orientation; }
    void Header_Row(bool on) { header_row_ = on; }  // the model's column headers atop every page
    void Grid_Lines(bool on) { grid_lines_ = on; }
    // Room kept at the top of every page for what the callback draws.
    void Heading_Height(int twips) { heading_height_ = twips; }
    void Page_Break_Before(int row) { breaks_.insert(row); }
    void On_Page_Start(Page_Start callback) { page_start_ = std::move(callback); }

    const Page_Setup& Setup() const { return setup_; }
    Page_Set Lay_Out() const;

    // The printer dialog, opened in the job's orientation; false when the
    // user cancels it or the run.
    bool Print(QWidget* parent = nullptr);
    // The dialog alone, for a window whose layout follows the page chosen:
    // the printer as the user left it (the job's orientation follows it),
    // or none when cancelled.  Print_To then prints on it.
    std::unique_ptr<QPrinter> Choose_Printer(QWidget* parent = nullptr);
    bool Print_To(QPrinter& printer);
    // False when cancelled; the file is written whole or not at all.
    bool Print_To_Pdf(const QString& file);

    // Several jobs as one document on the first job's paper, each starting
    // on a new page; each job's callback gets its own pages numbered from 1.
    // The single-job members above are this with one job.
    static bool Print_To(QPrinter& printer, const std::vector<const Print_Job*>& jobs);
    static bool Print_To_Pdf(const QString& file, const std::vector<const Print_Job*>& jobs);
    // The pages of the jobs in order, and the callback that hands each page
    // to its own job's (the preview shows the same document).
    static Page_Set Lay_Out(const std::vector<const Print_Job*>& jobs, Page_Start& start);
    // The same document in the preview window, modeless, with its Print,
    // Export (PDF) and Close; over the active modal dialog when there is
    // one, taking input at once.  The window keeps copies of the jobs'
    // callbacks, which must therefore hold by value what they draw; the
    // jobs and their models may go once this returns.
    static Preview_Window* Preview(const std::vector<const Print_Job*>& jobs);

private:
    int Width_Of(int column) const;

    const QAbstractItemModel& model_;
    QString title_;
    Page_Setup setup_;
    std::vector<int> widths_;
    std::vector<int> row_heights_;
    bool header_row_ = true;
    bool grid_lines_ = true;
    int heading_height_ = 0;
    std::set<int> breaks_;
    Page_Start page_start_;
};

}  // namespace reports
