/*
 * Builds the program's web settings from built-in defaults, an optional INI file and an
 * environment override, and turns them into page, counter, home and mail URLs. load starts from
 * the defaults, replaces only the keys the file contains, then points every set host at the
 * override. The URL helpers join the http scheme, a host's name, its port when it is not 80, and a
 * fixed path. Language indexes outside 0..2 fall back to 0.
 */
#include "internet/websites.h"

#include <QFileInfo>
#include <QSettings>

namespace tessera {

namespace {

// Until an installation says otherwise, its hosts are in a domain that never resolves: a
// build that nobody configured reaches nobody.
WebSites defaults() {
    // The counter host is left unset here, so without web.ini nothing is counted.
    WebSites s;
    s.maker = {QStringLiteral("www.tessera.example"), 80};
    s.forum = {QStringLiteral("forum.tessera.example"), 80};
    s.homePage[0] = QStringLiteral("http://www.tessera.example/esp/");
    s.homePage[1] = QStringLiteral("http://www.tessera.example/eng/");
    s.homePage[2] = QStringLiteral("http://www.tessera.example/por/");
    s.homeMain = QStringLiteral("http://www.tessera.example/");
    s.supportMail = QStringLiteral("support@tessera.example");
    s.webmasterMail = QStringLiteral("webmaster@tessera.example");
    return s;
}

void readText(const QSettings& ini, const QString& key, QString& value) {
    // Only a key present in the file replaces the default; a present but blank key leaves an empty
    // value.
    if (ini.contains(key)) value = ini.value(key).toString().trimmed();
}

void readHost(const QSettings& ini, const QString& key, WebHost& host) {
    // A present key that fails to parse (bad port, unclosed bracket) unsets the host, while a
    // missing key keeps the default.
    if (ini.contains(key)) host = WebHost::parse(ini.value(key).toString());
}

QStringList readList(const QSettings& ini, const QString& key) {
    QStringList items;
    // Blank items are dropped and the rest trimmed; a missing key gives an empty list.
    for (const QString& item : ini.value(key).toStringList())
        if (!item.trimmed().isEmpty()) items << item.trimmed();
    return items;
}

QUrl hostUrl(const WebHost& host, const QString& path) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.name);
    if (host.port != 80) url.setPort(host.port);
    // The paths carry their own query ("?name=Forums").
    return QUrl(url.toString() + path);
}

} // namespace

QString WebHost::authority() const {
    // An IPv6 name is bracketed: name ::1 with port 8080 gives [::1]:8080.
    const QString shown = name.contains(QLatin1Char(':')) ? QLatin1Char('[') + name + QLatin1Char(']') : name;
    return port == 80 ? shown : shown + QLatin1Char(':') + QString::number(port);
}

WebHost WebHost::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // "[::1]:8080", "127.0.0.1:8080", "name"
    QString name = t;
    QString port;
    if (t.startsWith(QLatin1Char('['))) {
        // For "[::1]:8080" the name is ::1 and the port 8080; text after the bracket that does not
        // start with a colon is ignored.
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) return {};
        name = t.mid(1, close - 1);
        if (t.mid(close + 1).startsWith(QLatin1Char(':'))) port = t.mid(close + 2);
    } else if (t.count(QLatin1Char(':')) == 1) {
        // Exactly one colon splits name from port; a bare IPv6 address, with several colons, is
        // taken whole as the name on port 80.
        name = t.section(QLatin1Char(':'), 0, 0);
        port = t.section(QLatin1Char(':'), 1);
    }
    WebHost host{name, 80};
    if (!port.isEmpty()) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
        // A port that is not a number, is 0 or is above 65535 unsets the whole host; "name:" with
        // an empty port keeps 80.
        if (!ok || value == 0 || value > 65535) return {};
        host.port = quint16(value);
    }
    return host;
}

WebSites WebSites::load(const QString& appDir) {
    // web.ini is appended directly, so appDir is expected to end with a separator.
    return load(appDir + QStringLiteral("web.ini"), qEnvironmentVariable("TESSERA_WEB_HOST"));
}

WebSites WebSites::load(const QString& iniPath, const QString& hostOverride) {
    WebSites s = defaults();
    if (QFileInfo::exists(iniPath)) {
        const QSettings ini(iniPath, QSettings::IniFormat);
        readHost(ini, QStringLiteral("hosts/maker"), s.maker);
        readHost(ini, QStringLiteral("hosts/forum"), s.forum);
        readHost(ini, QStringLiteral("hosts/counter"), s.counter);
        readText(ini, QStringLiteral("pages/home_esp"), s.homePage[0]);
        readText(ini, QStringLiteral("pages/home_eng"), s.homePage[1]);
        readText(ini, QStringLiteral("pages/home_por"), s.homePage[2]);
        readText(ini, QStringLiteral("pages/home_main"), s.homeMain);
        readText(ini, QStringLiteral("mail/support"), s.supportMail);
        readText(ini, QStringLiteral("mail/webmaster"), s.webmasterMail);
        s.counterFragments = readList(ini, QStringLiteral("counter/fragments"));
        s.makerComputers = readList(ini, QStringLiteral("counter/maker_computers"));
    }
    // Only hosts that are set are redirected, so an unset counter stays unset and counting stays
    // off.
    if (const WebHost local = WebHost::parse(hostOverride); local.isSet()) {
        for (WebHost* host : {&s.maker, &s.forum, &s.counter})
            if (host->isSet()) *host = local;
    }
    return s;
}

QUrl pageUrl(const WebSites& sites, WebPage page, int language) {
    static const char* const library[3] = {"/esp/libpublica.htm", "/eng/libpublica.htm",
                                           "/por/libpublica.htm"};
    switch (page) {
    case WebPage::Forum:
        return hostUrl(sites.forum, QStringLiteral("/modules.php?name=Forums"));
    case WebPage::Faq:
        return hostUrl(sites.maker, QStringLiteral("/nuke/modules.php?name=FAQ"));
    case WebPage::PublicLibrary:
        // Indexes outside 0..2 take the Spanish library page.
        return hostUrl(sites.maker, QLatin1String(library[language >= 0 && language <= 2 ? language : 0]));
    }
    // Reached only for a value outside the enum.
    return {};
}

QString newsPath(const QString& languageCode) {
    return QStringLiteral("/pub/news_") + languageCode + QStringLiteral(".txt");
}

QUrl installationCounterUrl(const WebSites& sites) {
    // An unset counter host gives an empty URL.
    return sites.counter.isSet() ? hostUrl(sites.counter, QStringLiteral("/cont_id.htm")) : QUrl();
}

QUrl startCounterUrl(const WebSites& sites) {
    return sites.counter.isSet() ? hostUrl(sites.counter, QStringLiteral("/cont_exe.htm")) : QUrl();
}

QUrl homePageUrl(const WebSites& sites, int language) {
    return QUrl(sites.homePage[language >= 0 && language <= 2 ? language : 0]);
}

QUrl aboutHomePageUrl(const WebSites& sites, int language) {
    // Language 1 gets the main address; every other value, out-of-range ones included, gets
    // homePage[0].
    return language == 1 ? QUrl(sites.homeMain) : QUrl(sites.homePage[0]);
}

QUrl mailUrl(const QString& address) {
    return QUrl(QStringLiteral("mailto:") + address);
}

} // namespace tessera
