// The layout check.  Sizes are measured with the widget's own font and
// style, so the check holds for whatever font the window layer sets.
#include "Layout_Check.h"

#include "ui/Access_Keys.h"
#include "ui/Frame.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui::test {

namespace {

// The name a fault carries: object names joined by dots, from the outermost parent below the
// window down to the widget. An unnamed widget gives its class name, so "txtFrom" in an unnamed
// frame reads "QGroupBox.txtFrom". For the window itself the path stays empty and its own name is
// used.
QString Path(const QWidget& widget, const QWidget& window) {
    QString path;
    for (const QWidget* w = &widget; w && w != &window; w = w->parentWidget()) {
        if (w->objectName().startsWith(QStringLiteral("qt_"))) continue;
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('.') + path;
    }
    return path.isEmpty() ? window.objectName() : path;
}

// Composite widgets draw their own parts; what they hold is theirs to lay
// out, so the walk does not go inside them.
bool Is_Composite(const QWidget& widget) {
    return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QTabBar*>(&widget) ||
           qobject_cast<const QScrollBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget) ||
           qobject_cast<const QToolBar*>(&widget) || qobject_cast<const QStatusBar*>(&widget) ||
           qobject_cast<const QMdiArea*>(&widget) || qobject_cast<const QScrollArea*>(&widget) ||
           qobject_cast<const QHeaderView*>(&widget);
}

bool Shown(const QWidget& widget, const QWidget& window) {
    // isVisibleTo asks whether the widget would show once the window does, so the answer rests on
    // the widget and the parents between them. A tab page that is not in front fails here, with
    // all it holds.
    return widget.isVisibleTo(&window) && widget.width() > 0 && widget.height() > 0;
}

// An "&" meant as an access key or written "&&": a plain "& " between words
// is the caption's own.
bool Has_Literal_Ampersand(const QString& shown_as_is) { return Has_Access_Key_Mark(shown_as_is); }

int Widest_Line(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Goes down the widget tree one parent at a time. Container gathers a parent's visible children,
// checks each alone, then against one another, and only then goes into those that hold more; Pages
// leads back to Container for each tab page. The checks add to `faults` as they go, so the list
// follows the order of the walk, and a second Run would add the same faults again.
class Walk {
public:
    Walk(QWidget& window, const std::vector<Deliberate_Overlap>& deliberate) : window_(window), deliberate_(deliberate) {}

    void Run() { Container(window_); }
    std::vector<std::string> faults;

private:
    void Fault(const QWidget& widget, const QString& what) {
        faults.push_back((Path(widget, window_) + QStringLiteral(": ") + what).toStdString());
    }

    void Container(QWidget& parent) {
        std::vector<QWidget*> children;
        for (QObject* object : parent.children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Layouts, models and other plain objects are children too and are passed over. So are
            // dialogs owned by this parent: their positions are on the screen and cannot be
            // compared with the controls beside them.
            if (!child || child->isWindow() || !Shown(*child, window_)) continue;
            if (child->objectName().startsWith(QStringLiteral("qt_"))) continue;
            children.push_back(child);
        }
        const auto* group = qobject_cast<const QGroupBox*>(&parent);
        for (QWidget* child : children) {
            Outside(parent, *child);
            if (group) Inside_Frame(*group, *child);
            Texts(*child);
        }
        Overlaps(parent, children);
        Strips(children);
        for (QWidget* child : children) {
            if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
                Pages(*tabs);
                continue;
            }
            if (!Is_Composite(*child)) Container(*child);
        }
    }

    // Every page a user can turn to, each shown in turn as the user would.
    void Pages(QTabWidget& tabs) {
        // Only the page in front counts as visible, so without turning to the others the walk
        // would find nothing on them. The page the caller had in front is put back at the end, so
        // a picture taken afterwards shows the window as it was.
        const int shown = tabs.currentIndex();
        for (int i = 0; i < tabs.count(); ++i) {
            if (!tabs.isTabVisible(i) || !tabs.isTabEnabled(i)) continue;
            tabs.setCurrentIndex(i);
            // Turning a page can leave layout events waiting; until they are handled, controls may
            // still have their earlier sizes. Whatever the window does on a page change runs here
            // too.
            QCoreApplication::processEvents();
            if (QWidget* page = tabs.widget(i)) Container(*page);
        }
        tabs.setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }

    void Outside(const QWidget& parent, const QWidget& child) {
        if (qobject_cast<const QTabWidget*>(&parent)) return;  // its stacked pages
        // A child's geometry is in its parent's coordinates, so it is held against rect(), which
        // starts at 0,0. A child 100 wide at x 0 still fits a parent 100 wide.
        if (!parent.rect().contains(child.geometry()))
            Fault(child, QStringLiteral("lies outside its parent (%1,%2 %3x%4 in %5x%6)")
                             .arg(child.x())
                             .arg(child.y())
                             .arg(child.width())
                             .arg(child.height())
                             .arg(parent.width())
                             .arg(parent.height()));
    }

    // A frame draws its title and its line over whatever stands on them:
    // what it holds stands below both, where the frame puts its contents,
    // and inside the line at the sides and the bottom.
    void Inside_Frame(const QGroupBox& group, const QWidget& child) {
        if (!group.rect().contains(child.geometry())) return;  // outside its parent, told already
        const QStyleOptionGroupBox option = Frame_Style_Option(group);
        const QRect title =
            group.title().isEmpty()
                ? QRect()
                : group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
        const QRect inside = Frame_Inside(group);
        const QRect at = child.geometry();
        const auto where = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        // The title is tried first and the edge only in the else, so a control standing on both
        // gets one fault. A frame without a title has an empty rectangle here and goes straight to
        // the edge.
        if (!title.isEmpty() && at.intersects(title))
            Fault(child, QStringLiteral("stands on its frame's title (%1, the title %2)").arg(where(at), where(title)));
        else if (!inside.contains(at))
            Fault(child, QStringLiteral("stands on its frame's edge (%1, inside the frame %2)").arg(where(at), where(inside)));
    }

    // A strip of a grid (its totals or headings, a short list that meets
    // the grid's top or bottom edge) stands within the grid's width: a part
    // that sticks out belongs to no column.
    void Strips(const std::vector<QWidget*>& children) {
        for (QWidget* a : children) {
            for (QWidget* b : children) {
                auto* strip = qobject_cast<const QAbstractItemView*>(a);
                auto* grid = qobject_cast<const QAbstractItemView*>(b);
                // Each pair comes up both ways round, and the strict comparison of heights lets at
                // most one way through: the shorter view is the strip. Of two views equally high,
                // neither is.
                if (!strip || !grid || strip == grid || strip->height() >= grid->height()) continue;
                const QRect s = strip->geometry();
                const QRect g = grid->geometry();
                // bottom() is the last pixel row inside a rectangle, so one more is the row where
                // a neighbour would begin. A grid with top 0 and height 100 has bottom 99, and a
                // strip with top 99, 100 or 101 meets it. The last test also takes a strip lying
                // up to two rows over the grid.
                const bool meets = std::abs(s.top() - (g.bottom() + 1)) <= 1 || std::abs(g.top() - (s.bottom() + 1)) <= 1 ||
                                   (s.intersects(g) && s.intersected(g).height() <= 2);
                if (!meets || s.right() < g.left() || s.left() > g.right()) continue;
                if (s.left() < g.left() || s.right() > g.right())
                    faults.push_back((Path(*strip, window_) + QStringLiteral(": a strip of ") + Path(*grid, window_) +
                                      QStringLiteral(" wider than it (%1 to %2, the grid %3 to %4)")
                                          .arg(s.left())
                                          .arg(s.right())
                                          .arg(g.left())
                                          .arg(g.right()))
                                         .toStdString());
            }
        }
    }

    // An entry counts only for the window it names. Its two names may come in either order, since
    // the order of the children decides which control arrives as `a`. The reason plays no part in
    // the match.
    bool Deliberate(const QWidget& a, const QWidget& b) const {
        for (const Deliberate_Overlap& d : deliberate_) {
            if (window_.objectName() != QLatin1String(d.window)) continue;
            if ((a.objectName() == QLatin1String(d.first) && b.objectName() == QLatin1String(d.second)) ||
                (a.objectName() == QLatin1String(d.second) && b.objectName() == QLatin1String(d.first)))
                return true;
        }
        return false;
    }

    void Overlaps(const QWidget& parent, const std::vector<QWidget*>& children) {
        if (qobject_cast<const QTabWidget*>(&parent)) return;
        for (size_t i = 0; i < children.size(); ++i) {
            // Starting past i takes each pair once, so an overlap is told once, with the earlier
            // child named first.
            for (size_t j = i + 1; j < children.size(); ++j) {
                const QWidget& a = *children[i];
                const QWidget& b = *children[j];
                const QRect both = a.geometry().intersected(b.geometry());
                // Left and width round to pixels one by one, so controls that
                // abut in twips may share a pixel's line.
                if (both.width() <= 1 || both.height() <= 1) continue;
                // A frame drawn round controls it does not own still holds them.
                if (qobject_cast<const QGroupBox*>(&a) && a.geometry().contains(b.geometry())) continue;
                // Either of the two may be the frame. It must hold the whole of the other: a
                // control that crosses the frame's line is still told as an overlap.
                if (qobject_cast<const QGroupBox*>(&b) && b.geometry().contains(a.geometry())) continue;
                if (Deliberate(a, b)) continue;
                faults.push_back((Path(a, window_) + QStringLiteral(" and ") + Path(b, window_) +
                                  QStringLiteral(": overlap by %1x%2").arg(both.width()).arg(both.height()))
                                     .toStdString());
            }
        }
    }

    // The first kind that matches decides the check, and a widget that matches none, such as a
    // text box, is not measured. A tab widget's bar is measured from here because the walk goes to
    // the pages and does not meet the bar as a child.
    void Texts(QWidget& widget) {
        if (auto* label = qobject_cast<QLabel*>(&widget)) return Label(*label);
        if (auto* group = qobject_cast<QGroupBox*>(&widget)) return Group(*group);
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return Button(*button);
        if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) return Tabs(*tabs->tabBar(), tabs->width());
        if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) return Headings(*view);
    }

    void Label(const QLabel& label) {
        if (label.text().isEmpty() || !label.pixmap().isNull()) return;
        // In rich text "&" can begin an entity such as "&amp;", so it is not taken for a stray
        // mark. In plain text QLabel treats it as an access key only when the label has a buddy;
        // otherwise it draws the character itself.
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        if (!rich && !label.buddy() && Has_Literal_Ampersand(label.text()))
            Fault(label, QStringLiteral("shows a literal \"&\" in \"%1\"").arg(label.text()));
        const QSize room = label.contentsRect().size();
        if (label.wordWrap()) {
            const int needed = label.heightForWidth(label.width());
            if (needed > label.height())
                Fault(label, QStringLiteral("\"%1\" wraps to %2 pixels in a label %3 high")
                                 .arg(label.text())
                                 .arg(needed)
                                 .arg(label.height()));
            return;
        }
        // The size hint counts the label's frame and margins along with its text, so it is held
        // against the whole label and not its contents.
        const QSize needed = label.sizeHint();
        if (needed.width() > label.width() || needed.height() > label.height())
            Fault(label, QStringLiteral("\"%1\" needs %2x%3 in %4x%5")
                             .arg(label.text())
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(room.width())
                             .arg(room.height()));
    }

    void Group(const QGroupBox& group) {
        if (group.title().isEmpty()) return;
        // The title is measured without its marks, since an access key's "&" is not drawn and
        // takes no width.
        const QFontMetrics metrics(group.font());
        // The title sits inside the frame's corners, a few pixels in at each side.
        const int needed = metrics.horizontalAdvance(Shown_Caption(group.title())) + 12;
        if (needed > group.width())
            Fault(group, QStringLiteral("title \"%1\" needs %2 of %3").arg(group.title()).arg(needed).arg(group.width()));
    }

    // Compares the caption with the room left for it, which differs by kind: a check box or radio
    // button gives up the space of its indicator, a push button that of its bevel, and other
    // buttons keep their full size. A button without text is not measured.
    void Button(const QAbstractButton& button) {
        const QString text = Shown_Caption(button.text());
        if (text.isEmpty()) return;
        const QFontMetrics metrics(button.font());
        const int text_width = Widest_Line(metrics, text);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        QStyleOptionButton option;
        // initFrom fills in the button's rectangle, state and font metrics, from which the style
        // works out the contents. It does not set the caption, so that follows by hand.
        option.initFrom(&button);
        option.text = button.text();
        int room = button.width();
        int room_high = button.height();
        if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
            const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
            const QRect contents = button.style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
            room = contents.width();
            room_high = contents.height();
        } else if (qobject_cast<const QPushButton*>(&button)) {
            // The bevel takes a few pixels at each side.
            room = button.width() - 6;
            room_high = button.height() - 2;
        }
        if (text_width > room || metrics.height() * lines > room_high)
            Fault(button, QStringLiteral("\"%1\" needs %2x%3 in %4x%5")
                              .arg(button.text())
                              .arg(text_width)
                              .arg(metrics.height() * lines)
                              .arg(room)
                              .arg(room_high));
    }

    void Tabs(const QTabBar& bar, int room) {
        // The bar's own size hint is its tabs side by side, each whole.
        const int needed = bar.count() ? bar.sizeHint().width() : 0;
        if (needed > room) Fault(bar, QStringLiteral("its tabs need %1 of %2").arg(needed).arg(room));
    }

    void Headings(const QAbstractItemView& view) {
        const auto* table = qobject_cast<const QTableView*>(&view);
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        // Only tables and trees have column headings to check; another kind of view, such as a
        // list, gets a null header and returns below.
        const QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
        if (!header || header->isHidden() || !view.model()) return;
        const QFontMetrics metrics(header->font());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // `section` is the logical index, which the size, the hidden flag and headerData all
        // share, so a column that was moved is still matched with its own heading.
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0) continue;
            const QString text = view.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            if (Has_Literal_Ampersand(text))
                Fault(*header, QStringLiteral("heading \"%1\" shows a literal \"&\"").arg(text));
            // The margin is counted at both ends: with a margin of 4, a text 80 wide needs 88.
            const int needed = Widest_Line(metrics, text) + 2 * margin;
            if (needed > header->sectionSize(section))
                Fault(*header, QStringLiteral("heading \"%1\" needs %2 of %3")
                                   .arg(text)
                                   .arg(needed)
                                   .arg(header->sectionSize(section)));
        }
    }

    // The window and the list are both held by reference and must outlive the Walk; Layout_Faults
    // uses it only within its own call.
    QWidget& window_;
    const std::vector<Deliberate_Overlap>& deliberate_;
};

}  // namespace

// Reads the caption once, dropping each "&" that has a character after it and copying that
// character whatever it is. This is why "&&" leaves one "&": the second is copied without being
// looked at as a mark. A "&" at the very end has nothing to mark and stays.
QString Shown_Caption(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;  // "&x" shows x underlined, "&&" one "&"
        }
        shown += caption[i];
    }
    return shown;
}

std::vector<std::string> Layout_Faults(QWidget& window, const std::vector<Deliberate_Overlap>& deliberate) {
    Walk walk(window, deliberate);
    walk.Run();
    // A member of a local object is not moved on return by itself; without std::move the list
    // would be copied.
    return std::move(walk.faults);
}

void Expect_Window_Fits(QWidget& window, const std::string& name, bool pending,
                        const std::vector<Deliberate_Overlap>& deliberate, const std::string& prefix) {
    // A window that opens a box of its own on showing is not exposed at
    // once; its layout stands all the same.
    (void)QTest::qWaitForWindowExposed(&window, 1000);
    QTest::qWait(20);
    const std::vector<std::string> faults = Layout_Faults(window, deliberate);
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    if (const char* folder = std::getenv("HV_LAYOUT_PICTURES"); folder && *folder)
        window.grab().save(QString::fromUtf8(folder) + "/" + QString::fromStdString(prefix + name) + ".png");
    // Hidden after the picture, which needs the window as shown, and before GTEST_SKIP can return
    // from this function.
    window.hide();
    if (pending) {
        // GTEST_SKIP leaves only this function, so a caller with more lines after this call still
        // runs them.
        if (!faults.empty()) GTEST_SKIP() << name << " still to be mended:" << all;
        std::cout << name << " now fits: take it off the list of windows still to mend\n";
        return;
    }
    EXPECT_TRUE(faults.empty()) << name << all;
}

}  // namespace ui::test
