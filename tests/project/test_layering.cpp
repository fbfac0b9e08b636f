#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// The subsystems lean on each other in one direction only. A file may include the
// headers of its own folder and of the folders below it here, nothing else.
namespace {
// Each subsystem and the ones it stands on directly, as the build links them.
const std::map<QString, QStringList> StandsOn = {
    {"shell", {}},
    {"bookfiles", {"shell"}},
    {"interface", {"shell"}},
    {"library", {"bookfiles", "interface"}},
    {"study", {"library"}},
    {"editing", {"study"}},
    {"network", {"editing"}},
    {"internet", {"shell"}},
};

const std::map<QString, std::set<QString>> Allowed = [] {
    std::map<QString, std::set<QString>> allowed;
    std::set<QString> everything;
    for (const auto& [folder, bases] : StandsOn) {
        // The folder itself and every folder below it, step by step.
        std::set<QString> reach{folder};
        QStringList next = bases;
        while (!next.isEmpty()) {
            const QString base = next.takeFirst();
            if (reach.insert(base).second) next << StandsOn.at(base);
        }
        allowed[folder] = reach;
        everything.insert(folder);
    }
    // The windows and the command-line tool sit on top of the whole engine.
    for (const QString& top : {QStringLiteral("forms"), QStringLiteral("tools")}) {
        allowed[top] = everything;
        allowed[top].insert(top);
    }
    return allowed;
}();

// Every source file under the root: its path from the root and its text (empty when it
// cannot be read, which the caller reports).
std::vector<std::pair<QString, std::optional<QString>>> sources(const QString& srcRoot) {
    std::vector<std::pair<QString, std::optional<QString>>> files;
    QDirIterator it(srcRoot, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.emplace_back(QDir(srcRoot).relativeFilePath(path),
                           file.open(QIODevice::ReadOnly)
                               ? std::optional<QString>(QString::fromUtf8(file.readAll()))
                               : std::nullopt);
    }
    return files;
}

// "folder/file: includes other/header.h" for every include against the order.
QStringList violations(const QString& srcRoot) {
    static const QRegularExpression Include(
        QStringLiteral("^\\s*#\\s*include\\s*\"([a-z]+)/[^\"]+\""),
        QRegularExpression::MultilineOption);
    QStringList found;
    for (const auto& [relative, text] : sources(srcRoot)) {
        if (!relative.contains('/')) continue; // main.cpp stands above everything
        if (!text) {
            found << relative + ": unreadable";
            continue;
        }
        const auto rules = Allowed.find(relative.section('/', 0, 0));
        auto match = Include.globalMatch(*text);
        while (match.hasNext()) {
            const QString used = match.next().captured(1);
            if (rules == Allowed.end())
                found << relative + ": folder not in the order";
            else if (!rules->second.count(used))
                found << relative + ": includes " + used + "/";
        }
    }
    found.sort();
    return found;
}

// Some state has one owner in the code: the events flag is written by the events pause and
// read by its guards alone. "file: what" for every other file that reaches it.
struct Seam {
    const char* what;
    QRegularExpression pattern;
    const char* owner; // the one file (or the files of one name) allowed to match
};
const Seam Seams[] = {
    {"events flag",
     QRegularExpression(
         QStringLiteral(R"(\brun\s*\.\s*eventsEnabled\b|\bdetail\s*::\s*eventsEnabled\b)")),
     "shell/eventspause.h"},
    // Controls are reached by reference; only the language texts go by the names the
    // language table gives (a lookup by type alone stays free).
    {"control by name",
     QRegularExpression(QStringLiteral(
         R"(\bfindChild(?:ren)?\s*<[^>]*>\s*\(\s*(?!\)|Qt::)|\bownControl\s*(?:<[^>]*>)?\s*\()")),
     "forms/languageapply."},
};

QStringList seamBreaches(const QString& srcRoot) {
    QStringList found;
    for (const auto& [relative, text] : sources(srcRoot))
        for (const Seam& seam : Seams)
            if (text && !relative.startsWith(QLatin1String(seam.owner)) &&
                seam.pattern.match(*text).hasMatch())
                found << relative + ": " + seam.what;
    found.sort();
    return found;
}

bool write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void sourceTreeFollowsTheOrder() {
        const QString src = QStringLiteral(TESSERA_DATA_DIR "/../src");
        QVERIFY(QFileInfo(src + "/shell/settings.h").exists());
        const QStringList found = violations(src);
        if (!found.isEmpty()) qWarning().noquote() << found.join('\n');
        QVERIFY2(found.isEmpty(), "includes against the order of the subsystems");
    }

    void includesAgainstTheOrderAreFound() {
        QTemporaryDir dir;
        QVERIFY(
            write(dir.filePath("shell/a.h"), "#include \"shell/b.h\"\n#include \"network/c.h\"\n"));
        QVERIFY(write(dir.filePath("bookfiles/d.cpp"), "  #  include \"interface/e.h\"\n"));
        QVERIFY(write(dir.filePath("library/f.cpp"),
                      "#include \"bookfiles/g.h\"\n#include <QString>\n"));
        QVERIFY(write(dir.filePath("study/h.cpp"), "#include \"forms/i.h\"\n"));
        QVERIFY(write(dir.filePath("forms/j.cpp"),
                      "#include \"internet/k.h\"\n#include \"tools/l.h\"\n"));
        QVERIFY(write(dir.filePath("extra/m.cpp"), "#include \"shell/n.h\"\n"));
        // The internet side stands on the shell alone, not on the classroom's engine.
        QVERIFY(write(dir.filePath("internet/o.cpp"),
                      "#include \"shell/p.h\"\n#include \"network/q.h\"\n"));
        QVERIFY(write(dir.filePath("network/r.cpp"), "#include \"study/s.h\"\n"));
        QCOMPARE(violations(dir.path()),
                 QStringList({"bookfiles/d.cpp: includes interface/",
                              "extra/m.cpp: folder not in the order",
                              "forms/j.cpp: includes tools/", "internet/o.cpp: includes network/",
                              "shell/a.h: includes network/", "study/h.cpp: includes forms/"}));
    }

    void sourceTreeKeepsItsSeams() {
        const QString src = QStringLiteral(TESSERA_DATA_DIR "/../src");
        QVERIFY(QFileInfo(src + "/shell/eventspause.h").exists());
        const QStringList found = seamBreaches(src);
        if (!found.isEmpty()) qWarning().noquote() << found.join('\n');
        QVERIFY2(found.isEmpty(), "state reached past its one owner");
    }

    void seamBreachesAreFound() {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("shell/eventspause.h"), "s.run.eventsEnabled = 0;\n"));
        QVERIFY(write(dir.filePath("forms/a.cpp"), "ctx.settings.run.eventsEnabled = 1;\n"));
        QVERIFY(write(dir.filePath("forms/b.cpp"), "if (detail::eventsEnabled(s)) go();\n"));
        QVERIFY(write(dir.filePath("study/c.cpp"), "runGuarded(s, [] {});\n"));
        // Controls: by name is a breach, by type alone is not, and the language texts may.
        QVERIFY(write(dir.filePath("forms/d.cpp"),
                      "auto* b = w.findChild<QPushButton*>(QStringLiteral(\"Btn_OK\"));\n"));
        QVERIFY(write(dir.filePath("forms/e.cpp"),
                      "for (auto* a : w.findChildren<QAction *>(name))\n"));
        QVERIFY(write(dir.filePath("forms/f.cpp"), "auto* a = ownControl<QAction>(&w, name);\n"));
        QVERIFY(write(dir.filePath("forms/g.cpp"),
                      "for (auto* b : w.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {}\n"
                      "for (auto* c : w.findChildren<QCheckBox*>()) {}\n"));
        QVERIFY(write(dir.filePath("forms/languageapply.cpp"),
                      "QObject* c = ownControl(form, QLatin1String(t.control));\n"));
        QCOMPARE(seamBreaches(dir.path()),
                 QStringList({"forms/a.cpp: events flag", "forms/b.cpp: events flag",
                              "forms/d.cpp: control by name", "forms/e.cpp: control by name",
                              "forms/f.cpp: control by name"}));
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "test_layering.moc"
