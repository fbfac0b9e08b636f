#pragma once

#include "interface/suggestions.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <array>
#include <vector>

class QLabel;
class QWidget;

namespace tessera {

class Context;
class TPEditor;
class TPPrincipal;

// The suggestion line of the main window and of the editor window. Both show
// the same suggestion and roll out and up together; the pictures advance on
// the interface thread between the person's own events, so nobody waits for them.
class SuggestionLine : public QObject {
    Q_OBJECT
public:
    SuggestionLine(Context& ctx, TPPrincipal& main, TPEditor& editor, QObject* parent = nullptr);

    // The next buttons' pictures, at rest and while pressed (the tip window's arrows).
    void setButtonPictures(const QPixmap& normal, const QPixmap& pressed);
    // Both lines in their places with every picture hidden, as the application
    // activation lays them out.
    void layOut();
    // Shows a suggestion of the context, or with show false only closes the
    // line; any (the next buttons) also takes suggestions whose showings are used up.
    // Context 0 ends a library dialog: the line shows the place the person is back in.
    void showSuggestion(int context, bool show, bool any = false);
    bool isOpen() const;

    // A mouse press on a next button while events are enabled.
    void Btn_SiguienteMouseDown(QLabel* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Strip {
        QPointer<QWidget> tab;
        QPointer<QLabel> text;
        qreal textPoints = 0; // the text's own size; a long suggestion is set smaller
        std::array<QPointer<QLabel>, 11> pictures;
        QPointer<QLabel> next;
    };
    void addStrip(QWidget* tab, QLabel* text, const std::array<QLabel*, 11>& pictures,
                  QLabel* next);
    void animate(SuggestionAnimation animation);
    void advance();
    void showPicture(int picture);
    void setText(const QString& text);
    // The largest size, up to the text's own, at which the suggestion fits the label whole.
    static void fitText(QLabel& label, qreal points, const QString& text);

    Context& ctx_;
    std::vector<Strip> strips_;
    QPixmap normal_;
    QPixmap pressed_;
    QTimer frameTimer_;
    const std::vector<AnimationFrame>* frames_ = nullptr;
    std::size_t nextFrame_ = 0;
    int place_ = 0; // the last place context (1..11) the line showed
};

} // namespace tessera
