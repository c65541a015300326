// The list view's model: VB's key and index rules, sub-items, sorting as text
// without regard to case, selection; and the view showing the model's
// selection and handing the user's back.
#include <algorithm>

#include <QDate>
#include <QPixmap>
#include <QSignalSpy>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "ui/Control_Errors.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "ui/Update_Guard.h"
#include "vb/Error.h"

namespace {

long Error_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

QStringList Texts(const ui::ListItems& items, int column = 0) {
    QStringList out;
    for (int i = 1; i <= items.Count(); ++i) out << items.Item(i).Column_Text(column);
    return out;
}

TEST(ListItems, KeysAreUniqueNotNumericAndFoundWithoutCase) {
    ui::ListItems items;
    items.Add(0, "X12", "Twelve");
    EXPECT_EQ(items.Item("x12").Text(), QStringLiteral("Twelve"));
    const std::pair<QString, long> refused[] = {
        {"X12", ui::kErrKeyNotUnique}, {"x12", ui::kErrKeyNotUnique}, {"12", ui::kErrInvalidKey},
        {" 7", ui::kErrInvalidKey}, {"3.5", ui::kErrInvalidKey},
    };
    for (const auto& [key, number] : refused) EXPECT_EQ(Error_Of([&] { items.Add(0, key, "x"); }), number) << key.toStdString();
    EXPECT_EQ(items.Count(), 1);
    items.Add(0, {}, "no key");
    items.Add(0, {}, "another without key");
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(Error_Of([&] { items.Item("X99"); }), ui::kErrElementNotFound);
    EXPECT_EQ(Error_Of([&] { items.Item(0); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(Error_Of([&] { items.Item(4); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(Error_Of([&] { items.Add(9, "X1", "too far"); }), ui::kErrIndexOutOfBounds);
}

TEST(ListItems, AddAtAnIndexMovesTheOthersOn) {
    ui::ListItems items;
    items.Add(0, "Xa", "a");
    items.Add(0, "Xc", "c");
    ui::ListItem& b = items.Add(2, "Xb", "b");
    EXPECT_EQ(Texts(items), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(b.Index(), 2);
    items.Remove("Xa");
    EXPECT_EQ(b.Index(), 1);
}

TEST(ListItems, SubItemsTagAndItemDataStayWithTheItem) {
    ui::ListItems items;
    items.Add_Column("Week");
    items.Add_Column("Submitted");
    ui::ListItem& item = items.Add(0, "X5", "05-Jan-04");
    item.SubItems(2, "Signoff1");
    item.SubItems(1, "06-Jan-04");
    item.Tag("TIMESHEETID[5]");
    item.Item_Data(QDate(2004, 1, 5));
    EXPECT_EQ(item.SubItems(1), QStringLiteral("06-Jan-04"));
    EXPECT_EQ(item.SubItems(2), QStringLiteral("Signoff1"));
    EXPECT_EQ(item.SubItems(3), QString());
    EXPECT_EQ(Error_Of([&] { item.SubItems(0); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(items.data(items.index(0, 1)).toString(), QStringLiteral("06-Jan-04"));
    EXPECT_EQ(items.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Submitted"));
    EXPECT_EQ(items.Item("X5").Tag(), QStringLiteral("TIMESHEETID[5]"));
    EXPECT_EQ(items.Item("X5").Item_Data().toDate(), QDate(2004, 1, 5));
}

TEST(ListItems, SortingComparesTextWithoutCaseAndKeepsEqualsInOrder) {
    ui::ListItems items;
    for (const char* text : {"beta", "Alpha", "10", "9", "alpha"}) items.Add(0, {}, text);
    items.Sorted(true);
    EXPECT_EQ(Texts(items), (QStringList{"10", "9", "Alpha", "alpha", "beta"}));
    items.SortOrder(ui::lvwDescending);
    EXPECT_EQ(Texts(items), (QStringList{"beta", "Alpha", "alpha", "9", "10"}));
    // While sorted, an added item goes to its place.
    items.SortOrder(ui::lvwAscending);
    items.Add(0, {}, "Gamma");
    items.Add(1, {}, "0");  // the index gives way to the order
    EXPECT_EQ(Texts(items), (QStringList{"0", "10", "9", "Alpha", "alpha", "beta", "Gamma"}));
}

TEST(ListItems, SortKeyPicksTheColumnAndAChangedTextMovesItsItem) {
    ui::ListItems items;
    items.Add_Column("Name");
    items.Add_Column("Code");
    ui::ListItem& a = items.Add(0, "Xa", "a");
    a.SubItems(1, "30");
    ui::ListItem& b = items.Add(0, "Xb", "b");
    b.SubItems(1, "20");
    items.SortKey(1);
    items.Sorted(true);
    EXPECT_EQ(Texts(items), (QStringList{"b", "a"}));
    b.SubItems(1, "40");
    EXPECT_EQ(Texts(items), (QStringList{"a", "b"}));
    // Without Sorted nothing moves.
    items.Sorted(false);
    a.SubItems(1, "99");
    EXPECT_EQ(Texts(items), (QStringList{"a", "b"}));
}

TEST(ListItems, SingleSelectionKeepsOneItemAndSelectedItemFollows) {
    ui::ListItems items;
    ui::ListItem& a = items.Add(0, "Xa", "a");
    ui::ListItem& b = items.Add(0, "Xb", "b");
    EXPECT_EQ(items.SelectedItem(), nullptr);
    a.Selected(true);
    b.Selected(true);
    EXPECT_FALSE(a.Selected());
    EXPECT_EQ(items.SelectedItem(), &b);
    items.Remove("Xb");
    EXPECT_EQ(items.SelectedItem(), nullptr);

    items.MultiSelect(true);
    ui::ListItem& c = items.Add(0, "Xc", "c");
    a.Selected(true);
    c.Selected(true);
    EXPECT_TRUE(a.Selected());
    EXPECT_TRUE(c.Selected());
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.SelectedItem(), nullptr);
}

TEST(ListItems, CheckboxesAreTheModelsCheckState) {
    ui::ListItems items;
    items.Checkboxes(true);
    ui::ListItem& a = items.Add(0, "Xa", "a");
    a.Checked(true);
    EXPECT_EQ(items.data(items.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    items.setData(items.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(a.Checked());
}

TEST(ListItems, SortDataOrdersDatesAndNumbersByValue) {
    ui::ListItems items;
    items.Add_Column("When");
    items.Add_Column("Hours");
    struct Row {
        const char* key;
        const char* shown;
        QDate when;
        const char* hours;
        double value;
    };
    // As shown, "04/03/2024" sorts before "05/02/2024" and "10.5" before "9".
    for (const Row& r : {Row{"Xa", "05/02/2024", {2024, 2, 5}, "9", 9}, Row{"Xb", "04/03/2024", {2024, 3, 4}, "10.5", 10.5},
                         Row{"Xc", "10/01/2024", {2024, 1, 10}, "", 0}}) {
        ui::ListItem& item = items.Add(0, r.key, r.shown);
        item.Sort_Data(0, r.when);
        item.SubItems(1, r.hours);
        if (*r.hours) item.Sort_Data(1, r.value);
    }
    items.Sorted(true);
    EXPECT_EQ(Texts(items), (QStringList{"10/01/2024", "05/02/2024", "04/03/2024"}));
    items.SortKey(1);
    EXPECT_EQ(Texts(items, 1), (QStringList{"", "9", "10.5"}));  // no value sorts first
    items.SortOrder(ui::lvwDescending);
    EXPECT_EQ(Texts(items, 1), (QStringList{"10.5", "9", ""}));
    EXPECT_EQ(items.data(items.index(0, 1), ui::ListItems::Sort_Role).toDouble(), 10.5);
    // A changed value moves its item, and only its item.
    QSignalSpy moved(&items, &QAbstractItemModel::rowsMoved);
    QSignalSpy laid_out(&items, &QAbstractItemModel::layoutChanged);
    items.Item("Xc").Sort_Data(1, 99.0);
    EXPECT_EQ(items.Item("Xc").Index(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(laid_out.count(), 0);
    EXPECT_EQ(items.Item("Xa").Index(), 3);
}

TEST(ListItems, AFillBetweenBeginAndEndUpdateSortsOnceWithOneReset) {
    ui::ListItems items;
    items.Add_Column("Name");
    items.Add_Column("Code");
    items.SortKey(1);
    items.Sorted(true);
    QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&items, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&items, &QAbstractItemModel::dataChanged);
    items.Begin_Update();
    items.Begin_Update();  // nested: the outer pair counts
    for (int i = 0; i < 500; ++i) {
        ui::ListItem& item = items.Add(0, QStringLiteral("K%1").arg(i), QStringLiteral("n%1").arg(i));
        item.SubItems(1, QStringLiteral("%1").arg(499 - i, 3, 10, QLatin1Char('0')));
    }
    items.End_Update();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(items.Item(1).Key(), "K0");  // not sorted yet
    items.End_Update();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(items.Item(1).Key(), "K499");
    EXPECT_EQ(items.Item("k0").Index(), 500);
    EXPECT_EQ(items.Item("K250").Index(), 250);
}

// A list with rows and nothing selected that gains the focus outlines no
// row; the first Down arrow then selects the first row.
TEST(ListView, FocusWithNothingSelectedOutlinesNoRow) {
    ui::ListView view;
    view.Add_Column("Name", 1500);
    view.resize(300, 200);
    view.show();
    for (int i = 1; i <= 3; ++i) view.ListItems().Add(0, QStringLiteral("K%1").arg(i), QStringLiteral("n%1").arg(i));
    QCoreApplication::processEvents();
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&view, &focus);
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_EQ(view.SelectedItem(), nullptr);
    QTest::keyClick(&view, Qt::Key_Down);
    ASSERT_NE(view.SelectedItem(), nullptr);
    EXPECT_EQ(view.SelectedItem()->Index(), 1);
}

// A window filling a shown list row by row, the sorted sub-item written
// after each Add, reads it in order at once and paints every row, without
// the event loop turning; a row added afterwards is one insert in place.
TEST(ListView, APlainFillReadsSortedAtOnceAndPaintsWhole) {
    ui::ListView view;
    view.Add_Column("Name", 1500);
    view.Add_Column("Code", 1500);
    view.resize(300, 200);
    view.show();
    ui::ListItems& items = view.ListItems();
    items.SortKey(1);
    items.Sorted(true);
    QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&items, &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 500; ++i) {
        ui::ListItem& item = items.Add(0, QStringLiteral("K%1").arg(i), QStringLiteral("n%1").arg(i));
        item.SubItems(1, QStringLiteral("%1").arg(499 - i, 3, 10, QLatin1Char('0')));
    }
    const QPixmap picture = view.grab();
    EXPECT_EQ(view.indexAt(QPoint(5, 5)).data().toString(), "n499") << "the first row painted is the first sorted";
    EXPECT_EQ(items.Item(1).Key(), "K499");
    EXPECT_EQ(items.Item("K0").Index(), 500);
    EXPECT_EQ(items.rowCount(), 500);
    items.Item("K250").Selected(true);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(249, {}));

    QCoreApplication::processEvents();
    const qsizetype resets_before = resets.count();
    const qsizetype inserts_before = inserts.count();
    ui::ListItem& late = items.Add(0, "Klate", "late");
    late.SubItems(1, "004x");
    EXPECT_EQ(late.Index(), 6);
    EXPECT_EQ(resets.count(), resets_before);
    EXPECT_EQ(inserts.count(), inserts_before + 1);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(250, {})) << "the selection moved on with its item";
}

TEST(ListItems, KeysAndPlacesStayRightThroughInsertsRemovalsAndClears) {
    ui::ListItems items;
    for (int i = 0; i < 6; ++i) items.Add(0, QStringLiteral("K%1").arg(i), QStringLiteral("t%1").arg(i));
    items.Add(1, "Kfirst", "first");
    items.Remove("K3");
    EXPECT_FALSE(items.Exists("k3"));
    EXPECT_EQ(items.Item("K4").Index(), 5);
    EXPECT_EQ(items.Item("KFIRST").Index(), 1);
    for (int i = 1; i <= items.Count(); ++i) EXPECT_EQ(items.Item(i).Index(), i);
    // A removed key can be used again; a cleared list knows no key.
    items.Add(0, "K3", "again");
    EXPECT_EQ(items.Item("K3").Text(), "again");
    items.Clear();
    EXPECT_FALSE(items.Exists("K0"));
    items.Add(0, "K0", "new");
    EXPECT_EQ(items.Count(), 1);
}

// Items are made in blocks of room the list keeps: a long list emptied
// and filled again, with rows removed and added between, keeps every item
// where it was made and whole, and a removed row's room serves a new one.
TEST(ListItems, ItemsStayWholeAndInPlaceThroughRemovalsRefillsAndClears) {
    ui::ListItems items;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int rows = 3000 + round * 1500;  // past the kept blocks in the later rounds
        std::vector<ui::ListItem*> made;
        for (int i = 0; i < rows; ++i) {
            ui::ListItem& item = items.Add(0, {}, QStringLiteral("row %1 of round %2").arg(i).arg(round));
            item.SubItems({QStringLiteral("a%1").arg(i), QStringLiteral("b"), QString(500, QChar(u'x'))});
            item.Tag(QString::number(i));
            made.push_back(&item);
        }
        // Every tenth row goes; as many come back.
        for (int i = rows - 10; i >= 0; i -= 10) items.Remove(i + 1);
        for (int i = 0; i < rows / 10; ++i) items.Add(0, {}, QStringLiteral("again %1").arg(i)).Tag("again");
        ASSERT_EQ(items.Count(), rows);
        for (int i = 0, at = 1; i < rows; ++i) {
            if (i % 10 == 0) continue;
            ui::ListItem& item = items.Item(at++);
            EXPECT_EQ(&item, made[static_cast<size_t>(i)]);
            EXPECT_EQ(item.Tag(), QString::number(i));
            EXPECT_EQ(item.SubItems(1), QStringLiteral("a%1").arg(i));
            EXPECT_EQ(item.SubItems(3).size(), 500);
        }
        for (int at = rows - rows / 10 + 1; at <= rows; ++at) EXPECT_EQ(items.Item(at).Tag(), "again");
        // Sorted out of the order they were made in, then emptied.
        items.Sort_By(0, ui::lvwDescending);
        EXPECT_EQ(items.Item(1).Text(), QStringLiteral("row 999 of round %1").arg(round));
        items.Sorted(false);  // the next round's rows stand where they are added
        items.Clear();
        EXPECT_EQ(items.Count(), 0);
    }
    // A list let go with its items in it frees them with it.
    auto other = std::make_unique<ui::ListItems>();
    for (int i = 0; i < 100; ++i) other->Add(0, {}, QString(40, QChar(u'y')));
    other.reset();
}

TEST(ListView, ShowsTheModelsSelectionAndTakesTheUsers) {
    ui::ListView view;
    view.Add_Column("Name", 1500);
    view.Add_Column("Code", 1500);
    ui::ListItem& a = view.ListItems().Add(0, "Xa", "a");
    ui::ListItem& b = view.ListItems().Add(0, "Xb", "b");
    b.Selected(true);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(view.columnWidth(0), 100);

    view.selectionModel()->setCurrentIndex(view.ListItems().index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(a.Selected());
    EXPECT_FALSE(b.Selected());
    EXPECT_EQ(view.SelectedItem(), &a);

    // Sorting moves the selection with its item.
    view.ListItems().SortOrder(ui::lvwDescending);
    view.Sorted(true);
    EXPECT_EQ(a.Index(), 2);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));
}

TEST(ListItems, SortByOrdersOnceAndAFillSortsAtItsEnd) {
    ui::ListItems items;
    items.Add_Column("Name");
    items.Add_Column("Code");
    for (const char* name : {"b", "C", "a"}) items.Add(0, {}, name).SubItems(1, QString(name).toUpper() == "A" ? "3" : "1");
    QSignalSpy layouts(&items, &QAbstractItemModel::layoutChanged);
    items.Sort_By(0, ui::lvwDescending);
    EXPECT_EQ(layouts.count(), 1) << "key, order and Sorted in one sort";
    EXPECT_EQ(Texts(items), (QStringList{"C", "b", "a"}));
    EXPECT_TRUE(items.Sorted());
    EXPECT_EQ(items.SortOrder(), ui::lvwDescending);

    // Inside a fill nothing sorts until its end, and then once.
    QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
    items.Begin_Update();
    items.Clear();
    for (const char* name : {"m", "z", "k"}) items.Add(0, {}, name);
    items.Sort_By(0, ui::lvwAscending);
    items.Sort_By(0, ui::lvwDescending);
    items.End_Update();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(Texts(items), (QStringList{"z", "m", "k"}));
}

TEST(ListView, HeadingsShowTheirPicturesAndKeepTheWidthsTheUserDrags) {
    ui::ImageList images;
    ui::ListView::Add_Sort_Icons(images);
    EXPECT_TRUE(images.Has("Ascending"));
    EXPECT_TRUE(images.Has("Descending"));
    ui::ListView view;
    view.ColumnHeaderIcons(&images);
    view.Add_Column("Name", 1500);
    view.Add_Column("Code", 1500);
    QSignalSpy changed(&view.ListItems(), &QAbstractItemModel::headerDataChanged);
    view.Column_Icon(2, "Descending");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.Column_Icon(2), "Descending");
    EXPECT_FALSE(view.ListItems().headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(view.ListItems().headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    view.Column_Icon(2, {});
    EXPECT_FALSE(view.ListItems().headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());

    view.header()->resizeSection(0, 200);  // as a drag would
    EXPECT_EQ(view.Column_Width(1), 3000);
    view.Column_Width(2, 750);
    EXPECT_EQ(view.columnWidth(1), 50);
    view.ListItems().Add(0, {}, "row");  // a reset keeps both
    view.ListItems().Clear();
    EXPECT_EQ(view.columnWidth(0), 200);
}

TEST(ListView, RaisesMouseUpFocusAndKeyEventsForTheUser) {
    QWidget window;
    auto& view = *new ui::ListView(&window);
    view.Add_Column("Name", 1500);
    view.ListItems().Add(0, {}, "first");
    auto& other = *new QLineEdit(&window);
    other.move(0, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other.setFocus();
    QSignalSpy ups(&view, &ui::ListView::MouseUp);
    QSignalSpy got(&view, &ui::ListView::GotFocus);
    QSignalSpy lost(&view, &ui::ListView::LostFocus);
    int keys = 0;
    QObject::connect(&view, &ui::ListView::KeyUp, [&](std::int16_t& code, std::int16_t) {
        if (code == 40) ++keys;  // vbKeyDown
    });
    const QPoint at = view.visualRect(view.ListItems().index(0, 0)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(0).value<std::int16_t>(), 1);  // left
    EXPECT_EQ(ups.at(0).at(1).value<std::int16_t>(), 1);  // Shift
    EXPECT_EQ(ups.at(0).at(2).toInt(), ui::Pixels_To_Twips(at.x()));
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(view.SelectedItem(), &view.ListItems().Item(1)) << "chosen before MouseUp";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(keys, 1);
    other.setFocus();
    EXPECT_EQ(lost.count(), 1);
}

}  // namespace

// A fill that arrives in order is not sorted again; whether it is in order
// must be judged as the sort judges it, also where texts leave ASCII.
TEST(ListItems, AFillAlreadyInOrderEndsAsTheSortOrdersIt) {
    const struct {
        QStringList added;
        int order;
    } cases[] = {
        {{"apple", "Banana", "banana", "Cherry"}, ui::lvwAscending},          // in order, equal texts kept
        {{"Cherry", "banana", "Banana", "apple"}, ui::lvwDescending},
        {{"ab", "Abc", "abcd", "B"}, ui::lvwAscending},                      // prefixes
        {{"B", "a"}, ui::lvwAscending},                                      // out of order by case only
        {{"Zoe", "[x]", "_y"}, ui::lvwAscending},                            // "[" and "_" fall between cases
        {{"zebra", QString::fromUtf8("Émile"), "apple"}, ui::lvwAscending},   // beyond ASCII sorts after it
        {{QString::fromUtf8("Éa"), QString::fromUtf8("éb"), QString::fromUtf8("ÉA")}, ui::lvwAscending},
        {{QString::fromUtf8("STRASSE"), QString::fromUtf8("straße")}, ui::lvwAscending},
    };
    for (const auto& c : cases) {
        QStringList expected = c.added;
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            const int order = a.toCaseFolded().compare(b.toCaseFolded());
            return c.order == ui::lvwDescending ? order > 0 : order < 0;
        });
        ui::ListItems items;
        items.Add_Column("Name");
        items.Begin_Update();
        for (const QString& text : c.added) items.Add(0, {}, text);
        items.Sort_By(0, c.order);
        items.End_Update();
        EXPECT_EQ(Texts(items), expected) << c.added.join(",").toStdString();
        for (int i = 1; i <= items.Count(); ++i) EXPECT_EQ(items.Item(i).Index(), i);
    }
}

// A fill in no order, of texts that differ by case, by accents and by a
// shared prefix, sorts as their case-folded forms compare (equal ones in
// the order they came), in either order; the selection stays with its
// items and is counted.
TEST(ListItems, AShuffledFillSortsAsItsFoldedTextsInEitherOrder) {
    const QStringList all{"zeta",   "Delta", "Émile", "beta",  "ALPINE", "Alpha", "Apex",  "émile", "Ärger",
                          "arger",  "alpha", "",      "Zeta ", "Ωmega", "ωmega", "10",    "9",     "Alpha 2",
                          "alpha 1", "Δelta", "delta",
                          // Long shared prefixes, differing at each place
                          // of a word read four characters at a time.
                          "Audit project 12", "audit project 1", "Audit projecT 2", "Audit project 120",
                          "Audit Project 9", "Audit projéct 3", "Audit project", "Audit project 12 ",
                          "Audit projectA", "Audit_project", "Audit", "[bracket", "`tick", "~tilde", "{brace"};
    // A list all in ASCII sorts by its folded bytes; one text outside it
    // sorts the whole list by folded texts.  Both ways give one order.
    QStringList ascii;
    for (const QString& text : all)
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) ascii << text;
    struct Case {
        const QStringList& texts;
        bool from_utf8;  // filled through Texts_Utf8, into the list's store
        QString second_selected;
    };
    const std::vector<Case> cases = {{all, false, QString::fromUtf8("ωmega")},
                                     {all, true, QString::fromUtf8("ωmega")},
                                     {ascii, false, "Zeta "},
                                     {ascii, true, "Zeta "}};
    for (const Case& c : cases)
        for (const int order : {ui::lvwAscending, ui::lvwDescending}) {
            SCOPED_TRACE(testing::Message() << c.texts.size() << " texts, from UTF-8 " << c.from_utf8 << ", order " << order);
            // Each text tagged with where it was added, to see that equal
            // texts keep that order.
            std::vector<std::pair<QString, int>> expected;
            for (int i = 0; i < c.texts.size(); ++i) expected.emplace_back(c.texts[i], i);
            std::stable_sort(expected.begin(), expected.end(), [order](const auto& a, const auto& b) {
                const int cmp = a.first.toCaseFolded().compare(b.first.toCaseFolded());
                return order == ui::lvwDescending ? cmp > 0 : cmp < 0;
            });

            ui::ListItems items;
            items.MultiSelect(true);
            items.Begin_Update();
            for (int i = 0; i < c.texts.size(); ++i) {
                ui::ListItem& item = items.Add();
                if (c.from_utf8) {
                    item.Texts_Utf8(c.texts[i].toStdString(), {}, QString::number(i).toStdString());
                } else {
                    item.Text(c.texts[i]);
                    item.Tag(QString::number(i));
                }
                if (c.texts[i] == "beta" || c.texts[i] == c.second_selected) item.Selected(true);
            }
            items.Sort_By(0, order);
            items.End_Update();

            QStringList got, want;
            for (int i = 1; i <= items.Count(); ++i) got << items.Item(i).Text() + "#" + items.Item(i).Tag();
            for (const auto& [text, at] : expected) want << text + "#" + QString::number(at);
            EXPECT_EQ(got, want);
            EXPECT_EQ(items.Selected_Count(), 2);
            QStringList selected;
            for (int i = 1; i <= items.Count(); ++i)
                if (items.Item(i).Selected()) selected << items.Item(i).Text();
            EXPECT_EQ(selected.size(), 2);
            EXPECT_TRUE(selected.contains("beta") && selected.contains(c.second_selected));
        }
}

// Rows filled from UTF-8 keep their texts in the list's store: each reads
// as QString::fromUtf8 reads it, and what a caller takes (the text, a
// sub-item, the tag, the model's data) stays its own when the list is
// emptied and its store filled with other rows.
TEST(ListItems, TextsKeptFromUtf8ReadRightAndOutliveTheStore) {
    struct Case {
        std::string text, sub_item, tag;
    };
    const std::vector<Case> cases = {
        {"Audit 2024", "Year end", " PROJECTID[7] NODETYPE[PROJECT]"},
        {"Caf\xc3\xa9 \xc3\x89toile", "\xe2\x82\xac 12", "\xf0\x9f\x93\x8e"},  // accents, euro, outside the BMP
        {"bad \xff\xfe bytes", "cut \xc3", ""},                                  // replacement characters
        {"", "", " EMPTY[]"},
        // Long texts read 16 bytes at a time: exactly 16, more, and a
        // character outside ASCII past the first 16 bytes or in the tail.
        {"Sixteen bytes ok", "Condition survey and report, phase two", " PROJECTID[123456] CLIENTID[42] NODETYPE[PROJECT]"},
        {"Seventeen bytes \xc3\xa9 and on past thirty-two bytes", "0123456789abcdef\xe2\x82\xac", "x"},
    };
    ui::ListItems items;
    items.Add_Column("Name");
    items.Add_Column("Description");
    std::vector<QString> kept;
    QVariant painted;
    for (int round = 0; round < 2; ++round) {
        items.Clear();
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = round == 0 ? cases[i] : cases[cases.size() - 1 - i];
            items.Add().Texts_Utf8(c.text, {c.sub_item}, c.tag);
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = round == 0 ? cases[i] : cases[cases.size() - 1 - i];
            const ui::ListItem& row = items.Item(static_cast<int>(i) + 1);
            SCOPED_TRACE(c.text);
            EXPECT_EQ(row.Text(), QString::fromStdString(c.text));
            EXPECT_EQ(row.SubItems(1), QString::fromStdString(c.sub_item));
            EXPECT_EQ(row.Tag(), QString::fromStdString(c.tag));
        }
        if (round == 0) {
            // Copies taken before a paint, and the model's data, before the
            // next fill overwrites the store.
            for (int i = 1; i <= items.Count(); ++i) {
                kept.push_back(items.Item(i).Text());
                kept.push_back(items.Item(i).SubItems(1));
                kept.push_back(items.Item(i).Tag());
            }
            items.Add().Texts_Utf8("Painted row", {"its description"}, "");
            painted = items.data(items.index(items.Count() - 1, 1));
        }
        // Emptied by removing each row, as well as by Clear.
        if (round == 1)
            while (items.Count() > 0) items.Remove(1);
    }
    items.Clear();
    for (int i = 0; i < 200; ++i) items.Add().Texts_Utf8("overwritten overwritten", {"overwritten"}, "overwritten");
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(kept[3 * i], QString::fromStdString(cases[i].text));
        EXPECT_EQ(kept[3 * i + 1], QString::fromStdString(cases[i].sub_item));
        EXPECT_EQ(kept[3 * i + 2], QString::fromStdString(cases[i].tag));
    }
    EXPECT_EQ(painted.toString(), "its description");
}

// Kept texts sort, place a row added to a sorted list, and give way to a
// text set later, as strings of the item's own do; a row with more
// sub-items than the store marks keeps every one.
TEST(ListItems, TextsKeptFromUtf8SortAndChangeAsOtherTexts) {
    ui::ListItems items;
    for (int c = 0; c < 40; ++c) items.Add_Column(QString::number(c));
    {
        const ui::Update_Guard<ui::ListItems> fill(items);
        for (const char* name : {"delta", "\xc3\x89lan", "alpha", "Charlie", "bravo"}) items.Add().Texts_Utf8(name, {name}, name);
    }
    items.Sort_By(0, ui::lvwAscending);
    EXPECT_EQ(Texts(items), (QStringList{"alpha", "bravo", "Charlie", "delta", QString::fromUtf8("\xc3\x89lan")}));
    items.Sort_By(1, ui::lvwDescending);
    EXPECT_EQ(Texts(items, 1), (QStringList{QString::fromUtf8("\xc3\x89lan"), "delta", "Charlie", "bravo", "alpha"}));
    // Added while sorted, it goes to its place by its kept sub-item.
    items.Add().Texts_Utf8("zulu", {"c"}, "");
    EXPECT_EQ(items.Item(4).Text(), "zulu");
    // A text set later is the item's own.
    items.Item(1).Text("set later");
    items.Item(1).SubItems(1, "x");
    items.Item(1).Tag("tag later");
    EXPECT_EQ(items.Item(1).Text(), "set later");
    EXPECT_EQ(items.Item(1).Tag(), "tag later");

    std::vector<std::string> many;
    for (int c = 1; c < 40; ++c) many.push_back("column " + std::to_string(c));
    std::vector<std::string_view> views(many.begin(), many.end());
    ui::ListItems wide;
    for (int c = 0; c < 40; ++c) wide.Add_Column(QString::number(c));
    ui::ListItem& row = wide.Add();
    // 33 sub-items: the last three past the store's marks.
    const auto& v = views;
    row.Texts_Utf8("wide", {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23], v[24], v[25], v[26], v[27], v[28], v[29], v[30], v[31], v[32]}, "");
    QStringList expected;
    for (int c = 1; c <= 33; ++c) expected << QString("column %1").arg(c);
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(row.SubItems(i + 1), expected[i]) << i;
}
