// The report view's text: line ends between the stored text (CR LF) and the
// widget's ("\n"), and changes the widget reports one at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fw/document.h"

namespace {

std::u16string utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        i += static_cast<std::size_t>(len);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xd800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xd800 && cp < 0xdc00) cp = 0x10000 + ((cp - 0xd800) << 10) + (s[++i] - 0xdc00);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

// The stored form of a widget text: every line end CR LF.
std::string stored(std::u16string_view widget) {
    std::string out;
    for (char c : utf8(widget)) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

}  // namespace

TEST(EditViewText, LineEndsConvertBothWaysInOnePass) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    // To the widget only CR LF pairs change; a lone CR or LF stays.
    const std::vector<Case> toWidget = {
        {"", ""},
        {"a\r\nb", "a\nb"},
        {"\r\na\r\n", "\na\n"},
        {"a\rb", "a\rb"},
        {"a\nb", "a\nb"},
        {"\r\r\n\n\r", "\r\n\n\r"},
        {"齿轮\r\n\tβ = 12°\r\n\r\n", "齿轮\n\tβ = 12°\n\n"},
    };
    for (const Case& c : toWidget) EXPECT_EQ(fw::lfLineEnds(c.stored), c.shown) << c.stored;
    // From the widget a lone "\n" becomes CR LF; a CR LF and a lone CR stay.
    const std::vector<Case> fromWidget = {
        {"", ""},
        {"x\r\n", "x\n"},
        {"\r\n\r\na", "\n\na"},
        {"a\r\nb\r\n", "a\r\nb\n"},
        {"a\rb", "a\rb"},
        {"\r\n\r\n", "\r\n\n"},
        {"齿轮\r\n", "齿轮\n"},
    };
    for (const Case& c : fromWidget) EXPECT_EQ(fw::crLfLineEnds(c.shown), c.stored) << c.shown;

    // The view shows and takes its text through them; a big text too.
    std::string big, shownBig;
    for (int i = 0; i < 20000; ++i) {
        big += "\t齿轮 " + std::to_string(i) + "\r\n";
        shownBig += "\t齿轮 " + std::to_string(i) + "\n";
    }
    fw::EditView v;
    v.SetWindowText(big);
    EXPECT_EQ(v.displayText(), shownBig);
    v.userEdited(shownBig + "end");
    EXPECT_EQ(v.text(), big + "end");
}

// Changes reported one at a time give the text the whole widget text would:
// random replacements (Chinese, a character of two UTF-16 units, line ends
// typed and deleted, at both ends and across lines), each undone and redone;
// in short lines, and in long ones that the index knows places inside of
// (a long piece pasted brings more), with long stretches taken out too.
TEST(EditViewText, ChangesOneAtATimeGiveTheWholeText) {
    const std::string line = "\t齿轮 1\t法向模数 mn = 2.50\t𝛃 = 12°  ";
    std::string longLine;
    while (longLine.size() < 20000) longLine += line;
    struct Case {
        const char* name;
        std::string text;
        std::string pasted;          // a piece inserted now and then besides the short ones
        std::size_t mostRemoved;     // now and then this many taken out, else up to 9
        int steps;
    };
    const Case cases[] = {
        {"short lines", "\t齿轮 1\n法向模数 mn = 2.50\n\n𝛃 = 12°\nend", "ab\ncd", 9, 2000},
        {"one long line between short ones", "first\n" + longLine + "\nlast", longLine.substr(0, 9000), 12000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string widget = utf16(c.text);
        fw::EditView v;
        v.SetWindowText(stored(widget));
        ASSERT_EQ(v.widgetLength(), widget.size());
        const std::vector<std::string> pieces = {"", "x", "齿", "\n", "𝛃", "\n\n", "°\t", c.pasted};
        std::mt19937 random(67);
        for (int step = 0; step < c.steps; ++step) {
            auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n + 1)); };
            std::size_t at = pick(widget.size());
            std::size_t removed = pick(std::min<std::size_t>(widget.size() - at, step % 8 == 0 ? c.mostRemoved : 9));
            auto low = [&](std::size_t i) { return i < widget.size() && widget[i] >= 0xdc00 && widget[i] < 0xe000; };
            if (low(at)) --at;                  // never inside a character
            if (low(at + removed)) ++removed;
            const std::string& piece = pieces[random() % pieces.size()];
            const std::string before = v.text();
            std::u16string next = widget;
            next.replace(at, removed, utf16(piece));
            ASSERT_TRUE(v.userReplaced(at, removed, piece, next.size())) << step;
            widget = std::move(next);
            ASSERT_EQ(v.text(), stored(widget)) << step;
            ASSERT_EQ(v.widgetLength(), widget.size()) << step;
            if (step % 50 == 0 && v.text() != before) {
                v.Undo();
                ASSERT_EQ(v.text(), before) << step;
                v.Undo();   // undoing the undo
                ASSERT_EQ(v.text(), stored(widget)) << step;
            }
        }
    }
}

// A change that does not fit the text changes nothing: the whole text then
// comes (and after it, single changes fit again). The same characters
// reported again are no edit.
TEST(EditViewText, AChangeThatDoesNotFitIsRefused) {
    struct Case {
        const char* why;
        std::string text;
        std::size_t at, removed;
        std::string inserted;
        std::size_t length;   // the widget's length after the change
    };
    const std::vector<Case> cases = {
        {"a lone LF in the text", "a\nb", 0, 0, "x", 4},
        {"a lone CR in the text", "a\rb", 0, 0, "x", 4},
        {"past the end", "ab", 3, 0, "x", 4},
        {"removing past the end", "ab", 1, 2, "", 1},
        {"inside a character of two units", "𝛃", 1, 0, "x", 3},
        {"lengths disagree", "a\r\nb", 1, 1, "", 3},
        {"a CR given", "ab", 1, 0, "\r", 3},
    };
    for (const Case& c : cases) {
        fw::EditView v;
        v.SetWindowText(c.text);
        EXPECT_FALSE(v.userReplaced(c.at, c.removed, c.inserted, c.length)) << c.why;
        EXPECT_EQ(v.text(), c.text) << c.why;
        EXPECT_FALSE(v.CanUndo()) << c.why;
    }
    fw::EditView v;
    v.SetWindowText("a\nb");
    v.userEdited("ax\nb");
    EXPECT_EQ(v.text(), "ax\r\nb");
    EXPECT_TRUE(v.userReplaced(4, 0, "c", 5));
    EXPECT_EQ(v.text(), "ax\r\nbc");

    fw::EditView same;
    same.SetWindowText("齿轮\r\nb");
    EXPECT_TRUE(same.userReplaced(0, 4, "齿轮\nb", 4));
    EXPECT_EQ(same.text(), "齿轮\r\nb");
    EXPECT_FALSE(same.CanUndo());
}
