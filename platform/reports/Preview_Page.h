// The page of the preview: one laid-out page painted at the preview's
// scale, inside the preview's scroll area.
#pragma once

#include <QWidget>

#include "Page_Set.h"

namespace reports {

class Preview_Page : public QWidget {
    Q_OBJECT

public:
    explicit Preview_Page(QWidget* parent = nullptr);

    void Show_Page(const Page_Setup& setup, const Page* page);
    // Screen pixels per twip.
    void Scale(double scale);
    double Scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Page_Setup setup_;
    const Page* page_ = nullptr;
    double scale_ = 0.05;
};

}  // namespace reports
