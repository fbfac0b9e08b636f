#pragma once

#include "forms/clicklabel.h"

class QTimer;

namespace tessera {

// The news notice of the status bar: a narrow pane whose text scrolls through it, right to
// left, for as long as it has one. A click asks for the news.
class NewsNotice : public ClickLabel {
    Q_OBJECT
public:
    explicit NewsNotice(QWidget* parent = nullptr);
    // Empty text clears the pane and stops the scrolling.
    void setNotice(const QString& text);
    QString notice() const { return notice_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString notice_;
    QTimer* scroll_;
    int offset_ = 0;
};

} // namespace tessera
