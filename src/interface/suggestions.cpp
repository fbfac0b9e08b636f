/*
 * Loads one suggestion table per language and chooses which suggestion to show for a context.
 * loadSuggestions parses three files into s.ui.suggestions, each line giving a context number, a
 * count of showings left and a text. chooseSuggestion records the context, decides whether the
 * next button shows, picks a random eligible suggestion other than the previous one and may hold
 * it back. takeSuggestion returns the chosen text and uses up one showing. animationFrames
 * supplies the picture sequences for the animations.
 */
#include "interface/suggestions.h"

#include "shell/context.h"
#include "shell/errors.h"
#include "shell/textfile.h"

#include <algorithm>

namespace tessera {

namespace {
// Indexed by language number 0..2; suggestionFileName gives an empty name for any other number.
constexpr const char* Files[3] = {"sug_esp.txt", "sug_eng.txt", "sug_por.txt"};

// Character positions of a suggestion line, counted from 0.
constexpr int ContextAt = 0;
constexpr int ContextDigits = 3;
constexpr int ShowingsAt = 4;
constexpr int TextAt = 6;
constexpr int TextCapacity = 255;

// The library dialogs and the web windows: their line has no next button.
constexpr int FirstDialogContext = 12;
constexpr int LastDialogContext = 20;

// A chosen suggestion is held back at most 9 times in 100, and only when the other conditions in
// holdBack also hold.
constexpr int HoldBackChance = 9; // in 100
constexpr int HoldBackShowings = 3;
constexpr qint64 HoldBackAfterSeconds = 30;

constexpr int FrameMs = 75;
constexpr int SlowFrameMs = 112;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An out-of-range current language falls back to the Spanish table.
int language(const Settings& s) {
    return s.install.currentLanguage >= 0 && s.install.currentLanguage < 3 ? s.install.currentLanguage : Spanish;
}
} // namespace

QString suggestionFileName(int language) {
    return language >= 0 && language < 3 ? QLatin1String(Files[language]) : QString();
}

// Line "012 3 Press F1" gives context 12, 3 showings and text "Press F1"; the characters at
// positions 3 and 5 are not checked. A line of exactly five characters parses with an empty text,
// which later choices skip.
std::optional<Suggestion> parseSuggestionLine(const QString& line) {
    if (line.isEmpty() || line.startsWith(QLatin1String("//"))) return std::nullopt;
    if (line.size() <= ShowingsAt) return std::nullopt;
    const QString context = line.mid(ContextAt, ContextDigits);
    if (!std::all_of(context.begin(), context.end(), isDigit)) return std::nullopt;
    if (!isDigit(line[ShowingsAt])) return std::nullopt;
    Suggestion suggestion;
    suggestion.context = context.toInt();
    suggestion.showings = line[ShowingsAt].digitValue();
    suggestion.text = line.mid(TextAt, TextCapacity);
    return suggestion;
}

// Comments and rejected lines neither count toward MaxSuggestions nor take a number, so a
// suggestion's number is its position in this table, not its line in the file.
std::vector<Suggestion> parseSuggestions(const QStringList& lines) {
    std::vector<Suggestion> table;
    for (const QString& line : lines) {
        if (table.size() == Settings::MaxSuggestions) break;
        if (auto suggestion = parseSuggestionLine(line)) table.push_back(std::move(*suggestion));
    }
    return table;
}

// All three files must be read. The first one that cannot be read is a fatal error; tables already
// loaded stay replaced and suggestionsLoaded is left as it was.
bool loadSuggestions(Context& ctx) {
    Settings& s = ctx.settings;
    if (s.run.fatalError) return false;
    for (int language = 0; language < 3; ++language) {
        const QString path = ctx.appFile(suggestionFileName(language));
        const auto lines = readTextLines(path);
        if (!lines) {
            reportError(ctx, err::ReadSuggestions, ErrorMode::Fatal, path);
            return false;
        }
        s.ui.suggestions[language] = parseSuggestions(*lines);
    }
    s.ui.suggestionsLoaded = true;
    return true;
}

std::vector<Suggestion>& suggestionTable(Settings& s) {
    return s.ui.suggestions[language(s)];
}

// Showings do not matter here: two suggestions with text in the context are enough, except in
// contexts 12..20, which never get the button.
bool nextButtonVisible(const std::vector<Suggestion>& table, int context) {
    if (context >= FirstDialogContext && context <= LastDialogContext) return false;
    const auto withText = std::count_if(table.begin(), table.end(), [context](const Suggestion& s) {
        return s.context == context && !s.text.isEmpty();
    });
    return withText >= 2;
}

// Suggestion numbers start at 1, leaving 0 to mean none. With any set, suggestions whose showings
// are used up still qualify.
std::vector<int> eligibleSuggestions(const std::vector<Suggestion>& table, int context, bool any) {
    std::vector<int> numbers;
    for (int i = 0; i < int(table.size()); ++i) {
        const Suggestion& s = table[i];
        if (s.context == context && !s.text.isEmpty() && (any || s.showings > 0))
            numbers.push_back(i + 1);
    }
    return numbers;
}

int pickSuggestion(const std::vector<int>& eligible, int previous, Random& random) {
    if (eligible.empty()) return 0;
    // Drawing among the others is drawing again until the pick differs from
    // the previous one, without a loop whose end depends on chance.
    std::vector<int> others;
    std::copy_if(eligible.begin(), eligible.end(), std::back_inserter(others),
                 [previous](int number) { return number != previous; });
    // Eligible {2, 5} with previous 5 always gives 2; eligible {5} with previous 5 gives 5 again,
    // since there is no other.
    const std::vector<int>& candidates = others.empty() ? eligible : others;
    return candidates[random.below(int(candidates.size()))];
}

bool holdBack(const Suggestion& suggestion, bool any, qint64 secondsSinceStart, Random& random) {
    // The random draw is made on every call, before the other conditions are looked at.
    if (random.below(100) >= HoldBackChance) return false;
    return suggestion.showings < HoldBackShowings && !any &&
           secondsSinceStart > HoldBackAfterSeconds;
}

bool isPlaceContext(int context) {
    return context >= 1 && context <= 11;
}

// A request for context 0 takes the current place when that is a place: requested 0 with place 4
// gives 4, with place 15 gives 0.
int contextToShow(int requested, int place) {
    return requested == 0 && isPlaceContext(place) ? place : requested;
}

SuggestionChoice chooseSuggestion(Context& ctx, int context, bool show, bool any) {
    Settings& s = ctx.settings;
    const int previous = s.ui.currentSuggestion;
    // The context is recorded even when nothing is to be shown.
    s.ui.currentContext = context;
    const std::vector<Suggestion>& table = suggestionTable(s);
    SuggestionChoice choice;
    choice.nextButton = nextButtonVisible(table, context);
    // Without show, only nextButton is set in the choice.
    if (!show) return choice;
    choice.number =
        pickSuggestion(eligibleSuggestions(table, context, any), previous, ctx.random());
    // A held-back pick is still recorded as current, so the next choice avoids it as the previous
    // one.
    s.ui.currentSuggestion = choice.number;
    if (choice.number == 0) return choice;
    const qint64 seconds = s.run.startMoment.secsTo(ctx.clock().now());
    choice.show = !holdBack(table[choice.number - 1], any, seconds, ctx.random());
    return choice;
}

// Numbers outside the table, 0 included, give an empty text and change nothing.
QString takeSuggestion(Settings& s, int number) {
    std::vector<Suggestion>& table = suggestionTable(s);
    if (number < 1 || number > int(table.size())) return QString();
    Suggestion& suggestion = table[number - 1];
    // The next button may show one whose showings are used up; it stays at 0.
    if (suggestion.showings > 0) --suggestion.showings;
    return suggestion.text;
}

// True only when start-up is over, a user is working (a single-user install or a logged-in user),
// and neither termination nor a fatal error is pending.
bool animationWaits(const Settings& s) {
    const bool working = !s.run.startingUp && (s.install.singleUser || s.run.userLoggedIn);
    return working && !s.run.terminateRequested && !s.run.fatalError;
}

// The three sequences are built once, on the first call. Opening runs ClosedPicture up to
// OpenPicture and closing runs the same pictures back down, every frame lasting FrameMs.
const std::vector<AnimationFrame>& animationFrames(SuggestionAnimation animation) {
    static const std::vector<AnimationFrame> opening = [] {
        std::vector<AnimationFrame> frames;
        for (int picture = ClosedPicture; picture <= OpenPicture; ++picture)
            frames.push_back({picture, FrameMs});
        return frames;
    }();
    static const std::vector<AnimationFrame> closing = [] {
        std::vector<AnimationFrame> frames;
        for (int picture = OpenPicture; picture >= ClosedPicture; --picture)
            frames.push_back({picture, FrameMs});
        return frames;
    }();
    // Half way down and back up, slower on the way up, like a blind let go.
    static const std::vector<AnimationFrame> bounce = {
        {10, FrameMs},    {9, FrameMs},     {8, FrameMs},     {7, FrameMs},     {6, FrameMs},
        {7, SlowFrameMs}, {8, SlowFrameMs}, {9, SlowFrameMs}, {10, SlowFrameMs}};
    switch (animation) {
    case SuggestionAnimation::Opening:
        return opening;
    case SuggestionAnimation::Closing:
        return closing;
    case SuggestionAnimation::Bounce:
        break;
    }
    // Bounce is also returned for any value other than Opening and Closing.
    return bounce;
}

} // namespace tessera
