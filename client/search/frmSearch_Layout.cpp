// The search window's layout, done in twips as the window's own arithmetic
// (no Qt layout or splitter), so its clamps hold to the twip: the header,
// the two panels and the splitter between them, the buttons, the bars, the
// temporary views that stand in front during a search, the column sort
// and the record count.  The boxes are kept as computed and then placed.
#include <algorithm>

#include <QAction>
#include <QPushButton>

#include "Client_Trap.h"
#include "frmSearch.h"
#include "ui/Animation.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"

namespace {

constexpr int kLeast_Width = 4000;
constexpr int kLeast_Height = 7005;
constexpr int kLeft_Width_At_Load = 2000;
constexpr int kPanel_Clamp = 1500;  // from either side of the window
constexpr int kDrag_Clamp = 2000;   // the drag bar from either edge
constexpr int kEdge = 20;           // panels' left edge; drag bar width
constexpr int kRight_Gap = 70;
constexpr int kHeader_Height = 400;
constexpr int kHeader_Gap = 100;
constexpr int kBelow_Panels = 650;
constexpr int kAnimation_Above_Header = 230;
constexpr int kAnimation_Size = 480;
constexpr int kButton_Width = 1215;
constexpr int kButton_Height = 375;
constexpr int kStatus_Height = 270;
constexpr int kSearch_Box_Left = 1380;
constexpr int kSearch_Box_Least = 300;
constexpr int kSearch_Button_Left = 3960;
constexpr int kSearch_Button_Gap = 120;

}  // namespace

void frmSearch::Place(QWidget& control, const Twips_Box& box) {
    ui::Place(control, box.Left, box.Top, box.Width, box.Height);
}

void frmSearch::Form_Resize() {
    try {
        if (Height() < kLeast_Height) Height(kLeast_Height);
        if (Width() < kLeast_Width) Width(kLeast_Width);
        ResizeWidth(boxes_.imgSplitter.Left);
    } catch (...) {
        // A layout step that fails leaves the window as it was.
    }
}

void frmSearch::ResizeWidth(int& width) {
    try {
        const int window_width = Width();
        const bool toolbar_shown = !Toolbar_->isHidden();
        const bool status_shown = !StatusBar_->isHidden();
        const int toolbar_height = toolbar_shown ? ui::Pixels_To_Twips(Toolbar_->sizeHint().height()) : 0;
        ui::Place(*Toolbar_, 0, 0, window_width, toolbar_height);
        if (status_shown) ui::Place(*StatusBar_, 0, ScaleHeight() - kStatus_Height, window_width, kStatus_Height);

        // 1. The header, and the panels' top below it.
        Twips_Box& header = boxes_.picHeader;
        header.Left = kEdge;
        header.Width = window_width - 150;
        header.Height = kHeader_Height;
        header.Top = toolbar_shown ? toolbar_height + kHeader_Gap : kHeader_Gap;
        Twips_Box& left = boxes_.picPanelLeft;
        left.Top = toolbar_shown ? toolbar_height + header.Height + 2 * kHeader_Gap : header.Height + 2 * kHeader_Gap;
        Place(*picHeader_, header);

        // 2. The animation above the header, in front.
        Twips_Box& animation = boxes_.Animation;
        animation.Top = header.Top - kAnimation_Above_Header;
        animation.Width = animation.Height = kAnimation_Size;
        animation.Left = window_width - kAnimation_Size - 300;
        Place(*Animation_, animation);
        Animation_->raise();

        // The search box's design holds from the default width up.  A
        // narrower window takes the width from the box, so the Search button
        // stays in view, clear of the animation.
        const int button_left =
            std::min(kSearch_Button_Left, animation.Left - header.Left - kButton_Width - kSearch_Button_Gap);
        ui::Place(*cmdSearch_, button_left, 0, kButton_Width, kButton_Height);
        ui::Place(*txtSearch_, kSearch_Box_Left, 30,
                  std::max(kSearch_Box_Least, button_left - kSearch_Button_Gap - kSearch_Box_Left), 330);

        // 3, 4. The panels' height and top.
        left.Height = ScaleHeight() - (header.Top + header.Height + kBelow_Panels) - (status_shown ? kStatus_Height : 0);
        Twips_Box& right = boxes_.picPanelTopRight;
        right.Height = left.Height;
        right.Top = left.Top;
        left.Left = kEdge;

        Twips_Box& handle = boxes_.imgSplitter;
        Twips_Box& bar = boxes_.picSplitter;
        if (!TreeMode()) {
            // 5. The list alone.
            boxes_.panel_left_visible = false;
            boxes_.splitter_visible = false;
            right.Left = kEdge;
            right.Width = window_width - 150;
        } else {
            // 6. The tree, the splitter and the list.
            boxes_.panel_left_visible = true;
            boxes_.splitter_visible = true;
            handle.Top = bar.Top = left.Top;
            if (width < kPanel_Clamp) width = kPanel_Clamp;
            if (width > window_width - kPanel_Clamp) width = window_width - kPanel_Clamp;
            left.Width = width;
            handle.Left = width;
            handle.Width = kRight_Gap;
            handle.Height = left.Height - 10;
            bar.Height = handle.Height;
            right.Left = width + kRight_Gap;
            right.Width = window_width - width - 250;
        }
        picPanelLeft_->setVisible(boxes_.panel_left_visible);
        imgSplitter_->setVisible(boxes_.splitter_visible);
        Place(*picPanelLeft_, left);
        Place(*imgSplitter_, handle);
        Place(*picPanelTopRight_, right);
        picPanelLeft_Resize();
        picPanelTopRight_Resize();

        // 7. The buttons below the list, at the right.
        Twips_Box& ok = boxes_.cmdOK;
        Twips_Box& cancel = boxes_.cmdCancel;
        ok.Top = cancel.Top = right.Top + right.Height + 50;
        cancel.Left = window_width - 1410;
        ok.Left = cancel.Left - 1320;
        ok.Width = cancel.Width = kButton_Width;
        ok.Height = cancel.Height = kButton_Height;
        Place(*cmdOK_, ok);
        Place(*cmdCancel_, cancel);
    } catch (...) {
        // The layout carries on as far as it got.
    }
}

// Each view fills its panel, less 50 to the right and below.
void frmSearch::picPanelLeft_Resize() {
    try {
        const Twips_Box& panel = boxes_.picPanelLeft;
        boxes_.treResults = {0, 0, panel.Width - 50, panel.Height - 50};
        Place(*treResults_, boxes_.treResults);
        Place(*treTemp_, boxes_.treResults);
    } catch (...) {
    }
}

void frmSearch::picPanelTopRight_Resize() {
    Client_Trap(".frmSearch.picPanelTopRight_Resize", [&] {
        const Twips_Box& panel = boxes_.picPanelTopRight;
        boxes_.lvwResults = {0, 0, panel.Width - 50, panel.Height - 50};
        Place(*lvwResults_, boxes_.lvwResults);
        Place(*lvwTemp_, boxes_.lvwResults);
    });
}

// ---- the splitter -------------------------------------------------------------------------

void frmSearch::imgSplitter_MouseDown(int, int) {
    Client_Trap(".frmSearch.imgSplitter_MouseDown", [&] {
        Twips_Box& bar = boxes_.picSplitter;
        bar.Left = boxes_.imgSplitter.Left;
        bar.Top = boxes_.imgSplitter.Top;
        bar.Width = kEdge;
        bar.Height = boxes_.imgSplitter.Height - 20;
        Place(*picSplitter_, bar);
        picSplitter_->show();
        picSplitter_->raise();
        m_blnSplitterMoving = true;
    });
}

void frmSearch::imgSplitter_MouseMove(int x, int) {
    Client_Trap(".frmSearch.imgSplitter_MouseMove", [&] {
        if (!m_blnSplitterMoving) return;
        const int at = boxes_.imgSplitter.Left + x;
        const int window_width = Width();
        Twips_Box& bar = boxes_.picSplitter;
        if (at < kDrag_Clamp) bar.Left = kDrag_Clamp;
        else if (at > window_width - kDrag_Clamp) bar.Left = window_width - kDrag_Clamp;
        else bar.Left = at;
        Place(*picSplitter_, bar);
    });
}

void frmSearch::imgSplitter_MouseUp(int, int) {
    Client_Trap(".frmSearch.imgSplitter_MouseUp", [&] {
        if (!m_blnSplitterMoving) return;
        ResizeWidth(boxes_.picSplitter.Left);
        picSplitter_->hide();
        m_blnSplitterMoving = false;
    });
}

// ---- the tree switch and the two bars ------------------------------------------------------

void frmSearch::TreeMode(bool value) {
    m_sngLeftWidth = boxes_.picPanelLeft.Width;
    m_blnTreeMode = value;
    menus_->Item(QStringLiteral("mnuViewTree")).setChecked(value);
    if (value) {
        Toolbar_->Value(QStringLiteral("ViewTree"), true);
        boxes_.picPanelLeft.Width = kLeft_Width_At_Load;
        ResizeWidth(m_sngLeftWidth);
    } else {
        Toolbar_->Value(QStringLiteral("ViewTree"), false);
        ResizeWidth(0);
    }
}

void frmSearch::mnuViewToolbar_Click() {
    Client_Trap(".frmSearch.mnuViewToolbar_Click", [&] {
        Toolbar_->setVisible(menus_->Item(QStringLiteral("mnuViewToolbar")).isChecked());
        ResizeWidth(boxes_.imgSplitter.Left);
    });
}

void frmSearch::mnuViewStatusBar_Click() {
    Client_Trap(".frmSearch.mnuViewStatusBar_Click", [&] {
        StatusBar_->setVisible(menus_->Item(QStringLiteral("mnuViewStatusBar")).isChecked());
        ResizeWidth(boxes_.imgSplitter.Left);
    });
}

// ---- the temporary views -------------------------------------------------------------------

namespace {

// The stand-in goes up painted at once, since the search that follows
// keeps the event loop from painting it; the filled view comes back with
// an ordinary update, painted by the event loop as the search returns to
// it, rather than painted here and again there.
void Show_Front(QWidget& front, QWidget& back, bool freezing) {
    front.show();
    back.hide();
    front.raise();
    if (freezing) front.repaint();
    else front.update();
}

}  // namespace

void frmSearch::ListFrozen(bool value) {
    m_blnListFrozen = value;
    ui::ListView& front = value ? *lvwTemp_ : *lvwResults_;
    ui::ListView& back = value ? *lvwResults_ : *lvwTemp_;
    if (value) m_Update_Temporary_Listview();
    Show_Front(front, back, value);
    update();
}

void frmSearch::TreeFrozen(bool value) {
    m_blnTreeFrozen = value;
    ui::TreeView& front = value ? *treTemp_ : *treResults_;
    ui::TreeView& back = value ? *treResults_ : *treTemp_;
    Show_Front(front, back, value);
    update();
}

void frmSearch::m_Update_Temporary_Listview() {
    Client_Trap(".frmSearch.m_Update_Temporary_Listview", [&] {
        const int columns = std::min(lvwResults_->ListItems().Columns_Count(), lvwTemp_->ListItems().Columns_Count());
        for (int c = 1; c <= columns; ++c) {
            lvwTemp_->Column_Width(c, lvwResults_->Column_Width(c));
            lvwTemp_->Column_Icon(c, lvwResults_->Column_Icon(c));
        }
    });
}

void frmSearch::lvwResults_LostFocus() { m_Update_Temporary_Listview(); }

// ---- sorting and counting ------------------------------------------------------------------

void frmSearch::lvwResults_ColumnClick(int column) {
    Client_Trap(".frmSearch.lvwResults_ColumnClick", [&] { m_Sort_By_Column(column); });
}

// Every click flips the one order, whichever heading it was on; only the
// clicked heading keeps a picture.
void frmSearch::m_Sort_By_Column(int column) {
    ui::Hourglass hourglass;
    ui::ListItems& items = lvwResults_->ListItems();
    for (int c = 1; c <= items.Columns_Count(); ++c) {
        const QString key = items.Column_At(c).key.trimmed();
        items.Column_Icon(c, key);
    }
    const int order = items.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending;
    items.Column_Icon(column, order == ui::lvwDescending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
    items.Sort_By(column - 1, order);
}

// A loader's last step: ascending by the first column, as a click on the
// first heading after a descending sort leaves it.
void frmSearch::m_Sort_Fresh_List() {
    lvwResults_->ListItems().SortOrder(ui::lvwDescending);
    m_Sort_By_Column(1);
}

void frmSearch::m_Show_Record_Count() {
    Client_Trap(".frmSearch.m_Show_Record_Count", [&] {
        StatusBar_->Panel_Text(1, QString::number(lvwResults_->ListItems().Count()) +
                                      QStringLiteral(" record(s) found matching the criteria"));
        StatusBar_->Refresh();
    });
}
