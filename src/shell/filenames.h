#pragma once

#include <QString>
#include <QStringList>

namespace tessera::filenames {

// The user's own files in the application directory; in multi-user mode they travel
// between the user folder and the application directory at login and at the end of a session.
inline const QString Library = QStringLiteral("library.dat");
inline const QString BookList = QStringLiteral("books.dat");
inline const QString Bars = QStringLiteral("bars.dat");
inline const QString Preferences = QStringLiteral("user.dat");

// The open book's working files, the members of its container in member order.
inline const QString Records = QStringLiteral("database.db");
inline const QString Pictures = QStringLiteral("database.mb");
inline const QString Parameters = QStringLiteral("paramdb.dat");
inline const QString History = QStringLiteral("historic.db");
inline const QString Notepad = QStringLiteral("notepad.dat");
inline const QString Cover = QStringLiteral("cover.jpg");
inline const QString Icon = QStringLiteral("image.bmp");
// Twins written while a book changes, and the picture taken out of a record.
inline const QString RecordsTwin = QStringLiteral("database2.db");
inline const QString PicturesTwin = QStringLiteral("database2.mb");
inline const QString HistoryTwin = QStringLiteral("historic2.db");
// There while the two record twins move into place, one after the other.
inline const QString RecordsMove = QStringLiteral("database.~mv");
inline const QString ExtractedPicture = QStringLiteral("imagen.jpg");
// The picture of the record held in the editors' record clipboard.
inline const QString ClipboardPicture = QStringLiteral("copia_imagen.jpg");
// The installation's default study parameters, and the user's activity file (multi-user mode).
inline const QString DefaultParameters = QStringLiteral("param.dat");
inline const QString Activity = QStringLiteral("stat.dat");
// The activity of the users chosen for the console's statistics, pooled in the application directory.
inline const QString PooledActivity = QStringLiteral("global_stat.dat");
// Beside the working files while a book is open: which book they belong to. A start that
// finds it knows the last run did not close that book.
inline const QString VisitMarker = QStringLiteral("visit.dat");

// The news texts fetched during a run, by language.
inline const QString News[3] = {QStringLiteral("news_esp.txt"), QStringLiteral("news_eng.txt"),
                                QStringLiteral("news_por.txt")};

// The registers of the shared users folder (its admin folder).
inline const QString Users = QStringLiteral("users.dat");
inline const QString Computers = QStringLiteral("computers.dat");
inline const QString NetBooks = QStringLiteral("netbooks.dat");
inline const QString Assignments = QStringLiteral("books_user.dat");
inline const QString NetConfig = QStringLiteral("netconfig.dat");

// The default library of a new user, by language.
inline const QString DefaultLibraries[3] = {QStringLiteral("library_esp.dat"),
                                            QStringLiteral("library_eng.dat"),
                                            QStringLiteral("library_por.dat")};

inline QStringList userFiles() {
    return {Library, BookList, Bars, Preferences};
}

// Everything a run leaves in the application directory that the end of a session deletes.
inline QStringList sessionFiles() {
    return {Cover,       RecordsTwin, PicturesTwin, Records,          Pictures,
            HistoryTwin, History,     Icon,         ExtractedPicture, Notepad,
            Parameters,  News[0],     News[1],      News[2],          ClipboardPicture};
}

} // namespace tessera::filenames
