// The animation control over QMovie.
#include "Animation.h"

#include <QFileInfo>
#include <QMovie>

#include "vb/Error.h"

namespace ui {

// Shows a movie file in a label, holding at most one QMovie at a time. Open drops the old movie
// before it tries the new one, so a failed Open leaves the control empty, and Play and Stop then
// do nothing.
Animation::Animation(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setScaledContents(false);
}

// Defined here because the header only declares QMovie, and unique_ptr needs the whole type to
// delete it.
Animation::~Animation() = default;

void Animation::Open(const QString& file) {
    Close();
    if (!QFileInfo(file).isFile()) vb::Raise(53, objectName().toStdString(), "File not found: " + file.toStdString());
    auto movie = std::make_unique<QMovie>(file);
    // A file Qt cannot read as a movie, or a movie without a frame.
    if (!movie->isValid() || !movie->jumpToFrame(0))
        vb::Raise(321, objectName().toStdString(), "Invalid file format: " + file.toStdString());
    movie_ = std::move(movie);
    setMovie(movie_.get());
}

void Animation::Close() {
    if (!movie_) return;
    movie_->stop();
    // The label does not own its movie, so it lets go before the movie is deleted.
    setMovie(nullptr);
    movie_.reset();
}

void Animation::Play() {
    if (!movie_) return;
    movie_->start();
}

void Animation::Stop() {
    if (!movie_) return;
    movie_->stop();
    movie_->jumpToFrame(0);
}

bool Animation::Playing() const { return movie_ && movie_->state() == QMovie::Running; }

}  // namespace ui
