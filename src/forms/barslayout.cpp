#include "forms/barslayout.h"

#include "shell/settings.h"
#include "shell/textfile.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

namespace tessera {

namespace {

// The section and keys of bars.dat. The version changes when the set of bars
// changes, so that an old layout is not forced onto different bars.
const QString Section = QStringLiteral("[Bars]");
const QString VersionKey = QStringLiteral("Version=");
const QString StateKey = QStringLiteral("State=");
constexpr int LayoutVersion = 1;

const char* const AlphaProperty = "tesseraBarAlpha";
const char* const KeptStateProperty = "tesseraBarsKept";
const char* const AlphaWatchedProperty = "tesseraBarAlphaWatched";

QString valueOf(const QStringList& lines, const QString& key) {
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == Section;
        } else if (inSection && line.startsWith(key)) {
            return line.mid(key.size());
        }
    }
    return QString();
}

// The part of the window that wears its colour.
const QWidget* colouredSurface(const QWidget& window) {
    if (const auto* main = qobject_cast<const QMainWindow*>(&window); main && main->centralWidget())
        return main->centralWidget();
    return &window;
}
QWidget* colouredSurface(QWidget& window) {
    return const_cast<QWidget*>(colouredSurface(static_cast<const QWidget&>(window)));
}

// A saved window state is checked before Qt restores it: Qt believes the counts of lines,
// bars and dock items it finds there and loops over them even once the data has run out,
// so a damaged bars.dat with a count of a billion would hold the start-up for minutes, and
// a dock area number outside 0..3 indexes past Qt's table of areas. Each count must fit the
// bytes that remain and each area must exist; the walk follows the layout saveState writes.
namespace savedstate {
constexpr qint32 VersionMarker = 0xff;
constexpr quint8 ToolBars = 0xfe, ToolBarsEx = 0xfc, Docks = 0xfd, FloatingTabs = 0xf9;
constexpr quint8 Sequence = 0xfc, Tabs = 0xfa, Widget = 0xfb;
constexpr qint32 AreaCount = 4;
constexpr int MaxNesting = 32;

bool fits(QDataStream& in, qint32 count, qint64 leastBytesEach) {
    return in.status() == QDataStream::Ok && count >= 0 &&
           count <= in.device()->bytesAvailable() / leastBytesEach;
}

bool skipInts(QDataStream& in, int n) {
    for (qint32 value = 0; n > 0; --n)
        in >> value;
    return in.status() == QDataStream::Ok;
}

bool area(QDataStream& in) {
    qint32 pos = -1;
    in >> pos;
    return in.status() == QDataStream::Ok && pos >= 0 && pos < AreaCount;
}

bool toolBars(QDataStream& in, bool extended) {
    qint32 lines = 0;
    in >> lines;
    if (!fits(in, lines, 8)) return false;
    for (qint32 l = 0; l < lines; ++l) {
        qint32 count = 0;
        if (!area(in)) return false;
        in >> count;
        // A bar: its name, shown, position, size and one or two geometry words.
        if (!fits(in, count, extended ? 21 : 17)) return false;
        for (qint32 b = 0; b < count; ++b) {
            QString name;
            quint8 shown = 0;
            in >> name >> shown;
            if (!skipInts(in, extended ? 4 : 3)) return false;
        }
    }
    return true;
}

bool dockInfo(QDataStream& in, int depth) {
    quint8 marker = 0, orientation = 0;
    qint32 index = 0, count = 0;
    in >> marker;
    if (depth > MaxNesting || (marker != Sequence && marker != Tabs)) return false;
    if (marker == Tabs) in >> index;
    in >> orientation >> count;
    // An item: its marker, then a name, flags and four numbers, or four numbers and a nest.
    if (!fits(in, count, 22)) return false;
    for (qint32 i = 0; i < count; ++i) {
        quint8 item = 0;
        in >> item;
        if (item == Widget) {
            QString name;
            quint8 flags = 0;
            in >> name >> flags;
            if (!skipInts(in, 4)) return false;
        } else if (item != Sequence || !skipInts(in, 4) || !dockInfo(in, depth + 1)) {
            return false;
        }
    }
    return in.status() == QDataStream::Ok;
}

bool docks(QDataStream& in) {
    qint32 count = 0;
    in >> count;
    if (!fits(in, count, 18)) return false;
    for (qint32 i = 0; i < count; ++i)
        if (!area(in) || !skipInts(in, 2) || !dockInfo(in, 0)) return false;
    return skipInts(in, 2 + AreaCount); // the central widget's size and the four corners
}

bool sound(const QByteArray& bytes) {
    QDataStream in(bytes);
    qint32 marker = 0, version = 0;
    in >> marker >> version;
    if (in.status() != QDataStream::Ok || marker != VersionMarker) return false;
    while (!in.atEnd()) {
        quint8 section = 0;
        in >> section;
        const bool ok = section == ToolBars || section == ToolBarsEx
                            ? toolBars(in, section == ToolBarsEx)
                        : section == Docks        ? docks(in)
                        : section == FloatingTabs ? skipInts(in, 4) && dockInfo(in, 0)
                                                  : false;
        if (!ok) return false;
    }
    return true;
}
} // namespace savedstate

void applyAlpha(QToolBar* bar) {
    if (bar->isWindow()) bar->setWindowOpacity(barTransparency(*bar) / 255.0);
}

} // namespace

bool saveBarsLayout(QMainWindow& window, const QString& path) {
    const QByteArray state = window.saveState(LayoutVersion);
    window.setProperty(KeptStateProperty, state);
    return writeTextLines(path, {Section, VersionKey + QString::number(LayoutVersion),
                                 StateKey + QString::fromLatin1(state.toBase64())});
}

bool loadBarsLayout(QMainWindow& window, const QString& path) {
    const auto lines = readTextLines(path);
    if (!lines) return false;
    bool ok = false;
    const int version = valueOf(*lines, VersionKey).toInt(&ok);
    if (!ok || version != LayoutVersion) return false;
    const QByteArray state = QByteArray::fromBase64(valueOf(*lines, StateKey).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (state.isEmpty() || !savedstate::sound(state) || !window.restoreState(state, LayoutVersion))
        return false;
    markBarsLayoutKept(window);
    return true;
}

bool barsLayoutChanged(const QMainWindow& window) {
    return window.saveState(LayoutVersion) != window.property(KeptStateProperty).toByteArray();
}

void markBarsLayoutKept(QMainWindow& window) {
    window.setProperty(KeptStateProperty, window.saveState(LayoutVersion));
}

void recordWindowPlacement(const QMainWindow& window, Settings& s) {
    s.ui.mainWindowMaximised = window.isMaximized();
    s.ui.mainWindowRect = window.isMaximized() ? window.normalGeometry() : window.geometry();
}

void restoreWindowPlacement(QMainWindow& window, const Settings& s) {
    if (s.ui.startMaximised || !s.ui.mainWindowRect.isValid()) return;
    QRect rect = s.ui.mainWindowRect;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().intersects(rect);
    });
    if (!onAScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            rect.setSize(rect.size().boundedTo(available.size()));
            rect.moveCenter(available.center());
        }
    }
    window.setGeometry(rect);
}

void applyWindowColour(QWidget& window, const QColor& colour) {
    if (!colour.isValid()) return;
    QWidget* surface = colouredSurface(window);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, colour);
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
}

QColor windowColour(const QWidget& window) {
    return colouredSurface(window)->palette().color(QPalette::Window);
}

void applyBarTransparency(QWidget& window, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    for (QToolBar* bar : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        bar->setProperty(AlphaProperty, alpha);
        if (!bar->property(AlphaWatchedProperty).toBool()) {
            bar->setProperty(AlphaWatchedProperty, true);
            // A bar becomes a window of its own when it floats: that is when
            // its opacity can take effect.
            QObject::connect(bar, &QToolBar::topLevelChanged, bar, [bar] { applyAlpha(bar); });
        }
        applyAlpha(bar);
    }
}

int barTransparency(const QToolBar& bar) {
    const QVariant alpha = bar.property(AlphaProperty);
    return alpha.isValid() ? alpha.toInt() : 255;
}

} // namespace tessera
