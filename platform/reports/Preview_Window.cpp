// The preview window's controls and commands.
#include "Preview_Window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "Preview_Page.h"
#include "Print_Hooks.h"
#include "View.h"
#include "ui/Twips.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

namespace reports {

namespace {

// Shows one page of a held run at a time and lets the user turn pages, zoom, print, export and run
// again. The public constructors meet in the private one, which builds the controls; a null
// report_ marks a print job and rules out refresh and row exports. Go_To clamps page_, and
// Show_Current passes it to the page widget, label and buttons. Both Place functions end in
// Show_Placed. Apply_Zoom turns zoom_ into a scale and runs again after a change of page, level or
// window size.
constexpr int Page_Gap_Px = 12;

int Pixels(long twips) {
    // No narrowing to 16 bits: a wide screen gets its whole width.
    return ui::Twips_To_Pixels(static_cast<int>(std::clamp<long>(twips, -15000000, 15000000)));
}

void Show_Error(const vb::Error& e) { vb::MsgBox(e.description, vb::vbExclamation); }

}  // namespace

Preview_Window::Preview_Window(std::shared_ptr<Report> report, Report_Run run, const QString& title,
                               bool has_refresh_button)
    : Preview_Window(std::move(report), std::move(run), Page_Start(), title, has_refresh_button) {}

// The pages are wrapped in a Report_Run with an empty first member, so paging, zoom and printing
// need no second path.
Preview_Window::Preview_Window(Page_Set pages, Page_Start start, const QString& title)
    : Preview_Window(nullptr, Report_Run{{}, std::move(pages)}, std::move(start), title, false) {}

// The modal dialog is noted before this window is shown. opener_ is a QPointer and turns null if
// the dialog is destroyed first, which the later uses test for.
Preview_Window::Preview_Window(std::shared_ptr<Report> report, Report_Run run, Page_Start start,
                               const QString& title, bool has_refresh_button)
    : QWidget(nullptr, Qt::Window),
      report_(std::move(report)),
      run_(std::move(run)),
      start_(std::move(start)),
      opener_(QApplication::activeModalWidget()) {
    setObjectName(QStringLiteral("frmPreview"));
    // Closing deletes the object, so it must be created with new and not be touched after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    cmdFirst_ = Button("cmdFirst", QStringLiteral("|<"), QStringLiteral("First Page"));
    cmdPrevious_ = Button("cmdPrevious", QStringLiteral("<"), QStringLiteral("Previous Page"));
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setContentsMargins(8, 0, 8, 0);
    cmdNext_ = Button("cmdNext", QStringLiteral(">"), QStringLiteral("Next Page"));
    cmdLast_ = Button("cmdLast", QStringLiteral(">|"), QStringLiteral("Last Page"));
    cboZoom_ = new QComboBox(this);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    cboZoom_->setToolTip(QStringLiteral("Zoom"));
    // Each entry carries its level as item data: Zoom finds an entry by it, and the handler below
    // reads it back.
    cboZoom_->addItem(QStringLiteral("75 %"), 75);
    cboZoom_->addItem(QStringLiteral("100 %"), 100);
    cboZoom_->addItem(QStringLiteral("150 %"), 150);
    cboZoom_->addItem(QStringLiteral("Page Width"), crZoomPageWidth);
    cboZoom_->addItem(QStringLiteral("Whole Page"), crZoomWholePage);
    cmdPrint_ = Button("cmdPrint", QStringLiteral("&Print..."), QStringLiteral("Print the report"));
    cmdExport_ = Button("cmdExport", QStringLiteral("&Export..."), QStringLiteral("Export the report to a file"));
    cmdRefresh_ = Button("cmdRefresh", QStringLiteral("&Refresh"), QStringLiteral("Run the report again"));
    cmdRefresh_->setVisible(has_refresh_button && report_);
    cmdClose_ = Button("cmdClose", QStringLiteral("&Close"), QStringLiteral("Close the preview"));
    for (QWidget* w : {static_cast<QWidget*>(cmdFirst_), static_cast<QWidget*>(cmdPrevious_),
                       static_cast<QWidget*>(lblPage_), static_cast<QWidget*>(cmdNext_),
                       static_cast<QWidget*>(cmdLast_), static_cast<QWidget*>(cboZoom_)})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(cmdPrint_);
    bar->addWidget(cmdExport_);
    bar->addWidget(cmdRefresh_);
    bar->addStretch(1);
    bar->addWidget(cmdClose_);

    page_view_ = new Preview_Page;
    // The page widget gets its own copy of the callback; changing start_ later would not reach it.
    page_view_->On_Page_Start(start_);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPages"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the page widget, which was made without a parent.
    scroll_->setWidget(page_view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(cmdFirst_, &QToolButton::clicked, this, [this] { Go_To(1); });
    connect(cmdPrevious_, &QToolButton::clicked, this, [this] { Go_To(page_ - 1); });
    connect(cmdNext_, &QToolButton::clicked, this, [this] { Go_To(page_ + 1); });
    connect(cmdLast_, &QToolButton::clicked, this, [this] { Go_To(Page_Count()); });
    connect(cmdPrint_, &QToolButton::clicked, this, &Preview_Window::Print);
    connect(cmdExport_, &QToolButton::clicked, this, &Preview_Window::Export);
    connect(cmdRefresh_, &QToolButton::clicked, this, &Preview_Window::Refresh);
    connect(cmdClose_, &QToolButton::clicked, this, &QWidget::close);
    // activated fires only on the user's choice, so the setCurrentIndex call inside Zoom does not
    // come back here.
    connect(cboZoom_, &QComboBox::activated, this, [this](int index) { Zoom(cboZoom_->itemData(index).toInt()); });

    // Window shortcuts work whichever of the controls has the focus.
    const auto key = [this](QKeySequence sequence, auto slot) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { Go_To(page_ + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { Go_To(page_ - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { Go_To(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { Go_To(Page_Count()); });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });

    // These come last because they use the controls and the page widget made above.
    Zoom(100);
    Show_Current();
}

Preview_Window::~Preview_Window() = default;

QToolButton* Preview_Window::Button(const char* name, const QString& text, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void Preview_Window::Place(long left, long top, long width, long height, bool maximised) {
    // The floors of 200 by 150 pixels apply to zero and negative sizes too.
    Show_Placed(QRect(Pixels(left), Pixels(top), std::max(200, Pixels(width)), std::max(150, Pixels(height))),
                maximised);
}

void Preview_Window::Place_Over_Opener() {
    const QWidget* over = opener_ ? opener_.data() : QApplication::activeWindow();
    QRect pixels;
    if (over && over->isVisible()) {
        pixels = over->frameGeometry();
        // The opener's own size would hide a small dialog's page: a page's
        // width at least, within the screen.
        const QScreen* screen = over->screen();
        const QRect free = screen ? screen->availableGeometry() : pixels;
        // A 400 by 300 dialog gives 900 by 700, cut to 800 by 600 if the screen has only that
        // free.
        pixels.setSize(pixels.size().expandedTo(QSize(900, 700)).boundedTo(free.size()));
        // The size already fits the screen, so pulling one edge inside cannot push the opposite
        // one out.
        if (pixels.right() > free.right()) pixels.moveRight(free.right());
        if (pixels.bottom() > free.bottom()) pixels.moveBottom(free.bottom());
        if (pixels.left() < free.left()) pixels.moveLeft(free.left());
        if (pixels.top() < free.top()) pixels.moveTop(free.top());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        pixels = screen->availableGeometry();
    } else {
        pixels = QRect(0, 0, 900, 700);
    }
    Show_Placed(pixels, false);
}

void Preview_Window::Show_Placed(const QRect& pixels, bool maximised) {
    setGeometry(pixels);
    // A modal dialog blocks every window but its own transients.  Being
    // the dialog's transient (not its child) keeps the preview above the
    // dialog and usable, and lets it outlive the dialog as any preview does.
    if (opener_ && opener_->windowHandle()) {
        // winId forces the native window to exist; until then windowHandle() is null. This comes
        // before the show, so the window already belongs to the dialog when it appears.
        winId();
        windowHandle()->setTransientParent(opener_->windowHandle());
    }
    if (maximised) showMaximized();
    else show();
    // Showing lays out the scroll area, so the fitted levels are worked out again from its real
    // size.
    Apply_Zoom();
}

QString Preview_Window::Page_Text() const {
    // An empty set reads "Page 0 of 0", although page_ itself stays at 1.
    return QStringLiteral("Page %1 of %2").arg(Page_Count() ? page_ : 0).arg(Page_Count());
}

void Preview_Window::Go_To(int page) {
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // pages, which clamp requires. With 5 pages, 9 becomes 5 and 0 becomes 1.
    page_ = std::clamp(page, 1, std::max(1, Page_Count()));
    Show_Current();
}

void Preview_Window::Show_Current() {
    // The page widget keeps the address of run_.pages, not a copy, so a new run has to be assigned
    // into the same run_. Number 0 leaves the paper blank.
    page_view_->Show_Page(run_.pages, Page_Count() ? page_ : 0);
    lblPage_->setText(Page_Text());
    cmdFirst_->setEnabled(page_ > 1);
    cmdPrevious_->setEnabled(page_ > 1);
    cmdNext_->setEnabled(page_ < Page_Count());
    cmdLast_->setEnabled(page_ < Page_Count());
    Apply_Zoom();
}

void Preview_Window::Zoom(int level) {
    // The two fitted levels are codes rather than percentages and bypass the clamp; another level
    // such as 1000 becomes 400.
    zoom_ = level == crZoomPageWidth || level == crZoomWholePage ? level : std::clamp(level, 25, 400);
    int index = cboZoom_->findData(zoom_);
    // A level not yet listed, such as 125, is appended so that the box can show it, and is found
    // again next time.
    if (index < 0) {
        cboZoom_->addItem(QStringLiteral("%1 %").arg(zoom_), zoom_);
        index = cboZoom_->count() - 1;
    }
    cboZoom_->setCurrentIndex(index);
    Apply_Zoom();
}

double Preview_Window::Scale() const { return page_view_->Scale(); }

void Preview_Window::Apply_Zoom() {
    const Page_Setup& setup = run_.pages.setup;
    const double screen = logicalDpiX() / 1440.0;
    // Preview_Page makes itself up to two pixels larger than the scaled paper; the gap keeps a
    // fitted page within this room.
    const QSize room = scroll_->viewport()->size() - QSize(Page_Gap_Px, Page_Gap_Px);
    // At 96 dpi a twip is 1/15 pixel; 150 % makes that 0.1, and upright A4 about 1191 pixels wide.
    double scale = zoom_ / 100.0 * screen;
    if (zoom_ == crZoomPageWidth) {
        // The floor of 1 keeps the scale above zero when the viewport is smaller than the gap.
        scale = std::max(1, room.width()) / static_cast<double>(setup.Page_Width());
    } else if (zoom_ == crZoomWholePage) {
        // The smaller ratio wins, so neither side of the page overflows.
        scale = std::min(std::max(1, room.width()) / static_cast<double>(setup.Page_Width()),
                         std::max(1, room.height()) / static_cast<double>(setup.Page_Height()));
    }
    page_view_->Scale(scale);
}

void Preview_Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Percentages come out the same here; the fitted levels follow the new room.
    Apply_Zoom();
}

void Preview_Window::Refresh() {
    if (!report_) return;  // a print job's pages are the window's own grid as it was
    try {
        Progress progress(windowTitle());
        // Assigned only after Run has returned, so a cancel or an error leaves the old rows and
        // pages in place.
        run_ = report_->Run(progress);
        // Holds the page within the new count: page 9 becomes 4 if the new run has 4 pages.
        Go_To(page_);
    } catch (const Run_Cancelled&) {
    } catch (const vb::Error& e) {
        Show_Error(e);
    }
}

void Preview_Window::Print() {
    try {
        QPrinter printer(QPrinter::HighResolution);
        // Set ahead of the dialog so it opens with the pages' paper and orientation.
        // Page_Output::Print sets them again, so the pages' own layout is what prints.
        printer.setPageLayout(Qt_Page_Layout(run_.pages.setup));
        // Names the job unless the pages carry a title, which Page_Output::Print puts in its
        // place.
        printer.setDocName(windowTitle());
        if (!Ask_Printer(printer, this)) return;
        Progress progress(windowTitle());
        Page_Output::Print(run_.pages, printer, progress, start_);
    } catch (const Run_Cancelled&) {
    } catch (const vb::Error& e) {
        Show_Error(e);
    }
}

void Preview_Window::Export() {
    try {
        const QString pdf = QStringLiteral("PDF Document (*.pdf)");
        const QString csv = QStringLiteral("Comma Separated Values (*.csv)");
        const QString text = QStringLiteral("Text Files (*.txt)");
        // A print job's pages have no rows of their own to write as text.
        const QString filter = report_ ? pdf + ";;" + csv + ";;" + text : pdf;
        QString selected = pdf;
        QString file = Ask_Save_File(this, QStringLiteral("Export Report"), filter, selected);
        if (file.isEmpty()) return;
        const QString suffix = QFileInfo(file).suffix().toLower();
        Export_Format format = crEFTPortableDocFormat;
        // A known suffix outranks the chosen filter: "a.csv" under the PDF filter is written as
        // comma-separated, while "a" under the text filter becomes text. A print job stays at PDF.
        if (report_ && (suffix == QLatin1String("csv") || (suffix != QLatin1String("pdf") && selected == csv)))
            format = crEFTCommaSeparatedValues;
        else if (report_ && (suffix == QLatin1String("txt") || (suffix != QLatin1String("pdf") && selected == text)))
            format = crEFTText;
        // A report keeps an unfamiliar suffix, so "a.dat" stays as typed; for a print job it
        // becomes "a.dat.pdf".
        if (suffix.isEmpty() || (!report_ && suffix != QLatin1String("pdf")))
            file += format == crEFTPortableDocFormat ? ".pdf" : format == crEFTText ? ".txt" : ".csv";
        Progress progress(windowTitle());
        if (report_) report_->Write(run_, file.toStdString(), format, progress);
        else Page_Output::Write_Pdf_File(run_.pages, file, progress, start_);
    } catch (const Run_Cancelled&) {
    } catch (const vb::Error& e) {
        Show_Error(e);
    }
}

void Preview_Window::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The flag limits the signal to one per window even if another close is accepted. Receivers
    // run while the window still exists, as the deletion follows this handler.
    if (event->isAccepted() && !closing_signalled_) {
        closing_signalled_ = true;
        emit ClosePrintWindow();
        if (opener_ && opener_->isVisible()) opener_->activateWindow();
    }
}

}  // namespace reports
