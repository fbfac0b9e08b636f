#pragma once

#include <QLabel>

namespace tessera {

// A label that answers a click of the left button (colour and picture panels, check box captions).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tessera
