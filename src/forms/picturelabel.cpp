/*
 * A QLabel that keeps the full image and rebuilds its pixmap on each resize. The picture shrinks
 * to fit the contents rect with its aspect ratio kept, and is never enlarged. A shrunk picture is
 * scaled at the device pixel ratio so it stays sharp on high-density screens.
 */
#include "forms/picturelabel.h"

#include <QPixmap>
#include <QResizeEvent>

namespace tessera {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

// Example: 400×300 into 200×200 gives 200×150. expandedTo keeps both sides at least 1, so 1000×1
// into 10×10, which scales to 10×0, becomes 10×1.
QSize PictureLabel::fittedSize(QSize picture, QSize room) {
    if (picture.isEmpty() || room.isEmpty()) return picture;
    if (picture.width() <= room.width() && picture.height() <= room.height()) return picture;
    return picture.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void PictureLabel::setPicture(const QImage& picture) {
    picture_ = picture;
    fit();
}

void PictureLabel::clearPicture() {
    picture_ = QImage();
    clear();
}

void PictureLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

// An unshrunk picture is used as it is. A shrunk one is scaled to shown times ratio pixels and
// tagged with that ratio. Example: 200×150 at ratio 2 becomes a 400×300 image shown at 200×150.
void PictureLabel::fit() {
    if (picture_.isNull()) return;
    const QSize shown = fittedSize(picture_.size(), contentsRect().size());
    const qreal ratio = devicePixelRatioF();
    QImage image = shown == picture_.size() ? picture_
                                            : picture_.scaled(shown * ratio, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    if (shown != picture_.size()) pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}

} // namespace tessera
