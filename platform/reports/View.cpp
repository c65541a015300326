// The preview's view.
#include "View.h"

#include "Preview_Window.h"

namespace reports {

void View::Zoom(int level) {
    if (window_) window_->Zoom(level);
}

}  // namespace reports
