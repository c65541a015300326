// The page of the preview: one laid-out page painted at the preview's
// scale, inside the preview's scroll area.
#pragma once

#include <QWidget>

#include "Page_Output.h"

namespace reports {

class Preview_Page : public QWidget {
    Q_OBJECT

public:
    explicit Preview_Page(QWidget* parent = nullptr);

    // Page `number` (from 1; none when out of range) of the set, which the
    // preview window holds for as long as this shows it.
    void Show_Page(const Page_Set& pages, int number);
    // Draws a print job's heading on every page before its contents.
    void On_Page_Start(Page_Start start) { start_ = std::move(start); }
    // Screen pixels per twip.
    void Scale(double scale);
    double Scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page_Set* pages_ = nullptr;
    int number_ = 0;
    Page_Start start_;
    double scale_ = 0.05;
};

}  // namespace reports
