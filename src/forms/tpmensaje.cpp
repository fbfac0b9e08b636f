#include "forms/tpmensaje.h"

#include "forms/tesseraapp.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace tessera {

namespace {
// The box as drawn for a short message; a longer one widens the text, then lengthens it.
constexpr QSize BoxSize(249, 139);
constexpr QRect TextArea(64, 16, 156, 68);
constexpr int ButtonGap = 16;  // from the text to the buttons
constexpr int BelowButtons = 14;
constexpr int WidthStep = 24;
constexpr int WidestText = 420;
constexpr int ScreenMargin = 48;

QLabel* picture(QWidget* parent, QStyle::StandardPixmap which, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
    label->setGeometry(16, 24, 32, 32);
    return label;
}

QPushButton* button(QWidget* parent, const QString& text, const char* name, int left) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 100, 70, 25);
    return b;
}
} // namespace

TPMensaje::TPMensaje(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("MSS"), parent) {
    setObjectName(QStringLiteral("TPMensaje"));
    setFixedSize(BoxSize);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Img_Error = picture(this, QStyle::SP_MessageBoxCritical, "Img_Error");
    Img_Informacion = picture(this, QStyle::SP_MessageBoxInformation, "Img_Informacion");
    Img_Confirmacion = picture(this, QStyle::SP_MessageBoxQuestion, "Img_Confirmacion");

    L_Mensaje = new QLabel(this);
    L_Mensaje->setObjectName(QStringLiteral("L_Mensaje"));
    L_Mensaje->setGeometry(TextArea);
    L_Mensaje->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    L_Mensaje->setWordWrap(true);

    Btn_OK = button(this, QStringLiteral("Ok"), "Btn_OK", 89);
    Btn_Si = button(this, QStringLiteral("Si"), "Btn_Si", 48);
    Btn_No = button(this, QStringLiteral("No"), "Btn_No", 130);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { answer(AnswerOk); });
    connect(Btn_Si, &QPushButton::clicked, this, [this] { answer(AnswerYes); });
    connect(Btn_No, &QPushButton::clicked, this, [this] { answer(AnswerNo); });
}

QString TPMensaje::layoutText(const QString& text) {
    if (text.size() < 40) return QStringLiteral("\n\n") + text;
    if (text.size() < 60) return QStringLiteral("\n") + text;
    return text;
}

void TPMensaje::prepare(const QString& text, MessageKind kind) {
    kind_ = kind;
    Btn_OK->setEnabled(true);
    Btn_Si->setEnabled(true);
    Btn_No->setEnabled(true);
    Img_Error->setVisible(kind == MessageKind::Error);
    Img_Informacion->setVisible(kind == MessageKind::Information);
    Img_Confirmacion->setVisible(kind == MessageKind::Question);
    static constexpr int Captions[] = {1, 308, 426};
    setWindowTitle(ctx().entry(Captions[static_cast<int>(kind)]));

    const bool question = kind == MessageKind::Question;
    Btn_Si->setVisible(question);
    Btn_No->setVisible(question);
    Btn_OK->setVisible(!question);
    Btn_OK->setDefault(!question);
    Btn_Si->setDefault(question);
    Btn_OK->setFocusPolicy(question ? Qt::NoFocus : Qt::StrongFocus);
    Btn_Si->setFocusPolicy(question ? Qt::StrongFocus : Qt::NoFocus);
    Btn_No->setFocusPolicy(question ? Qt::StrongFocus : Qt::NoFocus);
    L_Mensaje->setText(layoutText(text));
    fitText();
    // Focus is settled before the box shows, since the activation lets messages run.
    formActivate();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// A text that does not fit the drawn area first gets a wider line, up to what the screen
// allows, and then as many lines as it needs; the box and its buttons follow.
void TPMensaje::fitText() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int side = BoxSize.width() - TextArea.right() - 1;
    const int widest = std::max(
        TextArea.width(),
        std::min(WidestText, available.width() - 2 * ScreenMargin - TextArea.left() - side));
    const QFontMetrics metrics(L_Mensaje->font());
    const auto needed = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 100000),
                                    int(L_Mensaje->alignment()) | Qt::TextWordWrap,
                                    L_Mensaje->text());
    };
    int width = TextArea.width();
    QRect need = needed(width);
    while ((need.width() > width || need.height() > TextArea.height()) && width < widest) {
        width = std::min(widest, width + WidthStep);
        need = needed(width);
    }
    const int height = std::max(TextArea.height(), need.height());
    L_Mensaje->setGeometry(TextArea.left(), TextArea.top(), width, height);
    const int boxWidth = std::max(BoxSize.width(), TextArea.left() + width + side);
    const int buttonsTop = TextArea.top() + height + ButtonGap;
    const int boxHeight =
        std::max(BoxSize.height(), buttonsTop + Btn_OK->height() + BelowButtons);
    setFixedSize(boxWidth, boxHeight);
    // The buttons stay centred under the text, as in the drawn box.
    const int middle = boxWidth / 2;
    Btn_OK->move(middle - Btn_OK->width() / 2, buttonsTop);
    Btn_Si->move(middle - Btn_Si->width() - 6, buttonsTop);
    Btn_No->move(middle + 6, buttonsTop);
}

int TPMensaje::showMessage(const QString& text, MessageKind kind) {
    if (ctx().settings.run.fatalError && ctx().settings.run.terminateRequested) return AnswerOk;
    endOpenBox();
    prepare(text, kind);

    int result = escapeAnswer();
    QEventLoop loop;
    loop_ = &loop;
    answer_ = &result;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    // Showing the box logs its activation, which lets messages run: an answer
    // may already have come, and then there is nothing to wait for.
    if (loop_ == &loop) loop.exec(QEventLoop::DialogExec);
    return result;
}

void TPMensaje::showNotice(const QString& text, MessageKind kind) {
    if (ctx().settings.run.fatalError && ctx().settings.run.terminateRequested) return;
    endOpenBox();
    prepare(text, kind);
    Btn_OK->setEnabled(false);
    setWindowModality(Qt::NonModal);
    show();
}

void TPMensaje::showWarning(const QString& text) {
    if (ctx().settings.run.fatalError && ctx().settings.run.terminateRequested) return;
    endOpenBox();
    QString breakable = text;
    // A zero-width space after each separator lets a long folder wrap inside the box.
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\')})
        breakable.replace(separator, QString(separator) + QChar(0x200B));
    prepare(breakable, MessageKind::Error);
    setWindowModality(Qt::NonModal);
    show();
}

void TPMensaje::endNotice() {
    if (isVisible() && !loop_) hide();
}

void TPMensaje::endOpenBox() {
    if (!isVisible()) return;
    if (Btn_OK->isVisible()) {
        Btn_OK->setEnabled(true);
        answer(AnswerOk);
    } else {
        answer(escapeAnswer());
    }
}

int TPMensaje::escapeAnswer() const {
    return kind_ == MessageKind::Question ? AnswerNo : AnswerOk;
}

void TPMensaje::answer(int code) {
    if (answer_) *answer_ = code;
    QEventLoop* loop = loop_;
    loop_ = nullptr;
    answer_ = nullptr;
    hide();
    if (loop) loop->exit(0);
}

void TPMensaje::formActivate() {
    (kind_ == MessageKind::Question ? Btn_No : Btn_OK)->setFocus();
}

void TPMensaje::reject() {
    // Escape: "No" for a question, "Ok" otherwise; a notice's disabled "Ok" cannot be escaped.
    if (kind_ != MessageKind::Question && !Btn_OK->isEnabled()) return;
    answer(escapeAnswer());
}

void TPMensaje::closeEvent(QCloseEvent* event) {
    if (kind_ != MessageKind::Question && !Btn_OK->isEnabled()) {
        event->ignore();
        return;
    }
    event->ignore();
    answer(escapeAnswer());
}

void TPMensaje::hideEvent(QHideEvent* event) {
    TPForm::hideEvent(event);
    // Hidden from outside (the fatal stop closes every modal window): the wait
    // ends as with the close box.
    if (loop_) answer(escapeAnswer());
}

} // namespace tessera
