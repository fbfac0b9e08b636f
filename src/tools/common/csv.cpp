/*
 * Splits CSV text into rows of fields and records the line each row starts on, so callers can name
 * it in messages. parseCsv drops a leading byte-order mark and passes the text to CsvParser. Its
 * run method calls readRow until the text ends; readRow calls readField for each field, and
 * readField hands off to readQuoted when a field opens with a quote. All of them advance the
 * shared position at_ and the line counter line_.
 */
#include "tools/common/csv.h"

namespace tessera::tool {

namespace {
class CsvParser {
public:
    explicit CsvParser(const QString& text) : text_(text) {}

    bool run(std::vector<CsvRow>& rows, QString& error) {
        while (at_ < text_.size()) {
            CsvRow row{line_, {}};
            if (!readRow(row.fields, error)) return false;
            // A blank line parses as one empty field and is dropped, but line_ has still advanced,
            // so later rows keep their true line numbers.
            const bool empty = row.fields.size() == 1 && row.fields[0].isEmpty();
            if (!empty) rows.push_back(row);
        }
        return true;
    }

private:
    bool readRow(QStringList& fields, QString& error) {
        for (;;) {
            QString field;
            if (!readField(field, error)) return false;
            fields << field;
            // Text that ends without a line break still closes the last row.
            if (at_ >= text_.size()) return true;
            const QChar c = text_[at_++];
            if (c == QLatin1Char(',')) continue;
            endLine(c);
            return true;
        }
    }

    // After a CR or LF: a CR LF pair counts as one line end.
    void endLine(QChar c) {
        if (c == QLatin1Char('\r') && at_ < text_.size() && text_[at_] == QLatin1Char('\n')) ++at_;
        ++line_;
    }

    bool readField(QString& field, QString& error) {
        if (at_ < text_.size() && text_[at_] == QLatin1Char('"')) return readQuoted(field, error);
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            // The field stops at a separator without consuming it; readRow reads the separator.
            if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) break;
            if (c == QLatin1Char('"')) {
                error =
                    QStringLiteral("line %1: a quote inside a field that does not start with one")
                        .arg(line_);
                return false;
            }
            field.append(c);
            ++at_;
        }
        return true;
    }

    bool readQuoted(QString& field, QString& error) {
        const int startLine = line_;
        ++at_;
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted field stands for one quote: "a""b" yields a"b.
                if (at_ < text_.size() && text_[at_] == QLatin1Char('"')) {
                    field.append(c);
                    ++at_;
                    continue;
                }
                // After the closing quote, only a separator or the end of the text may follow.
                if (at_ < text_.size() && !isSeparator(text_[at_])) {
                    error = QStringLiteral("line %1: text after the closing quote of a field")
                                .arg(line_);
                    return false;
                }
                return true;
            }
            // Line breaks inside quotes stay in the field and are counted, so the next row's line
            // number is right; a CR LF pair is counted once, at its LF.
            if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && peekNot(QLatin1Char('\n'))))
                ++line_;
            field.append(c);
        }
        error = QStringLiteral("line %1: a quoted field is never closed").arg(startLine);
        return false;
    }

    bool isSeparator(QChar c) const {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    bool peekNot(QChar c) const { return at_ >= text_.size() || text_[at_] != c; }

    // Refers to the caller's string, which must outlive the parser; parseCsv's local body does so
    // because run finishes inside the same call.
    const QString& text_;
    qsizetype at_ = 0;
    int line_ = 1;
};

} // namespace

bool parseCsv(const QString& text, std::vector<CsvRow>& rows, QString& error) {
    // A leading U+FEFF is dropped so it does not become part of the first header name.
    const QString body = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return CsvParser(body).run(rows, error);
}

} // namespace tessera::tool
