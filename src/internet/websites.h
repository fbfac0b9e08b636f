#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tessera {

// A web server: its name and port.
struct WebHost {
    QString name;
    quint16 port = 80;

    bool isSet() const { return !name.isEmpty(); }
    // "name" for port 80, "name:port" otherwise.
    QString authority() const;
    // "name" or "name:port" (IPv6 literals in brackets); empty text gives an unset host.
    static WebHost parse(const QString& text);
};

// The pages the program shows in its own web windows.
enum class WebPage { Forum, Faq, PublicLibrary };

// Where the program's Internet services go: the maker's servers, pages and addresses. The
// values come from web.ini beside the program (installation content); TESSERA_WEB_HOST
// (host[:port]) points every host that is set at one server, so that tests talk to their
// own server on 127.0.0.1. A counter host that is not set means that the installation
// counts nothing.
struct WebSites {
    WebHost maker;   // news, questions and answers, public library
    WebHost forum;
    WebHost counter; // installation and start counter pages; unset by default
    QString homePage[3];   // the maker's home page per interface language
    QString homeMain;      // the main address, in no particular language
    QString supportMail;
    QString webmasterMail;
    QStringList counterFragments; // host-name fragments of cached counter pages to forget
    QStringList makerComputers;   // computer identifiers whose installations are not counted

    // The defaults, then web.ini of appDir when present, then TESSERA_WEB_HOST.
    static WebSites load(const QString& appDir);
    // The same from a given file and override text (tests); a missing file keeps the defaults.
    static WebSites load(const QString& iniPath, const QString& hostOverride);
};

// The address of a web window's page; the public library has one per language (0..2).
QUrl pageUrl(const WebSites& sites, WebPage page, int language);
// The path of the news file of a language code ("esp", "eng", "por") on the maker's server.
QString newsPath(const QString& languageCode);
// The installation and start counter pages.
QUrl installationCounterUrl(const WebSites& sites);
QUrl startCounterUrl(const WebSites& sites);
// The home page of the help menu's web command, in the interface language.
QUrl homePageUrl(const WebSites& sites, int language);
// The About box's home-page link: the main address in English, the Spanish page otherwise.
QUrl aboutHomePageUrl(const WebSites& sites, int language);
// A new mail message to the address.
QUrl mailUrl(const QString& address);

} // namespace tessera
