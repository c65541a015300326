// The MDI frame's life cycle and its children.
#include "MDIForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "Form.h"

namespace ui {

MDIForm::MDIForm(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    area_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (!sub) return;
        if (auto* form = qobject_cast<Form*>(sub->widget())) form->Activated();
    });
}

MDIForm::~MDIForm() = default;

int MDIForm::WindowState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return vbMinimized;
    if (state & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void MDIForm::WindowState(int state) {
    switch (state) {
        case vbMinimized: setWindowState(Qt::WindowMinimized); break;
        case vbMaximized: setWindowState(Qt::WindowMaximized); break;
        default: setWindowState(Qt::WindowNoState); break;
    }
}

void MDIForm::Load() {
    if (loaded_ || loading_) return;
    loading_ = true;
    Join();
    loaded_ = true;
    Form_Load();
    loading_ = false;
}

void MDIForm::Add_Child(Form& child) {
    child.Load();
    if (!child.Loaded()) return;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* each : area_->subWindowList())
        if (each->widget() == &child) sub = each;
    if (sub) {
        child.show();
        sub->show();
        area_->setActiveSubWindow(sub);
        return;
    }
    // The size and place the form's load gave it (its design, or what it
    // remembered): a sub-window would otherwise shrink to the empty size hint
    // of a form that has no layout of its own.
    const QSize designed =
        child.testAttribute(Qt::WA_Resized) ? child.size() : child.sizeHint().expandedTo(child.minimumSizeHint());
    const bool placed = child.testAttribute(Qt::WA_Moved);
    const QPoint place = child.pos();
    sub = area_->addSubWindow(&child);
    // The child's owner releases it; the frame only hosts it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    child.show();
    sub->show();
    const QSize frame = sub->size() - child.size();
    sub->resize(designed + frame);
    if (placed) sub->move(place);
    Keep_In_View(*sub);
    area_->setActiveSubWindow(sub);
}

// Inside the frame's visible area as far as it fits; a child larger than
// the area keeps its size and starts at the area's top left corner.
void MDIForm::Keep_In_View(QMdiSubWindow& sub) {
    const QSize area = area_->viewport()->size();
    const int x = std::clamp(sub.x(), 0, std::max(0, area.width() - sub.width()));
    const int y = std::clamp(sub.y(), 0, std::max(0, area.height() - sub.height()));
    sub.move(x, y);
}

std::vector<Form*> MDIForm::Children() const {
    std::vector<Form*> forms;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()); form && form->Loaded()) forms.push_back(form);
    return forms;
}

Form* MDIForm::Active_Child() const {
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

bool MDIForm::Unload() { return Run_Unload(vbFormCode); }

bool MDIForm::Run_Unload(int unload_mode) {
    if (!loaded_ || unloading_) return true;
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, unload_mode);
    if (cancel == 0) {
        // A child's unload may release another child (one it owns): each is
        // reached through a guarded pointer, never a stale one.
        std::vector<QPointer<Form>> children;
        for (Form* child : Children()) children.emplace_back(child);
        for (const QPointer<Form>& child : children) {
            if (!child) continue;
            if (!child->Unload_For(vbFormMDIForm)) {
                cancel = 1;
                break;
            }
        }
    }
    if (cancel == 0) Form_Unload(cancel);
    unloading_ = false;
    if (cancel != 0) return false;
    // Sub-windows go; their forms stay with their owners, outside the frame.
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        QWidget* form = sub->widget();
        sub->setWidget(nullptr);
        if (form) {
            form->hide();
            form->setParent(nullptr);
        }
        sub->hide();
        sub->deleteLater();
    }
    loaded_ = false;
    Leave();
    QMainWindow::hide();
    return true;
}

void MDIForm::closeEvent(QCloseEvent* event) {
    if (Run_Unload(vbFormControlMenu)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MDIForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (loaded_) Form_Resize();
}

}  // namespace ui
