#include "report_pieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "report_cells.h"

namespace fwqt::detail {

namespace {

// As QTextDocument::toPlainText gives the characters of a document.
void plainCharacters(QString& t) {
    for (QChar& ch : t) {
        switch (ch.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0:   // beginning of a frame
        case 0xfdd1:   // end of a frame
            ch = u'\n';
            break;
        case QChar::Nbsp: ch = u' '; break;
        default: break;
        }
    }
}

}  // namespace

QString cutLongLines(const QString& text, std::vector<int>& cuts) {
    cuts.clear();
    const qsizetype n = text.size();
    QString out;
    qsizetype copied = 0;   // text before this is in out
    auto cut = [&](qsizetype at) {
        if (out.isEmpty()) out.reserve(n + n / 256 + 16);
        out.append(QStringView(text).mid(copied, at - copied));
        cuts.push_back(static_cast<int>(out.size()));
        out.append(u'\n');
        copied = at;
    };
    for (qsizetype start = 0; start <= n;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = n;
        // A character takes at most 8 cells (a tab): a shorter line is no wider.
        if ((end - start) * 8 > kPieceCells) {
            qsizetype piece = start;   // where the current piece starts
            int cells = 0;             // its cells so far
            qsizetype aligned = start; // its last place after a multiple of 8 cells
            int alignedCells = 0;
            for (qsizetype i = start; i < end;) {
                const char16_t c = text.at(i).unicode();
                qsizetype units = 1;
                int width = 1;
                if (c == u'\t') {
                    width = 8 - cells % 8;
                } else if (QChar::isHighSurrogate(c) && i + 1 < end && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                    units = 2;   // outside code page 936: counted as two cells, never split
                    width = 2;
                } else if (QChar::isSurrogate(c)) {
                    width = 1;
                } else {
                    width = characterCells(c);
                }
                if (cells + width > kPieceCells) {
                    // At the last aligned place, unless that would leave a
                    // piece of less than half the width (a long run of
                    // two-cell characters after an odd one has no aligned
                    // place): then here.
                    if (aligned > piece && alignedCells >= kPieceCells / 2) {
                        cut(aligned);
                        cells -= alignedCells;
                    } else {
                        cut(i);
                        cells = 0;
                        if (c == u'\t') width = 8;
                    }
                    piece = copied;
                    aligned = piece;
                    alignedCells = 0;
                }
                cells += width;
                i += units;
                if (cells % 8 == 0) {
                    aligned = i;
                    alignedCells = cells;
                }
            }
        }
        start = end + 1;
    }
    if (cuts.empty()) return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

void SoftBreaks::fill(QTextDocument& doc, const QString& shown, std::vector<int> cuts) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCharFormat plain;
    QTextCharFormat soft;
    soft.setProperty(kMark, true);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();   // one change: the window lays out and highlights once
    int from = 0;
    for (int at : cuts) {
        c.insertText(shown.mid(from, at - from), plain);
        c.insertBlock(QTextBlockFormat(), soft);
        from = at + 1;
    }
    c.insertText(shown.mid(from), plain);
    c.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    m_at = std::move(cuts);
    m_marked = !m_at.empty();
}

void SoftBreaks::clear() {
    m_at.clear();
    m_marked = false;
}

bool SoftBreaks::at(int position) const { return std::binary_search(m_at.begin(), m_at.end(), position); }

bool SoftBreaks::within(int from, int to) const {
    auto it = std::lower_bound(m_at.begin(), m_at.end(), from);
    return it != m_at.end() && *it < to;
}

SoftBreaks::TextChange SoftBreaks::track(QTextDocument& doc, int at, int removed, int added) {
    if (!m_marked) return {at, removed, text(doc, at, added).toStdString()};
    auto first = std::lower_bound(m_at.begin(), m_at.end(), at);
    auto last = std::lower_bound(first, m_at.end(), at + removed);
    const int before = static_cast<int>(first - m_at.begin());
    const int gone = static_cast<int>(last - first);
    for (auto it = last; it != m_at.end(); ++it) *it += added - removed;
    // The soft breaks among the characters added: an undo or redo brings them
    // back; nothing typed or pasted carries the mark (see ReportEdit).
    std::vector<int> come;
    for (QTextBlock b = doc.findBlock(at).next(); b.isValid() && b.position() <= at + added; b = b.next())
        if (b.charFormat().boolProperty(kMark)) come.push_back(b.position() - 1);
    const auto place = m_at.erase(first, last);
    m_at.insert(place, come.begin(), come.end());
    return {at - before, removed - gone, text(doc, at, added).toStdString()};
}

QString SoftBreaks::text(QTextDocument& doc, int at, int count) const {
    if (count <= 0) return {};
    QTextCursor c(&doc);
    c.setPosition(at);
    c.setPosition(at + count, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    auto it = std::lower_bound(m_at.begin(), m_at.end(), at);
    if (it != m_at.end() && *it < at + count) {
        QString kept;
        kept.reserve(t.size());
        int from = at;
        for (; it != m_at.end() && *it < at + count; ++it) {
            kept.append(QStringView(t).mid(from - at, *it - from));
            from = *it + 1;
        }
        kept.append(QStringView(t).mid(from - at));
        t = std::move(kept);
    }
    plainCharacters(t);
    return t;
}

QString SoftBreaks::text(QTextDocument& doc) const {
    if (m_at.empty()) return doc.toPlainText();
    return text(doc, 0, doc.characterCount() - 1);
}

}  // namespace fwqt::detail
