// The window model through the scripted backend: controls, notifications,
// the focus and re-entrancy rules, data exchange, nested modals, message and
// file dialogs, canvas.
#include <algorithm>
#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "fw/format.h"
#include "fw/text.h"
#include "fwtest/script.h"
#include "sample.h"

using namespace sample;
using fwtest::Running;
using fwtest::Session;

namespace {

// Runs the sample dialog with one script; returns its end code.
int runSample(Session& s, SampleDlg& dlg, fwtest::Script script) {
    s.onDialog(IDD_SAMPLE, std::move(script));
    return dlg.DoModal();
}

}  // namespace

TEST(Dialog, TemplateBuildsEveryControlKindInItsInitialState) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        EXPECT_EQ(d.caption(), "样例");
        EXPECT_TRUE(d.readOnly(IDC_RESULT));
        // Sorted drop list; DoDataExchange selected index 1 ("乙").
        EXPECT_EQ(d.items(IDC_LIST), (std::vector<std::string>{"丙", "乙", "甲"}));
        EXPECT_EQ(d.text(IDC_LIST), "乙");
        EXPECT_EQ(d.text(IDC_EDITABLE), "0.25");
        EXPECT_EQ(d.items(IDC_LISTBOX).size(), 2u);
        EXPECT_FALSE(d.enabled(IDC_S1));      // style::Disabled
        EXPECT_FALSE(d.visible(IDC_PIC));     // style::Hidden
        EXPECT_EQ(d.bitmap(IDC_PIC), IDB_CHART);
        EXPECT_TRUE(d.checked(IDC_R0));       // m_mode = 0
        EXPECT_EQ(dlg.trackbar(IDC_SLIDER).rangeMax(), 40);
        EXPECT_TRUE(dlg.trackbar(IDC_SLIDER).vertical());
        EXPECT_EQ(dlg.listView(IDC_VIEW).columns().size(), 2u);
        EXPECT_EQ(d.dateOf(IDC_DATE).day, 6);
        EXPECT_EQ(dlg.defaultButton(), IDOK);
        // The first focusable control has the focus.
        EXPECT_EQ(d.focused(), IDC_X);
        // Radio group spans both group boxes, ends at the next Group radio.
        EXPECT_EQ(dlg.radioGroup(IDC_R0), (std::vector<int>{IDC_R0, IDC_R1, IDC_R2}));
        d.click(IDC_R2);
        EXPECT_FALSE(d.checked(IDC_R0));
        EXPECT_TRUE(d.checked(IDC_R2));
        EXPECT_TRUE(d.checked(IDC_S0));       // other group untouched
        EXPECT_FALSE(d.click(IDC_S1));        // disabled radio refuses
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_mode, 2);
    EXPECT_EQ(dlg.m_second, 0);
}

// The enum form of the radio exchange: loading checks the enumerator's radio,
// saving reads the checked one back; with none checked the member keeps its value.
TEST(Dialog, RadioExchangeBindsAnEnum) {
    enum class Tooth { Straight, Curved, Skew };
    struct EnumDlg : SampleDlg {
        void DoDataExchange(fw::Exchange& dx) override {
            SampleDlg::DoDataExchange(dx);
            dx.radio(IDC_R0, tooth);
        }
        Tooth tooth = Tooth::Curved;
    };
    fwtest::Session s;
    s.onDialog(IDD_SAMPLE, [](Running& d) {
        EXPECT_TRUE(d.checked(IDC_R1));
        EXPECT_FALSE(d.checked(IDC_R0));
        d.click(IDC_R2);
        d.click(IDOK);
    });
    EnumDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.tooth, Tooth::Skew);

    s.onDialog(IDD_SAMPLE, [&](Running& d) {
        for (int id : {IDC_R0, IDC_R1, IDC_R2}) d.dialog().setCheck(id, false);
        EXPECT_TRUE(d.dialog().UpdateData(true));
        d.end(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.tooth, Tooth::Skew);
}

TEST(Dialog, FocusMovesDeliverKillFocusBeforeTheActionThatMovedIt) {
    struct Case {
        const char* name;
        std::function<void(Running&)> act;
        std::vector<std::string> log;
    };
    // Expected orders follow the framework's focus rule; x has just been
    // edited, so leaving it runs its check.
    const std::vector<Case> cases = {
        // The calculation writes the doubled x back: one change notification.
        {"click a button", [](Running& d) { d.click(IDC_CALC); }, {"kill 10", "click 90", "change 10"}},
        {"tab to the next field", [](Running& d) { d.leave(); }, {"kill 10", "setfocus 11"}},
        {"click a check box", [](Running& d) { d.click(IDC_CHECK); }, {"kill 10", "click 40"}},
        {"Enter on the default button", [](Running& d) { d.enter(); }, {"kill 10"}},
        // Leaving the dialog checks nothing.
        {"Escape", [](Running& d) { d.escape(); }, {}},
        {"Cancel", [](Running& d) { d.click(IDCANCEL); }, {}},
        {"close box", [](Running& d) { d.close(); }, {}},
        {"drag a trackbar: no focus change", [](Running& d) { d.drag(IDC_SLIDER, 7); }, {"released 70"}},
    };
    for (const auto& c : cases) {
        Session s;
        s.answerMessage(IDNO);  // leaving asks whether to save
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_X, "6");
            dlg.log.clear();
            c.act(d);
            if (!d.ended()) d.end(IDCANCEL);
        });
        EXPECT_EQ(dlg.log, c.log) << c.name;
    }
}

// Shift+Tab walks Tab's order backwards, and both go round past the ends:
// one stop per radio group (its checked radio; a radio focused otherwise
// stands at its group's stop), no static, hidden or disabled control.
TEST(Dialog, ShiftTabWalksTheTabOrderBackwards) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        const std::vector<int> order = d.dialog().tabOrder();
        EXPECT_EQ(order, (std::vector<int>{IDC_X, IDC_N, IDC_NAME, IDC_DIGITS, IDC_RESULT, IDC_CODE, IDC_R0, IDC_S0,
                                           IDC_CHECK, IDC_LIST, IDC_EDITABLE, IDC_LISTBOX, IDC_VIEW, IDC_SLIDER,
                                           IDC_DATE, IDC_CALC, IDC_NESTED, IDC_SAVE, IDC_SCRIBBLE, IDOK, IDCANCEL}));
        auto walk = [&](const std::function<bool()>& key) {
            std::vector<int> seen;
            for (std::size_t i = 0; i < order.size(); ++i) {
                EXPECT_TRUE(key()) << "from " << d.focused();
                seen.push_back(d.focused());
            }
            return seen;
        };
        ASSERT_EQ(d.focused(), IDC_X);
        EXPECT_EQ(d.dialog().prevTabStop(), 0);   // nothing before the first
        std::vector<int> back(order.rbegin(), order.rend() - 1);
        back.push_back(IDC_X);
        EXPECT_EQ(walk([&] { return d.leaveBack(); }), back);
        std::vector<int> forth(order.begin() + 1, order.end());
        forth.push_back(IDC_X);
        EXPECT_EQ(walk([&] { return d.leave(); }), forth);

        // The group's stop follows its checked radio, both ways.
        d.click(IDC_R2);
        d.focus(IDC_CODE);
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.focused(), IDC_R2);
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.focused(), IDC_S0);
        EXPECT_TRUE(d.leaveBack());
        EXPECT_EQ(d.focused(), IDC_R2);
        d.dialog().setFocus(IDC_R1);   // a radio that is not the stop
        EXPECT_EQ(d.dialog().nextTabStop(), IDC_S0);
        EXPECT_TRUE(d.leaveBack());
        EXPECT_EQ(d.focused(), IDC_CODE);

        // A disabled field is passed by; Cancel has nothing after it.
        dlg.enable(IDC_NAME, false);
        d.focus(IDC_DIGITS);
        EXPECT_TRUE(d.leaveBack());
        EXPECT_EQ(d.focused(), IDC_N);
        d.focus(IDCANCEL);
        EXPECT_EQ(d.dialog().nextTabStop(), 0);
        EXPECT_EQ(d.dialog().prevTabStop(), IDOK);
        d.end(IDCANCEL);
    });
}

// Shift+Tab moves the focus as Tab does: the field left is checked first,
// a check that answers with a box keeps the focus, Cancel defers the check.
TEST(Dialog, ShiftTabChecksTheFieldItLeaves) {
    Session s;
    SampleDlg dlg;
    dlg.refuseEmptyN = true;
    runSample(s, dlg, [&](Running& d) {
        d.type(IDC_N, "21");
        dlg.log.clear();
        EXPECT_TRUE(d.leaveBack());
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 11", "setfocus 10"}));
        d.type(IDC_N, "");
        s.expectMessage("请输入齿数！", IDOK);
        EXPECT_FALSE(d.leaveBack());
        EXPECT_EQ(d.focused(), IDC_N);
        d.type(IDC_X, "7");
        dlg.log.clear();
        EXPECT_TRUE(d.leaveBack());       // round to Cancel: x is not checked yet
        EXPECT_EQ(d.focused(), IDCANCEL);
        EXPECT_TRUE(dlg.log.empty());
        EXPECT_TRUE(d.leaveBack());       // going on to OK: now it is
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 10"}));
        d.type(IDC_N, "20");
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_n, 20);
    EXPECT_EQ(dlg.m_x, 7);
}

// A field is checked once per change: leaving it with the text its last
// check saw runs no check. The first visit of a field checks the value the
// program gave it (a default is confirmed by passing through it). Typing is
// an edit, even of the text the field already holds: it is checked again.
TEST(Dialog, LeavingAnUnchangedFieldRunsNoCheck) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        d.focus(IDC_N);
        dlg.log.clear();
        d.leave();   // n as the dialog filled it in: checked once
        d.focus(IDC_N);
        d.leave();
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 11", "setfocus 12", "kill 12", "setfocus 11", "setfocus 12"}));
        dlg.log.clear();
        d.type(IDC_N, "17");   // the same text typed again
        d.leave();
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"setfocus 11", "kill 11", "setfocus 12"}));
        dlg.log.clear();
        d.type(IDC_N, "18");
        d.leave();
        d.focus(IDC_N);
        d.leave();
        // Typed and typed back before leaving: typed, so checked.
        d.typeKeys(IDC_N, "19");
        d.type(IDC_N, "18");
        d.leave();
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"setfocus 11", "change 11", "kill 11", "setfocus 12", "setfocus 11",
                                                     "setfocus 12", "setfocus 11", "change 11", "change 11", "change 11",
                                                     "change 11", "kill 11", "setfocus 12"}));
        // A value the program writes is checked when the field is next left.
        dlg.setText(IDC_N, "30");
        dlg.log.clear();
        d.focus(IDC_N);
        d.leave();
        d.focus(IDC_N);
        d.leave();
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"setfocus 11", "kill 11", "setfocus 12", "setfocus 11", "setfocus 12"}));
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_n, 30);
}

TEST(Dialog, KillFocusThatOpensAMessageBoxDropsTheClick) {
    Session s;
    s.expectMessage("请输入齿数！", IDOK);
    SampleDlg dlg;
    dlg.refuseEmptyN = true;
    runSample(s, dlg, [&](Running& d) {
        d.type(IDC_N, "");
        dlg.log.clear();
        EXPECT_FALSE(d.click(IDC_CALC));
        // The handler put the focus back (set-focus again); no "click 90".
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 11", "setfocus 11"}));
        EXPECT_EQ(d.focused(), IDC_N);
        // The notice came once: Enter now goes on to OK, whose exchange
        // refuses the empty field, and the dialog stays open.
        s.expectMessage("n：请输入一个整数。", IDOK);
        EXPECT_TRUE(d.enter());
        EXPECT_FALSE(d.ended());
        d.type(IDC_N, "20");
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_n, 20);
    EXPECT_EQ(s.messages().size(), 2u);
}

// Cancel, Escape and the close box leave whatever a field holds: its check
// does not run on the way out. The focus that only passed over Cancel has
// the field checked when it goes on elsewhere, and not when it comes back.
TEST(Dialog, LeavingTheDialogChecksNoField) {
    for (auto leave : std::vector<std::function<bool(Running&)>>{[](Running& d) { return d.click(IDCANCEL); },
                                                                 [](Running& d) { return d.escape(); },
                                                                 [](Running& d) { return d.close(); }}) {
        Session s;
        SampleDlg dlg;
        dlg.refuseEmptyN = true;
        s.expectMessage("数据尚未保存，是(Yes)否(No)保存数据？", IDNO);   // the dialog's own cancel question
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_X, "abc");
            d.type(IDC_N, "");
            EXPECT_TRUE(leave(d));
            EXPECT_TRUE(d.ended());
        });
        EXPECT_EQ(dlg.result(), IDCANCEL);
        EXPECT_EQ(s.messages().size(), 1u);
    }
    Session s;
    SampleDlg dlg;
    dlg.refuseEmptyN = true;
    runSample(s, dlg, [&](Running& d) {
        d.type(IDC_N, "");
        dlg.log.clear();
        EXPECT_TRUE(d.focus(IDCANCEL));   // pressed, and the mouse moved off it
        EXPECT_TRUE(d.focus(IDC_N));
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"setfocus 11"}));
        EXPECT_TRUE(d.focus(IDCANCEL));
        s.expectMessage("请输入齿数！", IDOK);
        EXPECT_FALSE(d.focus(IDC_X));     // going on: n is checked now
        EXPECT_EQ(d.focused(), IDC_N);
        d.type(IDC_N, "20");
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_n, 20);
}

// "Edit again": the focus goes back once, and the field keeps the user's
// text, marked as refused, until the user edits it. Left again without an
// edit it lets the focus go and asks nothing; the program's writes leave it
// alone. Typed again, even the same text, it is checked again. An exchange
// refusal inside the field's own check does the same.
TEST(Dialog, ARefusedTextStaysMarkedUntilTheUserEditsIt) {
    Session s;
    SampleDlg dlg;
    dlg.askBigN = true;
    const std::string ask500 = "n = 500 很大，是否继续？";
    runSample(s, dlg, [&](Running& d) {
        s.expectMessage(ask500, IDNO);
        d.type(IDC_N, "500");
        EXPECT_FALSE(d.leave());
        EXPECT_EQ(d.focused(), IDC_N);
        EXPECT_TRUE(d.refused(IDC_N));
        EXPECT_EQ(dlg.edit(IDC_N).refusal(), ask500);
        EXPECT_TRUE(d.leave());   // no second question, and the focus goes on
        EXPECT_EQ(d.focused(), IDC_NAME);
        EXPECT_EQ(d.text(IDC_N), "500");
        EXPECT_TRUE(d.refused(IDC_N));
        d.focus(IDC_N);
        EXPECT_TRUE(d.leave());
        dlg.setText(IDC_N, "17");   // a handler's redraw
        EXPECT_EQ(d.text(IDC_N), "500");
        // The same text typed again is checked again.
        s.expectMessage(ask500, IDNO);
        d.type(IDC_N, "500");
        EXPECT_FALSE(d.refused(IDC_N));   // edited: no longer the refused text
        EXPECT_FALSE(d.leave());
        EXPECT_TRUE(d.refused(IDC_N));
        // Answered "continue": the value stays and is not asked about again.
        s.expectMessage("n = 400 很大，是否继续？", IDYES);
        d.type(IDC_N, "400");
        EXPECT_FALSE(d.leave());
        EXPECT_FALSE(d.refused(IDC_N));
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.text(IDC_N), "400");
        // Edited after "edit again": checked as any change.
        s.expectMessage("n = 600 很大，是否继续？", IDNO);
        d.type(IDC_N, "600");
        d.leave();
        d.type(IDC_N, "60");
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.text(IDC_N), "60");
        EXPECT_FALSE(d.refused(IDC_N));
        // The exchange's own refusal inside the check.
        s.expectMessage("x：请输入一个数值。", IDOK);
        d.type(IDC_X, "12abc");
        EXPECT_FALSE(d.leave());
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.text(IDC_X), "12abc");
        EXPECT_EQ(dlg.edit(IDC_X).refusal(), "x：请输入一个数值。");
        d.type(IDC_X, "7");
        EXPECT_TRUE(d.leave());
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_n, 60);
    EXPECT_EQ(dlg.m_x, 7);
    EXPECT_EQ(s.messages().size(), 5u);
}

// A button that acts takes what the fields show. A field still holding a
// text it refused is checked again when OK, another push button or Enter is
// pressed, also after the focus has moved on to another field: refused
// again, it keeps the user's text and the button does not act; answered
// "continue", the button acts on that text. Cancel leaves whatever the
// field holds.
TEST(Dialog, AButtonThatActsTakesOnlyWhatTheFieldsShow) {
    const std::string ask500 = "n = 500 很大，是否继续？";
    struct Press {
        const char* name;
        std::function<bool(Running&)> press;
    };
    const std::vector<Press> presses = {
        {"OK", [](Running& d) { return d.click(IDOK); }},
        {"another push button", [](Running& d) { return d.click(IDC_CALC); }},
        {"Enter", [](Running& d) { return d.enter(); }},
    };
    for (const Press& p : presses) {
        for (bool movedOn : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (movedOn ? ", the focus moved on" : ""));
            Session s;
            SampleDlg dlg;
            dlg.askBigN = true;
            const int code = runSample(s, dlg, [&](Running& d) {
                s.expectMessage(ask500, IDNO);
                d.type(IDC_N, "500");
                EXPECT_FALSE(d.leave());
                if (movedOn) {
                    EXPECT_TRUE(d.focus(IDC_NAME));
                }
                for (int again = 0; again < 2; ++again) {
                    s.expectMessage(ask500, IDNO);
                    EXPECT_FALSE(p.press(d));
                    EXPECT_FALSE(d.ended());
                    EXPECT_EQ(d.focused(), IDC_N);
                    EXPECT_EQ(d.text(IDC_N), "500");
                    EXPECT_TRUE(d.refused(IDC_N));
                }
                EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "click 90"), 0);
                s.expectMessage(ask500, IDYES);
                EXPECT_FALSE(p.press(d));   // answered, as every press a box answers
                EXPECT_TRUE(p.press(d));    // then it acts on the text shown
                if (!d.ended()) d.click(IDOK);
            });
            EXPECT_EQ(code, IDOK);
            EXPECT_EQ(dlg.m_n, 500);
            EXPECT_EQ(s.messages().size(), 4u);
        }
    }

    Session s;
    SampleDlg left;
    left.askBigN = true;
    left.m_saved = true;   // no question on the way out
    EXPECT_EQ(runSample(s, left, [&](Running& d) {
                  s.expectMessage(ask500, IDNO);
                  d.type(IDC_N, "500");
                  EXPECT_FALSE(d.leave());
                  EXPECT_TRUE(d.click(IDCANCEL));
              }),
              IDCANCEL);
    EXPECT_EQ(s.messages().size(), 1u);
}

// Every control that acts on the fields, not only push buttons: a radio
// button, a check box, a list, a combo box, a list view, a date, a slider.
// With a refused text in a field (the focus moved on), each refuses it
// again with the same words, the focus back in the field, and then acts on
// nothing: its choice is undone (in the control and in the member it is
// read into), its handler does not run. Its valid twin, with the field
// mended, acts as before. Escape still leaves at once.
TEST(Dialog, EverythingThatActsRefusesARefusedTextAgain) {
    const std::string ask500 = "n = 500 很大，是否继续？";
    struct Act {
        const char* name;
        std::function<bool(Running&)> act;
        std::function<std::string(Running&)> state;   // what the act would change
        const char* handled;                          // its handler's log line
    };
    const std::vector<Act> acts = {
        {"radio button", [](Running& d) { return d.click(IDC_R1); },
         [](Running& d) { return std::to_string(d.checked(IDC_R0)) + std::to_string(d.checked(IDC_R1)); }, nullptr},
        {"check box", [](Running& d) { return d.click(IDC_CHECK); },
         [](Running& d) { return std::to_string(d.checked(IDC_CHECK)); }, "click 40"},
        {"list", [](Running& d) { return d.select(IDC_LIST, 2); }, [](Running& d) { return d.text(IDC_LIST); },
         "sel 50"},
        {"combo box", [](Running& d) { return d.select(IDC_EDITABLE, 2); },
         [](Running& d) { return d.text(IDC_EDITABLE); }, nullptr},
        {"list box", [](Running& d) { return d.select(IDC_LISTBOX, 1); },
         [](Running& d) { return std::to_string(d.selection(IDC_LISTBOX)); }, nullptr},
        {"list view row", [](Running& d) { return d.clickItem(IDC_VIEW, 1); },
         [](Running& d) { return std::to_string(d.selection(IDC_VIEW)); }, "click 60"},
        {"date", [](Running& d) { return d.date(IDC_DATE, {2025, 1, 2}); },
         [](Running& d) { return std::to_string(d.dateOf(IDC_DATE).year); }, "date 80"},
        {"slider", [](Running& d) { return d.drag(IDC_SLIDER, 30); },
         [](Running& d) { return std::to_string(d.position(IDC_SLIDER)); }, "released 70"},
        {"push button", [](Running& d) { return d.click(IDC_CALC); }, [](Running& d) { return d.text(IDC_X); },
         "click 90"},
        {"Enter", [](Running& d) { return d.enter(); }, [](Running& d) { return std::to_string(d.ended()); },
         nullptr},
    };
    for (const Act& a : acts) {
        SCOPED_TRACE(a.name);
        Session s;
        SampleDlg dlg;
        dlg.askBigN = true;
        runSample(s, dlg, [&](Running& d) {
            fw::ListView& v = dlg.listView(IDC_VIEW);
            v.insertItem(0, "齿顶");
            v.insertItem(1, "根切");
            s.expectMessage(ask500, IDNO);
            d.type(IDC_N, "500");
            EXPECT_FALSE(d.leave());
            EXPECT_TRUE(d.focus(IDC_NAME));
            const std::string before = a.state(d);
            const int modeBefore = dlg.m_mode, checkBefore = dlg.m_check, pickBefore = dlg.m_pick;
            dlg.log.clear();
            s.expectMessage(ask500, IDNO);
            EXPECT_FALSE(a.act(d));
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(a.state(d), before) << "the choice is undone";
            EXPECT_EQ(dlg.m_mode, modeBefore);
            EXPECT_EQ(dlg.m_check, checkBefore);
            EXPECT_EQ(dlg.m_pick, pickBefore);
            if (a.handled) {
                EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), a.handled), 0);
            }
            EXPECT_EQ(d.focused(), IDC_N);
            EXPECT_EQ(d.text(IDC_N), "500");
            EXPECT_TRUE(d.refused(IDC_N));
            // Mended, the same act acts.
            d.type(IDC_N, "50");
            EXPECT_TRUE(d.leave());
            dlg.log.clear();
            EXPECT_TRUE(a.act(d));
            if (!d.ended()) {
                EXPECT_NE(a.state(d), before);
            }
            if (a.handled) {
                EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), a.handled), 1);
            }
            if (!d.ended()) d.end(IDCANCEL);
        });
        EXPECT_EQ(s.messages().size(), 2u);
    }

    // Escape, Cancel and the close box leave at once, whatever a field holds.
    for (int way = 0; way < 3; ++way) {
        Session s;
        SampleDlg dlg;
        dlg.askBigN = true;
        dlg.m_saved = true;
        EXPECT_EQ(runSample(s, dlg, [&](Running& d) {
                      s.expectMessage(ask500, IDNO);
                      d.type(IDC_N, "500");
                      EXPECT_FALSE(d.leave());
                      d.focus(IDC_NAME);
                      EXPECT_TRUE(way == 0 ? d.escape() : way == 1 ? d.click(IDCANCEL) : d.close());
                  }),
                  IDCANCEL);
        EXPECT_EQ(s.messages().size(), 1u);
    }
}

// A refused field the program disables (or makes read-only) is the
// program's again: it holds up no action, and the program's writes reach it.
TEST(Dialog, ARefusedFieldTheUserCannotEditHoldsNothingUp) {
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "disabled");
        Session s;
        SampleDlg dlg;
        dlg.askBigN = true;
        runSample(s, dlg, [&](Running& d) {
            s.expectMessage("n = 500 很大，是否继续？", IDNO);
            d.type(IDC_N, "500");
            EXPECT_FALSE(d.leave());
            d.focus(IDC_NAME);
            if (readOnly) dlg.edit(IDC_N).setReadOnly(true);
            else dlg.enable(IDC_N, false);
            EXPECT_TRUE(d.click(IDC_CHECK));
            EXPECT_TRUE(d.checked(IDC_CHECK));
            dlg.setText(IDC_N, "17");
            EXPECT_EQ(d.text(IDC_N), "17");
            EXPECT_FALSE(d.refused(IDC_N));
            d.click(IDOK);
        });
        EXPECT_EQ(dlg.m_n, 17);
        EXPECT_EQ(s.messages().size(), 1u);
    }
}

// A field with no check of its own refused while another field's check reads
// every field: the focus goes to it once, and it keeps the user's text.
// Other checks that read it later fail without a word (the user has been
// told, the field shows it); what acts refuses it again with the
// exchange's words.
TEST(Dialog, AFieldRefusedByAnotherFieldsCheckIsRefusedOnceUntilSomethingActs) {
    Session s;
    SampleDlg dlg;
    dlg.askBigN = true;   // leaving x reads every field
    runSample(s, dlg, [&](Running& d) {
        s.expectMessage("n：请输入一个整数。", IDOK);
        d.type(IDC_N, "abc");   // n's own check asks about big numbers only
        d.type(IDC_X, "7");
        d.leave();   // the refusal of n; the focus goes to n (where Tab was going)
        EXPECT_EQ(d.focused(), IDC_N);
        EXPECT_TRUE(d.refused(IDC_N));
        EXPECT_TRUE(d.leave());
        EXPECT_EQ(d.text(IDC_N), "abc");
        for (const char* x : {"8", "9"}) {
            d.type(IDC_X, x);
            EXPECT_TRUE(d.leave()) << x;
        }
        // A button refuses it again.
        s.expectMessage("n：请输入一个整数。", IDOK);
        EXPECT_FALSE(d.click(IDC_CALC));
        EXPECT_EQ(d.focused(), IDC_N);
        EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "click 90"), 0);
        d.type(IDC_N, "20");
        d.click(IDOK);
    });
    EXPECT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(dlg.m_x, 9);
    EXPECT_EQ(dlg.m_n, 20);
}

TEST(Dialog, ProgrammaticTextChangeFiresChangeOnlyOnARealChange) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        dlg.log.clear();
        dlg.setText(IDC_NAME, "");       // already empty
        dlg.setText(IDC_NAME, "甲");
        dlg.setText(IDC_NAME, "甲");
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"change 12"}));
        d.click(IDOK);
    });
}

TEST(Dialog, NoNotificationReachesADialogWhileANestedModalIsUp) {
    Session s;
    SampleDlg dlg;
    s.onDialog(IDD_NESTED, [&](Running& n) {
        // A backend event for the outer dialog while the nested one runs.
        EXPECT_FALSE(dlg.acceptsInput());
        dlg.log.clear();
        EXPECT_FALSE(dlg.userClick(IDC_CALC));
        EXPECT_FALSE(dlg.userTyped(IDC_X, "9"));
        EXPECT_TRUE(dlg.log.empty());
        EXPECT_EQ(n.text(IDC_NESTED_VALUE), "0.5");   // m_x / 10
        n.type(IDC_NESTED_VALUE, "2.5");
        n.click(IDOK);
    });
    runSample(s, dlg, [&](Running& d) {
        d.click(IDC_NESTED);
        EXPECT_TRUE(dlg.acceptsInput());
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_nestedValue, 2.5);
    EXPECT_EQ(dlg.m_x, 5);
    EXPECT_EQ(s.dialogsRun(), (std::vector<int>{IDD_SAMPLE, IDD_NESTED}));
}

TEST(Dialog, SavingRefusesBadNumbersWithTheFrameworkMessage) {
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* message;
    };
    // Field IDC_X is bound with the range 1 to 100.
    const std::vector<Case> cases = {
        {"12.5", true, 12.5, ""},
        {" 1e2 ", true, 100, ""},                    // bound included, blanks allowed
        {"1", true, 1, ""},
        // The refusal names the field by its label ("x =").
        {"0.5", false, 5, "x：请输入 1 到 100 之间的数值。"},
        {"100.01", false, 5, "x：请输入 1 到 100 之间的数值。"},
        {"", false, 5, "x：请输入一个数值。"},
        {"-", false, 5, "x：请输入一个数值。"},
        {"12,5", false, 5, "x：请输入一个数值。"},   // C locale: no decimal comma
    };
    for (const auto& c : cases) {
        Session s;
        if (!c.ok) s.expectMessage(c.message, IDOK);
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_X, c.text);
            d.focus(IDC_N);
            EXPECT_EQ(dlg.UpdateData(true), c.ok) << c.text;
            EXPECT_EQ(dlg.m_x, c.value) << c.text;
            if (!c.ok) {
                EXPECT_EQ(d.focused(), IDC_X) << c.text;
                EXPECT_EQ(s.messages().back().icon, fw::MessageIcon::Exclamation);
                EXPECT_EQ(s.messages().back().caption, "Kavrin");
            }
            d.end(IDCANCEL);
        });
    }
}

// A quantity's bounds, with 0 beside them for "not given yet": the same text
// names the range for numbers and for whole numbers.
TEST(Dialog, BoundsWithZeroForNotGiven) {
    struct Case {
        const char* text;
        const char* message;   // empty: taken
    };
    const fw::Bounds b{0.5, 10, true};
    const std::vector<Case> numbers = {
        {"0", ""}, {"0.5", ""}, {"10", ""}, {"0.4", "x：请输入 0 或 0.5 到 10 之间的数值。"},
        {"1e300", "x：请输入 0 或 0.5 到 10 之间的数值。"}, {"1e-300", "x：请输入 0 或 0.5 到 10 之间的数值。"},
        {"-0.5", "x：请输入 0 或 0.5 到 10 之间的数值。"},
    };
    for (const auto& c : numbers) {
        Session s;
        if (*c.message) s.expectMessage(c.message, IDOK);
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_X, c.text);
            fw::Exchange dx(dlg, fw::Exchange::Direction::Save);
            double v = 7;
            dx.number(IDC_X, v, b);
            EXPECT_EQ(dx.failed(), *c.message != 0) << c.text;
            if (!dx.failed()) { EXPECT_EQ(v, *fw::parseNumber(c.text)) << c.text; }
            d.end(IDCANCEL);
        });
    }
    const std::vector<Case> counts = {
        {"0", ""}, {"3", ""}, {"10", ""}, {"11", "n：请输入 0 或 1 到 10 之间的整数。"}, {"-1", "n：请输入 0 或 1 到 10 之间的整数。"},
    };
    for (const auto& c : counts) {
        Session s;
        if (*c.message) s.expectMessage(c.message, IDOK);
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_N, c.text);
            fw::Exchange dx(dlg, fw::Exchange::Direction::Save);
            std::int32_t v = 7;
            dx.integer(IDC_N, v, fw::Bounds{1, 10, true});
            EXPECT_EQ(dx.failed(), *c.message != 0) << c.text;
            if (!dx.failed()) { EXPECT_EQ(v, *fw::parseInteger(c.text)) << c.text; }
            d.end(IDCANCEL);
        });
    }
}

// A field that reads a named range tells the watcher its dialog, id, name
// and bounds at every exchange, loading as saving, also after an earlier
// refusal; the refusal still names the field by its label, whatever name
// the range has (a test holds the two together). An empty watcher stops it.
TEST(Dialog, NamedRangesAreToldToTheWatcher) {
    struct Told {
        const fw::Dialog* dialog;
        int id;
        std::string name;
        fw::Bounds bounds;
    };
    std::vector<Told> told;
    fw::watchNamedRanges([&](const fw::Dialog& d, int id, std::string_view name, const fw::Bounds& b) {
        told.push_back({&d, id, std::string(name), b});
    });
    Session s;
    s.expectMessage("x：请输入 0.5 到 10 之间的数值。", IDOK);
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        const fw::Bounds b{0.5, 10};
        double x = 2;
        std::int32_t n = 3;
        fw::Exchange load(dlg, fw::Exchange::Direction::Load);
        load.number(IDC_X, x, b, "table x");
        load.integer(IDC_N, n, fw::Bounds{1, 10}, "table n");
        EXPECT_EQ(d.text(IDC_X), "2");
        d.type(IDC_X, "11");
        fw::Exchange save(dlg, fw::Exchange::Direction::Save);
        save.number(IDC_X, x, b, "table x");   // refused in the label's words
        save.integer(IDC_N, n, fw::Bounds{1, 10}, "table n");
        save.named(IDC_NAME, "own rule", b);
        EXPECT_TRUE(save.failed());
        EXPECT_EQ(x, 2);
        d.end(IDCANCEL);
    });
    ASSERT_EQ(told.size(), 5u);
    const std::pair<int, const char*> expected[] = {
        {IDC_X, "table x"}, {IDC_N, "table n"}, {IDC_X, "table x"}, {IDC_N, "table n"}, {IDC_NAME, "own rule"}};
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].dialog, &dlg) << i;
        EXPECT_EQ(told[i].id, expected[i].first) << i;
        EXPECT_EQ(told[i].name, expected[i].second) << i;
    }
    EXPECT_EQ(told[0].bounds.upper, 10);
    fw::watchNamedRanges({});
    told.clear();
    Session quiet;
    SampleDlg again;
    runSample(quiet, again, [&](Running& d) {
        double x = 2;
        fw::Exchange load(again, fw::Exchange::Direction::Load);
        load.number(IDC_X, x, fw::Bounds{0.5, 10}, "table x");
        d.end(IDCANCEL);
    });
    EXPECT_TRUE(told.empty());
}

TEST(Dialog, DefaultOkKeepsTheDialogOpenWhenExchangeFails) {
    Session s;
    s.expectMessage("n：请输入一个整数。", IDOK);
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        d.type(IDC_N, "17.5");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focused(), IDC_N);
        d.type(IDC_N, "19");
        d.enter();
    });
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_n, 19);
}

TEST(Dialog, LoadingLeavesATextThatAlreadyReadsAsTheValue) {
    struct Case {
        const char* typed;
        double member;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"12.", 12, "12."},         // half typed "12.5" stays under the caret
        {"012", 12, "012"},
        {"12.", 12.5, "12.5"},
        {"x", 0.1 + 0.2, "0.3"},    // "%.15g"
        {"", 1.0 / 3, "0.333333333333333"},
    };
    for (const auto& c : cases) {
        Session s;
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.type(IDC_X, c.typed);
            dlg.m_x = c.member;
            dlg.UpdateData(false);
            EXPECT_EQ(d.text(IDC_X), c.shown) << c.typed;
            d.end(IDCANCEL);
        });
    }
}

TEST(Dialog, QuietReadTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        double number;
        long long integer;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},     {"-", 0, 0},    {"12.", 12, 0},    {"3.5x", 0, 0}, {"-2e", 0, 0},
        {" 7", 7, 7},   {"12abc", 0, 0}, {"1e999", 0, 0},  {"NaN", 0, 0},  {"-4", -4, -4},
    };
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        for (const auto& c : cases) {
            d.type(IDC_NAME, c.text);
            EXPECT_EQ(dlg.readNumber(IDC_NAME), c.number) << c.text;
            EXPECT_EQ(dlg.readInteger(IDC_NAME), c.integer) << c.text;
            EXPECT_EQ(dlg.numberOf(IDC_NAME).has_value(), c.number != 0) << c.text;
        }
        EXPECT_TRUE(s.messages().empty());
        d.end(IDCANCEL);
    });
}

TEST(Dialog, TextLimitsCountCodePage936Bytes) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        // The name is limited to 8 bytes: four Chinese characters.
        d.type(IDC_NAME, "齿轮齿轮齿");
        EXPECT_EQ(d.text(IDC_NAME), "齿轮齿轮");
        // char[8] holds 7 bytes and the zero: "ab" + 2 characters + 1 byte.
        d.type(IDC_CODE, "ab齿轮cd");
        EXPECT_EQ(d.text(IDC_CODE), "ab齿轮c");
        // Digits-only edits take digits only: a key that is none is
        // ignored, a whole text with one is refused, never changed.
        d.typeKeys(IDC_DIGITS, "-1a2");
        EXPECT_EQ(d.text(IDC_DIGITS), "12");
        for (const char* pasted : {"1.5", "-5", "1e999", "2,000", " 3"}) {
            EXPECT_FALSE(d.type(IDC_DIGITS, pasted)) << pasted;
            EXPECT_EQ(d.text(IDC_DIGITS), "12") << pasted;
        }
        EXPECT_TRUE(d.type(IDC_DIGITS, "2000"));
        EXPECT_EQ(d.text(IDC_DIGITS), "2000");
        // Read-only edits take no typing.
        EXPECT_FALSE(d.type(IDC_RESULT, "9"));
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_name, "齿轮齿轮");
    EXPECT_EQ(fw::readField(dlg.m_code), "ab齿轮c");
}

TEST(Dialog, CombosListsTrackbarsAndDatesNotify) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        dlg.log.clear();
        d.select(IDC_LIST, 2);
        EXPECT_EQ(d.text(IDC_LIST), "甲");
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 10", "dropdown 50", "sel 50"}));

        dlg.log.clear();
        d.type(IDC_EDITABLE, "0.4");
        EXPECT_EQ(d.selection(IDC_EDITABLE), -1);
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"setfocus 51", "change 51"}));

        dlg.log.clear();
        EXPECT_TRUE(d.drag(IDC_SLIDER, 55));  // clamped to the range 0..40
        EXPECT_EQ(d.position(IDC_SLIDER), 40);
        EXPECT_EQ(d.text(IDC_RESULT), "40");
        EXPECT_EQ(d.focused(), IDC_EDITABLE);
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"released 70"}));

        dlg.log.clear();
        d.date(IDC_DATE, {2025, 1, 2});
        d.date(IDC_DATE, {2025, 1, 2});      // same date: no second notification
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 51", "setfocus 80", "date 80"}));

        fw::ListView& v = dlg.listView(IDC_VIEW);
        v.insertItem(0, "齿顶");
        v.setItemText(0, 1, "Ok!");
        v.insertItem(1, "根切");
        dlg.log.clear();
        d.clickItem(IDC_VIEW, 1);
        EXPECT_EQ(v.firstSelected(), 1);
        EXPECT_EQ(d.rows(IDC_VIEW).at(0).at(1), "Ok!");
        EXPECT_EQ(dlg.log.back(), "click 60");
        v.deleteAllItems();
        EXPECT_EQ(v.firstSelected(), -1);
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.m_pick, 2);
    EXPECT_EQ(dlg.m_editable, "0.4");
    EXPECT_EQ(dlg.m_pos, 40);
    EXPECT_EQ(dlg.m_date.year, 2025);
}

TEST(Dialog, CancelAsksYesNoAndYesKeepsTheDialogOpen) {
    Session s;
    s.expectMessage("数据尚未保存，是(Yes)否(No)保存数据？", IDYES);
    s.expectMessage("数据尚未保存，是(Yes)否(No)保存数据？", IDNO);
    SampleDlg dlg;
    EXPECT_EQ(runSample(s, dlg, [&](Running& d) {
        d.click(IDCANCEL);
        EXPECT_FALSE(d.ended());
        d.close();  // the close box acts as Cancel
        EXPECT_TRUE(d.ended());
    }), IDCANCEL);
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].icon, fw::MessageIcon::Question);
    EXPECT_EQ(s.messages()[0].buttons, fw::MessageButtons::YesNo);
}

TEST(Dialog, SaveDialogAppendsTheDefaultExtensionAsGiven) {
    struct Case {
        std::optional<std::filesystem::path> answer;
        std::filesystem::path saved;   // empty: cancelled
    };
    const std::vector<Case> cases = {
        {"/tmp/x/gear", "/tmp/x/gear.dat"},
        {"/tmp/x.v1/gear", "/tmp/x.v1/gear.dat"},   // a dot in a folder is not an extension
        {"/tmp/x/gear.txt", "/tmp/x/gear.txt"},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        Session s;
        if (c.answer) s.answerSave(*c.answer);
        else s.cancelFile();
        SampleDlg dlg;
        runSample(s, dlg, [&](Running& d) {
            d.click(IDC_SAVE);
            d.end(IDOK);
        });
        EXPECT_EQ(dlg.m_savedPath, c.saved);
        EXPECT_EQ(dlg.m_saved, !c.saved.empty());
        ASSERT_EQ(s.files().size(), 1u);
        const fw::FileRequest& r = s.files()[0].request;
        EXPECT_EQ(r.mode, fw::FileMode::Save);
        EXPECT_EQ(r.title, "保存样例");
        EXPECT_EQ(r.initialName, "*.dat");
        EXPECT_EQ(r.folder, "/tmp/sample-data");
        ASSERT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters[0].description, "样例数据文件(*.dat)");
        EXPECT_EQ(r.filters[1].patterns, "*.*");
    }
}

TEST(Dialog, CanvasKeepsDrawingOutsidePaintUntilTheNextPaint) {
    Session s;
    SampleDlg dlg;
    runSample(s, dlg, [&](Running& d) {
        ASSERT_EQ(d.canvas().size(), 2u);   // painted when shown: bitmap, line
        EXPECT_EQ(d.canvas()[0].kind, fw::DrawOp::Kind::Bitmap);
        EXPECT_EQ(d.canvas()[0].bitmap, IDB_CHART);
        EXPECT_EQ(d.canvas()[0].clip, (fw::Rect{20, 20, 60, 40}));
        EXPECT_EQ(d.canvas()[1].from, (fw::Point{20, 30}));
        EXPECT_EQ(d.canvas()[1].to, (fw::Point{60, 30}));
        d.click(IDC_SCRIBBLE);
        ASSERT_EQ(d.canvas().size(), 3u);
        EXPECT_EQ(d.canvas()[2].text, "x = 5");
        d.click(IDC_CALC);                  // no repaint: the text stays
        EXPECT_EQ(d.canvas().size(), 3u);
        dlg.invalidate();
        EXPECT_EQ(d.canvas().size(), 2u);
        // The client area follows the template size in dialog units.
        EXPECT_EQ(dlg.clientRect(), (fw::Rect{0, 0, 300, 225}));
        EXPECT_EQ(dlg.trackbar(IDC_SLIDER).rect(), (fw::Rect{15, 30, 29, 180}));
        d.end(IDOK);
    });
}

TEST(Dialog, UnexpectedBoxesAndUnfinishedScriptsFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            Session s;
            s.onDialog(IDD_SAMPLE, [](Running& d) { d.click(IDCANCEL); });
            SampleDlg dlg;
            dlg.DoModal();
        },
        "数据尚未保存");
    EXPECT_NONFATAL_FAILURE(
        {
            Session s;
            s.onDialog(IDD_SAMPLE, [](Running&) {});
            SampleDlg dlg;
            EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        },
        "still open");
    EXPECT_NONFATAL_FAILURE(
        {
            Session s;
            NestedDlg dlg(nullptr);
            dlg.DoModal();
        },
        "unexpected dialog 101");
}
