// Font metrics, kept per font for the length of one layout.
#include "Text_Measure.h"

#include <cmath>

namespace reports {

QFont Text_Measure::Qt_Font(const Font_Spec& spec) {
    QFont font(QString::fromStdString(spec.family));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.points * 20))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Glyph outlines scale exactly with the painter, so the printed line
    // breaks where the layout measured it.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Font_Spec Text_Measure::Spec_Of(const QFont& font) {
    Font_Spec spec;
    spec.family = font.family().toStdString();
    if (font.pointSizeF() > 0) spec.points = font.pointSizeF();
    else if (font.pixelSize() > 0) spec.points = font.pixelSize() * 0.75;  // a 96-dpi screen's pixels
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    return spec;
}

const QFontMetricsF& Text_Measure::Metrics(const Font_Spec& spec) {
    for (const auto& [s, m] : cache_)
        if (s == spec) return *m;
    cache_.emplace_back(spec, std::make_unique<QFontMetricsF>(Qt_Font(spec)));
    return *cache_.back().second;
}

double Text_Measure::Line_Height(const Font_Spec& spec) { return Metrics(spec).height(); }

double Text_Measure::Wrapped_Height(const Font_Spec& spec, const QString& text, double width) {
    if (text.isEmpty()) return Line_Height(spec);
    return Metrics(spec).boundingRect(QRectF(0, 0, std::max(1.0, width), 1e7), Qt::TextWordWrap, text).height();
}

QString Text_Measure::Elided(const Font_Spec& spec, const QString& text, double width) {
    const QFontMetricsF& m = Metrics(spec);
    if (m.horizontalAdvance(text) <= width) return text;
    return m.elidedText(text, Qt::ElideRight, width);
}

}  // namespace reports
