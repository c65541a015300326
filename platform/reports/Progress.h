// The progress of a long run (rows read, pages laid out, pages written)
// with a Cancel button.  A run that is cancelled stops at its next step:
// Progress throws Run_Cancelled, which the destinations catch, so nothing
// is previewed, printed or written.  Tests install a hook in place of the
// dialog, as they answer message boxes.
#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QString>

class QProgressDialog;

namespace reports {

struct Progress_State {
    enum class Stage { Reading, Laying_Out, Writing };
    Stage stage = Stage::Reading;
    long rows = 0;   // rows read
    long pages = 0;  // pages laid out, then pages written
};

// Thrown at the step where the user cancelled.
struct Run_Cancelled {};

class Progress {
public:
    // Answers every step in place of the dialog: false cancels the run.
    using Hook = std::function<bool(const Progress_State&)>;
    static Hook Set_Hook(Hook hook);  // returns the one it replaces

    explicit Progress(QString title);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Row_Read();
    void Page_Laid_Out();
    void Page_Written(long page);
    const Progress_State& State() const { return state_; }

private:
    void Step();

    QString title_;
    Progress_State state_;
    QElapsedTimer timer_;
    qint64 shown_at_ = -1;  // the dialog's last update, ms after the start
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace reports
