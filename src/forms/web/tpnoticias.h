#pragma once

#include "forms/tpform.h"
#include "internet/news.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTextBrowser;
class QToolButton;

namespace tessera {

// The news reader: tab "Nuevos" walks the items not read yet, tab "Todos" all of them; the
// up arrow steps to the previous item, the down arrow to the next. Closing remembers the
// newest item shown as the last one read.
class TPNoticias : public TPForm {
    Q_OBJECT
public:
    TPNoticias(TesseraApp& app, QWidget* parent);

    QTabBar* RzTabControl1 = nullptr;
    QGroupBox* GB_Num_Mensajes = nullptr;
    QLabel* L_N_Noticia = nullptr;
    QLabel* N_Noticia = nullptr;
    QLabel* L_Fecha = nullptr;
    QLabel* N_Fecha = nullptr;
    QTextBrowser* L_Noticia = nullptr;
    QLabel* L_Indicaciones = nullptr;
    QToolButton* SpinButtonUp = nullptr;   // the previous item
    QToolButton* SpinButtonDown = nullptr; // the next item
    QPushButton* Btn_Cerrar = nullptr;

protected:
    void formActivate() override;
    void formClose() override;

private:
    void RzTabControl1Change(int tab);
    void SpinButtonUpClick();
    void SpinButtonDownClick();
    void Btn_CerrarClick();
    void showCurrent();
    QString bodyFile();

    news::Range range_;
    int latest_ = 0;
    int highestShown_ = 0;
};

} // namespace tessera
