// Report text in the cells its columns were written for.
#pragma once

class QPagedPaintDevice;
class QString;
class QTextDocument;

namespace fwqt::detail {

// Reports are laid out in code page 936 columns: a character of one byte
// there takes one cell of the fixed-pitch report font, a character of two
// bytes (Chinese, and also Greek letters, °′″, —) two cells. Fonts draw
// Greek letters and these signs one cell wide, which makes every column
// after them ragged. This widens each character to its cells in the
// document's layout only (letter spacing, set as a syntax highlighter sets
// its colours): the text, its undo history and its modified flag stay as
// they are, edits are laid out again as they are typed, and a print of the
// document keeps the widths. The window and paper use it alike.
void fitReportCells(QTextDocument* doc);

// The cells of a character of the basic plane other than a tab and a
// surrogate: its bytes in code page 936 (1 or 2), looked up once per character.
int characterCells(char16_t c);

// The cells of the widest line of the document's text (tab stops every 8
// cells, two-byte characters two cells).
int reportWidthInCells(const QTextDocument& doc);

// A report laid out for paper: prepareReport and fitReportCells on the
// device, the font made smaller (down to 6 points) when the widest line
// would not fit between the margins a print leaves, so no line of a report
// wraps and every column stays where it is in the window (a line too wide
// even at 6 points, a piece of a huge line, wraps at the margin).
void prepareReportForPage(QTextDocument& doc, QPagedPaintDevice* device);

// A report's text printed on a device as prepareReportForPage lays it out;
// a line too wide for the window is printed in the window's pieces, so a
// report of one huge line prints as any other.
void printReport(const QString& text, QPagedPaintDevice* device);

}  // namespace fwqt::detail
