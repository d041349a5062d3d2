// A report of one line of some MiB in the real window (offscreen Qt): it
// opens and shows in pieces no wider than the window can lay out at each key,
// every key, copy, undo and redo reaches the report's text as if the line
// were whole, and what is saved is what was loaded plus the edits. Ordinary
// reports are not cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/qt/report_cells.h"
#include "framework/qt/report_pieces.h"
#include "fw/fw.h"
#include "fw/registry.h"
#include "fw/text.h"
#include "qt_program.h"
#include "shell/kavrin_app.h"
#include "qt_home.h"

namespace fs = std::filesystem;
using fwqt::detail::kPieceCells;

namespace {

using qt_home::pump;

fs::path testDir() { return qt_home::testFolder("shell-qt-big-line"); }

// The widest line of a text in report cells (tabs every 8, a two-byte
// character of code page 936 two), as the report window measures it.
int widestCells(const QString& text) {
    QTextDocument doc;
    doc.setPlainText(text);
    return fwqt::detail::reportWidthInCells(doc);
}

// The real program started on one report, with a private installation.
class Program {
public:
    explicit Program(const std::string& reportBytes) {
        const fs::path dir = testDir();
        qt_home::privateInstallation(dir);
        report = dir / "big.cyt";
        std::ofstream(report, std::ios::binary) << reportBytes;
        app = std::make_unique<CKavrinApp>();
        app->setArgs({"Kavrin", report.string()});
        started = app->InitInstance();
        pump(30);
        // The splash takes the first key, as a user's: gone before the test types.
        if (started) app->userInput({fw::InputMessage::Kind::KeyDown, "Shift"});
        pump(5);
    }
    ~Program() {
        if (app && !app->exited()) {
            if (app->activeDocument()) app->activeDocument()->SetModifiedFlag(false);
            app->exit();
        }
        qt_home::takeTheExit();
        app.reset();
        pump(10);
    }
    QPlainTextEdit* edit() const {
        QMainWindow* main = qt.appBackend.mainWindow();
        auto* area = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
        if (!area || area->subWindowList().isEmpty()) return nullptr;
        return qobject_cast<QPlainTextEdit*>(area->subWindowList().front()->widget());
    }
    // The report's text as the program holds it (UTF-8, CR LF).
    std::string text() const { return app->activeView()->text(); }

    QtProgram qt{"shell_qt_big_line_test"};
    std::unique_ptr<CKavrinApp> app;
    fs::path report;
    bool started = false;
};

// A document position given as (piece, character of that piece).
int positionOf(QPlainTextEdit* e, int piece, int offset) {
    return e->document()->findBlockByNumber(piece).position() + offset;
}

// The report's text position of a document position: the soft breaks
// before it are no characters of the text. Every paragraph end of a
// one-line report is a soft break.
int textPosition(QPlainTextEdit* e, int position) { return position - e->document()->findBlock(position).blockNumber(); }

void place(QPlainTextEdit* e, int anchor, int position = -1) {
    QTextCursor c = e->textCursor();
    c.setPosition(anchor);
    if (position >= 0) c.setPosition(position, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

// The report's text (UTF-8, CR LF) is the expected one ("\n" between lines);
// a failure names the first difference rather than printing MiB.
::testing::AssertionResult holds(const std::string& text, const QString& expected) {
    const std::string want = fw::crLfLineEnds(expected.toStdString());
    if (text == want) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < text.size() && at < want.size() && text[at] == want[at]) ++at;
    return ::testing::AssertionFailure() << "lengths " << text.size() << " and " << want.size() << ", first difference at byte "
                                         << at << ": \"" << text.substr(at, 20) << "\" for \"" << want.substr(at, 20) << "\"";
}

}  // namespace

// Lines are cut where a window need not lay out more than a piece at a key:
// each piece at most kPieceCells cells, the text given back whole without
// the cuts, a cut where the line's cells are a multiple of 8 (its tabs stop
// where they stop in the whole line) whenever the line has such a place.
TEST(ReportPieces, LongLinesAreCutIntoPiecesThatTakeTheirTabStopsAlong) {
    const QString chinese = QStringLiteral("齿");
    const QString wide = QString::fromUtf16(u"\U0001D6C3");   // outside code page 936: two cells
    struct Case {
        const char* name;
        QString text;
        int pieces;      // lines of the result (0: not counted)
        bool aligned;    // every cut after a multiple of 8 cells of its line
    };
    const Case cases[] = {
        {"a line of exactly the width stays whole", QString(kPieceCells, u'a'), 1, true},
        {"one cell more is cut once", QString(kPieceCells + 1, u'a'), 2, true},
        {"short lines around a long one stay as they are",
         QStringLiteral("\tmn = 2.50\n") + QString(3 * kPieceCells, u'b') + QStringLiteral("\n\tβ = 12°"), 5, true},
        {"tabs: pieces begin on a tab stop", QStringLiteral("\tx").repeated(400), 4, true},
        {"two-cell characters after an odd cell have no aligned place", u'a' + chinese.repeated(1500), 3, false},
        {"pairs of code units are never split", u'a' + wide.repeated(700), 2, false},
        {"a report's line of mixed text without its line ends",
         QStringLiteral("\t齿轮 12345\t法向模数 mn = 2.50\tβ = 12°   ").repeated(200), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> cuts;
        const QString shown = fwqt::detail::cutLongLines(c.text, cuts);
        EXPECT_EQ(shown.count(u'\n') - c.text.count(u'\n'), static_cast<qsizetype>(cuts.size()));
        if (c.pieces > 0) {
            EXPECT_EQ(shown.count(u'\n') + 1, c.pieces);
        } else {
            EXPECT_GE(shown.count(u'\n'), widestCells(c.text) / kPieceCells);
        }
        QString whole = shown;
        for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
            ASSERT_EQ(shown.at(*it), u'\n');
            whole.remove(*it, 1);
        }
        EXPECT_TRUE(whole == c.text);
        EXPECT_LE(widestCells(shown), kPieceCells);
        for (int at : cuts) {
            EXPECT_FALSE(shown.at(at - 1).isHighSurrogate()) << at;
            // the piece before a cut: a multiple of 8 cells, more than half the width
            const int from = static_cast<int>(shown.lastIndexOf(u'\n', at - 1)) + 1;
            const int cells = widestCells(shown.mid(from, at - from));
            if (c.aligned) {
                EXPECT_EQ(cells % 8, 0) << at;
            }
            EXPECT_GT(cells, kPieceCells / 2) << at;
        }
    }
}

class BigLine : public ::testing::Test {
protected:
    // About 3 MiB of a report's lines in code page 936 with the line ends
    // left out: Chinese, Greek, tabs and digits in one line.
    static std::string oneLine() {
        std::string bytes;
        for (int n = 0; bytes.size() < (std::size_t{3} << 20); ++n)
            bytes += fw::gbkFromUtf8("\t齿轮 " + std::to_string(n % 100000) + "\t法向模数 mn = 2.50\tβ = 12°  ");
        return bytes;
    }
};

TEST_F(BigLine, AOneLineReportOpensInPiecesAndEveryEditReachesItsTextWhole) {
    const std::string bytes = oneLine();
    const QString line = QString::fromStdString(fw::utf8FromGbk(bytes));
    Program p(bytes);
    ASSERT_TRUE(p.started);
    QPlainTextEdit* e = p.edit();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    QTextDocument* doc = e->document();

    // Shown in pieces of the window's width at most, the text untouched.
    EXPECT_GT(doc->blockCount(), 100);
    EXPECT_LE(fwqt::detail::reportWidthInCells(*doc), kPieceCells);
    EXPECT_TRUE(doc->toPlainText().remove(u'\n') == line);
    EXPECT_TRUE(holds(p.text(), line));
    EXPECT_FALSE(p.app->activeDocument()->IsModified());

    QString expect = line;
    const int piece = doc->blockCount() / 2;
    auto pieceText = [&](int k) { return doc->findBlockByNumber(k).text(); };

    // A key in the middle of a piece.
    place(e, positionOf(e, piece, 5));
    QTest::keyClick(e, Qt::Key_X, Qt::NoModifier);
    expect.insert(textPosition(e, positionOf(e, piece, 5)), u'x');
    ASSERT_TRUE(holds(p.text(), expect));
    EXPECT_TRUE(p.app->activeDocument()->IsModified());

    // Backspace at the start of a piece takes the last character of the one
    // before; Delete at the end of a piece the first of the next. The pieces stay.
    const int blocks = doc->blockCount();
    const QString before = pieceText(piece - 1), after = pieceText(piece + 1);
    place(e, positionOf(e, piece, 0));
    const int start = textPosition(e, positionOf(e, piece, 0));
    QTest::keyClick(e, Qt::Key_Backspace);
    expect.remove(start - 1, 1);
    EXPECT_EQ(pieceText(piece - 1), before.chopped(1));
    place(e, positionOf(e, piece, static_cast<int>(pieceText(piece).size())));
    const int end = textPosition(e, e->textCursor().position());
    QTest::keyClick(e, Qt::Key_Delete);
    expect.remove(end, 1);
    EXPECT_EQ(pieceText(piece + 1), after.mid(1));
    EXPECT_EQ(doc->blockCount(), blocks);
    ASSERT_TRUE(holds(p.text(), expect));

    // A selection across a cut: copied without it, deleted, undone, redone.
    const int from = positionOf(e, piece, 10), to = positionOf(e, piece + 1, 10);
    const int textFrom = textPosition(e, from), textTo = textPosition(e, to);
    place(e, from, to);
    QApplication::clipboard()->clear();
    e->copy();
    EXPECT_TRUE(QApplication::clipboard()->text() == expect.mid(textFrom, textTo - textFrom));
    QTest::keyClick(e, Qt::Key_Delete);
    const QString cut = QString(expect).remove(textFrom, textTo - textFrom);
    ASSERT_TRUE(holds(p.text(), cut));
    e->undo();
    ASSERT_TRUE(holds(p.text(), expect));
    EXPECT_EQ(doc->blockCount(), blocks);
    e->redo();
    ASSERT_TRUE(holds(p.text(), cut));
    e->undo();
    ASSERT_TRUE(holds(p.text(), expect));
    // ... and the cut that came back is a cut again: Backspace after it takes
    // the character before it.
    place(e, to - 10);
    QTest::keyClick(e, Qt::Key_Backspace);
    expect.remove(textTo - 10 - 1, 1);
    ASSERT_TRUE(holds(p.text(), expect));

    // A piece emptied, then typed into with an Enter: the text gets exactly
    // that line end, where the piece was.
    const int emptied = piece + 2;
    const int first = positionOf(e, emptied, 0);
    const int textFirst = textPosition(e, first);
    const auto length = static_cast<int>(pieceText(emptied).size());
    place(e, first, first + length);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Y);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Z);
    expect.replace(textFirst, length, QStringLiteral("y\nz"));
    ASSERT_TRUE(holds(p.text(), expect));
    // Undone and done again, the line end typed comes back as a line end.
    e->undo();
    e->undo();
    e->redo();
    e->redo();
    ASSERT_TRUE(holds(p.text(), expect));

    // What is saved is what was loaded plus the edits.
    const fs::path saved = testDir() / "saved.cyt";
    ASSERT_TRUE(p.app->activeDocument()->OnSaveDocument(saved));
    std::ifstream in(saved, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == fw::gbkFromUtf8(fw::crLfLineEnds(expect.toStdString())));
}

TEST_F(BigLine, AnOrdinaryReportShowsLineForLineAsEver) {
    // A report's table: tabs, Chinese and Greek, the widest line ~180 cells.
    std::string text;
    for (int n = 0; n < 40; ++n)
        text += "\t齿轮 " + std::to_string(n) + "\t法向模数 mn = 2.50\tβ = 12°" + std::string(n * 4, ' ') + "|\r\n";
    Program p(fw::gbkFromUtf8(text));
    ASSERT_TRUE(p.started);
    QPlainTextEdit* e = p.edit();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->document()->blockCount(), 41);
    EXPECT_EQ(e->toPlainText().toStdString(), fw::lfLineEnds(text));
    EXPECT_EQ(e->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// Big reports print as they open: ordinary lines and one line of half a MiB
// alike, printed to PDF, give every page down to their last item (the print
// laid the document out again from its start at every line, and a huge line
// whole: it never ended for either).
TEST(BigLinePrint, BigReportsPrintEveryPage) {
    QtProgram qt("shell_qt_big_line_test");
    QString oneLine, lines;
    int last = 0;
    for (; oneLine.size() < (1 << 19); ++last) oneLine += QStringLiteral("\t齿轮 %1 mn = 2.50 ").arg(last);
    for (int i = 0; i < last; ++i) lines += QStringLiteral("\t齿轮 %1 mn = 2.50\n").arg(i);
    for (const QString* text : {&lines, &oneLine}) {
        SCOPED_TRACE(text == &lines ? "lines" : "one line");
        const fs::path pdf = testDir() / "printed.pdf";
        fs::create_directories(pdf.parent_path());
        fs::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        fwqt::detail::printReport(*text, &printer);
        // The last page holds the last item.
        std::string lastPage;
        if (FILE* out = ::popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null | tail -c 400").c_str(), "r")) {
            char buf[512];
            while (std::size_t n = std::fread(buf, 1, sizeof buf, out)) lastPage.append(buf, n);
            ::pclose(out);
        }
        EXPECT_NE(lastPage.find(std::to_string(last - 1) + " mn = 2.50"), std::string::npos) << lastPage;
    }
}
