#pragma once

#include <QWidget>

class QLabel;

namespace tessera {

class Context;

// The splash window shown while the program loads. Like every window it
// writes "ACT PRES" when it becomes active and "DES PRES" when it closes.
class TPPresentacion : public QWidget {
    Q_OBJECT
public:
    explicit TPPresentacion(Context& ctx);

    QLabel* L_Version = nullptr;
    QLabel* Panel_Version = nullptr;
    QLabel* Panel_Accion = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void activate();

    Context& ctx_;
    bool activated_ = false;
};

} // namespace tessera
