#pragma once

#include "forms/tpform.h"

#include <QImage>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace tessera {

// The icon chooser: the icons a book may wear on its shelf, in pages of 5 rows of 8,
// each shown by its picture and its name. "Ok" keeps the selected one.
class TPImagenesPortadas : public TPForm {
    Q_OBJECT
public:
    TPImagenesPortadas(Context& ctx, QWidget* parent);

    // The icons to choose among (before the window shows).
    void setIcons(const QList<QImage>& pictures, const QStringList& names);
    // The selected icon, 0-based over all pages.
    int selected() const { return selected_; }
    void select(int icon);
    int page() const { return page_; }
    int pageCount() const { return pages_; }
    void showPage(int page);

    void Btn_OKClick();

    QLabel* L_Titulo = nullptr;
    QWidget* Panel_Iconos = nullptr;
    std::array<QFrame*, 40> cells{};    // the 55 x 55 panels
    std::array<QLabel*, 40> pictures{}; // the 48 x 48 picture of each, tagged 0..39
    QToolButton* Spin_Arriba = nullptr; // the previous page
    QToolButton* Spin_Abajo = nullptr;  // the next page
    QLabel* L_Pagina = nullptr;
    QLabel* L_NombreIcono = nullptr;
    QPushButton* Btn_OK = nullptr;

protected:
    void formActivate() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markSelection();

    QList<QImage> pictures_;
    QStringList names_;
    int selected_ = 0;
    int page_ = 1;
    int pages_ = 1;
};

} // namespace tessera
