#pragma once

#include <QLabel>
#include <QWidget>

class QTabWidget;

namespace tessera {

// A page of the open book: one tab of the left or of the right page control,
// both of which hold all eight pages. Its object name is "Pagina_" + "I" (left)
// or "D" (right) + "_" + the page's name, and its tag is the page number 1..8.
class BookPage : public QWidget {
public:
    enum class Side { Left, Right };

    BookPage(Side side, int number, const char* name);
    Side side() const { return side_; }
    int number() const { return number_; }

protected:
    // A label placed at a fixed spot of the page, as the page contents are laid out.
    static QLabel* label(QWidget* parent, const QString& text, const QRect& geometry,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

private:
    Side side_;
    int number_;
};

// A page control with the eight pages in their order, hidden until a book is open.
QTabWidget* makePageControl(QWidget* parent, const char* name, BookPage::Side side);

// Page `P` of a page control made by makePageControl.
template <typename P> P& pageOf(QTabWidget& pages);

} // namespace tessera
