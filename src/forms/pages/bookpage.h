#pragma once

#include <QLabel>
#include <QWidget>

class QScrollArea;
class QTabWidget;

namespace tessera {

// A page of the open book: one tab of the left or of the right page control,
// both of which hold all eight pages. Its object name is "Pagina_" + "I" (left)
// or "D" (right) + "_" + the page's name, and its tag is the page number 1..8.
// Each page carries the book's name as its running head.
class BookPage : public QWidget {
public:
    enum class Side { Left, Right };
    static constexpr int HeadHeight = 22;

    BookPage(Side side, int number, const char* name);
    Side side() const { return side_; }
    int number() const { return number_; }

    void setBookName(const QString& name);
    QLabel* head() const { return head_; }

    // A page of the left control shown on the right half while it opens the book:
    // its contents move into this page (scrolled when they are wider), and back.
    void borrowContents(BookPage& owner);
    void returnContents();
    bool holdsBorrowed() const { return lender_ != nullptr; }

    // A key typed while this page shows, routed here by the main window; true when the
    // page acted on it and the key is used up.
    virtual bool pageKey(int key, Qt::KeyboardModifiers modifiers) {
        Q_UNUSED(key);
        Q_UNUSED(modifiers);
        return false;
    }

protected:
    // A label placed at a fixed spot of the page, as the page contents are laid out.
    static QLabel* label(QWidget* parent, const QString& text, const QRect& geometry,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Side side_;
    int number_;
    QLabel* head_;
    BookPage* lender_ = nullptr;
    QScrollArea* borrowed_ = nullptr;
};

// A page control with the eight pages in their order, hidden until a book is open. Its
// tabs hang from the book's outer edge like a thumb index: on the left edge for the
// left control, on the right edge for the right one.
QTabWidget* makePageControl(QWidget* parent, const char* name, BookPage::Side side);

// Page `P` of a page control made by makePageControl.
template <typename P> P& pageOf(QTabWidget& pages);
// Page n = 1..8 of a page control made by makePageControl.
BookPage& pageAt(QTabWidget& pages, int number);

} // namespace tessera
