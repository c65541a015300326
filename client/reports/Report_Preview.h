// The preview a report window holds between runs (the analysis and expense
// windows): the view of its last run and that run's preview window, whose
// closing the window hears until it lets go of it before the next run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QMetaObject>
#include <QPointer>

class Client_Session;

namespace reports {
class Preview_Window;
class Report;
class View;
}  // namespace reports

class Report_Preview {
public:
    Report_Preview() = default;
    ~Report_Preview();
    Report_Preview(const Report_Preview&) = delete;
    Report_Preview& operator=(const Report_Preview&) = delete;

    // Lets go of the held preview window: its closing no longer reaches us.
    void Release_Window();
    // Opens the report's preview under `title` at the main window's size
    // (left and top 1, no narrowing) and holds its view and window;
    // `closed` runs when the user closes that window.
    void Open(reports::Report& report, const std::string& title, const Client_Session& session,
              std::function<void()> closed);
    void Release_View();
    // The window, then the view.
    void Release();

    reports::View* View() const { return view_.get(); }
    reports::Preview_Window* Window() const { return window_.data(); }

private:
    std::shared_ptr<reports::View> view_;
    QPointer<reports::Preview_Window> window_;
    QMetaObject::Connection closed_;
};
