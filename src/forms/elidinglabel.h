#pragma once

#include <QLabel>

namespace tessera {

// A label of one line (a pane of the status bar) whose text, when longer than the
// label, ends in an ellipsis and is told whole in the hint. It takes the width its
// layout gives it rather than asking for its text's.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void elide();
    QString full_;
};

} // namespace tessera
