#include "forms/languageapply.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/tesseraapp.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpeditor.h"
#include "forms/tpmensaje.h"
#include "interface/texttargets.h"
#include "shell/languagetable.h"
#include "study/practice.h"
#include "support/ownbook.h"
#include "support/pagewidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <string_view>

using namespace tessera;
using namespace tessera::test;

namespace {

// Windows that load a web page as they show: besides their caption they only tell that the
// page loads, which their own test sees.
const QStringList WebWindows = {"TPFAQ", "TPForo", "TPLibreriaPublica"};

// Controls that built windows do not have yet: the main window's book pages and back
// cover are still empty. Each must still be missing, so a window that gains one takes
// it off this list and its texts are checked from then on.
const QHash<QString, QStringList> NotYetBuilt = {
    {"TPPrincipal", {"L_ElegirOpcion", "L_Notas", "L_Temas_Vacio"}},
    {"TPConfiguracion", {"L_DBUsuarios"}},
    {"TPTipScreen", {"L_Titulo"}},
};

// How many items a control offers for item targets (tabs, list rows, radio buttons...).
int itemCount(QObject* control) {
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) return tabs->count();
    if (auto* bar = qobject_cast<QTabBar*>(control)) return bar->count();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    if (auto* tree = qobject_cast<QTreeWidget*>(control)) return tree->columnCount();
    if (auto* table = qobject_cast<QTableWidget*>(control)) return table->columnCount();
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->model())
        return view->model()->columnCount();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return int(
            group->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly).size());
    return 0;
}

// The room a control gives its text and the room the text needs, or an empty pair
// when the control is not one whose text is measured (menus, lists, tabs...).
struct Fit {
    QSize room;
    QSize needed;
    bool measured = false;
    bool fits() const { return needed.width() <= room.width() && needed.height() <= room.height(); }
};

// The part of a control's room that shows: what lies past the edge of its page or panel
// is cut there.
QSize shownRoom(const QWidget& control, const QRect& room) {
    return room.intersected(control.visibleRegion().boundingRect()).size();
}

QSize textSize(const QFontMetrics& metrics, const QString& text, const QRect& room, int flags) {
    return metrics.boundingRect(room, flags, text).size();
}

Fit labelFit(const QLabel& label) {
    if (!label.pixmap().isNull() || label.text().isEmpty()) return {};
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    if (label.indent() > 0) room.adjust(label.indent(), 0, 0, 0);
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect layout = label.wordWrap() ? room : QRect(0, 0, 100000, 100000);
    return {shownRoom(label, room), textSize(label.fontMetrics(), label.text(), layout, flags),
            true};
}

Fit buttonFit(const QAbstractButton& button) {
    if (button.text().isEmpty()) return {};
    const QFontMetrics metrics = button.fontMetrics();
    QSize needed = textSize(metrics, QString(button.text()).remove(QLatin1Char('&')),
                            QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextShowMnemonic);
    if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
        return {shownRoom(button, button.rect()),
                tool->sizeHint().boundedTo(QSize(100000, button.height())), true};
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!button.icon().isNull())
        needed.rwidth() += button.iconSize().width() + 4;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return {shownRoom(button, room), needed, true};
}

// The title where the style places it on the frame.
Fit groupFit(const QGroupBox& group) {
    if (group.title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group.isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &group);
    return {QSize(group.width() - title.left(), 1), QSize(title.width(), 1), true};
}

Fit headerFit(QHeaderView* header, int section, const QString& text) {
    if (!header || !header->isVisible() || header->isSectionHidden(section)) return {};
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
    return {QSize(header->sectionSize(section), 1), QSize(needed, 1), true};
}

Fit comboFit(const QComboBox& combo, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &combo);
    return {QSize(room.width(), 1),
            QSize(combo.fontMetrics().horizontalAdvance(text) +
                      (combo.iconSize().width() + 4) * (combo.itemIcon(0).isNull() ? 0 : 1),
                  1),
            true};
}

// How a target's text fits its control as the window shows now; unmeasured for a
// control that does not show.
Fit fitOf(QObject* control, const TextTarget& target) {
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget || !widget->isVisible()) return {};
    if (target.item >= 0) {
        if (auto* table = qobject_cast<QTableWidget*>(widget))
            return headerFit(table->horizontalHeader(), target.item,
                             table->horizontalHeaderItem(target.item)
                                 ? table->horizontalHeaderItem(target.item)->text()
                                 : QString());
        if (auto* tree = qobject_cast<QTreeWidget*>(widget))
            return headerFit(tree->header(), target.item, tree->headerItem()->text(target.item));
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return target.item < combo->count() ? comboFit(*combo, combo->itemText(target.item))
                                                : Fit{};
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            const auto buttons =
                group->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
            if (target.item < buttons.size() && buttons[target.item]->isVisible())
                return buttonFit(*buttons[target.item]);
        }
        return {};
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) return labelFit(*label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return buttonFit(*button);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return groupFit(*group);
    return {};
}

// A label that shows the book's own text (a question, a topic, a name): the whole text,
// or, where it may, the text cut with an ellipsis and told whole in its hint.
struct Shown {
    QLabel* label;
    QString whole;
    bool mayElide = false;
};

QStringList cutData(const QList<Shown>& shown) {
    QStringList cut;
    for (const Shown& s : shown) {
        if (!s.label->isVisible()) continue;
        const Fit fit = labelFit(*s.label);
        const QString name = s.label->window()->objectName() + QLatin1Char('.') +
                             s.label->objectName() + QStringLiteral(" \"") + s.whole +
                             QLatin1Char('"');
        const bool elided =
            s.label->text().contains(QChar(0x2026)) && s.label->toolTip() == s.whole;
        if (!fit.fits())
            cut << QStringLiteral("%1 (%2x%3 in %4x%5)")
                       .arg(name)
                       .arg(fit.needed.width())
                       .arg(fit.needed.height())
                       .arg(fit.room.width())
                       .arg(fit.room.height());
        else if (s.label->text() != s.whole && !(s.mayElide && elided))
            cut << QStringLiteral("%1 shows \"%2\"").arg(name, s.label->text());
    }
    return cut;
}

QString describe(const TextTarget& target) {
    return QStringLiteral("entry %1 -> %2.%3%4")
        .arg(target.entry)
        .arg(QLatin1String(target.form), QLatin1String(target.control))
        .arg(target.item >= 0 ? QStringLiteral("[%1]").arg(target.item) : QString());
}

} // namespace

class TestTextTargets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTargetOfABuiltWindowNamesItsControl_data();
    void everyTargetOfABuiltWindowNamesItsControl();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void aLongTitleShowsWholeOrIsToldWhole();
    void libraryTilesStayWithinTheBar();
    void cleanupTestCase();

private:
    QWidget* form(const QString& name) const;
    // The targets of the window whose text does not fit its control as the window
    // shows now.
    QStringList cutTexts(QWidget* window);
    void measureMainWindow(QStringList& cut);
    QStringList measureEditorWindow();
    QStringList measureDialogs();
    // A book of long texts: its practice running, its record in the editor page and in
    // the editor window, its back cover.
    void measureLongBook(QStringList& cut);
    void measurePractice(QStringList& cut);
    void measureRecordPanels(QStringList& cut);
    // The first start's wizard, each of its pages along the single-user and the network way.
    void measureWizard(int language, QStringList& cut);
    std::unique_ptr<BookProgram> program_;
};

void TestTextTargets::initTestCase() {
    program_ = std::make_unique<BookProgram>();
    QVERIFY(program_->start());
}

void TestTextTargets::cleanupTestCase() {
    program_.reset();
}

QWidget* TestTextTargets::form(const QString& name) const {
    for (QWidget* w : program_->app->forms())
        if (w->objectName() == name) return w;
    return nullptr;
}

void TestTextTargets::everyTargetOfABuiltWindowNamesItsControl_data() {
    QTest::addColumn<QString>("window");
    QStringList windows;
    for (const TextTarget& target : textTargets()) {
        const QString name = QLatin1String(target.form);
        if (!windows.contains(name)) windows << name;
    }
    for (const QString& name : windows)
        QTest::newRow(qPrintable(name)) << name;
}

void TestTextTargets::everyTargetOfABuiltWindowNamesItsControl() {
    QFETCH(QString, window);
    QWidget* w = form(window);
    QVERIFY2(w, qPrintable(window + QStringLiteral(" is not among the program's windows")));
    const QStringList pending = NotYetBuilt.value(window);
    QStringList lost, outOfRange, builtSince;
    for (const TextTarget& target : textTargets()) {
        if (window != QLatin1String(target.form) || !*target.control) continue;
        const QString name = QLatin1String(target.control);
        QObject* control = ownControl(w, name);
        if (pending.contains(name)) {
            if (control) builtSince << name;
        } else if (!control) {
            lost << describe(target);
        } else if (target.item >= itemCount(control)) {
            outOfRange << describe(target);
        }
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("no such control: ") + lost.join(u", ")));
    QVERIFY2(outOfRange.isEmpty(),
             qPrintable(QStringLiteral("no such item: ") + outOfRange.join(u", ")));
    builtSince.removeDuplicates();
    QVERIFY2(builtSince.isEmpty(),
             qPrintable(QStringLiteral("built now, take off the pending list: ") +
                        builtSince.join(u", ")));
}

QStringList TestTextTargets::cutTexts(QWidget* window) {
    QStringList cut;
    for (const TextTarget& target : textTargets()) {
        if (window->objectName() != QLatin1String(target.form) || !*target.control) continue;
        // A page lies in both page controls: the one that shows is measured.
        for (QObject* control : window->findChildren<QObject*>(QLatin1String(target.control))) {
            auto* widget = qobject_cast<QWidget*>(control);
            if (!widget || widget->window() != window) continue;
            const Fit fit = fitOf(control, target);
            if (!fit.measured) continue;
            if (!fit.fits())
                cut << QStringLiteral("%1 (%2x%3 in %4x%5)")
                           .arg(describe(target))
                           .arg(fit.needed.width())
                           .arg(fit.needed.height())
                           .arg(fit.room.width())
                           .arg(fit.room.height());
        }
    }
    return cut;
}

// The main window at 1024 x 768: the library, a book on the desk, each page of the open
// book, the description being edited; in the basic mode, then in the advanced one, which
// shows every field of the pages.
void TestTextTargets::measureMainWindow(QStringList& cut) {
    BookProgram& p = *program_;
    TPPrincipal& main = p.main();
    main.showNormal();
    main.resize(1024, 768);
    QCoreApplication::processEvents();
    cut << cutTexts(&main);
    BookHeader header;
    header.title = QStringLiteral("Libro de prueba");
    p.shelveBook(QStringLiteral("Prueba"), header);
    p.app->library().reloaded();
    for (const char* mode : {"Submenu_Modo_Basico", "Submenu_Modo_Avanzado"}) {
        // The mode is chosen while no book is open.
        p.app->closeOpenBook();
        main.findChild<QAction*>(QLatin1String(mode))->trigger();
        QCOMPARE(p.ctx().settings.ui.workingMode, mode == std::string_view("Submenu_Modo_Basico"));
        const int slot = p.app->library().findBookSlot(QStringLiteral("Prueba"));
        QTest::mouseClick(main.Libreria_Vista->tile(slot), Qt::LeftButton);
        cut << cutTexts(&main);
        QTest::keyClick(&main, Qt::Key_PageDown);
        for (int page = 1; page <= 8; ++page) {
            QTabBar* right = main.Pagina_Derecha->tabBar();
            QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(page - 1).center());
            cut << cutTexts(&main);
            if (page == 1) {
                main.findChild<QPushButton*>(QStringLiteral("Btn_Editar"))->click();
                cut << cutTexts(&main);
                main.findChild<QPushButton*>(QStringLiteral("Btn_CancelarEdicionDatosAutor"))
                    ->click();
            } else if (page == StatisticsPage::Number) {
                // The level table takes the graph's place.
                auto& statistics = pageOf<StatisticsPage>(*main.Pagina_Izquierda);
                graphButton(statistics, GraphKindCount - 1)->click();
                cut << cutTexts(&main);
                graphButton(statistics, 0)->click();
            }
        }
    }
}

QStringList TestTextTargets::measureEditorWindow() {
    TPEditor& editor = program_->app->editor();
    editor.show();
    editor.resize(1024, 768);
    QCoreApplication::processEvents();
    QStringList cut = cutTexts(&editor);
    // The grid's column captions, bold in the header row.
    QHeaderView* header = editor.grid()->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    for (int section = 0; section < header->count(); ++section) {
        const QString caption =
            editor.grid()->model()->headerData(section, Qt::Horizontal).toString();
        const int needed = QFontMetrics(bold).horizontalAdvance(caption) + 4;
        if (needed > header->sectionSize(section))
            cut << QStringLiteral("TPEditor.Grid header \"%1\" (%2 in %3)")
                       .arg(caption)
                       .arg(needed)
                       .arg(header->sectionSize(section));
    }
    editor.close();
    return cut;
}

// Every other window as it first shows, at its own size.
QStringList TestTextTargets::measureDialogs() {
    QStringList cut;
    for (QWidget* w : program_->app->forms()) {
        const QString name = w->objectName();
        if (WebWindows.contains(name) || qobject_cast<TPMensaje*>(w) ||
            qobject_cast<TPConfiguracion*>(w) || name == QLatin1String("TPPrincipal") ||
            name == QLatin1String("TPEditor"))
            continue;
        w->show();
        QCoreApplication::processEvents();
        cut << cutTexts(w);
        // Each page of the dialog's page controls.
        for (QTabWidget* pages : w->findChildren<QTabWidget*>())
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                cut << cutTexts(w);
            }
        w->close();
    }
    return cut;
}

namespace {

const QString LongBook = QStringLiteral("Vocabulario de geografía");
const QString LongTitle =
    QStringLiteral("Curso completo de gramática española con ejercicios resueltos 24");
const QString LongTopic = QStringLiteral("Geografía física europea");
const QString LongClass = QStringLiteral("Nivel intermedio");

// A text of the whole 255 characters a question or an answer holds, in words.
QString fullText(const QString& words) {
    QString text;
    while (text.size() < rec::TextCapacity)
        text += words + QLatin1Char(' ');
    return text.left(rec::TextCapacity - 1).trimmed() + QLatin1Char('.');
}

// Wider than any question in words: no letters fit it whole into the question's place.
const QString WideQuestion = fullText(QStringLiteral("WMWMWMWM"));

// A question of the whole length in words, and one that cannot show whole.
QList<QuestionRecord> longRecords() {
    QList<QuestionRecord> records;
    for (const QString& question :
         {fullText(QStringLiteral("¿Qué cordillera separa la península ibérica del resto de "
                                  "Europa y cuál es su pico")),
          WideQuestion}) {
        QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
        r.Tema = LongTopic;
        r.Clasificacion = LongClass;
        r.Pregunta = question;
        r.Respuesta = fullText(QStringLiteral(
            "Los Pirineos, cuyo pico más alto es el Aneto, en la provincia de Huesca"));
        records << r;
    }
    return records;
}

} // namespace

void TestTextTargets::measureLongBook(QStringList& cut) {
    BookProgram& p = *program_;
    TPPrincipal& main = p.main();
    BookHeader header;
    header.title = LongTitle;
    p.shelveBook(LongBook, header, longRecords());
    p.app->library().reloaded();
    p.openAtPage(LongBook, TopicsPage::Number);
    TopicsPage& topics = pageOf<TopicsPage>(*main.Pagina_Izquierda);
    cut << cutTexts(&main) << cutData({{topicName(topics, 0), LongTopic, true}});
    QTest::mouseClick(&child<QPushButton>(topics, "Btn_Todos"), Qt::LeftButton);
    QVERIFY(topicTick(topics, 0)->isChecked());
    measurePractice(cut);
    if (QTest::currentTestFailed()) return;
    measureRecordPanels(cut);
    if (QTest::currentTestFailed()) return;
    // Past the last page, the back cover and its hint.
    QTest::keyClick(&main, Qt::Key_End);
    QVERIFY(main.Contraportada_Libro->isVisible());
    cut << cutTexts(&main);
}

void TestTextTargets::measurePractice(QStringList& cut) {
    BookProgram& p = *program_;
    TPPrincipal& main = p.main();
    QTabBar* right = main.Pagina_Derecha->tabBar();
    QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(PracticePage::Number - 1).center());
    PracticePage& page = pageOf<PracticePage>(*main.Pagina_Izquierda);
    QVERIFY(page.isVisible());
    QVERIFY(child<QPushButton>(page, "Btn_Comenzar").isEnabled());
    // The same draws every run, so both records come up in turn.
    Random& ownChance = p.ctx().random();
    Random chance;
    chance.seed(20261213);
    p.ctx().setRandom(chance);
    const auto restore = qScopeGuard([&] { p.ctx().setRandom(ownChance); });
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    Practice& practice = p.app->practice();
    QSet<int> asked;
    const auto onDisplay = [&] {
        const QString& question = practice.current().data.Pregunta;
        QList<Shown> shown = {
            {&child<QLabel>(page, "Pregunta"), question, question == WideQuestion},
            {&child<QLabel>(page, "L_TituloLibro"), LongTitle}};
        // Free texts may be cut in the narrow column; figures, marks and times may not.
        for (const char* detail : {"Registros", "NumRegistro", "Nivel", "Tema", "Clasificacion",
                                   "VocBasico", "VocExt", "Historico", "HoraPregunta", "PregTot",
                                   "PregOK", "Peso", "Limite", "Pool", "Ant", "Nuevos"}) {
            QLabel* value = detailValue(page, detail);
            const QLatin1String name(detail);
            shown << Shown{value, value->toolTip(),
                           name == QLatin1String("Tema") || name == QLatin1String("Clasificacion")};
        }
        return shown;
    };
    for (int question = 1; question <= 2; ++question) {
        QVERIFY(practice.questionShown());
        asked << practice.current().record;
        QCOMPARE(detailValue(page, "Tema")->toolTip(), LongTopic);
        cut << cutTexts(&main) << cutData(onDisplay());
        if (question == 1) {
            // The record asked, on the editor page with "Volver".
            QTest::mouseClick(&child<QPushButton>(page, "Btn_Editar_Reg"), Qt::LeftButton);
            QCOMPARE(main.currentPage(), EditorPage::Number);
            cut << cutTexts(&main);
            QTest::mouseClick(
                &child<QPushButton>(pageOf<EditorPage>(*main.Pagina_Izquierda), "Btn_Volver"),
                Qt::LeftButton);
            QCOMPARE(main.currentPage(), PracticePage::Number);
        }
        // An answer that matches no word leaves the solution as the record holds it.
        QTest::keyClicks(&child<QPlainTextEdit>(page, "Respuesta"), QStringLiteral("x"));
        QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Return);
        QVERIFY(child<QPushButton>(page, "Btn_Si").isVisible() &&
                child<QLabel>(page, "Solucion").isVisible());
        cut << cutTexts(&main)
            << cutData(onDisplay() << Shown{&child<QLabel>(page, "Solucion"),
                                            practice.current().data.Respuesta});
        QTest::mouseClick(&child<QPushButton>(page, "Btn_No"), Qt::LeftButton);
    }
    QCOMPARE(asked.size(), 2);
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Terminar"), Qt::LeftButton);
    QVERIFY(!practice.running());
}

void TestTextTargets::measureRecordPanels(QStringList& cut) {
    BookProgram& p = *program_;
    TPPrincipal& main = p.main();
    QTabBar* right = main.Pagina_Derecha->tabBar();
    QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(EditorPage::Number - 1).center());
    EditorPage& page = pageOf<EditorPage>(*main.Pagina_Izquierda);
    child<RecordGrid>(page, "Grid").selectRecord(2);
    const auto numbers = [](RecordPanel& panel) {
        return QList<Shown>{{panel.ME_RegTotales, QStringLiteral("2")},
                            {panel.ME_NumRegistro, QStringLiteral("2")}};
    };
    RecordPanel& pagePanel = child<RecordPanel>(page, "Panel_Datos_Registro");
    QCOMPARE(pagePanel.number(), 2);
    cut << cutTexts(&main) << cutData(numbers(pagePanel));
    bool shown = false;
    whenShown<TPEditor>([&](TPEditor* editor) {
        shown = true;
        RecordPanel& panel = *editor->Ed_Panel_Datos_Registro;
        if (panel.number() == 2)
            cut << cutTexts(editor) << cutData(numbers(panel));
        else
            cut << QStringLiteral("TPEditor shows record %1").arg(panel.number());
        editor->close();
    });
    QTest::mouseClick(&child<QPushButton>(page, "ME_Btn_Expandir"), Qt::LeftButton);
    QVERIFY2(shown, "the editor window did not show");
}

void TestTextTargets::measureWizard(int language, QStringList& cut) {
    // A users server deep in the network's folders, whose path is longer than its label.
    QTemporaryDir shares;
    const QString server =
        QDir(shares.path())
            .filePath(QStringLiteral("Servidor del instituto/Departamento de idiomas/Aula 12"));
    QVERIFY(QDir().mkpath(server));
    for (const bool network : {false, true}) {
        // The wizard as a first start shows it, once along each way.
        TPConfiguracion wizard(*program_->app, &program_->main());
        applyTexts(program_->ctx().language, {&wizard});
        wizard.chooseFolder = [&server](const QString&) { return server; };
        const auto measure = [&](int page) {
            QCOMPARE(wizard.Paginas->currentIndex(), page);
            cut << cutTexts(&wizard);
        };
        wizard.show();
        QCoreApplication::processEvents();
        QVERIFY(wizard.activated());
        measure(0);
        QToolButton* const languages[] = {wizard.B_Espanhol, wizard.B_Ingles, wizard.B_Portugues};
        languages[language]->click();
        wizard.Btn_OK->click();
        measure(1);
        if (network) {
            wizard.CB_ModoMultiusuario->click();
            wizard.Btn_OK->click();
            measure(2);
            wizard.CB_ModoRed->click();
            wizard.Btn_OK->click();
            measure(3);
            cut << cutData({{wizard.L_DirectorioServidorUsuarios,
                             QDir::cleanPath(program_->ctx().settings.install.appDir), true}});
            wizard.Btn_Cambiar->click();
            QVERIFY(wizard.Btn_OK->isEnabled());
            cut << cutData({{wizard.L_DirectorioServidorUsuarios, server, true}});
        } else {
            wizard.Btn_OK->click();
            measure(4);
        }
        wizard.Btn_OK->click();
        measure(5);
        for (int i = 0; i < 3; ++i)
            cut << cutData({{wizard.Libro[std::size_t(i)], program_->ctx().entry(448 + i)}});
        wizard.close();
    }
}

void TestTextTargets::everyTextFitsItsControl_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Spanish") << int(Spanish);
    QTest::newRow("English") << int(English);
    QTest::newRow("Portuguese") << int(Portuguese);
}

// Every text of the catalogue shows whole in its label, button, check box, group or
// column header, in every language, with the windows at 1024 x 768.
void TestTextTargets::everyTextFitsItsControl() {
    QFETCH(int, language);
    QVERIFY(program_->reset());
    // The default parameters' window shows them as an installation has them.
    program_->files.install({QStringLiteral("param.dat")});
    program_->app->changeLanguage(language, true);
    QStringList cut;
    measureMainWindow(cut);
    if (QTest::currentTestFailed()) return;
    measureLongBook(cut);
    if (QTest::currentTestFailed()) return;
    cut << measureEditorWindow() << measureDialogs();
    // A window that stopped the program would have shown nothing more.
    QVERIFY(!program_->ctx().settings.run.fatalError);
    measureWizard(language, cut);
    if (QTest::currentTestFailed()) return;
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n") + cut.join(u'\n')));
}

// A title of the whole 64 characters on the summary page at 1024 x 768: set smaller to fit,
// or told whole in the hint, never just cut.
void TestTextTargets::aLongTitleShowsWholeOrIsToldWhole() {
    BookProgram& p = *program_;
    QVERIFY(p.reset());
    TPPrincipal& main = p.main();
    main.showNormal();
    main.resize(1024, 768);
    BookHeader header;
    header.title =
        QStringLiteral("Curso completo de gramática española con ejercicios resueltos 24");
    QCOMPARE(header.title.size(), SummaryPage::TitleCapacity);
    p.shelveBook(QStringLiteral("Largo"), header);
    p.app->library().reloaded();
    p.openAtPage(QStringLiteral("Largo"), SummaryPage::Number);
    // The summary is built once, as a title page on the right half.
    QLineEdit* title =
        &child<QLineEdit>(pageOf<SummaryPage>(*main.Pagina_Derecha), "Nombre_Completo_Libro");
    QVERIFY(title && title->isVisible());
    QCOMPARE(title->text(), header.title);
    const bool fits =
        title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width() - 4;
    QVERIFY2(fits || title->toolTip() == header.title, qPrintable(title->toolTip()));
    // Never smaller than the page's own letters.
    QVERIFY(title->font().pointSizeF() >= main.font().pointSizeF());
}

// At 1024 x 768 the library is narrower than a book name's own room: each tile stays
// inside what shows of the bar, its name cut with an ellipsis and told whole in the hint.
void TestTextTargets::libraryTilesStayWithinTheBar() {
    BookProgram& p = *program_;
    QVERIFY(p.reset());
    TPPrincipal& main = p.main();
    main.showNormal();
    main.resize(1024, 768);
    const QStringList names{QStringLiteral("Vocabulario de geografía"), QStringLiteral("Mar")};
    for (const QString& name : names)
        p.shelveBook(name);
    p.app->library().reloaded();
    QCoreApplication::processEvents();
    auto* scroll = main.Libreria_Vista->findChild<QScrollArea*>();
    QVERIFY(scroll && scroll->isVisible());
    for (const QString& name : names) {
        QToolButton* tile = main.Libreria_Vista->tile(p.app->library().findBookSlot(name));
        QVERIFY(tile->isVisible());
        const int right = tile->mapTo(scroll->viewport(), QPoint(tile->width(), 0)).x();
        QVERIFY2(right <= scroll->viewport()->width(), qPrintable(name));
        QCOMPARE(tile->toolTip(), name);
        QVERIFY(tile->text() == name || tile->text().endsWith(QChar(0x2026)));
    }
}

QTEST_MAIN(TestTextTargets)
#include "test_texttargets.moc"
