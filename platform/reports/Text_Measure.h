// Fonts and text sizes in twips.  A font's pixel size is set in twips (20
// to the point), so one measure serves the layout on every device: the
// painter of each destination maps twips onto its own resolution.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "Page_Set.h"

namespace reports {

class Text_Measure {
public:
    static QFont Qt_Font(const Font_Spec& spec);
    static Font_Spec Spec_Of(const QFont& font);  // a Qt font as the pages carry it

    double Line_Height(const Font_Spec& spec);
    // The height of the text wrapped at word boundaries into `width`.
    double Wrapped_Height(const Font_Spec& spec, const QString& text, double width);
    // The text cut with "…" to fit one line of `width`.
    QString Elided(const Font_Spec& spec, const QString& text, double width);

private:
    const QFontMetricsF& Metrics(const Font_Spec& spec);
    std::vector<std::pair<Font_Spec, std::unique_ptr<QFontMetricsF>>> cache_;
};

}  // namespace reports
