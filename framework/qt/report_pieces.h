// A report line too long to lay out at every key, shown in pieces.
#pragma once
#include <QString>
#include <QTextFormat>
#include <string>
#include <vector>

class QTextDocument;

namespace fwqt::detail {

// The widest a line of the report window may be (in cells: tab stops every
// 8, a two-byte character of code page 936 two) before it is shown in
// pieces. Far wider than any window shows and than any report the
// calculators write (under 200 cells), so those look as they always did.
inline constexpr int kPieceCells = 1024;

// The report window lays out and draws a paragraph of its document whole, at
// every key typed in it and at every paint: a report of one line of some MiB
// would take seconds each time. A line wider than kPieceCells cells is
// therefore cut into pieces no wider, each a paragraph of its own: the text
// plus a paragraph separator at each cut that the text does not have (a soft
// break). A cut falls where the cells before it in its line are a multiple
// of 8 whenever the line allows, so its tabs stop where they stop in the
// whole line. Returns the text with '\n' at each cut; `cuts` gets their
// positions in the result, in order (empty: nothing cut, the text as given).
QString cutLongLines(const QString& text, std::vector<int>& cuts);

// The soft breaks of a report window's document, kept through every change
// of it. A soft break is a paragraph separator whose character format carries
// kMark, so that the undo history, which keeps each character's format,
// brings back the soft breaks it took away as soft breaks again.
class SoftBreaks {
public:
    static constexpr int kMark = QTextFormat::UserProperty + 0x50f7;

    // Fills an empty doc with what cutLongLines gave (`shown`, `cuts`), each
    // cut a soft break, leaving no undo history.
    void fill(QTextDocument& doc, const QString& shown, std::vector<int> cuts);
    void clear();
    // The document may hold soft breaks, now or through its undo history.
    bool marked() const { return m_marked; }
    std::size_t count() const { return m_at.size(); }
    // Is the character at a document position a soft break?
    bool at(int position) const;
    // Is there a soft break in the document's characters [from, to)?
    bool within(int from, int to) const;

    // A change of the document as Qt reports it (`removed` characters from
    // `at` on replaced by `added`, the document's last paragraph end left
    // out), taken into the soft breaks; returns it as a change of the text:
    // positions without the soft breaks, the characters added as the text has
    // them (UTF-8, "\n" between lines).
    struct TextChange {
        int at = 0, removed = 0;
        std::string added;
    };
    TextChange track(QTextDocument& doc, int at, int removed, int added);

    // The document's characters [at, at + count) as the text holds them,
    // without the soft breaks.
    QString text(QTextDocument& doc, int at, int count) const;
    // The document's whole text as the report holds it.
    QString text(QTextDocument& doc) const;

private:
    std::vector<int> m_at;   // document positions, in order
    bool m_marked = false;
};

}  // namespace fwqt::detail
