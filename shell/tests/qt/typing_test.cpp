// Typing key by key into the real window (offscreen Qt): the caret stays
// where the user types, whatever the field's change handler does with the
// value on the way, and the model's text goes through what was typed only.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "cylindrical/cy_proof_dlg.h"
#include "offscreen_dialog.h"

namespace {

// The Qt backend, telling the test each text the model gives one field.
class RecordingBackend : public fwqt::QtBackend {
public:
    int watched = 0;
    std::vector<std::string> texts;
    void controlChanged(fw::Dialog& d, fw::Control& c, fw::Change what) override {
        if (what == fw::Change::Text && c.id() == watched) texts.push_back(c.text());
        QtBackend::controlChanged(d, c, what);
    }
};

using QtProgram = OffscreenDialogs<RecordingBackend>;

// 强度校核 reads Z2, T and n1 on every change, and a text that is no number
// in the field's range yet gives 0 (n1 "1500000", Z2 "150000", T
// "15000000000"): the field keeps the text typed, the caret at its end, and
// the model never shows a 0 the handler takes back.
TEST(QtTyping, TypingPastAFieldsRangeKeepsTheCaretWhereTheUserTypes) {
    using D = CCyProofDlg;
    struct Case {
        const char* field;
        int id;
        const char* typed;
    };
    const Case cases[] = {
        {"n1 (up to 1000000)", D::IDC_N1, "15000000"},
        {"Z2 (up to 100000)", D::IDC_Z2, "15000000"},
        {"T (within its range)", D::IDC_T, "15000000"},
        {"T (up to 10000000000)", D::IDC_T, "150000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
        QtProgram p("shell_qt_typing_test");
        D dlg;
        bool shown = false;
        p.whenRunning([&](QWidget*) {
            shown = true;
            auto* field = qobject_cast<QLineEdit*>(fwqt::QtBackend::widgetOf(dlg.item(c.id)));
            ASSERT_NE(field, nullptr);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            ASSERT_EQ(field->text(), QString());
            p.backend.watched = c.id;
            p.backend.texts.clear();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            pump(20);
            const std::string typed = c.typed;
            EXPECT_EQ(field->text().toStdString(), typed);
            EXPECT_EQ(field->cursorPosition(), static_cast<int>(typed.size()));
            EXPECT_EQ(dlg.text(c.id), typed);
            std::vector<std::string> keyByKey;
            for (std::size_t n = 1; n <= typed.size(); ++n) keyByKey.push_back(typed.substr(0, n));
            EXPECT_EQ(p.backend.texts, keyByKey) << "the model's text went through more than was typed";
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_TRUE(shown);
    }
}

// A dialog whose field's change handler writes its own field on the way
// ("0", then the text typed back, as a handler that refreshes every field
// from its members does), for every dialog's fields alike.
enum : int { IDD_REWRITING = 100, IDC_FIELD = 10 };

const fw::Module& rewritingModule() {
    static const fw::Module m = [] {
        fw::Module mod("qt-typing");
        mod.addDialog({.id = IDD_REWRITING, .caption = "改写", .body = {fw::field("转速 n =", IDC_FIELD, "r/min")}});
        return mod;
    }();
    return m;
}

class RewritingDlg : public fw::Dialog {
public:
    RewritingDlg() : fw::Dialog(rewritingModule(), IDD_REWRITING) {
        onChange(IDC_FIELD, [this] {
            const std::string typed = text(IDC_FIELD);
            if (typed == "0" || typed == m_last) return;   // its own writes
            m_last = typed;
            setText(IDC_FIELD, "0");
            setText(IDC_FIELD, typed);
        });
    }

private:
    std::string m_last;
};

// Whatever a handler writes into the field while the user's key is
// delivered, the field shows the text that stands afterwards with the caret
// where the user typed: at the end, or inside the text.
TEST(QtTyping, AHandlersOwnRewriteOfItsFieldNeverMovesTheCaret) {
    QtProgram p("shell_qt_typing_test");
    RewritingDlg dlg;
    bool shown = false;
    p.whenRunning([&](QWidget*) {
        shown = true;
        auto* field = qobject_cast<QLineEdit*>(fwqt::QtBackend::widgetOf(dlg.item(IDC_FIELD)));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("1500"));
        pump(20);
        EXPECT_EQ(field->text().toStdString(), "1500");
        EXPECT_EQ(field->cursorPosition(), 4);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClicks(field, QStringLiteral("25"));
        pump(20);
        EXPECT_EQ(field->text().toStdString(), "125500");
        EXPECT_EQ(field->cursorPosition(), 3) << "right after the keys typed";
        EXPECT_EQ(dlg.text(IDC_FIELD), "125500");
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(shown);
}

}  // namespace
