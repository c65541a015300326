// The engine's preview window: modeless, with first, previous, next and
// last page, "Page n of m", zoom (75 %, 100 %, page width, whole page),
// print, export, refresh (a new run, only when the report asked for it)
// and close.  It holds its run's rows and pages, so printing or exporting
// from it never reads the database again, and signals ClosePrintWindow
// when the user closes it.  It deletes itself once closed.  Opened while a
// dialog is modal, it stands above that dialog and takes input at once;
// closing it gives the input back to the dialog.  A window's own grid
// printout (a print job's pages with the callback that draws each page's
// heading) previews the same way; it exports to PDF only.
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "Page_Output.h"
#include "Report.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace reports {

class Preview_Page;

class Preview_Window : public QWidget {
    Q_OBJECT

public:
    Preview_Window(std::shared_ptr<Report> report, Report_Run run, const QString& title, bool has_refresh_button);
    // Pages laid out by a print job; `start` draws each page's heading.
    Preview_Window(Page_Set pages, Page_Start start, const QString& title);
    ~Preview_Window() override;

    // Twips, from the screen's top left; `maximised` shows it maximised.
    void Place(long left, long top, long width, long height, bool maximised);
    // Over the window it was opened from (the modal dialog, else the active
    // window), else the screen's free area, and shows it.
    void Place_Over_Opener();

    void Zoom(int level);  // as View::Zoom
    int Zoom_Level() const { return zoom_; }
    double Scale() const;  // screen pixels per twip of the shown page

    int Page() const { return page_; }  // 1-based
    int Page_Count() const { return static_cast<int>(run_.pages.pages.size()); }
    void Go_To(int page);  // held within 1 .. Page_Count()
    QString Page_Text() const;

    const Report_Run& Run() const { return run_; }
    void Refresh();  // a new run of the report; a cancelled one keeps the pages
    void Print();    // the printer dialog, then the pages
    void Export();   // asks for a file; PDF, comma-separated or text by its type

signals:
    void ClosePrintWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Preview_Window(std::shared_ptr<Report> report, Report_Run run, Page_Start start, const QString& title,
                   bool has_refresh_button);
    void Show_Placed(const QRect& pixels, bool maximised);
    void Show_Current();
    void Apply_Zoom();
    QToolButton* Button(const char* name, const QString& text, const QString& tip);

    std::shared_ptr<Report> report_;
    Report_Run run_;
    Page_Start start_;  // a print job's headings; empty for a report
    QPointer<QWidget> opener_;  // the modal dialog it was opened over, if any
    int page_ = 1;
    int zoom_ = 100;
    bool closing_signalled_ = false;

    QToolButton* cmdFirst_ = nullptr;
    QToolButton* cmdPrevious_ = nullptr;
    QToolButton* cmdNext_ = nullptr;
    QToolButton* cmdLast_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QComboBox* cboZoom_ = nullptr;
    QToolButton* cmdPrint_ = nullptr;
    QToolButton* cmdExport_ = nullptr;
    QToolButton* cmdRefresh_ = nullptr;
    QToolButton* cmdClose_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    Preview_Page* page_view_ = nullptr;
};

}  // namespace reports
