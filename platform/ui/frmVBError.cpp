// The error window: fixed texts, three read-only boxes, Close; laid out in
// twips from its right edge as the window is resized.
#include "frmVBError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Screen.h"
#include "Twips.h"

namespace {

// Shows one error record in a modal window whose layout is kept in twips. The static functions
// build the window, fill it through Error or Current_Error, which differ only in the number they
// pass to Fill, and then show it modally. The constructor creates the controls and the size limits
// but leaves the boxes and the button unplaced; Form_Load places them by calling Form_Resize,
// which works from the current ScaleWidth.
constexpr int kBoxLeft = 1320;
constexpr int kRightMargin = 200;
constexpr int kCloseFromRight = 1300;

// Rounds each of the four values by itself: 120, 720, 1150, 285 becomes 8, 48, 77, 19 pixels.
QRect Twips_Rect(int left, int top, int width, int height) {
    return {ui::Twips_To_Pixels(left), ui::Twips_To_Pixels(top), ui::Twips_To_Pixels(width),
            ui::Twips_To_Pixels(height)};
}

// The parent owns the label, so a caller may drop the pointer; only lblMessage_ is kept, because
// its width follows the window.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    return label;
}

}  // namespace

frmVBError::frmVBError(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmVBError"));
    Caption(QStringLiteral("Application Error Report"));

    lblMessage_ = Label(this, "lblMessage",
                        QStringLiteral("The application has generated an error.  Please report this error to the "
                                       "system administrator."),
                        Twips_Rect(120, 120, 5000, 480));
    lblMessage_->setWordWrap(true);
    Label(this, "lblNumber", QStringLiteral("Number :"), Twips_Rect(120, 720, 1150, 285));
    Label(this, "lblSource", QStringLiteral("Source :"), Twips_Rect(120, 1110, 1150, 285));
    Label(this, "lblDescription", QStringLiteral("Description :"), Twips_Rect(120, 1500, 1150, 285));

    txtNumber_ = new QLineEdit(this);
    txtNumber_->setObjectName(QStringLiteral("txtNumber"));
    txtSource_ = new QLineEdit(this);
    txtSource_->setObjectName(QStringLiteral("txtSource"));
    for (QLineEdit* box : {txtNumber_, txtSource_}) box->setReadOnly(true);
    txtDescription_ = new QPlainTextEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setReadOnly(true);

    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setDefault(true);
    Cancel_Button(cmdClose_);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Unload(); });

    // Inner size limits: the window manager then refuses every other height
    // and any narrower width, as the window's own resize rules did.
    setMinimumWidth(ui::Twips_To_Pixels(kMinWidth));
    // 3495 twips are exactly 233 pixels, so rounding does not alter the height; the starting width
    // of 6900 gives 460.
    setFixedHeight(ui::Twips_To_Pixels(kHeight));
    resize(ui::Twips_To_Pixels(6900), ui::Twips_To_Pixels(kHeight));
}

// Removes the base that component errors are counted from: -2147221403 shows as 101. Zero and
// positive numbers pass unchanged.
long frmVBError::Shown_Number(long number) { return number < 0 ? number + 2147221504L : number; }

void frmVBError::Fill(long number, const vb::Error& failure) {
    txtNumber_->setText(QString::number(number));
    txtSource_->setText(QString::fromStdString(failure.source));
    txtDescription_->setPlainText(QString::fromStdString(failure.description));
}

void frmVBError::Error(const vb::Error& record) { Fill(record.number, record); }

void frmVBError::Current_Error(const vb::Error& failure) { Fill(Shown_Number(failure.number), failure); }

// The window lives on the stack, so Show_Modal must not return before the user is done; the window
// is destroyed right after it.
void frmVBError::Show_Error(const vb::Error& record) {
    frmVBError window;
    window.Error(record);
    window.Show_Modal();
}

void frmVBError::Show_Current_Error(const vb::Error& failure) {
    frmVBError window;
    window.Current_Error(failure);
    window.Show_Modal();
}

// A busy pointer set by the work that failed would otherwise stay over the report.
void frmVBError::Form_Load() {
    ui::Screen::MousePointer(ui::vbDefault);
    Form_Resize();
}

// With a ScaleWidth of 6900 the boxes are 6900 - 200 - 1320 = 5380 wide and end at 6700, while
// Close starts at 5600 and ends at 6695, nearly flush with them.
void frmVBError::Form_Resize() {
    // The height is held and the width floored by the window's size limits
    // (set in the constructor), so a drag to any other size snaps back.
    const int number_width = std::max(0, ScaleWidth() - kRightMargin - kBoxLeft);
    txtNumber_->setGeometry(Twips_Rect(kBoxLeft, 690, number_width, 315));
    txtSource_->setGeometry(Twips_Rect(kBoxLeft, 1080, number_width, 315));
    txtDescription_->setGeometry(Twips_Rect(kBoxLeft, 1470, number_width, 1200));
    cmdClose_->setGeometry(Twips_Rect(ScaleWidth() - kCloseFromRight, 2790, 1095, 375));
    // The 240 is the left margin of 120 taken once more on the right.
    lblMessage_->setGeometry(Twips_Rect(120, 120, std::max(0, ScaleWidth() - 240), 480));
}
