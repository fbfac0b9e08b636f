#pragma once

#include <QImage>
#include <QLabel>

namespace tessera {

// A record's picture in its frame (the editor page, the editor window, the practice
// page): centred and in its own proportions, scaled down to fit the frame as it resizes.
// A smaller picture keeps its own size: enlarged, a small JPEG only shows its blur and
// its blocks, and the frame around it says where it ends.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void clearPicture();
    const QImage& picture() const { return picture_; }

    // The size a picture takes in a room: its own, or scaled down to fit it whole.
    static QSize fittedSize(QSize picture, QSize room);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QImage picture_;
};

} // namespace tessera
