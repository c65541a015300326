// The layout check of a shown window: walks the widgets a user sees and
// names every text that needs more room than its widget has, every pair of
// sibling controls that overlap, every control that lies outside its
// parent or stands on its frame's title or edge, every strip of a grid
// (a shorter list meeting its top or bottom) wider than the grid, every
// literal "&", and every list or grid heading wider than its column.
// Window tests run it on each window at its designed size.
#pragma once

#include <string>
#include <vector>

#include <QString>

class QWidget;

namespace ui::test {

// Two controls of a window that overlap on purpose, with the reason.
struct Deliberate_Overlap {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};

// One line per fault: the control's path of object names and what is wrong.
std::vector<std::string> Layout_Faults(QWidget& window, const std::vector<Deliberate_Overlap>& deliberate = {});

// The check of one shown window in a test: waits until it is drawn, keeps
// its picture as <prefix><name>.png when HV_LAYOUT_PICTURES names a folder,
// hides it, and fails the test on any fault.  A window still being mended
// (`pending`) has its faults printed and the test skipped instead; once it
// fits, a note says to take it off its list.
void Expect_Window_Fits(QWidget& window, const std::string& name, bool pending,
                        const std::vector<Deliberate_Overlap>& deliberate = {}, const std::string& prefix = {});

// The text a caption shows: access-key marks removed, "&&" as one "&".
QString Shown_Caption(const QString& caption);

}  // namespace ui::test
