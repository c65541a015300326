// Like: the pattern is compiled into elements, then matched with one row of
// a dynamic-programming table, so long "*" patterns stay linear per element.
#include "Like.h"

#include <string>
#include <vector>

#include "Error.h"

namespace vb {

namespace {

// One compiled step of the pattern. Every kind but Any_Run uses up exactly one character of the
// text; only Char reads ch, and only Set reads negated and ranges.
struct Element {
    enum Kind { Char, Any_One, Any_Run, Digit, Set } kind;
    explicit Element(Kind k) : kind(k) {}
    char ch = 0;
    bool negated = false;
    std::vector<std::pair<char, char>> ranges;  // for Set

    bool Matches(char c) const {
        switch (kind) {
            case Char: return c == ch;
            case Any_One: return true;
            case Digit: return c >= '0' && c <= '9';
            case Set: {
                bool in = false;
                // Bounds are inclusive and compared as unsigned bytes, so values above 127 sort
                // after ASCII even where char is signed.
                for (const auto& [lo, hi] : ranges)
                    if (static_cast<unsigned char>(c) >= static_cast<unsigned char>(lo) &&
                        static_cast<unsigned char>(c) <= static_cast<unsigned char>(hi))
                        in = true;
                return in != negated;
            }
            case Any_Run: return true;
        }
        return false;
    }
};

std::vector<Element> Compile(std::string_view p) {
    std::vector<Element> out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '?') out.push_back(Element(Element::Any_One));
        else if (c == '*') {
            // Neighbouring stars match the same texts as one star, so "a**b" compiles to three
            // elements and the table gets no needless column.
            if (out.empty() || out.back().kind != Element::Any_Run) out.push_back(Element(Element::Any_Run));
        } else if (c == '#') out.push_back(Element(Element::Digit));
        else if (c == '[') {
            // The first "]" after the bracket ends the list, so a list cannot contain "]" itself.
            const size_t close = p.find(']', i + 1);
            if (close == std::string_view::npos) Raise(vbErrInvalidPatternString);
            std::string_view body = p.substr(i + 1, close - i - 1);
            Element e(Element::Set);
            if (!body.empty() && body[0] == '!') {
                e.negated = true;
                body.remove_prefix(1);
            }
            // "[!]" does not stop here: it becomes a negated set with no ranges, which matches any
            // one character.
            if (body.empty() && !e.negated) {
                // "[]" matches the empty string: it stands for nothing.
                i = close;
                continue;
            }
            for (size_t k = 0; k < body.size(); ++k) {
                // A hyphen makes a range only with a character on both sides. In "a-z0", k = 0
                // stores a to z and skips to the 0, stored as a range of one; in "-a" or "a-" the
                // hyphen is literal.
                if (k + 2 < body.size() && body[k + 1] == '-') {
                    char lo = body[k], hi = body[k + 2];
                    if (static_cast<unsigned char>(lo) > static_cast<unsigned char>(hi))
                        Raise(vbErrInvalidPatternString);
                    e.ranges.emplace_back(lo, hi);
                    k += 2;
                } else {
                    e.ranges.emplace_back(body[k], body[k]);
                }
            }
            out.push_back(std::move(e));
            i = close;
        } else {
            Element e(Element::Char);
            e.ch = c;
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
    const std::vector<Element> elements = Compile(pattern);
    // can[j]: the first i characters of the text match the first j elements.
    const size_t m = elements.size();
    std::vector<char> can(m + 1, 0), next(m + 1, 0);
    can[0] = 1;
    // Row for the empty text: only a leading run can match nothing, so "*" accepts "" while "*a"
    // does not.
    for (size_t j = 1; j <= m; ++j) can[j] = can[j - 1] && elements[j - 1].kind == Element::Any_Run;
    for (char c : text) {
        next[0] = 0;
        for (size_t j = 1; j <= m; ++j) {
            const Element& e = elements[j - 1];
            // A run either matches nothing (next[j - 1]) or also takes c (can[j]). With "a*" on
            // "ab", the row goes 1,0,0, then 0,1,1, then 0,0,1, so it matches.
            if (e.kind == Element::Any_Run) next[j] = next[j - 1] || can[j];
            else next[j] = can[j - 1] && e.Matches(c);
        }
        // The old row becomes scratch space; its stale values do no harm because the next pass
        // writes every entry before reading it.
        can.swap(next);
    }
    return can[m] != 0;
}

}  // namespace vb
