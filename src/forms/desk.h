#pragma once

#include <QPixmap>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QLabel;

namespace tessera {

// The area beside the library: keeps the desk centred across and two fifths of
// the free height down, whenever the area or the desk changes size.
class DeskArea : public QWidget {
public:
    void setDesk(QWidget* desk);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QWidget* desk_ = nullptr;
};

// The desk: a wooden surface. With nothing on it, it invites the user to pick a
// book; under an open book it draws the boards and the spine.
class DeskSurface : public QWidget {
public:
    explicit DeskSurface(QWidget* parent);

    // The cover and the page controls lying on the desk: the hint shows while none
    // of them does, and the boards follow the visible pages.
    void watch(std::initializer_list<QWidget*> parts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static const QPixmap& woodFor(QSize size);
    bool anyPartVisible() const;
    QRect visiblePages() const;
    void paintFrame(QPainter& p) const;
    void paintBoards(QPainter& p, const QRect& pages) const;
    void paintSpine(QPainter& p) const;

    QLabel* hint_;
    std::vector<QWidget*> parts_;
};

// The closed book's cover as long as the book brings no picture of its own.
class CoverSurface : public QWidget {
public:
    explicit CoverSurface(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tessera
