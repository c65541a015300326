// The splash window's layout and its two ways out.
#include "frmSplash.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/App.h"
#include "ui/Form_Font.h"
#include "ui/Twips.h"

// Builds a borderless window whose single frame holds the title, a fixed line of text and the
// version, and closes it on user input. Keys reach the form's own keyPressEvent, while clicks are
// caught by the event filter that the constructor installs on the frame; both end in Unload.
frmSplash::frmSplash(QWidget* parent) : ui::Form(parent), Frame1_(new QFrame(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Caption(ui::App::Title());
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame1_->installEventFilter(this);

    auto* title = new QLabel(ui::App::Title(), Frame1_);
    title->setObjectName(QStringLiteral("lblProductName"));
    title->setFont(ui::Form_Font_Scaled(ui::Form_Font_Pixels, true));
    auto* line = new QLabel(QStringLiteral("Time and expense recording"), Frame1_);
    line->setObjectName(QStringLiteral("lblLicenseTo"));
    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3")
                                   .arg(ui::App::Major())
                                   .arg(ui::App::Minor())
                                   .arg(ui::App::Revision()),
                               Frame1_);
    version->setObjectName(QStringLiteral("lblVersion"));
    for (QLabel* label : {title, line, version}) {
        label->setAlignment(Qt::AlignCenter);
        // Makes the frame itself the target of a click on a label's text, since the frame is the
        // object eventFilter compares with.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* inner = new QVBoxLayout(Frame1_);
    inner->addStretch();
    inner->addWidget(title);
    inner->addWidget(line);
    inner->addSpacing(ui::Twips_To_Pixels(240));
    inner->addWidget(version);
    inner->addStretch();
    auto* outer = new QVBoxLayout(this);
    // With no margin the frame fills the window, leaving no strip where a press would miss the
    // filter.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1_);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(3600));
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    Unload();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1_ && event->type() == QEvent::MouseButtonPress) {
        Unload();
        // True ends the press here, so the frame does not go on to handle it after Unload.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
