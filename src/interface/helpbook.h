#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessera {

// One topic of the help: an h1 (a chapter) or an h2 (a topic of the chapter above it) and
// everything up to the next h1 or h2.
struct HelpTopic {
    QString id;        // empty when the heading has none
    QString title;     // the heading's text
    int level = 1;     // 1 chapter, 2 topic
    int chapter = -1;  // index of the chapter an h2 sits under; -1 for chapters and strays
    QString html;      // the topic's source, heading included
    QString text;      // the topic's plain text, heading excluded
    QStringList links; // ids of its "#id" links, in order, each once
};

struct HelpHit {
    int topic;
    int words; // how many of the words searched for it holds
    int score; // its matches, those in the title weighing more
};

// A fault of a help file, found by HelpBook::check.
struct HelpProblem {
    enum Kind {
        NoTopics,          // no heading at all
        MissingId,         // a heading without id
        MalformedId,       // an id other than lowercase letters, digits and hyphens
        DuplicateId,       // a second heading with the same id
        UnknownLink,       // a "#id" link to no topic
        ExternalLink,      // a link that leaves the help
        ForbiddenTag,      // a tag the help files do not use
        Unreachable,       // an h2 under no h1: it belongs to no chapter of the contents
        ChapterOmitsTopic, // a chapter that does not link to one of its topics
    };
    Kind kind;
    int topic;      // -1 when no topic is concerned
    QString detail; // the id, link or tag concerned
    QString describe(const QList<HelpTopic>& topics) const;
};

// A help file read into its topics. Reading never fails: input that is not a help file
// gives a book with fewer topics or none.
class HelpBook {
public:
    // The file's bytes are HTML in the Windows code page.
    static HelpBook fromBytes(const QByteArray& bytes);
    static HelpBook fromHtml(const QString& html);
    // Empty optional when the file cannot be read.
    static std::optional<HelpBook> load(const QString& path);

    const QString& title() const { return title_; }
    const QList<HelpTopic>& topics() const { return topics_; }
    bool isEmpty() const { return topics_.isEmpty(); }
    // The topic shown first: the first one, or -1 in an empty book.
    int defaultTopic() const { return topics_.isEmpty() ? -1 : 0; }
    // The first topic with this id, or -1.
    int indexOf(const QString& id) const { return id.isEmpty() ? -1 : ids_.value(id, -1); }
    // The topics of a chapter, in order.
    QList<int> topicsOf(int chapter) const { return members_.value(chapter); }

    // Topics holding any of the words, case and accents aside; a word matches the words of
    // the topic that begin with it. Topics matching more of the words come first, then
    // those with more matches, a match in the title counting TitleWeight times.
    QList<HelpHit> search(const QString& words) const;
    static constexpr int TitleWeight = 5;

    QList<HelpProblem> check() const;

    // Lowercase without accents, for comparing words.
    static QString foldText(const QString& text);

private:
    struct Words {
        QStringList title;
        QStringList text;
    };
    QString title_;
    QList<HelpTopic> topics_;
    QList<Words> words_;
    QHash<QString, int> ids_;        // each id's first topic
    QHash<int, QList<int>> members_; // each chapter's topics
    // Faults of the markup met while reading: links that leave the help, foreign tags.
    QList<HelpProblem> markup_;
};

} // namespace tessera
