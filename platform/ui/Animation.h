// The animation control: a short looping picture a window plays while it
// works.  The desktop's control played AVI clips; here it plays any movie
// Qt reads (an animated GIF), drawn in the control's place.  Open raises
// when the file is missing (53) or is no movie Qt can read (321), so a
// window that can do without it ignores the error, as the desktop's did.
#pragma once

#include <memory>

#include <QLabel>
#include <QString>

class QMovie;

namespace ui {

class Animation : public QLabel {
    Q_OBJECT

public:
    explicit Animation(QWidget* parent = nullptr);
    ~Animation() override;

    // Loads the file, stopped on its first frame.
    void Open(const QString& file);
    // Drops the file; Play then does nothing.
    void Close();
    bool Has_File() const { return movie_ != nullptr; }

    // Runs the clip in a loop until Stop; without a file nothing happens.
    void Play();
    void Stop();
    bool Playing() const;

private:
    std::unique_ptr<QMovie> movie_;
};

}  // namespace ui
