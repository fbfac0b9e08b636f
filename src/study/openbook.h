#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace tessera {

class Context;
class Library;

// The book on the desk: which book of the library it is, and its working files in the
// application directory. Opening unpacks the container into the working files; closing
// deletes them again. Views follow the signals.
class OpenBook : public QObject {
    Q_OBJECT
public:
    OpenBook(Context& ctx, Library& library);

    bool isOpen() const { return entry_ != 0; }
    // The library entry of the open book, 0 when none is open.
    int entry() const { return entry_; }
    QString name() const { return name_; }

    // Opens a book of the library by name; an open book is closed first. False when the
    // name is not in the library or its container cannot be unpacked (the error
    // convention has spoken then); no book is open afterwards.
    bool open(const QString& name);
    // Closes the open book, if any, and deletes its working files.
    void close();

    // The cover of the closed book: its cover picture, or its shelf icon when it has none.
    QImage cover() const;

signals:
    void opened(const QString& name);
    void closed();

private:
    Context& ctx_;
    Library& library_;
    int entry_ = 0;
    QString name_;
};

} // namespace tessera
