// The form's life cycle on top of QDialog.  Activate follows VB: it runs when
// the form becomes the application's active form, not when a message box it
// opened closes again, so the last activated form is remembered here.
#include "Form.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "Access_Keys.h"
#include "Form_Font.h"
#include "Modal_Driver.h"
#include "Twips.h"

namespace ui {

namespace {

QPointer<Form>& Last_Activated() {
    static QPointer<Form> form;
    return form;
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    // No "?" button; a plain window frame with a close box.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Keys and focus moves reach the application before any control, which
    // is where key preview and Validate must act (Form_Input.cpp).
    if (qApp) qApp->installEventFilter(this);
    // Once more at the first form: the application's theme set its own
    // widget fonts after the start.  The form's own font then holds its
    // layout even if the desktop's font changes while it is open.
    static const bool font_set = (Use_Form_Font(), true);
    (void)font_set;
    setFont(Form_Font());
}

Form::~Form() {
    if (Last_Activated() == this) Last_Activated() = nullptr;
    // An MDI child's frame goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->deleteLater();
}

void Form::Move(int left, int top) { move(Twips_To_Pixels(left), Twips_To_Pixels(top)); }

void Form::Move(int left, int top, int width, int height) {
    Move(left, top);
    resize(std::max(0, Twips_To_Pixels(width)), std::max(0, Twips_To_Pixels(height)));
}

int Form::ScaleWidth() const { return Pixels_To_Twips(width()); }
int Form::ScaleHeight() const { return Pixels_To_Twips(std::max(0, height() - Menu_Height())); }

QMenuBar& Form::Menu_Bar() {
    if (!menu_bar_) {
        menu_bar_ = new QMenuBar(this);
        menu_bar_->setObjectName(QStringLiteral("MenuBar"));
        // The window's own bar: the client area's arithmetic needs its height.
        menu_bar_->setNativeMenuBar(false);
        Place_Menu_Bar();
    }
    return *menu_bar_;
}

int Form::Menu_Height() const {
    if (!menu_bar_ || menu_bar_->isHidden()) return 0;
    const int wrapped = menu_bar_->heightForWidth(std::max(1, width()));
    return wrapped > 0 ? wrapped : menu_bar_->sizeHint().height();
}

// The bar lies over the top of the inner area; the contents margin keeps
// a layout's controls below it.
void Form::Place_Menu_Bar() {
    if (!menu_bar_) return;
    const int bar = Menu_Height();
    menu_bar_->setGeometry(0, 0, width(), bar);
    if (contentsMargins().top() != bar) setContentsMargins(0, bar, 0, 0);
}

bool Form::Owns(const QWidget* widget) const { return widget && (widget == this || isAncestorOf(widget)); }

void Form::Load() {
    if (loaded_ || loading_) return;
    loading_ = true;
    Join();
    loaded_ = true;
    Form_Load();
    loading_ = false;
}

void Form::Show_Modal() {
    Load();
    if (!loaded_) return;  // Form_Load unloaded it
    modal_ = true;
    if (Modal_Driver* driver = Modal_Driver::Current()) {
        setModal(true);
        show();
        Activated();
        driver->Drive(*this);
        if (isVisible()) Hide();
    } else {
        exec();
    }
    modal_ = false;
}

void Form::Show_Modeless() {
    Load();
    if (!loaded_) return;
    show();
}

void Form::Hide() { QDialog::hide(); }

bool Form::Run_Unload(int unload_mode) {
    if (!loaded_ || unloading_) return true;
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, unload_mode);
    if (cancel == 0) Form_Unload(cancel);
    unloading_ = false;
    if (cancel != 0) return false;
    loaded_ = false;
    Leave();
    QDialog::hide();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    return true;
}

void Form::Activated() {
    if (!isVisible() || Last_Activated() == this) return;
    Last_Activated() = this;
    Form_Activate();
}

void Form::closeEvent(QCloseEvent* event) {
    // The close box (or the window manager): the user's unload.
    if (Run_Unload(vbFormControlMenu)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Form::showEvent(QShowEvent* event) {
    // Labels made after the last show may carry access keys too.
    Give_Labels_Buddies(*this);
    QDialog::showEvent(event);
    // Some platforms (offscreen among them) may not report activation.
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow() || !parentWidget()) Activated();
    });
}

void Form::hideEvent(QHideEvent* event) {
    if (Last_Activated() == this) Last_Activated() = nullptr;
    QDialog::hideEvent(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isWindow()) Activated();
}

void Form::resizeEvent(QResizeEvent* event) {
    Place_Menu_Bar();
    QDialog::resizeEvent(event);
    if (loaded_) Form_Resize();
}

bool Form::event(QEvent* event) {
    // The menu bar asks for a new layout when its menus change.
    if (event->type() == QEvent::LayoutRequest) Place_Menu_Bar();
    return QDialog::event(event);
}

void Form::reject() {
    if (cancel_button_ && cancel_button_->isEnabled() && cancel_button_->isVisible()) cancel_button_->click();
}

}  // namespace ui
