// The progress dialog appears only once a run has taken half a second, and
// is brought up to date at most every 50 ms, so short runs show nothing and
// long ones cost little.
#include "Progress.h"

#include <QApplication>
#include <QProgressDialog>

namespace reports {

namespace {

// Counts rows and pages and passes each step to the installed hook or, failing that, to a dialog
// made on demand. The three public step methods update the state and then call Step, which is
// where a cancel becomes a thrown Run_Cancelled. The hook is shared by all runs, while the state,
// clock and dialog belong to one Progress.
Progress::Hook& Installed_Hook() {
    static Progress::Hook hook;
    return hook;
}

constexpr qint64 Show_After_Ms = 500;
constexpr qint64 Update_Every_Ms = 50;

}  // namespace

Progress::Hook Progress::Set_Hook(Hook hook) {
    Hook previous = std::move(Installed_Hook());
    Installed_Hook() = std::move(hook);
    return previous;
}

Progress::Progress(QString title) : title_(std::move(title)) { timer_.start(); }

Progress::~Progress() = default;

void Progress::Row_Read() {
    state_.stage = Progress_State::Stage::Reading;
    ++state_.rows;
    Step();
}

void Progress::Page_Laid_Out() {
    state_.stage = Progress_State::Stage::Laying_Out;
    ++state_.pages;
    Step();
}

void Progress::Page_Written(long page) {
    state_.stage = Progress_State::Stage::Writing;
    state_.pages = page;
    Step();
}

void Progress::Step() {
    // A hook sees every step, with no time limits applied.
    if (const Hook& hook = Installed_Hook()) {
        if (!hook(state_)) throw Run_Cancelled{};
        return;
    }
    // Widgets need a QApplication; without one the run goes on with no dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const qint64 now = timer_.elapsed();
    // After an update at 500 ms, a step at 530 is skipped and one at 550 is shown.
    if (now < Show_After_Ms || (shown_at_ >= 0 && now - shown_at_ < Update_Every_Ms)) return;
    shown_at_ = now;
    if (!dialog_) {
        // A range of 0 to 0 shows a busy bar, as the total is unknown.
        dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Reading rows..."), QStringLiteral("Cancel"), 0, 0);
        dialog_->setObjectName(QStringLiteral("dlgReportProgress"));
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->show();
    }
    switch (state_.stage) {
        case Progress_State::Stage::Reading:
            dialog_->setLabelText(QStringLiteral("Rows read: %1").arg(state_.rows));
            break;
        case Progress_State::Stage::Laying_Out:
            dialog_->setLabelText(QStringLiteral("Rows read: %1\nPages laid out: %2").arg(state_.rows).arg(state_.pages));
            break;
        case Progress_State::Stage::Writing:
            dialog_->setLabelText(QStringLiteral("Writing page %1").arg(state_.pages));
            break;
    }
    // The click on Cancel is only delivered here, so the test must follow it.
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled()) throw Run_Cancelled{};
}

}  // namespace reports
