/*
 * Lets the user mark one of three languages and makes it current with "Ok". Each language has a
 * row with a check box, a flag button and a name label. A click on any of them, or the Up and Down
 * keys, goes through mark(), which stores the choice in marked_ and ticks only that language's
 * box. Each showing marks the current language. Ok passes marked_ to the application's
 * changeLanguage and accepts, while Cancelar rejects without a change.
 */
#include "forms/tpidioma.h"

#include "forms/flags.h"
#include "forms/tesseraapp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
// The language a name label stands for.
constexpr const char* LanguageProperty = "language";
} // namespace

TPIdioma::TPIdioma(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("LNG"), parent) {
    setObjectName(QStringLiteral("TPIdioma"));
    setWindowTitle(QStringLiteral("Idioma / Language"));
    setFixedSize(300, 230);

    // One row per language: its object names, its caption and the member pointers the loop fills.
    struct Row {
        int language;
        const char* box;
        const char* button;
        const char* label;
        QString text;
        QCheckBox** slot;
        QToolButton** buttonSlot;
        QLabel** labelSlot;
    };
    const Row rows[] = {{Spanish, "CB_Espanhol", "B_Espanhol", "L_Espanhol",
                         QStringLiteral("Español"), &CB_Espanhol, &B_Espanhol, &L_Espanhol},
                        {English, "CB_Ingles", "B_Ingles", "L_Ingles", QStringLiteral("English"),
                         &CB_Ingles, &B_Ingles, &L_Ingles},
                        {Portuguese, "CB_Portugues", "B_Portugues", "L_Portugues",
                         QStringLiteral("Português"), &CB_Portugues, &B_Portugues, &L_Portugues}};
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& row : rows) {
        auto* check = new QCheckBox(this);
        check->setObjectName(QLatin1String(row.box));
        auto* flagButton = new QToolButton(this);
        flagButton->setObjectName(QLatin1String(row.button));
        flagButton->setIcon(languageFlag(row.language));
        flagButton->setIconSize(QSize(48, 32));
        flagButton->setAutoRaise(true);
        auto* label = new QLabel(row.text, this);
        label->setObjectName(QLatin1String(row.label));
        // eventFilter finds the language through this property, which is what makes the plain
        // label clickable.
        label->setProperty(LanguageProperty, row.language);
        label->installEventFilter(this);
        // Copied out of row so the lambdas hold their own value rather than referring into the
        // local rows array.
        const int language = row.language;
        connect(check, &QCheckBox::clicked, this, [this, language] { mark(language); });
        connect(flagButton, &QToolButton::clicked, this, [this, language] { mark(language); });
        grid->addWidget(check, line, 0);
        grid->addWidget(flagButton, line, 1);
        grid->addWidget(label, line, 2);
        ++line;
        *row.slot = check;
        *row.buttonSlot = flagButton;
        *row.labelSlot = label;
    }
    // Only the name column stretches, keeping the check boxes and flags at their natural width.
    grid->setColumnStretch(2, 1);

    Btn_OK = new QPushButton(QStringLiteral("Ok"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setDefault(true);
    Btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Btn_Cancelar->setObjectName(QStringLiteral("Btn_Cancelar"));
    connect(Btn_OK, &QPushButton::clicked, this, &TPIdioma::Btn_OKClick);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TPIdioma::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

QCheckBox* TPIdioma::box(int language) const {
    // Any value other than English or Portuguese maps to the Spanish box.
    return language == English ? CB_Ingles : language == Portuguese ? CB_Portugues : CB_Espanhol;
}

void TPIdioma::mark(int language) {
    marked_ = language;
    // Ticking one box and clearing the others keeps the boxes exclusive; a click that unticks the
    // marked box is undone here, since mark ticks it again.
    for (int l : {Spanish, English, Portuguese}) box(l)->setChecked(l == language);
}

void TPIdioma::formActivate() {
    // The clamp keeps marked_ within 0..2, the range over which the Up and Down tables in
    // keyPressEvent are indexed.
    mark(std::clamp(ctx().settings.install.currentLanguage, 0, 2));
}

void TPIdioma::keyPressEvent(QKeyEvent* event) {
    // Indexed by the marked language: Up goes English, Portuguese, Spanish, English...
    static constexpr int Up[] = {English, Portuguese, Spanish};
    static constexpr int Down[] = {Portuguese, Spanish, English};
    if (event->key() == Qt::Key_Up) {
        mark(Up[marked_]);
    } else if (event->key() == Qt::Key_Down) {
        mark(Down[marked_]);
    } else {
        // Other keys go to the dialog base, so Enter and Escape keep their usual meaning, with
        // Enter pressing the default Ok.
        TPForm::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TPIdioma::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QVariant language = watched->property(LanguageProperty);
        if (language.isValid()) {
            mark(language.toInt());
            // Consumed, so the label does nothing further with the click.
            return true;
        }
    }
    return TPForm::eventFilter(watched, event);
}

void TPIdioma::Btn_OKClick() {
    app().changeLanguage(marked_, true);
    accept();
}

} // namespace tessera
