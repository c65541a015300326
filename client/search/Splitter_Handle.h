// The search window's splitter handle (imgSplitter): a strip between the
// panels that reports the mouse going down, moving and coming up over it,
// in twips from its own left and top, so the window can do the drag's
// arithmetic itself.
#pragma once

#include <functional>

#include <QMouseEvent>
#include <QWidget>

#include "ui/Twips.h"

class Splitter_Handle : public QWidget {
public:
    using Mouse_Handler = std::function<void(int x, int y)>;

    explicit Splitter_Handle(QWidget* parent) : QWidget(parent) { setCursor(Qt::SplitHCursor); }

    Mouse_Handler MouseDown, MouseMove, MouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override { Raise(MouseDown, *event); }
    void mouseMoveEvent(QMouseEvent* event) override { Raise(MouseMove, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Raise(MouseUp, *event); }

private:
    static void Raise(const Mouse_Handler& handler, QMouseEvent& event) {
        event.accept();
        if (!handler) return;
        const QPoint at = event.position().toPoint();
        handler(ui::Pixels_To_Twips(at.x()), ui::Pixels_To_Twips(at.y()));
    }
};
