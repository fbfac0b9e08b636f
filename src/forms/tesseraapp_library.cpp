// The application's library commands: the menus and bar items that open the library
// dialogs, the one path every change of the library takes, the drop of a book on a shelf,
// the opening of a book from the library, and the sample books of a first start.
#include "bookfiles/container.h"
#include "forms/librarydialogs.h"
#include "forms/librarymirrors.h"
#include "forms/pages/summarypage.h"
#include "forms/shelfbar.h"
#include "forms/statuspanes.h"
#include "forms/tesseraapp.h"
#include "forms/tpanhadirlibro.h"
#include "forms/tpeliminarestanteria.h"
#include "forms/tpeliminarlibro.h"
#include "forms/tpmensaje.h"
#include "forms/tpmoverlibro.h"
#include "forms/tpnuevaestanteria.h"
#include "forms/tpnuevolibro.h"
#include "forms/tpprincipal.h"
#include "forms/tprenombrarestanteria.h"
#include "forms/tprenombrarlibro.h"
#include "network/registers.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tessera {

using namespace shelves;

void TesseraApp::libraryCommand(const std::function<void()>& body) {
    const EventsPause pause(ctx_.settings);
    body();
    showSuggestion(0, true);
}

LibraryChange TesseraApp::changeLibrary(const LibraryStep& step) {
    const EventsPause pause(ctx_.settings);
    const LibraryChange change = step.change();
    if (ctx_.settings.run.fatalError) return change;
    const bool done = change == LibraryChange::Done;
    if (done || step.saveAnyway) saveLibrary();
    if (done && step.animation > 0) principal_->libraryMirrors().finishingAnimation(step.animation);
    return change;
}

void TesseraApp::connectLibraryCommands() {
    TPPrincipal& main = *principal_;
    const auto refuseUnless = [this](bool condition, int entry) {
        if (!condition) showMessage(ctx_.entry(entry), MessageKind::Error);
        return condition;
    };
    struct LibraryCommand {
        Command command;
        std::function<void()> run;
    };
    const LibraryCommand commands[] = {
        {Command::NewShelf,
         [=, this] {
             libraryCommand([=, this] {
                 if (refuseUnless(library_.countShelves() < ShelfCount, 6))
                     nuevaEstanteria_->exec();
             });
         }},
        {Command::DeleteShelf,
         [=, this] {
             libraryCommand([=, this] {
                 if (refuseUnless(library_.countShelves() >= 2, 2)) eliminarEstanteria_->exec();
             });
         }},
        {Command::RenameShelf,
         [=, this] {
             libraryCommand([=, this] {
                 if (refuseUnless(library_.countShelves() >= 1, 3)) renombrarEstanteria_->exec();
             });
         }},
        {Command::NewBook,
         [=, this] {
             libraryCommand([=, this] {
                 if (!refuseUnless(library_.countBooks() < SlotCount, 4)) return;
                 // Making or adding a book unpacks over the working files of the open one.
                 closeOpenBook();
                 nuevoLibro_->exec();
             });
         }},
        {Command::AddBook,
         [=, this] {
             libraryCommand([=, this] {
                 if (!refuseUnless(library_.countBooks() < SlotCount, 4)) return;
                 closeOpenBook();
                 ctx_.delay(1);
                 anhadirLibro_->exec();
             });
         }},
        {Command::DeleteBook,
         [this] {
             libraryCommand([this] {
                 closeOpenBook();
                 eliminarLibro_->exec();
             });
         }},
        {Command::RenameBook,
         [this] {
             // Renaming leaves the events-enabled flag as it is.
             closeOpenBook();
             renombrarLibro_->exec();
             showSuggestion(0, true);
         }},
    };
    for (const LibraryCommand& command : commands)
        main.commands().onTriggered(command.command, this, guarded(ctx_.settings, command.run));
    // A book dropped on a shelf is kept at once; the bar tells the drop whether it moved.
    connect(main.Libreria_Vista, &ShelfBar::bookDropped, this,
            guarded(ctx_.settings, [this](int slot, int group, int position) {
                changeLibrary({[&] {
                    return library_.moveBookLink(slot, group, position) ? LibraryChange::Done
                                                                        : LibraryChange::Unchanged;
                }});
            }));
    // The open book's summary page moves its file.
    connect(&pageOf<SummaryPage>(*main.Pagina_Derecha), &SummaryPage::moveRequested, this,
            guarded(ctx_.settings, [this, &main] {
                moverLibro_->exec();
                const QString folder = library_.currentBook >= 1
                                           ? library_.entry(library_.currentBook).folder
                                           : QString();
                pageOf<SummaryPage>(*main.Pagina_Derecha).showFolder(folder);
            }));
}

void TesseraApp::openBook(const QString& name) {
    principal_->bookOpening();
    const OpenResult result = book_.open(name);
    // The shelf shows what the opening found: a refused book is marked damaged, and one
    // put back from its backup shows its cover again.
    if (result == OpenResult::Damaged) library_.setDamaged(name, true);
    if (result == OpenResult::Opened && library_.isDamaged(name))
        library_.setCovers(name, QImage(ctx_.appFile(filenames::Icon)));
    if (result != OpenResult::Opened && !ctx_.settings.run.fatalError) principal_->bookClosed();
}

void TesseraApp::closeOpenBook() {
    book_.close();
}

// The main window follows the open book itself; the rest of the program's part is here.
void TesseraApp::connectOpenBook() {
    // The activity records of a shared installation name the book by its register number.
    book_.setNetworkBookLookup(
        [this](const QString& name) { return NetBookNumberByName(ctx_, name); });
    connect(&book_, &OpenBook::opened, this, [this] { moverLibro_->showCurrentFolder(); });
    // The book has left the desk before it is packed.
    connect(&book_, &OpenBook::aboutToClose, this, [this] {
        // The visit's study time goes into the session before the stopwatch is cleared.
        book_.session().studyTime = chronometer_.studied(ctx_.clock().now());
        chronometerPanel_.bookClosed();
        // The graph's period stays in the preferences for the next book.
        ctx_.log(QStringLiteral("MIN date cv"));
        ctx_.log(QStringLiteral("MIN date cv ok"));
    });
    connect(&book_, &OpenBook::closed, this, [this] {
        ctx_.log(QStringLiteral("MIN admin cfg rd"));
        readNetworkConfiguration();
        ctx_.log(QStringLiteral("MIN admin cfg rd ok"));
    });
}

void TesseraApp::addSampleBooks() {
    static const char* const Samples[3][3] = {
        {"Autoescuela.tsb", "Tabla periódica.tsb", "Países del mundo.tsb"},
        {"Periodic table.tsb", "Spanish vocabulary I.tsb", "Countries of the world.tsb"},
        {"Spanish vocabulary I.tsb", "Tabla periódica.tsb", "Países del mundo.tsb"},
    };
    Settings& s = ctx_.settings;
    const int language = std::clamp(s.install.currentLanguage, 0, 2);
    mensaje_->showNotice(ctx_.entry(134) + QStringLiteral("\n\n") + ctx_.entry(60),
                         MessageKind::Information);
    mensaje_->setWindowTitle(ctx_.entry(308));
    QStringList files;
    for (const char* name : Samples[language]) {
        const QString path = ctx_.appFile(QStringLiteral("books/") + QString::fromUtf8(name));
        if (QFileInfo::exists(path)) files << path;
    }
    {
        EventsPause pause(s);
        if (!files.isEmpty()) anhadirLibro_->addFilesToFirstShelf(files);
        // The adding ends with a message of its own, which takes the notice's place; when
        // there was nothing to add, the notice would stay with its "Ok" disabled.
        mensaje_->endNotice();
    }
    EventsPause::lift(s);
}

} // namespace tessera
