#pragma once

#include "forms/tpform.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace tessera {

class OpenBook;

// The texture chooser: the twenty cover textures, five to a row, starting on the open
// book's own. A click announces the texture so that the book can wear it at once; "Ok"
// accepts the selection (the caller keeps it), "Cancelar" announces the book's own
// texture again.
class TPColoresPortadas : public TPForm {
    Q_OBJECT
public:
    TPColoresPortadas(Context& ctx, const OpenBook& book, QWidget* parent);

    // The selected swatch, 1..20.
    int selected() const { return selected_; }
    // Selects swatch n and announces it.
    void select(int texture);

    void Btn_OKClick();
    void Btn_CancelarClick();

    QLabel* L_Titulo = nullptr;
    std::array<QFrame*, 20> panels{};   // P01..P20
    std::array<QLabel*, 20> swatches{}; // I01..I20
    QLabel* L_NombreTextura = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

public slots:
    // Closing the window without "Ok" is a cancel.
    void reject() override;

signals:
    // The texture the book should show for now: one clicked, or its own on leaving.
    void previewed(int texture);

protected:
    void formActivate() override;
    void formClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const OpenBook& book_;
    int remembered_ = 1;
    int selected_ = 1;
};

// What a person reads for texture n (1..20) in the interface language.
QString coverTextureName(int texture, int language);

} // namespace tessera
