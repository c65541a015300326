// The layout works top to bottom in twips.  What a page header or footer
// shows of its page (its rows' fields and totals, "Page n of m") is only
// known once the page is full, so those texts are filled in at the end.
#include "Report_Layout.h"

#include <algorithm>
#include <map>

#include "Item_Text.h"
#include "Report_Errors.h"
#include "Text_Measure.h"
#include "Value_Compare.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace reports {

namespace {

// The rows an item speaks for: its own row for field values, and the range
// its sums and counts cover.
struct Scope {
    // -1 stands for no row, which leaves field values empty. The range begin to end is half-open,
    // so a group of rows 3 to 5 has begin 3 and end 6.
    long row = -1;
    long begin = 0, end = 0;
};

// Lays out one run. The template, data and parameter look-up are held by reference and must
// outlive the object. Run moves the finished pages out at its end, so an object serves one run.
class Layouter {
public:
    Layouter(const Template& tpl, const Report_Data& data, const Parameter_Value_Of& parameter, vb::Date print_date,
             Progress& progress)
        : tpl_(tpl), data_(data), parameter_(parameter), print_date_(print_date), progress_(progress) {}

    Page_Set Run(const QString& title);

private:
    // A text to fill in later, named by page and op index rather than by address, since both
    // vectors grow and may move their elements.
    struct Deferred {
        size_t page, op;
        const Item* item;
        bool footer;
    };
    struct Page_Rows {
        long first = -1, last = -1;
    };

    void Resolve_Columns();
    int Column(const Item& item) const { return columns_.at(&item); }
    bool Page_Scoped(const Section& s) const {
        return s.kind == Section_Kind::Page_Header || s.kind == Section_Kind::Page_Footer;
    }

    vb::Variant Value(const Item& item, const Scope& scope);
    bool Shown(const Item& item) const;
    // A CR LF line end (the report windows' summaries) prints as one break.
    std::string Text(const Item& item, const Scope& scope) {
        std::string text = Item_Text(item, Value(item, scope));
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
        return text;
    }
    double Height(const Section& s, const Scope& scope);
    void Emit(const Section& s, const Scope& scope, double top);
    void Emit_Item(const Item& item, const Scope& scope, double top, double grown_height, bool deferred,
                   bool footer);

    void Start_Page();
    void Finish_Page();
    void Body(const Section* s, const Scope& scope);
    void Resolve_Deferred();

    const Template& tpl_;
    const Report_Data& data_;
    const Parameter_Value_Of& parameter_;
    vb::Date print_date_;
    Progress& progress_;
    Text_Measure measure_;
    std::map<const Item*, int> columns_;

    Page_Set set_;
    std::vector<Page_Rows> page_rows_;
    std::vector<Deferred> deferred_;
    double y_ = 0;
    double body_bottom_ = 0;
    bool page_open_ = false;
    bool page_empty_ = true;  // nothing below the page header yet
    bool break_pending_ = false;
};

// Runs before a page is made, so a field the query does not return stops the layout even when its
// item is hidden or there are no rows. Column relies on this map and throws for an item not
// entered here.
void Layouter::Resolve_Columns() {
    for (const Section& s : tpl_.sections) {
        for (const Item& item : s.items) {
            const bool needs_field = item.kind == Item_Kind::Field || item.kind == Item_Kind::Sum ||
                                     (item.kind == Item_Kind::Count && !item.value.empty());
            if (needs_field)
                columns_[&item] = data_.Require(item.value, tpl_.path + ", line " + std::to_string(item.line));
        }
    }
}

vb::Variant Layouter::Value(const Item& item, const Scope& scope) {
    switch (item.kind) {
        case Item_Kind::Text: return vb::Variant(item.value);
        case Item_Kind::Field:
            if (scope.row < 0) return {};
            return data_.rows.Value(static_cast<size_t>(scope.row), static_cast<size_t>(Column(item)));
        case Item_Kind::Parameter: {
            const vb::Variant* v = parameter_(item.value);
            return v ? *v : vb::Variant();
        }
        case Item_Kind::Print_Date: return vb::Variant(print_date_);
        case Item_Kind::Sum: {
            const size_t c = static_cast<size_t>(Column(item));
            double sum = 0;
            for (long r = scope.begin; r < scope.end; ++r) {
                const vb::Variant v = data_.rows.Value(static_cast<size_t>(r), c);
                // Texts that read as numbers are added too; Null and other texts add nothing. The
                // values 5, "3", Null and "n/a" sum to 8, and a range without numbers to 0.
                if (v.IsNumber() || v.IsBoolean()) sum += v.Number();
                else if (v.IsString() && vb::IsNumeric(v)) sum += vb::CDbl(v);
            }
            return vb::Variant(sum);
        }
        case Item_Kind::Count: {
            if (item.value.empty()) return vb::Variant(scope.end - scope.begin);
            const size_t c = static_cast<size_t>(Column(item));
            long count = 0;
            for (long r = scope.begin; r < scope.end; ++r) {
                if (!data_.rows.Is_None(static_cast<size_t>(r), c)) ++count;
            }
            return vb::Variant(count);
        }
        case Item_Kind::Page_Number:
        case Item_Kind::Line:
        case Item_Kind::Box: break;
    }
    return {};
}

// An item with a condition shows when its parameter's text equals when_value exactly; a parameter
// without a value hides it, even when when_value is empty.
bool Layouter::Shown(const Item& item) const {
    if (item.when_parameter.empty()) return true;
    const vb::Variant* v = parameter_(item.when_parameter);
    return v && !v->IsNull() && !v->IsEmpty() && vb::Text(*v) == item.when_value;
}

// The section's height plus the most that a shown item outgrows its own: a 300 twip section whose
// 240 twip item needs 720 becomes 780. The result is never below the template's height. Page
// headers and footers keep that height, as the room for a footer is set aside when its page
// starts.
double Layouter::Height(const Section& s, const Scope& scope) {
    double extra = 0;
    if (!Page_Scoped(s)) {
        for (const Item& item : s.items) {
            if (!Shown(item)) continue;
            if (!item.can_grow || item.kind == Item_Kind::Line || item.kind == Item_Kind::Box) continue;
            const double needed = measure_.Wrapped_Height(item.font, QString::fromStdString(Text(item, scope)),
                                                          item.width);
            extra = std::max(extra, needed - item.height);
        }
    }
    return s.height + extra;
}

void Layouter::Emit_Item(const Item& item, const Scope& scope, double top, double grown_height, bool deferred,
                         bool footer) {
    Page& page = set_.pages.back();
    const double left = tpl_.page.left;
    Draw_Op op;
    op.font = item.font;
    op.pen_width = item.pen_width;
    switch (item.kind) {
        case Item_Kind::Line:
            op.kind = Draw_Op::Kind::Line;
            op.rect = QRectF(QPointF(left + item.x, top + item.y), QPointF(left + item.x2, top + item.y2));
            page.ops.push_back(std::move(op));
            return;
        case Item_Kind::Box:
            op.kind = Draw_Op::Kind::Box;
            op.rect = QRectF(left + item.x, top + item.y, item.width, item.height);
            if (item.filled) op.fill = item.fill;
            page.ops.push_back(std::move(op));
            return;
        default: break;
    }
    op.kind = Draw_Op::Kind::Text;
    const double height = item.can_grow ? std::max<double>(item.height, grown_height) : item.height;
    op.rect = QRectF(left + item.x, top + item.y, item.width, height);
    int h_align = Qt::AlignLeft;
    if (item.align == Align::Center) h_align = Qt::AlignHCenter;
    if (item.align == Align::Right) h_align = Qt::AlignRight;
    // Top-aligned, so that a growing text's first line stands level with
    // the single-line items beside it.
    op.flags = h_align | Qt::AlignTop | (item.can_grow ? Qt::TextWordWrap : 0);
    // The index is taken before the op is appended and so is the one it will have. The rectangle
    // is already final; just the text waits.
    if (deferred) {
        deferred_.push_back({set_.pages.size() - 1, page.ops.size(), &item, footer});
    } else {
        const QString text = QString::fromStdString(Text(item, scope));
        op.text = item.can_grow ? text : measure_.Elided(item.font, text, item.width);
    }
    page.ops.push_back(std::move(op));
}

// A page number waits in every section, as the page total is not known yet; fields, sums and
// counts wait only in page headers and footers. Waiting items are not measured, having no text so
// far.
void Layouter::Emit(const Section& s, const Scope& scope, double top) {
    const bool page_scoped = Page_Scoped(s);
    for (const Item& item : s.items) {
        if (!Shown(item)) continue;
        const bool deferred = item.kind == Item_Kind::Page_Number ||
                              (page_scoped && (item.kind == Item_Kind::Field || item.kind == Item_Kind::Sum ||
                                               item.kind == Item_Kind::Count));
        double grown = 0;
        if (item.can_grow && !deferred && item.kind != Item_Kind::Line && item.kind != Item_Kind::Box)
            grown = measure_.Wrapped_Height(item.font, QString::fromStdString(Text(item, scope)), item.width);
        Emit_Item(item, scope, top, grown, deferred, s.kind == Section_Kind::Page_Footer);
    }
}

// On the first page the report header stands above the page header. The pages and page_rows_ grow
// together here, so one index serves both.
void Layouter::Start_Page() {
    set_.pages.emplace_back();
    page_rows_.emplace_back();
    progress_.Page_Laid_Out();
    page_open_ = true;
    page_empty_ = true;
    y_ = tpl_.page.top;
    // Room for the footer is kept free from the start: a page 16838 twips high with a 720 margin
    // and a 500 footer ends its body at 15618.
    body_bottom_ = tpl_.page.Page_Height() - tpl_.page.bottom - tpl_.Height_Of(Section_Kind::Page_Footer);
    if (set_.pages.size() == 1) {
        if (const Section* rh = tpl_.Find(Section_Kind::Report_Header)) {
            const Scope all{data_.rows.empty() ? -1 : 0, 0, static_cast<long>(data_.rows.size())};
            const double h = Height(*rh, all);
            Emit(*rh, all, y_);
            y_ += h;
            break_pending_ = rh->new_page_after;
        }
    }
    if (const Section* ph = tpl_.Find(Section_Kind::Page_Header)) {
        Emit(*ph, Scope{}, y_);
        y_ += ph->height;
    }
}

// The footer hangs from the bottom margin, not from y_, so it stands at the same height on a
// half-filled page.
void Layouter::Finish_Page() {
    if (const Section* pf = tpl_.Find(Section_Kind::Page_Footer))
        Emit(*pf, Scope{}, tpl_.page.Page_Height() - tpl_.page.bottom - pf->height);
    page_open_ = false;
}

// Places one body section, on a new page if it does not fit or a break is due. Its height must be
// known before that choice, and the old page finished before the next starts, so that the footer
// lands on the right page. A section the template lacks takes no space and leaves a pending break
// for the next one.
void Layouter::Body(const Section* s, const Scope& scope) {
    if (!s) return;
    const double h = Height(*s, scope);
    const bool must_break = break_pending_ || s->new_page_before;
    // The half twip absorbs rounding in the sums. A page with nothing below its page header is not
    // left for another, so a section taller than the page is drawn there instead of leaving a
    // blank page behind.
    if (!page_open_) {
        Start_Page();
    } else if ((must_break || y_ + h > body_bottom_ + 0.5) && !page_empty_) {
        Finish_Page();
        Start_Page();
    }
    break_pending_ = false;
    Emit(*s, scope, y_);
    y_ += h;
    page_empty_ = false;
    // Only detail rows are noted, so group headers and footers do not widen the range that the
    // page's totals cover.
    if (s->kind == Section_Kind::Detail && scope.row >= 0) {
        Page_Rows& rows = page_rows_.back();
        if (rows.first < 0) rows.first = scope.row;
        rows.last = scope.row;
    }
    if (s->new_page_after) break_pending_ = true;
}

// Runs once all pages are finished, when their number is known. A page header shows its first
// row's fields and a page footer its last row's, while totals in both cover the whole page: with
// rows 10 to 19 the scopes are {10, 10, 20} and {19, 10, 20}. A page without detail rows has
// fields without a value and totals of 0.
void Layouter::Resolve_Deferred() {
    const long total = static_cast<long>(set_.pages.size());
    for (const Deferred& d : deferred_) {
        Draw_Op& op = set_.pages[d.page].ops[d.op];
        std::string text;
        if (d.item->kind == Item_Kind::Page_Number) {
            text = "Page " + std::to_string(d.page + 1) + " of " + std::to_string(total);
        } else {
            const Page_Rows& rows = page_rows_[d.page];
            Scope scope;
            if (rows.first >= 0) scope = Scope{d.footer ? rows.last : rows.first, rows.first, rows.last + 1};
            text = Text(*d.item, scope);
        }
        op.text = measure_.Elided(d.item->font, QString::fromStdString(text), op.rect.width());
    }
}

// Expects rows sorted by the group fields in order; a group value that came back later would open
// a second group.
Page_Set Layouter::Run(const QString& title) {
    set_.title = title;
    set_.setup = tpl_.page;
    Resolve_Columns();
    std::vector<int> keys;
    for (const Group_Def& g : tpl_.groups) keys.push_back(data_.Require(g.field, tpl_.path + ", group " + g.field));
    const long n = static_cast<long>(data_.rows.size());
    const int levels = static_cast<int>(keys.size());

    // change[r]: the outermost level (1-based) at which row r leaves the
    // groups of row r - 1, levels + 1 when it stays in all of them; each
    // pair of rows is compared once, level by level.
    std::vector<int> change(static_cast<size_t>(n), 1);
    // Group values (A, x), (A, y), (B, y) give change 1, 2, 1: the second row leaves the inner
    // group only, the third leaves the outer and with it the inner, though y is the same.
    for (long r = 1; r < n; ++r) {
        int l = 0;
        while (l < levels && data_.rows.Order(static_cast<size_t>(r - 1), static_cast<size_t>(r),
                                              static_cast<size_t>(keys[static_cast<size_t>(l)])) == 0)
            ++l;
        change[static_cast<size_t>(r)] = l + 1;
    }
    // Where each group that starts at a row ends: ends[level][row].
    std::vector<std::vector<long>> ends(static_cast<size_t>(levels), std::vector<long>(static_cast<size_t>(n), n));
    // Walks backwards, carrying the nearest end found so far. The same three rows give ends 2, 2,
    // 3 for the outer level and 1, 2, 3 for the inner. Group headers need this, as their totals
    // cover rows not yet laid out.
    for (int l = 0; l < levels; ++l) {
        long end = n;
        for (long r = n - 1; r >= 0; --r) {
            if (r + 1 < n && change[static_cast<size_t>(r + 1)] <= l + 1) end = r + 1;
            ends[static_cast<size_t>(l)][static_cast<size_t>(r)] = end;
        }
    }

    // Stands before the loop, so a run without rows still yields a page with its headers.
    Start_Page();
    std::vector<long> starts(static_cast<size_t>(levels), 0);
    for (long r = 0; r < n; ++r) {
        const int first_change = change[static_cast<size_t>(r)];
        if (r > 0) {
            // Closes groups from the innermost out, before starts is overwritten below. Row r
            // already belongs to the next group, so the range stops short of it; fields show the
            // group's first row.
            for (int l = levels; l >= first_change; --l) {
                const long b = starts[static_cast<size_t>(l - 1)];
                Body(tpl_.Find(Section_Kind::Group_Footer, l), Scope{b, b, r});
            }
        }
        for (int l = first_change; l <= levels; ++l) {
            starts[static_cast<size_t>(l - 1)] = r;
            const long e = ends[static_cast<size_t>(l - 1)][static_cast<size_t>(r)];
            if (r > 0 && tpl_.groups[static_cast<size_t>(l - 1)].new_page) break_pending_ = true;
            Body(tpl_.Find(Section_Kind::Group_Header, l), Scope{r, r, e});
        }
        Body(tpl_.Find(Section_Kind::Detail), Scope{r, r, r + 1});
    }
    // Without rows no group was opened, so none is closed.
    if (n > 0) {
        for (int l = levels; l >= 1; --l) {
            const long b = starts[static_cast<size_t>(l - 1)];
            Body(tpl_.Find(Section_Kind::Group_Footer, l), Scope{b, b, n});
        }
    }
    Body(tpl_.Find(Section_Kind::Report_Footer), Scope{n > 0 ? n - 1 : -1, 0, n});
    if (page_open_) Finish_Page();
    // Comes last, since the report footer may still add a page to the total.
    Resolve_Deferred();
    return std::move(set_);
}

}  // namespace

Page_Set Report_Layout::Lay_Out(const Template& tpl, const Report_Data& data, const Parameter_Value_Of& parameter,
                                vb::Date print_date, Progress& progress, const QString& title) {
    return Layouter(tpl, data, parameter, print_date, progress).Run(title);
}

}  // namespace reports
