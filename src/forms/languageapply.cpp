/*
 * Puts the texts of a LanguageTable onto the controls of the given forms. applyTexts indexes the
 * forms by object name, walks every TextTarget, and sets either the form's title, a numbered part
 * of a control through setItem, or the control's own text through setText. ownControl finds a
 * target by name only inside the form's own window. applyHints works apart from the table: it
 * switches the tooltips of a fixed set of labels on or off, keeping each original tooltip in a
 * "hint" property so it can come back.
 */
#include "forms/languageapply.h"

#include "shell/languagetable.h"
#include "interface/texttargets.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

namespace tessera {

namespace {
// QTreeWidget, QTableWidget and QListWidget are also item views, so they must be tried before the
// generic model branch or their header items would be skipped. An index past the count is ignored
// yet still returns true; false comes only when the control is of no listed kind.
bool setItem(QObject* control, int item, const QString& text) {
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        if (item < tabs->count()) tabs->setTabText(item, text);
    } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
        if (item < bar->count()) bar->setTabText(item, text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (item < combo->count()) combo->setItemText(item, text);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (item < list->count()) list->item(item)->setText(text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
        if (item < tree->columnCount()) tree->headerItem()->setText(item, text);
    } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
        // A new header item is made on each call; the table takes ownership of it.
        if (item < table->columnCount()) table->setHorizontalHeaderItem(item, new QTableWidgetItem(text));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->model()) {
        // A list over a model: its column headings.
        view->model()->setHeaderData(item, Qt::Horizontal, text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // A radio group: its buttons in order.
        const auto buttons = group->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (item < buttons.size()) buttons[item]->setText(text);
    } else {
        return false;
    }
    return true;
}

// QAction and QMenu are tried first, so a menu gets its title rather than a window title. A widget
// reaches the last branch only if it is a window, and any other object is left unchanged.
void setText(QObject* control, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(control); widget && widget->isWindow())
        widget->setWindowTitle(text);
}

// The window an object lives in; the menus that pop up from a window belong to it.
QWidget* windowOf(QObject* object) {
    // A popup menu is a window of its own, so menus are passed over and their items count as part
    // of the window they pop up from.
    for (QObject* o = object; o; o = o->parent())
        if (auto* widget = qobject_cast<QWidget*>(o); widget && widget->isWindow() && !qobject_cast<QMenu*>(o))
            return widget;
    return nullptr;
}

// The parameters page labels whose hints the hint preference switches.
constexpr const char* HintLabels[] = {"V_Valor", "L_SPool", "L_Ant", "L_Nuevos", "L_Preg", "L_Tot", "L_Pool"};
} // namespace

void applyTexts(const LanguageTable& table, const QList<QWidget*>& forms) {
    // Two forms with the same object name keep only the later one, since insert replaces.
    QHash<QString, QWidget*> byName;
    for (QWidget* form : forms) byName.insert(form->objectName(), form);
    for (const TextTarget& target : textTargets()) {
        QWidget* form = byName.value(QLatin1String(target.form));
        if (!form) continue;
        const QString text = table.entry(target.entry);
        // An empty control name makes the entry the form's own title.
        if (!*target.control) {
            form->setWindowTitle(text);
            continue;
        }
        QObject* control = ownControl(form, QLatin1String(target.control));
        if (!control) continue;
        // Only a non-negative item selects a numbered part, so setItem never sees a negative index
        // from here.
        if (target.item >= 0)
            setItem(control, target.item, text);
        else
            setText(control, text);
    }
}

QObject* ownControl(QWidget* form, const QString& name) {
    // findChildren searches the whole tree, so a dialog parented to the form may hold a control of
    // the same name; only the first one whose window is this form counts, or null.
    for (QObject* control : form->findChildren<QObject*>(name))
        if (windowOf(control) == form) return control;
    return nullptr;
}

void applyHints(bool show, const QList<QWidget*>& forms) {
    for (QWidget* form : forms)
        for (const char* name : HintLabels)
            if (auto* label = form->findChild<QLabel*>(QLatin1String(name))) {
                // The hint text stays with the label; only whether it shows changes.
                if (!label->property("hint").isValid()) label->setProperty("hint", label->toolTip());
                label->setToolTip(show ? label->property("hint").toString() : QString());
            }
}

} // namespace tessera
