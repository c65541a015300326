// The preview a report window holds between runs.
#include "Report_Preview.h"

#include <QObject>

#include "Report_Launch.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "reports/View.h"

// Holds one report preview between runs: Open stores the view, its window and the closing
// connection, and Release cuts that connection before it drops the view, so a closing that follows
// from the drop can't call back.
Report_Preview::~Report_Preview() { Release(); }

// This doesn't close the window. It may be called with nothing open, since disconnecting an empty
// connection does nothing.
void Report_Preview::Release_Window() {
    QObject::disconnect(closed_);
    window_ = nullptr;
}

// Release the earlier window first, because a new connection overwrites closed_ without cutting
// the old one.
void Report_Preview::Open(reports::Report& report, const std::string& title, const Client_Session& session,
                          std::function<void()> closed) {
    const Report_Launch::Preview_Size size = Report_Launch::Main_Window_Size(session);
    view_ = report.Preview(title, 1, 1, size.width, size.height);
    if (!view_ || !view_->Window()) return;  // cancelled
    window_ = view_->Window();
    closed_ = QObject::connect(window_.data(), &reports::Preview_Window::ClosePrintWindow, window_.data(),
                               [closed = std::move(closed)] {
                                   if (closed) closed();
                               });
}

void Report_Preview::Release_View() { view_.reset(); }

void Report_Preview::Release() {
    Release_Window();
    Release_View();
}
