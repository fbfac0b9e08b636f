#pragma once

// A classroom computer for the window tests: the real program's installation over a users
// folder in the shared folder of the run (a network mount when the suite has one), with
// the accounts given and the login dialog driven as a person drives it.
#include "bookfiles/activity.h"
#include "forms/network/tplogin.h"
#include "forms/tpconsejos.h"
#include "forms/tpmensaje.h"
#include "network/passwordcode.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "support/program.h"
#include "support/sharedfolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace tessera::test {

inline const QByteArray ThisComputer = "0000004242";
inline const QByteArray OtherComputer = "0000000777";

struct Account {
    QString name;
    QString password; // empty: no password
    bool inactive = false;
};

// A classroom computer's installation over its users folder, with the accounts given.
// Whatever the case does in the login dialog runs in `atLogin`; a dialog the case leaves
// open is left with "Salir", so every start ends.
struct Classroom : Installation {
    explicit Classroom(const QList<Account>& accounts, bool registered = true) {
        qputenv("TESSERA_COMPUTER_ID", ThisComputer);
        files.install({QStringLiteral("image_p.bmp")});
        QVERIFY(share.isValid());
        files.write(QStringLiteral("net.dat"),
                    "0\r\n" + users(QString()).toUtf8() + "\r\nfalse\r\ntrue\r\n");
        Context& ctx = files.ctx;
        QVERIFY(createUsersFolder(ctx, share.path()));
        ctx.settings.install.netDataDir = users(QString());
        ctx.settings.install.computerId = QString::fromLatin1(ThisComputer);
        QVERIFY(ensureAdministrator(ctx));
        int number = 1;
        for (const Account& account : accounts) {
            UserRecord user;
            user.name = account.name;
            user.number = number++;
            user.usesPassword = !account.password.isEmpty();
            user.password = passwordcode::encode(account.password, ctx.random());
            user.inactive = account.inactive;
            QVERIFY(CreateUser(ctx, user));
        }
        if (registered) QVERIFY(registerThisComputer(ctx));
    }
    ~Classroom() { qunsetenv("TESSERA_COMPUTER_ID"); }

    // A path in the users folder, which lies in the shared folder of the run (a network
    // mount when the suite has one).
    QString users(const QString& name) const {
        return share.path() + QStringLiteral("/t_users/") + name;
    }
    QString userFile(const QString& folder, const QString& name) const {
        return users(folder + QLatin1Char('/') + name);
    }
    void writeShared(const QString& name, const QByteArray& content) const {
        QFile file(users(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(content) == content.size());
    }
    // Starts the program; the login dialog gets `atLogin` each time it shows.
    void start(std::function<void(TPLogin*)> atLogin) {
        actions = std::move(atLogin);
        watchLogins();
        launch();
    }
    void watchLogins() {
        loginShown = whenShown<TPLogin>(
            [this](TPLogin* dialog) {
                ++logins;
                lists << visibleNames(*dialog);
                if (actions) actions(dialog);
                if (dialog->isVisible() && !dialog->loggedIn()) dialog->Btn_Salir->click();
            },
            10000, &watches);
    }
    static QStringList visibleNames(const TPLogin& dialog) {
        QStringList names;
        for (int i = 0; i < dialog.ListaUsuarios->count(); ++i)
            names << dialog.ListaUsuarios->item(i)->text();
        return names;
    }
    // The kinds of the activity records of a stat.dat.
    QList<int> activityKinds(const QString& path) const {
        QFile file(path);
        QList<int> kinds;
        if (!file.open(QIODevice::ReadOnly)) return kinds;
        const QByteArray all = file.readAll();
        for (qsizetype at = 0; at + act::Size <= all.size(); at += act::Size)
            kinds << int(decodeActivity(all.mid(at, act::Size)).kind);
        return kinds;
    }
    void press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

    QTemporaryDir share{sharedFolderRoot() + QStringLiteral("/tessera-classroom-XXXXXX")};
    std::function<void(TPLogin*)> actions;
    std::shared_ptr<bool> loginShown;
    // Owns the watch for the login dialog: a case whose start never shows one (a start that
    // stops on an error) leaves no watch behind for the next case's dialog.
    QObject watches;
    int logins = 0;
    QList<QStringList> lists;
    QStringList messages;
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    }};
    int advice = 0;
    AutoAnswer<TPConsejos> adviceCloser{[this](TPConsejos* window) {
        ++advice;
        window->close();
    }};
};

// Types a name by hand into the name field and presses Enter; with a password, the user is
// chosen in the list instead, which opens the password field, and the password typed there.
inline void typeLogin(TPLogin* dialog, const QString& name, const QString& password) {
    if (password.isEmpty()) {
        dialog->Ed_Usuario->setFocus();
        QTest::keyClicks(dialog->Ed_Usuario, name);
        QTest::keyClick(dialog->Ed_Usuario, Qt::Key_Return);
        return;
    }
    const auto found = dialog->ListaUsuarios->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    dialog->ListaUsuarios->setCurrentItem(found[0]);
    QVERIFY(dialog->Ed_Password->isEnabled());
    QTest::keyClicks(dialog->Ed_Password, password);
    QTest::keyClick(dialog->Ed_Password, Qt::Key_Return);
}

} // namespace tessera::test
