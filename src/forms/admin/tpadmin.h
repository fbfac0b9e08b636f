#pragma once

#include "forms/admin/consolestate.h"
#include "forms/tpform.h"

#include <vector>

class QLabel;
class QProgressBar;
class QTabWidget;

namespace tessera {

class BooksPage;
class ComputersPage;
class ConfigurationPage;
class UsersPage;
namespace admin {
class HistoryPage;
class StatisticsPage;
} // namespace admin
struct NetConfig;

// The Admin's console onto the shared registers: six pages (configuration, users, history,
// books, computers, statistics), each a class of its own. The console opens modally from
// the Admin button, reads everything again at each opening, and writes the network
// configuration when it closes. While it is open the main timer drives the presence watch.
class TPAdmin : public TPForm {
    Q_OBJECT
public:
    static constexpr int MinWidth = 875, MinHeight = 630;
    static constexpr int MaxWidth = 1024, MaxHeight = 768;
    enum Page { Configuration, Users, History, Books, Computers, Statistics, PageCount };

    TPAdmin(TesseraApp& app, NetConfig& config, QWidget* parent);

    void applyLanguage() override;
    // The network configuration as the program uses it: the controls, the console's delete
    // buttons and what the main window allows (through the session).
    void applyConfiguration();
    // The timer's console duty: the layout when asked, and the presence watch every
    // refresh period while the console shows.
    void consoleDuty(qint32 tick);
    // One presence refresh (nothing while one runs).
    void presenceRefresh();
    void requestLayout() { layoutPending_ = true; }
    // The console's size for a main window client area of that size.
    static QSize consoleSize(QSize clientArea);

    void setStatusText(const QString& text);
    void setProgress(int percent); // -1 hides the bar

    QTabWidget* PageControl = nullptr;
    ConfigurationPage* configuration = nullptr;
    UsersPage* users = nullptr;
    admin::HistoryPage* history = nullptr;
    BooksPage* books = nullptr;
    ComputersPage* computers = nullptr;
    admin::StatisticsPage* statistics = nullptr;
    QLabel* Panel_Accion = nullptr;
    QProgressBar* Bar = nullptr;
    ConsoleState console;

protected:
    void formActivate() override;
    void formClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void opening();
    void pageChange(int page);
    void turnPage(int step);
    void editUser(int number, const QString& caption);
    void addBooks();
    void setBusy(bool busy);

    NetConfig& config_;
    bool layoutPending_ = false;
    bool refreshing_ = false;
};

} // namespace tessera
