#include "interface/preferences.h"

#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"
#include "shell/textfile.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace tessera {

namespace {

const QString& UserDat = filenames::Preferences;

// Text fields are cut to these many characters when read; writing does not cut them.
constexpr int NameCapacity = 32;
constexpr int DetailsCapacity = 196;
constexpr int EmailCapacity = 64;
constexpr int BackupDirCapacity = 255;
constexpr int PasswordCapacity = 8;

// The ranges the program itself writes. A number outside its range means the
// file is not what this program wrote there, so it stops the reading like a
// number that does not parse, rather than reaching the windows as a style or
// mode that does not exist.
constexpr int MaxLibraryStyle = 11;
constexpr int MaxToolbarStyle = 4;
constexpr int MaxInterfaceStyle = 3;
constexpr int MaxGraph = 7;
constexpr int MinTabWidth = 100;
constexpr int MaxTabWidth = 250;
constexpr int MaxBackupInterval = 120;
// Bounds each coordinate of the main window's rectangle; its width and height must also be at
// least 1.
constexpr int MaxCoordinate = 100000;

// Hands out the file's lines in order; each call uses up one line even when its content is
// rejected. It keeps a reference, so the list must outlive the cursor.
class LineCursor {
public:
    explicit LineCursor(const QStringList& lines) : lines_(lines) {}

    std::optional<QString> next() {
        if (at_ >= lines_.size()) return std::nullopt;
        return lines_[at_++];
    }
    // Surrounding blanks are ignored; a value out of range fails like text that is not a number,
    // so " 12 " read for the library style (0..11) fails.
    std::optional<qint64> integer(qint64 min, qint64 max) {
        const auto line = next();
        if (!line) return std::nullopt;
        bool ok = false;
        const qint64 value = line->trimmed().toLongLong(&ok);
        if (!ok || value < min || value > max) return std::nullopt;
        return value;
    }
    std::optional<bool> flag() {
        const auto line = next();
        if (!line) return std::nullopt;
        return textFlag(*line);
    }
    // Only the day of the parsed moment is kept.
    std::optional<QDate> date() {
        const auto line = next();
        if (!line) return std::nullopt;
        const auto moment = parseDateText(*line);
        if (!moment) return std::nullopt;
        return moment->date();
    }

private:
    const QStringList& lines_;
    qsizetype at_ = 0;
};

// Values a read needs or hands back beyond the settings themselves.
struct ReadState {
    QDate today;
    std::optional<int> language;
};

// One value of the file: how it is written and how it is read back. Reading
// returns false when the line is missing or does not hold what it should.
struct Field {
    // write appends its lines to the list; read takes the same number of lines from the cursor.
    void (*write)(const Settings&, QStringList&);
    bool (*read)(LineCursor&, Settings&, ReadState&);
};

// A text of one line: a line break inside it would shift every later line.
QString oneLine(const QString& text) {
    // "\r\n" is replaced first so that it becomes one blank rather than two.
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Dates are written as a moment at midnight of that day.
QString dateLine(const QDate& day) {
    return dateText(QDateTime(day, QTime(0, 0)));
}

// The read range admits any signed or unsigned 32-bit value, but colourFromValue accepts only
// 0..0xFFFFFF. A value above that passes the range check yet leaves the colour unchanged.
constexpr qint64 MinColourValue = -2147483648LL; // system colours are negative as signed values
constexpr qint64 MaxColourValue = 0xFFFFFFFFLL;

// Group points to a member group of Settings and Member to a field of that group, as in
// integer<&S::ui, &S::Interface::workingMode, 0, 1>. Writing does not clamp, so an out-of-range
// value written out fails on the next read.
template <auto Group, auto Member, int Min, int Max> constexpr Field integer() {
    return {[](const Settings& s, QStringList& out) { out << QString::number((s.*Group).*Member); },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto value = in.integer(Min, Max);
                if (value) (s.*Group).*Member = static_cast<int>(*value);
                return value.has_value();
            }};
}

template <auto Group, auto Member> constexpr Field flag() {
    return {[](const Settings& s, QStringList& out) { out << flagText((s.*Group).*Member); },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto value = in.flag();
                if (value) (s.*Group).*Member = *value;
                return value.has_value();
            }};
}

// Page is the index into showPage, that is page number minus one.
template <std::size_t Page> constexpr Field pageFlag() {
    return {[](const Settings& s, QStringList& out) { out << flagText(s.ui.showPage[Page]); },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto value = in.flag();
                if (value) s.ui.showPage[Page] = *value;
                return value.has_value();
            }};
}

// Any line, even an empty one, is accepted; only a missing line fails.
template <auto Group, auto Member, int Capacity> constexpr Field text() {
    return {[](const Settings& s, QStringList& out) { out << oneLine((s.*Group).*Member); },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto line = in.next();
                if (line) (s.*Group).*Member = line->left(Capacity);
                return line.has_value();
            }};
}

// A colour that names a system colour leaves the setting as it is.
template <auto Group, auto Member> constexpr Field colour() {
    return {[](const Settings& s, QStringList& out) {
                out << QString::number(colourValue((s.*Group).*Member));
            },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto value = in.integer(MinColourValue, MaxColourValue);
                if (!value) return false;
                if (const auto c = colourFromValue(*value)) (s.*Group).*Member = *c;
                return true;
            }};
}

// Line 6 goes back to the caller, who reloads the texts when it names a language.
constexpr Field language() {
    return {[](const Settings& s, QStringList& out) {
                out << QString::number(s.install.currentLanguage);
            },
            [](LineCursor& in, Settings&, ReadState& state) {
                // The settings are left untouched here; the value is written from currentLanguage
                // but read back only into the state.
                const auto value = in.integer(Spanish, LanguageNotSet);
                if (value) state.language = static_cast<int>(*value);
                return value.has_value();
            }};
}

// Lines 8..12: maximised, or the rectangle of a window that is not.
constexpr Field placement() {
    // A maximised window still writes four empty lines, so that the file always has the same
    // number of lines for later fields.
    return {[](const Settings& s, QStringList& out) {
                out << flagText(s.ui.mainWindowMaximised);
                const QRect& r = s.ui.mainWindowRect;
                if (s.ui.mainWindowMaximised)
                    out << QString() << QString() << QString() << QString();
                else
                    out << QString::number(r.left()) << QString::number(r.top())
                        << QString::number(r.width()) << QString::number(r.height());
            },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto maximised = in.flag();
                if (!maximised) return false;
                s.ui.startMaximised = *maximised;
                s.ui.mainWindowMaximised = *maximised;
                // The four lines after a maximised flag are skipped whatever they hold.
                if (*maximised) {
                    for (int skipped = 0; skipped < 4; ++skipped)
                        if (!in.next()) return false;
                    return true;
                }
                const auto left = in.integer(-MaxCoordinate, MaxCoordinate);
                // Each read runs only when the one before succeeded, so the rectangle is set only
                // when all four numbers are valid.
                const auto top = left ? in.integer(-MaxCoordinate, MaxCoordinate) : std::nullopt;
                const auto width = top ? in.integer(1, MaxCoordinate) : std::nullopt;
                const auto height = width ? in.integer(1, MaxCoordinate) : std::nullopt;
                if (!height) return false;
                s.ui.mainWindowRect = QRect(int(*left), int(*top), int(*width), int(*height));
                return true;
            }};
}

// Line 18: "true" always shown (0), "false" hidden (1), "auto" (2); any
// other text leaves the setting as it is.
constexpr Field editingBar() {
    return {[](const Settings& s, QStringList& out) {
                static const std::array<QString, 3> Words = {
                    QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("auto")};
                // Out-of-range values are written as the nearest word: 5 is written as "auto", -1
                // as "true".
                out << Words[std::size_t(std::clamp(s.ui.editingBar, 0, 2))];
            },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto line = in.next();
                if (!line) return false;
                // The comparison is exact, with no trimming or case folding.
                if (*line == QLatin1String("true"))
                    s.ui.editingBar = 0;
                else if (*line == QLatin1String("false"))
                    s.ui.editingBar = 1;
                else if (*line == QLatin1String("auto"))
                    s.ui.editingBar = 2;
                return true;
            }};
}

// Line 25 is the colour the window wears; once read, it is the colour the next
// application of the style keeps.
constexpr Field windowColour() {
    return {[](const Settings& s, QStringList& out) {
                out << QString::number(colourValue(s.ui.windowColour));
            },
            [](LineCursor& in, Settings& s, ReadState&) {
                const auto value = in.integer(MinColourValue, MaxColourValue);
                if (!value) return false;
                // windowColourSaved is set only when the line holds a plain RGB value.
                if (const auto c = colourFromValue(*value)) {
                    s.ui.windowColour = *c;
                    s.ui.windowColourSaved = true;
                }
                return true;
            }};
}

// Lines 27 and 28: the period keeps its length and is moved to end today.
constexpr Field period() {
    return {[](const Settings& s, QStringList& out) {
                out << dateLine(s.practice.periodStart) << dateLine(s.practice.periodEnd);
            },
            [](LineCursor& in, Settings& s, ReadState& state) {
                // If the file's dates are 9 days apart, either way round, the period becomes the 9
                // days ending today.
                const auto start = in.date();
                const auto end = start ? in.date() : std::nullopt;
                if (!end) return false;
                // A start after the end is taken as the same length the right way round.
                const qint64 length = std::llabs(start->daysTo(*end));
                s.practice.periodEnd = state.today;
                s.practice.periodStart = state.today.addDays(-length);
                return true;
            }};
}

// The details span lines and end at a line holding the character of code 255.
constexpr Field details() {
    // Lone '\r' characters are not split on; only "\r\n" and '\n' end a details line.
    return {[](const Settings& s, QStringList& out) {
                QString details = s.user.userDetails;
                details.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                for (const QString& line : details.split(QLatin1Char('\n'))) {
                    // A details line equal to the end mark would end the details
                    // early and shift the rest of the file; a blank keeps it apart.
                    out << (line == QString(DetailsEnd) ? line + QLatin1Char(' ') : line);
                }
                out << QString(DetailsEnd);
            },
            [](LineCursor& in, Settings& s, ReadState&) {
                // A file without the end mark fails when its lines run out.
                QStringList lines;
                for (;;) {
                    const auto line = in.next();
                    if (!line) return false;
                    if (*line == QString(DetailsEnd)) break;
                    lines << *line;
                }
                // Lines are joined with "\r\n" and the result cut to DetailsCapacity characters,
                // separators included.
                s.user.userDetails = lines.join(QLatin1String("\r\n")).left(DetailsCapacity);
                return true;
            }};
}

// "true" for tabs on top (position 0), "false" for tabs on the left (3).
constexpr Field tabsOnTop() {
    // Any position other than 0 is written as "false" and so reads back as 3.
    return {
        [](const Settings& s, QStringList& out) { out << flagText(s.practice.tabPosition == 0); },
        [](LineCursor& in, Settings& s, ReadState&) {
            const auto value = in.flag();
            if (value) s.practice.tabPosition = *value ? 0 : 3;
            return value.has_value();
        }};
}

using S = Settings;

// The file, in its order.
const std::array Fields = {
    integer<&S::ui, &S::Interface::workingMode, 0, 1>(),                    // 1
    integer<&S::ui, &S::Interface::interfaceStyle, 0, MaxInterfaceStyle>(), // 2
    integer<&S::ui, &S::Interface::toolbarStyle, 0, MaxToolbarStyle>(),     // 3
    integer<&S::ui, &S::Interface::libraryStyle, 0, MaxLibraryStyle>(),     // 4
    integer<&S::ui, &S::Interface::toolbarTransparency, 0, 255>(),          // 5
    language(),                                                             // 6
    integer<&S::ui, &S::Interface::iconSize, 0, 1>(),                       // 7
    placement(),                                                            // 8..12
    flag<&S::ui, &S::Interface::showLibrary>(),                             // 13
    flag<&S::ui, &S::Interface::showToolsBar>(),                            // 14
    flag<&S::ui, &S::Interface::showInterfaceBar>(),                        // 15
    flag<&S::ui, &S::Interface::showLibraryBar>(),                          // 16
    flag<&S::ui, &S::Interface::showStatusBar>(),                           // 17
    editingBar(),                                                           // 18
    flag<&S::ui, &S::Interface::showSuggestionBar>(),                       // 19
    flag<&S::ui, &S::Interface::showChronometer>(),                         // 20
    flag<&S::ui, &S::Interface::showCharacterPalette>(),                    // 21
    flag<&S::ui, &S::Interface::showEditorCharacterPalette>(),              // 22
    flag<&S::ui, &S::Interface::anchoredPanels>(),                          // 23
    integer<&S::ui, &S::Interface::libraryPosition, 0, 1>(),                // 24
    windowColour(),                                                         // 25
    integer<&S::practice, &S::Practice::graphShown, 0, MaxGraph>(),         // 26
    period(),                                                               // 27, 28
    integer<&S::practice, &S::Practice::cumulative, 0, 1>(),                // 29
    text<&S::user, &S::UserData::userName, NameCapacity>(),                 // 30
    details(),                                                              // 31.., end mark
    text<&S::user, &S::UserData::userEmail, EmailCapacity>(),
    flag<&S::practice, &S::Practice::showTotalRecords>(),
    flag<&S::practice, &S::Practice::showLevel0Records>(),
    tabsOnTop(),
    integer<&S::practice, &S::Practice::tabWidth, MinTabWidth, MaxTabWidth>(),
    flag<&S::practice, &S::Practice::confirmRecordDeletion>(),
    text<&S::practice, &S::Practice::backupDir, BackupDirCapacity>(),
    flag<&S::ui, &S::Interface::showTipsAtStart>(),
    flag<&S::ui, &S::Interface::downloadNews>(),
    integer<&S::practice, &S::Practice::backupInterval, 0, MaxBackupInterval>(),
    flag<&S::ui, &S::Interface::showHints>(),
    flag<&S::practice, &S::Practice::distinguishAccents>(),
    flag<&S::practice, &S::Practice::distinguishCase>(),
    integer<&S::ui, &S::Interface::lastNewsSeen, 0, std::numeric_limits<int>::max()>(),
    flag<&S::user, &S::UserData::protectUserData>(),
    text<&S::user, &S::UserData::userDataPassword, PasswordCapacity>(),
    flag<&S::practice, &S::Practice::editorMaximised>(),
    pageFlag<0>(),                                           // pages shown: summary,
    pageFlag<1>(),                                           // notes,
    pageFlag<2>(),                                           // topics,
    pageFlag<3>(),                                           // practice,
    pageFlag<4>(),                                           // statistics,
    pageFlag<5>(),                                           // editor,
    pageFlag<6>(),                                           // parameters,
    pageFlag<7>(),                                           // options
    colour<&S::chrono, &S::Chronometer::chronoBackground>(), // chronometer: background,
    colour<&S::chrono, &S::Chronometer::chronoLit>(),        // lit segments,
    colour<&S::chrono, &S::Chronometer::chronoUnlit>(),      // unlit segments
};

// Each field appends its lines in table order, giving the file's full content.
QStringList userDatLines(const Settings& s) {
    QStringList lines;
    for (const Field& field : Fields)
        field.write(s, lines);
    return lines;
}

} // namespace

// Packs red into the low byte, then green, then blue, and drops alpha. Pure red gives 255 and pure
// blue gives 0xFF0000 = 16711680.
qint64 colourValue(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    return qint64(qRed(rgb)) | qint64(qGreen(rgb)) << 8 | qint64(qBlue(rgb)) << 16;
}

// The inverse of colourValue. Negative values and values above 0xFFFFFF, such as system colours,
// give no colour.
std::optional<QColor> colourFromValue(qint64 value) {
    if (value < 0 || value > 0xFFFFFF) return std::nullopt;
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

// After a fatal error, or when the file does not exist, the result is returned as constructed;
// found turns true once the file exists. EventsPause is held for the whole read. The language is
// passed back even when the read stopped later in the file.
UserDatReading readUserPreferences(Context& ctx) {
    UserDatReading result;
    Settings& s = ctx.settings;
    if (s.run.fatalError) return result;
    const EventsPause paused(s);
    const QString path = ctx.appFile(UserDat);
    if (!QFileInfo::exists(path)) return result;
    result.found = true;

    const auto lines = readTextLines(path);
    if (lines) {
        LineCursor in(*lines);
        ReadState state{ctx.clock().now().date(), std::nullopt};
        for (const Field& field : Fields) {
            if (!field.read(in, s, state)) {
                result.ok = false;
                break;
            }
        }
        result.language = state.language;
    } else {
        result.ok = false;
    }
    // Lit segments in the background's colour would hide the digits (files written before
    // the display took its colours from here hold black on black): the defaults instead.
    Settings::Chronometer& clock = s.chrono;
    // This check runs whenever the file exists, even if it could not be read. A freshly
    // initialised Settings supplies the default colours, and all three are replaced, the unlit one
    // included.
    if (clock.chronoLit == clock.chronoBackground) {
        Settings fresh;
        fresh.initialise(ctx.clock().now());
        clock.chronoBackground = fresh.chrono.chronoBackground;
        clock.chronoLit = fresh.chrono.chronoLit;
        clock.chronoUnlit = fresh.chrono.chronoUnlit;
    }
    // A failed read is only logged; whatever was read before the failure stays in the settings.
    if (!result.ok) reportError(ctx, err::ReadUserDat, ErrorMode::LogOnly, path);
    return result;
}

// Nothing is written after a fatal error. A failed write is logged and returns false.
bool writeUserPreferences(Context& ctx) {
    Settings& s = ctx.settings;
    if (s.run.fatalError) return false;
    const EventsPause paused(s);
    if (writeTextLines(ctx.appFile(UserDat), userDatLines(s))) return true;
    reportError(ctx, err::WriteUserDat, ErrorMode::LogOnly, ctx.appFile(UserDat));
    return false;
}

} // namespace tessera
