/*
 * Turns a help file's HTML, decoded from bytes with fromCp1252, into topics for searching and
 * checking. One forward scan lists the tags. Each h1 or h2 before the document's closing body or
 * html tag then opens a topic that runs to the next such heading. An h1 starts a chapter, and each
 * h2 joins the latest chapter, if any. Parsing also gathers ids, in-help links, markup problems
 * and the folded words of each topic. search ranks topics by those words, and check reports
 * structural problems together with the markup ones.
 */
#include "interface/helpbook.h"

#include "shell/codepage.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace tessera {

namespace {

// A heading that never closes would swallow its whole topic as title.
constexpr qsizetype TitleLimit = 200;

// start and end are offsets into the whole HTML. attributes is the raw text between the name and
// ">", unparsed.
struct Tag {
    qsizetype start;
    qsizetype end; // one past the ">"
    QString name;  // lowercase
    bool closing;
    QString attributes;
};

// ASCII letters and digits only, so "<h2" reads as name "h2", while a "<" before any other
// character starts no tag.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() && c.unicode() < 128;
}

// Where a construct that starts with "<!" or "<?" ends.
qsizetype declarationEnd(const QString& html, qsizetype at) {
    // A comment runs to its "-->"; any other "<!" or "<?" construct runs to the next ">". Either
    // one, left open, runs to the end of the text.
    if (html.mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype close = html.indexOf(QLatin1String("-->"), at + 4);
        return close < 0 ? html.size() : close + 3;
    }
    const qsizetype close = html.indexOf(QLatin1Char('>'), at);
    return close < 0 ? html.size() : close + 1;
}

// The tags of the text in order, in one pass. Text between an opening script or style
// tag and its closing tag is skipped; a "<" that starts no tag is text.
QList<Tag> scanTags(const QString& html) {
    QList<Tag> tags;
    qsizetype at = 0;
    while ((at = html.indexOf(QLatin1Char('<'), at)) >= 0) {
        if (at + 1 < html.size() &&
            (html[at + 1] == QLatin1Char('!') || html[at + 1] == QLatin1Char('?'))) {
            at = declarationEnd(html, at);
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == QLatin1Char('/');
        qsizetype nameEnd = at + (closing ? 2 : 1);
        while (nameEnd < html.size() && isNameChar(html[nameEnd]))
            ++nameEnd;
        const qsizetype nameStart = at + (closing ? 2 : 1);
        // A "<" not followed by a name, as in "a < b", is stepped over one character and stays
        // text.
        if (nameEnd == nameStart) {
            ++at;
            continue;
        }
        const qsizetype close = html.indexOf(QLatin1Char('>'), nameEnd);
        // A tag with no ">" runs, with its attributes, to the end of the text.
        const qsizetype end = close < 0 ? html.size() : close + 1;
        Tag tag{at, end, html.mid(nameStart, nameEnd - nameStart).toLower(), closing,
                html.mid(nameEnd, (close < 0 ? html.size() : close) - nameEnd)};
        tags << tag;
        at = end;
        if (!closing &&
            (tag.name == QLatin1String("script") || tag.name == QLatin1String("style"))) {
            // Scanning jumps to the matching closing tag, which the next pass reads as a tag, so a
            // "<" inside a script never yields tags. With no closing tag, the rest of the text is
            // skipped.
            const qsizetype stop =
                html.indexOf(QLatin1String("</") + tag.name, at, Qt::CaseInsensitive);
            at = stop < 0 ? html.size() : stop;
        }
    }
    return tags;
}

// The value of one attribute of a tag, or an empty optional.
std::optional<QString> attribute(const QString& attributes, QLatin1String wanted) {
    // Reads name=value pairs in turn. Names are lowercased, values may be double-quoted,
    // single-quoted or bare up to whitespace, and a name without "=" gets an empty value. The
    // first pair with the wanted name wins. For " ID='intro' class=x", "id" gives "intro".
    qsizetype at = 0;
    const qsizetype size = attributes.size();
    while (at < size) {
        while (at < size && (attributes[at].isSpace() || attributes[at] == QLatin1Char('/')))
            ++at;
        const qsizetype nameStart = at;
        while (at < size && !attributes[at].isSpace() && attributes[at] != QLatin1Char('='))
            ++at;
        const QString name = attributes.mid(nameStart, at - nameStart).toLower();
        while (at < size && attributes[at].isSpace())
            ++at;
        QString value;
        if (at < size && attributes[at] == QLatin1Char('=')) {
            ++at;
            while (at < size && attributes[at].isSpace())
                ++at;
            if (at < size &&
                (attributes[at] == QLatin1Char('"') || attributes[at] == QLatin1Char('\''))) {
                const QChar quote = attributes[at++];
                const qsizetype close = attributes.indexOf(quote, at);
                const qsizetype end = close < 0 ? size : close;
                value = attributes.mid(at, end - at);
                // Steps past the closing quote; an unclosed quote takes the rest of the
                // attributes.
                at = end + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < size && !attributes[at].isSpace())
                    ++at;
                value = attributes.mid(valueStart, at - valueStart);
            }
        }
        if (name == wanted) return value.trimmed();
        // Stepping one more character when no name was read keeps the loop moving forward.
        if (name.isEmpty()) ++at; // a stray "=" or quote
    }
    return std::nullopt;
}

QString decodeEntities(const QString& text) {
    static const QHash<QString, QChar> Named = {
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QLatin1Char(' ')},
        {QStringLiteral("laquo"), QChar(0xab)},      {QStringLiteral("raquo"), QChar(0xbb)},
        {QStringLiteral("ndash"), QChar(0x2013)},    {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("copy"), QChar(0xa9)},       {QStringLiteral("hellip"), QChar(0x2026)}};
    // Text without "&" comes back as is, with no copying.
    if (!text.contains(QLatin1Char('&'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype semicolon =
            text[at] == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), at) : -1;
        // A reference is "&", a non-empty name and ";" within ten characters. "&#x41;" becomes
        // "A", "&amp;" becomes "&", and "&foo;" or a lone "&" stay as written.
        if (semicolon > at + 1 && semicolon - at <= 10) {
            const QString name = text.mid(at + 1, semicolon - at - 1);
            bool ok = false;
            uint code = 0;
            if (name.startsWith(QLatin1Char('#')))
                code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                           ? name.mid(2).toUInt(&ok, 16)
                           : name.mid(1).toUInt(&ok, 10);
            const char32_t character = code;
            // Numeric codes that are zero, beyond the Unicode range or not printable fall through
            // to the named table. Its keys have no "#", so such references stay as written.
            if (ok && code > 0 && code < 0x110000 && QChar::isPrint(character)) {
                out += QString::fromUcs4(&character, 1);
                at = semicolon;
                continue;
            }
            // "nbsp" maps to a plain space, so the later simplified() folds it with other
            // whitespace.
            if (const auto found = Named.constFind(name); found != Named.constEnd()) {
                out += *found;
                at = semicolon;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

// Tags that start a new line in the plain text and that end a heading left unclosed.
bool breaksText(const QString& tag) {
    static const QSet<QString> Blocks = {
        QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("li"), QStringLiteral("tr"),
        QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("table"),
        QStringLiteral("div")};
    return Blocks.contains(tag);
}

// Opening tags outside this set are reported as ForbiddenTag; closing tags are never checked.
bool allowedInTopic(const QString& tag) {
    static const QSet<QString> Allowed = {
        QStringLiteral("p"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("b"),
        QStringLiteral("i"), QStringLiteral("br"), QStringLiteral("table"), QStringLiteral("tr"),
        QStringLiteral("th"), QStringLiteral("td"), QStringLiteral("a"),
        // The end of the document closes the last topic.
        QStringLiteral("body"), QStringLiteral("html")};
    return Allowed.contains(tag);
}

// Only opening h1 and h2 tags start topics; an h3 stays inside its topic.
bool isHeading(const Tag& tag) {
    return !tag.closing && (tag.name == QLatin1String("h1") || tag.name == QLatin1String("h2"));
}

// The plain text between two offsets, with the tags that start a line as line breaks.
QString plainText(const QString& html, const QList<Tag>& tags, qsizetype from, qsizetype to) {
    QString out;
    qsizetype at = from;
    bool skipping = false; // inside a script or style
    // Tags are in start order because scanTags makes one forward pass, so lower_bound finds the
    // first tag at or after from.
    const auto first =
        std::lower_bound(tags.begin(), tags.end(), from,
                         [](const Tag& tag, qsizetype at) { return tag.start < at; });
    for (auto tagAt = first; tagAt != tags.end(); ++tagAt) {
        const Tag& tag = *tagAt;
        if (tag.start >= to) break;
        // Text before each tag is decoded; the tag itself adds at most a line break. at never
        // moves back, so a tag starting inside an earlier one adds nothing twice.
        if (!skipping && tag.start > at) out += decodeEntities(html.mid(at, tag.start - at));
        if (tag.name == QLatin1String("script") || tag.name == QLatin1String("style"))
            skipping = !tag.closing;
        if (breaksText(tag.name)) out += QLatin1Char('\n');
        at = std::max(at, tag.end);
    }
    if (!skipping && at < to) out += decodeEntities(html.mid(at, to - at));
    QStringList lines;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (const QString simple = line.simplified(); !simple.isEmpty()) lines << simple;
    return lines.join(QLatin1Char('\n'));
}

QStringList wordsOf(const QString& text) {
    // Folds the text, then splits it on any run of characters that are neither letters nor digits:
    // "Café-Bar 2" gives "cafe", "bar", "2".
    static const QRegularExpression Separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return HelpBook::foldText(text).split(Separators, Qt::SkipEmptyParts);
}

int countPrefixed(const QStringList& words, const QString& prefix) {
    // Counts words that begin with the prefix, so the query word "print" also counts "printing".
    return int(std::count_if(words.begin(), words.end(),
                             [&](const QString& w) { return w.startsWith(prefix); }));
}

} // namespace

QString HelpBook::foldText(const QString& text) {
    // Compatibility decomposition, then dropping the non-spacing marks, strips accents before case
    // folding: "Ñandú" becomes "nandu".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

HelpBook HelpBook::fromBytes(const QByteArray& bytes) {
    return fromHtml(fromCp1252(bytes));
}

std::optional<HelpBook> HelpBook::load(const QString& path) {
    QFile file(path);
    // Only an unopenable file gives no book. Any content parses, at worst into a book with no
    // topics.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromBytes(file.readAll());
}

HelpBook HelpBook::fromHtml(const QString& html) {
    HelpBook book;
    const QList<Tag> tags = scanTags(html);
    // The title is the text from the first opening title tag to the very next tag.
    for (qsizetype k = 0; k < tags.size(); ++k)
        if (!tags[k].closing && tags[k].name == QLatin1String("title")) {
            const qsizetype to = k + 1 < tags.size() ? tags[k + 1].start : html.size();
            book.title_ = plainText(html, tags, tags[k].end, to).simplified();
            break;
        }
    // The document's end closes the last topic.
    qsizetype documentEnd = html.size();
    for (const Tag& tag : tags)
        if (tag.closing &&
            (tag.name == QLatin1String("body") || tag.name == QLatin1String("html"))) {
            // Headings at or after the first closing body or html tag start no topic.
            documentEnd = tag.start;
            break;
        }
    QList<qsizetype> headings;
    for (qsizetype k = 0; k < tags.size(); ++k)
        if (isHeading(tags[k]) && tags[k].start < documentEnd) headings << k;

    // Stays -1 until the first h1, so an h2 before any h1 gets chapter -1 and check reports it as
    // Unreachable.
    int chapter = -1;
    for (qsizetype h = 0; h < headings.size(); ++h) {
        const Tag& heading = tags[headings[h]];
        // A topic's HTML runs from its heading's "<" to the next heading or to the document's end,
        // heading included.
        const qsizetype end = h + 1 < headings.size() ? tags[headings[h + 1]].start : documentEnd;
        HelpTopic topic;
        topic.level = heading.name == QLatin1String("h1") ? 1 : 2;
        topic.id = attribute(heading.attributes, QLatin1String("id")).value_or(QString());
        topic.html = html.mid(heading.start, end - heading.start);
        // The title runs to the heading's closing tag or, when that is missing, to the
        // first tag that starts a line.
        qsizetype titleEnd = end, bodyStart = end;
        // For "<h2 id=x>Print</h2><p>…" the title is "Print" and the body starts after "</h2>".
        // For "<h2>Print<p>…" both end at "<p>".
        for (qsizetype k = headings[h] + 1; k < tags.size() && tags[k].start < end; ++k) {
            if (tags[k].closing && tags[k].name == heading.name) {
                titleEnd = tags[k].start;
                bodyStart = tags[k].end;
                break;
            }
            if (breaksText(tags[k].name)) {
                titleEnd = bodyStart = tags[k].start;
                break;
            }
        }
        topic.title = plainText(html, tags, heading.end, titleEnd).simplified().left(TitleLimit);
        topic.text = plainText(html, tags, bodyStart, end);
        const int index = int(book.topics_.size());
        if (topic.level == 1)
            chapter = index;
        else
            topic.chapter = chapter;
        if (topic.chapter >= 0) book.members_[chapter] << index;
        // The first topic with an id keeps it in ids_; check reports the later ones as
        // DuplicateId.
        if (!topic.id.isEmpty() && !book.ids_.contains(topic.id)) book.ids_.insert(topic.id, index);
        QSet<QString> linked;
        // The scan starts at the heading tag itself, so a heading with a tag outside the allowed
        // set is reported too.
        for (qsizetype k = headings[h]; k < tags.size() && tags[k].start < end; ++k) {
            const Tag& tag = tags[k];
            if (tag.closing) continue;
            if (!allowedInTopic(tag.name))
                book.markup_ << HelpProblem{HelpProblem::ForbiddenTag, index, tag.name};
            if (tag.name != QLatin1String("a")) continue;
            const QString href =
                attribute(tag.attributes, QLatin1String("href")).value_or(QString());
            // In-help links are stored without "#", once each, in order of first appearance. Any
            // other non-empty href is an ExternalLink problem, and an anchor with no href is
            // ignored.
            if (href.startsWith(QLatin1Char('#'))) {
                if (!linked.contains(href.mid(1))) {
                    linked.insert(href.mid(1));
                    topic.links << href.mid(1);
                }
            } else if (!href.isEmpty()) {
                book.markup_ << HelpProblem{HelpProblem::ExternalLink, index, href};
            }
        }
        // words_ stays parallel to topics_: entry k holds the folded words of topic k.
        book.words_ << Words{wordsOf(topic.title), wordsOf(topic.text)};
        book.topics_ << topic;
    }
    return book;
}

QList<HelpHit> HelpBook::search(const QString& words) const {
    // Repeated query words are counted once, so typing a word twice does not raise any score.
    QStringList wanted = wordsOf(words);
    wanted.removeDuplicates();
    QList<HelpHit> hits;
    // A query with no letters or digits finds nothing.
    if (wanted.isEmpty()) return hits;
    for (int k = 0; k < topics_.size(); ++k) {
        HelpHit hit{k, 0, 0};
        for (const QString& word : wanted) {
            const int inTitle = countPrefixed(words_[k].title, word);
            const int inText = countPrefixed(words_[k].text, word);
            if (inTitle + inText > 0) ++hit.words;
            // A topic counts each query word it contains at least once as a prefix. Its score adds
            // the title matches times TitleWeight to the text matches. For "print page", a topic
            // with "print" twice in its text and "page" once in its title gets 2 words and a score
            // of 2 + TitleWeight.
            hit.score += inTitle * TitleWeight + inText;
        }
        if (hit.words > 0) hits << hit;
    }
    // More distinct query words rank first, then the higher score. The stable sort keeps document
    // order among ties.
    std::stable_sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) {
        return a.words != b.words ? a.words > b.words : a.score > b.score;
    });
    return hits;
}

QList<HelpProblem> HelpBook::check() const {
    // Ids may hold only lowercase ASCII letters, digits and hyphens.
    static const QRegularExpression WellFormed(QStringLiteral("^[a-z0-9-]+$"));
    QList<HelpProblem> problems;
    if (topics_.isEmpty()) problems << HelpProblem{HelpProblem::NoTopics, -1, QString()};
    QSet<QString> seen;
    for (int k = 0; k < topics_.size(); ++k) {
        const HelpTopic& topic = topics_[k];
        if (topic.id.isEmpty())
            problems << HelpProblem{HelpProblem::MissingId, k, QString()};
        else if (!WellFormed.match(topic.id).hasMatch())
            problems << HelpProblem{HelpProblem::MalformedId, k, topic.id};
        // A duplicate is reported at every later topic that reuses the id, never at the first.
        if (!topic.id.isEmpty() && seen.contains(topic.id))
            problems << HelpProblem{HelpProblem::DuplicateId, k, topic.id};
        seen.insert(topic.id);
        for (const QString& link : topic.links)
            if (indexOf(link) < 0) problems << HelpProblem{HelpProblem::UnknownLink, k, link};
        if (topic.level == 2 && topic.chapter < 0)
            problems << HelpProblem{HelpProblem::Unreachable, k, topic.id};
        // A chapter must link to each of its topics that has an id; topics without an id are left
        // to the MissingId report.
        for (const int member : topicsOf(k))
            if (!topics_[member].id.isEmpty() && !topic.links.contains(topics_[member].id))
                problems << HelpProblem{HelpProblem::ChapterOmitsTopic, k, topics_[member].id};
    }
    problems << markup_;
    // Problems are ordered by topic, and the NoTopics entry, with topic -1, comes first. Within a
    // topic, the stable sort keeps detection order, so markup problems follow the structural ones.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const HelpProblem& a, const HelpProblem& b) { return a.topic < b.topic; });
    return problems;
}

QString HelpProblem::describe(const QList<HelpTopic>& topics) const {
    // What is indexed by kind, so its texts go in the order of the kinds' values.
    static const char* const What[] = {"the file has no topics",
                                       "heading without id",
                                       "malformed id",
                                       "duplicate id",
                                       "link to an unknown topic",
                                       "link that leaves the help",
                                       "tag not used in help files",
                                       "topic under no chapter",
                                       "chapter does not link to its topic"};
    QString where;
    // Topics are numbered from 1 for people. A problem whose topic index falls outside the list
    // gets no prefix, as with "the file has no topics". A full line reads, for example, topic 3
    // "Printing" (#print): malformed id: Print_1.
    if (topic >= 0 && topic < topics.size())
        where = QStringLiteral("topic %1 \"%2\"%3: ")
                    .arg(topic + 1)
                    .arg(topics[topic].title, topics[topic].id.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral(" (#%1)").arg(topics[topic].id));
    QString text = where + QLatin1String(What[kind]);
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    return text;
}

} // namespace tessera
