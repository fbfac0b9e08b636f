#include "forms/languageapply.h"
#include "forms/tesseraapp.h"
#include "interface/texttargets.h"
#include "support/program.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace tessera;
using namespace tessera::test;

namespace {

// Windows that are still a bare frame (a caption and "Cerrar"): their texts wait for them.
const QStringList FrameWindows = {
    "TPAcercaDe", "TPAdmin",          "TPCambioContrasenha", "TPFAQ",
    "TPForo",     "TPInfoUsuario",    "TPLibreriaPublica",   "TPLogin",
    "TPNoticias", "TPPerdidaConexion"};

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
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    if (auto* tree = qobject_cast<QTreeWidget*>(control)) return tree->columnCount();
    if (auto* table = qobject_cast<QTableWidget*>(control)) return table->columnCount();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return int(
            group->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly).size());
    return 0;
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
    void frameWindowsAreStillFrames();
    void cleanupTestCase();

private:
    QWidget* form(const QString& name) const;
    std::unique_ptr<Program> program_;
};

void TestTextTargets::initTestCase() {
    program_ = std::make_unique<Program>();
    QVERIFY(program_->started);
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
        if (!windows.contains(name) && !FrameWindows.contains(name)) windows << name;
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

void TestTextTargets::frameWindowsAreStillFrames() {
    QStringList built;
    for (const TextTarget& target : textTargets()) {
        const QString window = QLatin1String(target.form);
        if (!FrameWindows.contains(window) || !*target.control) continue;
        const QString name = QLatin1String(target.control);
        if (name != QLatin1String("Btn_Cerrar") && ownControl(form(window), name))
            built << window + QLatin1Char('.') + name;
    }
    QVERIFY2(built.isEmpty(),
             qPrintable(QStringLiteral("built now, check their texts: ") + built.join(u", ")));
}

QTEST_MAIN(TestTextTargets)
#include "test_texttargets.moc"
