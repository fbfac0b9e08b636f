#pragma once

#include <QWidget>

class QTextBrowser;

namespace tessera {

class Context;

// The help window: the installed help file with its contents, one topic at a time, back and
// forward, links between topics and a search.
class TPAyuda : public QWidget {
    Q_OBJECT
public:
    explicit TPAyuda(Context& ctx);
    // Opens the file with its contents in view, or at its default topic (the first one).
    // False when the file cannot be read; the window then stays as it was.
    bool openContents(const QString& path);
    bool openDefaultTopic(const QString& path);
    // The window's own captions in the current language.
    void applyLanguage();

    QTextBrowser* Browser = nullptr;

private:
    Context& ctx_;
};

} // namespace tessera
