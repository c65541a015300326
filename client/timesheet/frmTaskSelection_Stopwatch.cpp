// The entry dialog's stopwatch: start, pause, resume and stop on two
// one-minute timers (a tick adds one minute and never reads the clock),
// typed start, end and paused times, and the duration worked out from
// them.  Its texts go back to the timesheet window through StartTime,
// EndTime, PausedTime and Duration.
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "Client_Trap.h"
#include "frmTaskSelection.h"
#include "modGeneral.h"
#include "ui/App.h"
#include "ui/TextBox.h"
#include "ui/Validation.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

constexpr int kDay_Minutes = 1440;
constexpr int kValidate_Limit = 1439;  // hours the validation lets a box hold before its own check

// The zero times a box may hold and still count as empty.
bool Zero_Form(const QString& text) {
    // The match is exact and nothing is trimmed, so callers test for blank text separately.
    return text == QLatin1String("00:00") || text == QLatin1String("0:00") || text == QLatin1String("0:0");
}

// The same conversion serves both ways: given text it yields minutes, 01:30 becoming 90, and given
// a number, as in HHMM below, it yields the text.
long Minutes_Of(const QString& text) {
    return vb::CLng(modGeneral::Convert_Minutes_HHMM(vb::Variant(text.toStdString())));
}

QString HHMM(long minutes) {
    return QString::fromStdString(vb::CStr(modGeneral::Convert_Minutes_HHMM(vb::Variant(minutes))));
}

// The colour comes from the application's default palette and only the box's Base role changes, so
// the rest of its palette is kept.
void Box_Background(ui::TextBox& box, QPalette::ColorRole role) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, QPalette().color(role));
    box.setPalette(palette);
}

}  // namespace

// Must run once, after the controls exist: Qt keeps repeated connections, and a second call would
// run each handler twice, so that one click would both start and stop the watch.
void frmTaskSelection::Connect_Stopwatch() {
    connect(cmdStartStop_, &QPushButton::clicked, this, &frmTaskSelection::cmdStartStop_Click);
    connect(cmdPauseResume_, &QPushButton::clicked, this, &frmTaskSelection::cmdPauseResume_Click);
    connect(tmrStopWatch_, &QTimer::timeout, this, &frmTaskSelection::tmrStopWatch_Timer);
    connect(tmrPausedTime_, &QTimer::timeout, this, &frmTaskSelection::tmrPausedTime_Timer);

    struct Stopwatch_Box {
        ui::TextBox* box;
        QString* property;
        const char* name;
    };
    for (const Stopwatch_Box& b : {Stopwatch_Box{txtStart_, &m_strStartTime, "txtStart"},
                                   Stopwatch_Box{txtEnd_, &m_strEndTime, "txtEnd"},
                                   Stopwatch_Box{txtPaused_, &m_strPausedTime, "txtPaused"}}) {
        // Copied out of the loop's element because the handlers outlive it. The property pointer
        // may be captured as it is, since it points to a field of this form.
        ui::TextBox* box = b.box;
        const std::string name = b.name;
        connect(box, &ui::TextBox::GotFocus, this, [this, box, name] {
            Client_Trap(".frmTaskSelection." + name + "_GotFocus", [&] {
                if (!m_blnReadOnly) modGeneral::Select_Text(box);
            });
        });
        // The key is passed by reference: what Time_KeyPress returns takes the place of the typed
        // key, judged against the text already in the box.
        connect(box, &ui::TextBox::KeyPress, this, [this, box, name](std::int16_t& KeyAscii) {
            Client_Trap(".frmTaskSelection." + name + "_KeyPress", [&] {
                if (!m_blnReadOnly)
                    KeyAscii = static_cast<std::int16_t>(modGeneral::Time_KeyPress(KeyAscii, box->Text().toStdString()));
            });
        });
        connect(box, &ui::TextBox::Change, this, [this, box, property = b.property, name] {
            Client_Trap(".frmTaskSelection." + name + "_Change", [&] { Stopwatch_Box_Changed(*box, *property); });
        });
        // Leaving one box checks all three together, because the duration depends on all of them.
        // A failed check cancels the move, so the focus stays.
        ui::On_Validate(*box, [this, box, name](bool& Cancel) {
            Client_Trap(".frmTaskSelection." + name + "_Validate", [&] {
                // The start box is checked only while it may be typed in.
                if (box == txtStart_ && m_blnReadOnly) return;
                if (!m_Validate_Stopwatch()) Cancel = true;
            });
        });
    }
    connect(txtDuration_, &ui::TextBox::Change, this, [this] {
        Client_Trap(".frmTaskSelection.txtDuration_Change", [&] { Stopwatch_Box_Changed(*txtDuration_, m_strDuration); });
    });
    connect(txtStart_, &ui::TextBox::LostFocus, this, &frmTaskSelection::txtStart_LostFocus);
}

// Copies a box's text to the field the timesheet window reads. The test is on the form's read-only
// state, not the box's own, so the times the running stopwatch writes into its locked boxes still
// get through.
void frmTaskSelection::Stopwatch_Box_Changed(ui::TextBox& box, QString& property) {
    if (m_blnLoading || m_blnReadOnly) return;
    property = box.Text();
    Updates(true);
}

// Resets state, count, captions and timers together, but leaves the texts of the boxes and whether
// they can be edited alone.
void frmTaskSelection::Stopwatch_Stopped_State() {
    m_lngStopwatch_State = swStopped;
    Elapsed_Time = QStringLiteral("00:00");
    cmdStartStop_->setText(QStringLiteral("&Start"));
    cmdPauseResume_->setText(QStringLiteral("Paus&e"));
    cmdPauseResume_->setEnabled(false);
    tmrStopWatch_->stop();
    tmrPausedTime_->stop();
}

// The boxes are locked while the stopwatch runs or is paused, so typed times can't mix with
// counted ones; the button colour shows the lock.
void frmTaskSelection::Stopwatch_Boxes_Editable(bool editable) {
    for (ui::TextBox* box : {txtStart_, txtEnd_, txtPaused_}) {
        Box_Background(*box, editable ? QPalette::Base : QPalette::Button);
        box->setReadOnly(!editable);
    }
}

void frmTaskSelection::cmdStartStop_Click() {
    Client_Trap(".frmTaskSelection.cmdStartStop_Click", [&] {
        Updates(true);
        if (m_lngStopwatch_State == swStopped) {
            Stopwatch_Boxes_Editable(false);
            // The count starts afresh for each run. Stopping doesn't reset it, since its last
            // value is the result.
            Elapsed_Time = QStringLiteral("00:00");
            txtEnd_->Text({});
            cmdStartStop_->setText(QStringLiteral("&Stop"));
            cmdPauseResume_->setEnabled(true);
            m_lngStopwatch_State = swRunning;
            tmrStopWatch_->start();
            // The clock is read here only, for the start text. The duration grows from the timer's
            // ticks, not from this time.
            txtStart_->Text(QString::fromStdString(vb::Format(vb::Variant(vb::Now()), "hh:mm")));
            txtDuration_->Text(Elapsed_Time);
            // The empty paused box is also a signal: it makes the first pause of this run set
            // Paused_Count back to 00:00.
            txtPaused_->Text({});
            return;
        }
        // Reached from running and from paused alike, so both timers are stopped whichever was
        // active.
        Stopwatch_Boxes_Editable(true);
        cmdStartStop_->setText(QStringLiteral("&Start"));
        tmrStopWatch_->stop();
        tmrPausedTime_->stop();
        // The result is the running minutes alone; the boxes are cleared.
        txtDuration_->Text(Elapsed_Time);
        cmdPauseResume_->setEnabled(false);
        m_lngStopwatch_State = swStopped;
        txtEnd_->Text({});
        txtStart_->Text({});
        txtPaused_->Text({});
    });
}

void frmTaskSelection::cmdPauseResume_Click() {
    Client_Trap(".frmTaskSelection.cmdPauseResume_Click", [&] {
        // One timer stops as the other starts, so a minute counts as worked or as paused, never
        // both. A stopped timer forgets its part minute: paused after 2 minutes 40 seconds, the
        // duration stays 00:02 and needs a full minute after resuming to reach 00:03.
        if (m_lngStopwatch_State == swRunning) {
            cmdPauseResume_->setText(QStringLiteral("Resum&e"));
            m_lngStopwatch_State = swPaused;
            tmrStopWatch_->stop();
            tmrPausedTime_->start();
            // Only the first pause of a run finds the box empty; later ones go on adding to the
            // same count.
            if (txtPaused_->Text().trimmed().isEmpty()) {
                txtPaused_->Text(QStringLiteral("00:00"));
                Paused_Count = QStringLiteral("00:00");
            }
        } else if (m_lngStopwatch_State == swPaused) {
            cmdPauseResume_->setText(QStringLiteral("Paus&e"));
            m_lngStopwatch_State = swRunning;
            tmrStopWatch_->start();
            tmrPausedTime_->stop();
        }
    });
}

void frmTaskSelection::tmrStopWatch_Timer() {
    Client_Trap(".frmTaskSelection.tmrStopWatch_Timer", [&] {
        // The count is kept in Elapsed_Time and the box only shows it, so a tick never reads the
        // box back.
        Elapsed_Time = Inc_Minute(Elapsed_Time);
        txtDuration_->Text(Elapsed_Time);
    });
}

void frmTaskSelection::tmrPausedTime_Timer() {
    Client_Trap(".frmTaskSelection.tmrPausedTime_Timer", [&] {
        Paused_Count = Inc_Minute(Paused_Count);
        txtPaused_->Text(Paused_Count);
    });
}

QString frmTaskSelection::Inc_Minute(const QString& text) {
    QString next;
    Client_Trap(".frmTaskSelection.Inc_Minute", [&] {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // Refuses text without a colon and text with nothing before it, as there would be no hours
        // to carry into.
        if (colon < 1) vb::Raise(vb::vbErrTypeMismatch, "frmTaskSelection", "Type mismatch");
        const QString hours = text.left(colon);
        const QString minutes = text.mid(colon + 1, 2);
        // Below 59 the hours stay as written and the minutes are padded: 01:07 gives 01:08. At 59
        // the hour goes up, 01:59 giving 02:00, and it isn't wrapped at midnight, so 23:59 gives
        // 24:00.
        if (minutes != QLatin1String("59")) {
            next = hours + QLatin1Char(':') + QStringLiteral("%1").arg(vb::CLng(vb::Variant(minutes.toStdString())) + 1, 2, 10, QLatin1Char('0'));
            return;
        }
        next = QStringLiteral("%1:00").arg(vb::CLng(vb::Variant(hours.toStdString())) + 1, 2, 10, QLatin1Char('0'));
    });
    return next;
}

// All three boxes are filled before the check, which works the duration out from them.
void frmTaskSelection::Populate_Stopwatch_Times() {
    txtStart_->Text(m_strStartTime);
    txtEnd_->Text(m_strEndTime);
    txtPaused_->Text(m_strPausedTime);
    m_Validate_Stopwatch();
}

bool frmTaskSelection::m_Validate_Stopwatch() {
    const bool updates = m_blnUpdates;
    // The validation's own box changes are no edit of the entry.
    auto restore = [&] { Set_Updates(updates); };
    // The duration starts from the entry's own time, which stands unless both start and end are
    // filled in. The field is set as well because the box's change handler does nothing while
    // loading or read-only.
    txtDuration_->Text(m_strTimesheet_Time);
    m_strDuration = m_strTimesheet_Time;

    struct Checked {
        ui::TextBox* box;
        const char* message;
    };
    for (const Checked& c : {Checked{txtStart_, "The stopwatch start time is invalid."},
                             Checked{txtEnd_, "The stopwatch end time is invalid."},
                             Checked{txtPaused_, "The stopwatch paused time is invalid."}}) {
        const QString text = c.box->Text();
        // Blank and zero texts are left as typed. A zero start still counts as midnight further
        // down: 00:00 to 08:00 gives 480 minutes.
        if (text.trimmed().isEmpty() || Zero_Form(text)) continue;
        c.box->Text(QString::fromStdString(modGeneral::Convert_HHMM_Minutes(text.toStdString(), kValidate_Limit, true)));
        // An empty result means the text could not be converted. The faulty box gets the focus
        // with its text selected, so that it can be typed over.
        if (c.box->Text().isEmpty()) {
            c.box->setFocus();
            modGeneral::Select_Text(c.box);
            vb::MsgBox(c.message, vb::vbExclamation);
            restore();
            return false;
        }
        // A time over a full day falls back to zero without a message: 30:00 is 1800 minutes and
        // becomes 00:00, while 24:00, exactly 1440, is kept.
        if (Minutes_Of(c.box->Text()) > kDay_Minutes) c.box->Text(QStringLiteral("00:00"));
    }

    // From 09:00 to 17:30 with 00:45 paused is 1050 - 540 - 45 = 465 minutes, or 07:45. From 22:00
    // to 02:00 the difference is negative, so it is 1440 - 1320 + 120 = 240 minutes, or 04:00.
    if (!txtEnd_->Text().trimmed().isEmpty() && !txtStart_->Text().trimmed().isEmpty()) {
        const long paused = txtPaused_->Text().trimmed().isEmpty() ? 0 : Minutes_Of(txtPaused_->Text());
        const long start = Minutes_Of(txtStart_->Text());
        const long end = Minutes_Of(txtEnd_->Text());
        // Equal times, or an end before the start, run past midnight.
        const long duration = end - start > 0 ? end - start - paused : (kDay_Minutes - start) + end - paused;
        // A pause as long as the span or longer leaves no time: 09:00 to 09:30 with 00:30 paused
        // gives 0 and is refused.
        if (duration < 1) {
            txtDuration_->Text({});
            vb::MsgBox("Invalid stopwatch times entered, please amend.", vb::vbExclamation, ui::App::Title().toStdString());
            txtPaused_->setFocus();
            modGeneral::Select_Text(txtPaused_);
            restore();
            return false;
        }
        txtDuration_->Text(HHMM(duration));
    }
    restore();
    return true;
}

void frmTaskSelection::txtStart_LostFocus() {
    Client_Trap(".frmTaskSelection.txtStart_LostFocus", [&] {
        if (m_blnReadOnly) return;
        const QString text = txtStart_->Text();
        if (text.trimmed().isEmpty() || Zero_Form(text)) {
            // No start time, no duration.
            txtDuration_->Text({});
            return;
        }
        txtStart_->Text(QString::fromStdString(modGeneral::Convert_HHMM_Minutes(text.toStdString(), kDay_Minutes, false)));
        // A start must lie within the day, so 23:59 is the latest accepted. A later one is cleared
        // and the focus returns to the box.
        if (Minutes_Of(txtStart_->Text()) > kDay_Minutes - 1) {
            vb::MsgBox("Invalid stopwatch time entry.", vb::vbExclamation, ui::App::Title().toStdString());
            txtStart_->Text({});
            txtStart_->setFocus();
        }
    });
}

// Tells whether the form may close. Only a running stopwatch asks; stopped or paused, the answer
// is true at once. Nothing is stopped here, even after a yes.
bool frmTaskSelection::m_Exit_Stopwatch() {
    if (m_lngStopwatch_State != swRunning) return true;
    const std::string text = "The stopwatch is currently running. Closing this form will automaticaly "
                             "stop the stopwatch.\r\n\r\nDo you wish to close the form and stop the stopwatch ?";
    return vb::MsgBox(text, vb::vbYesNo | vb::vbExclamation) == vb::vbYes;
}
