// The life dialogs of both ratings, cylindrical and bevel, take only the NE
// their field shows. A typo refused on leaving the field (beyond NE's range)
// is refused again, with the same words, by 确定 and by Enter: the dialog
// stays open with the typo in the field, and the rating never gets the NE
// from before. Mended, 确定 closes with the NE typed; 取消 leaves whatever
// the field holds.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bevel/rating/sirrow_factor_dialogs.h"
#include "common/dialogs/bending_life_dialog.h"
#include "cylindrical/factor_dialogs.h"
#include "cylindrical/tests/worked_example.h"
#include "every_dialog_class.h"
#include "fw/sheet.h"
#include "fwtest/script.h"
#include "shell_fixture.h"

namespace {

using fwtest::Running;

struct LifeDialog {
    const char* name;
    int idd;
    int field;            // the field NE is formed from
    const char* typo;     // an NE beyond 10^12 cycles
    const char* mended;
    double ne;            // the NE the mended text gives
    std::function<std::pair<int, double>()> run;   // end code and the NE read on it
};

template <class D>
std::pair<int, double> runDialog() {
    D dlg;
    const int code = dlg.DoModal();
    return {code, dlg.m_dNe};
}

const std::vector<LifeDialog>& lifeDialogs() {
    // NE = the multiplier × 10^6 in the bending dialogs (their box opens at 10＾6).
    static const std::vector<LifeDialog> rows = {
        {"cylindrical contact life", CCyProofZnDlg::IDD, CCyProofZnDlg::IDC_NE, "7.2e12", "7.2e10", 7.2e10,
         runDialog<CCyProofZnDlg>},
        {"cylindrical bending life", CCyProofWynDlg::IDD, CCyProofWynDlg::IDC_MULTIPLIER, "72000000", "72000", 7.2e10,
         runDialog<CCyProofWynDlg>},
        {"bevel contact life", CSirrowHznDlg::IDD, CSirrowHznDlg::IDC_NE, "7.2e12", "7.2e10", 7.2e10,
         runDialog<CSirrowHznDlg>},
        {"bevel bending life", CSirrowWynDlg::IDD, CSirrowWynDlg::IDC_MULTIPLIER, "72000000", "72000", 7.2e10,
         runDialog<CSirrowWynDlg>},
    };
    return rows;
}

TEST(RefusedValue, LifeDialogsTakeOnlyTheNeTheirFieldShows) {
    for (const LifeDialog& row : lifeDialogs()) {
        SCOPED_TRACE(row.name);
        fwtest::Session s;
        s.onDialog(row.idd, [&](Running& d) {
            s.answerMessage(IDOK);
            d.type(row.field, row.typo);
            EXPECT_FALSE(d.leave());
            const std::vector<std::pair<const char*, std::function<bool()>>> presses = {
                {"确定", [&] { return d.click(IDOK); }},
                {"Enter", [&] { return d.enter(); }},
                {"确定 once more", [&] { return d.click(IDOK); }},
            };
            for (const auto& [name, press] : presses) {
                s.answerMessage(IDOK);
                EXPECT_FALSE(press()) << name;
                EXPECT_FALSE(d.ended()) << name;
                EXPECT_EQ(d.focused(), row.field) << name;
                EXPECT_EQ(d.text(row.field), row.typo) << name;
            }
            d.type(row.field, row.mended);
            EXPECT_TRUE(d.click(IDOK));
        });
        const auto [code, ne] = row.run();
        EXPECT_EQ(code, IDOK);
        EXPECT_DOUBLE_EQ(ne, row.ne);
        ASSERT_EQ(s.messages().size(), 4u);
        for (const auto& m : s.messages()) EXPECT_EQ(m.text, s.messages().front().text) << "the same refusal";
        EXPECT_NE(s.messages().front().text.find("1 到 1000000000000 之间"), std::string::npos) << "NE's range";

        s.onDialog(row.idd, [&](Running& d) {
            s.answerMessage(IDOK);
            d.type(row.field, row.typo);
            EXPECT_FALSE(d.leave());
            EXPECT_TRUE(d.click(IDCANCEL));
        });
        EXPECT_EQ(row.run().first, IDCANCEL);
        EXPECT_EQ(s.messages().size(), 5u) << "Cancel asks nothing";
        EXPECT_TRUE(s.allUsed());
    }
}

// ---- every window: no choice takes a refused text ----

// What a user sees of a window's controls: every text, check, selection,
// position and date (statics aside: a refusal may write its hint there).
std::string shown(const fw::Dialog& d) {
    std::ostringstream out;
    for (const auto& c : d.controls()) {
        switch (c->kind()) {
        case fw::Kind::Static:
        case fw::Kind::GroupBox:
        case fw::Kind::Picture: continue;
        default: break;
        }
        out << c->id() << "=" << c->text();
        if (auto* b = dynamic_cast<const fw::Button*>(c.get())) out << (b->checked() ? "+" : "");
        if (auto* cb = dynamic_cast<const fw::ComboBox*>(c.get())) out << "#" << cb->curSel();
        if (auto* lb = dynamic_cast<const fw::ListBox*>(c.get())) out << "#" << lb->curSel();
        if (auto* lv = dynamic_cast<const fw::ListView*>(c.get())) out << "#" << lv->firstSelected() << "/" << lv->itemCount();
        if (auto* t = dynamic_cast<const fw::Trackbar*>(c.get())) out << "@" << t->pos();
        if (auto* dp = dynamic_cast<const fw::DatePicker*>(c.get()))
            out << "@" << dp->date().year << "-" << dp->date().month << "-" << dp->date().day;
        out << ";";
    }
    return out.str();
}

bool usable(const fw::Control& c) { return c.enabled() && c.visible(); }

// The choices a window offers: each control that takes one, used once.
struct Choice {
    int id;
    std::string what;
    std::function<bool(Running&)> use;
};

std::vector<Choice> choicesOf(Running& r) {
    std::vector<Choice> out;
    for (const auto& c : r.dialog().controls()) {
        if (!usable(*c) || c->id() == fw::IDC_STATIC) continue;
        const int id = c->id();
        switch (c->kind()) {
        case fw::Kind::RadioButton: out.push_back({id, "radio " + c->text(), [id](Running& d) { return d.click(id); }}); break;
        case fw::Kind::CheckBox: out.push_back({id, "check " + c->text(), [id](Running& d) { return d.click(id); }}); break;
        case fw::Kind::ComboBox:
        case fw::Kind::ListBox:
            if (r.items(id).size() > 1)
                out.push_back({id, "list", [id](Running& d) {
                                   const int n = static_cast<int>(d.items(id).size());
                                   return d.select(id, (d.selection(id) + 1 + n) % n);
                               }});
            break;
        case fw::Kind::ListView:
            out.push_back({id, "list view", [id](Running& d) {
                               return d.rows(id).empty() ? d.click(id) : d.clickItem(id, 0);
                           }});
            break;
        case fw::Kind::Trackbar:
            out.push_back({id, "slider", [id](Running& d) {
                               const auto& t = static_cast<const fw::Trackbar&>(d.dialog().item(id));
                               return d.drag(id, t.pos() == t.rangeMin() ? t.rangeMax() : t.rangeMin());
                           }});
            break;
        case fw::Kind::DatePicker:
            out.push_back({id, "date", [id](Running& d) { return d.date(id, {2001, 2, 3}); }});
            break;
        default: break;
        }
    }
    if (fw::PropertySheet* sheet = r.sheet(); sheet && !sheet->isWizard() && sheet->GetPageCount() > 1) {
        const int other = sheet->GetActiveIndex() == 0 ? 1 : 0;
        out.push_back({0, "another page", [other](Running& d) { return d.page(other); }});
    }
    return out;
}

// Every dialog class and every page of the two sheets: the first field that
// refuses one of a few texts a user might leave there refuses it on leaving,
// keeps it when left again, and then every control that takes a choice (a
// radio button, a check box, a list or combo box, a list view, a slider, a
// date, another page) refuses it again and changes nothing the window shows.
TEST_F(ShellTest, NoChoiceInAnyWindowTakesARefusedText) {
    const std::vector<const char*> texts = {"abc", "0", "-1", "1e300"};
    int depth = 0;
    std::function<void(Running&)> each;
    s.tolerate([&](Running& r) {
        if (depth > 0) return r.end(fw::IDCANCEL);
        ++depth;
        each(r);
        --depth;
        if (!r.ended()) r.end(fw::IDCANCEL);
    });
    int windowsTried = 0, choicesTried = 0;
    for (const auto& e : kavrin_shell_test::everyWindow()) {
        // Which field refuses which text, and the choices beside it.
        int field = 0;
        std::string text;
        std::vector<Choice> choices;
        each = [&](Running& r) {
            choices = choicesOf(r);
            for (const auto& c : r.dialog().controls()) {
                auto* ed = dynamic_cast<const fw::Edit*>(c.get());
                if (!ed || !usable(*ed) || ed->readOnly() || ed->digitsOnly() || c->id() == fw::IDC_STATIC) continue;
                for (const char* t : texts) {
                    if (r.ended() || !r.type(c->id(), t)) break;
                    r.leave();
                    if (!r.ended() && r.refused(c->id())) {
                        field = c->id();
                        text = t;
                        return;
                    }
                }
                if (r.ended()) return;
            }
        };
        e.run();
        if (!field) continue;
        ++windowsTried;
        for (const Choice& choice : choices) {
            SCOPED_TRACE(std::string(e.name) + ": field " + std::to_string(field) + " \"" + text + "\", then " + choice.what +
                         " (" + std::to_string(choice.id) + ")");
            each = [&](Running& r) {
                r.type(field, text);
                r.leave();
                ASSERT_TRUE(r.refused(field));
                r.leave();   // left again: the text stays, the focus goes on
                ASSERT_FALSE(r.ended());
                ASSERT_EQ(r.text(field), text);
                ASSERT_TRUE(r.refused(field));
                const std::string before = shown(r.dialog());
                const int page = r.sheet() ? r.activePage() : 0;
                EXPECT_FALSE(choice.use(r));
                ASSERT_FALSE(r.ended());
                if (r.sheet()) {
                    EXPECT_EQ(r.activePage(), page);
                }
                EXPECT_EQ(shown(r.dialog()), before);
                EXPECT_TRUE(r.refused(field));
            };
            e.run();
            ++choicesTried;
        }
    }
    s.tolerate(nullptr);
    // The walk reaches most windows (a few have no field that refuses these
    // texts, or none beside a choice).
    EXPECT_GE(windowsTried, 30);
    EXPECT_GE(choicesTried, 100);
}

// ---- the examples users met, each with its valid twin ----

std::string checks(Running& d, std::initializer_list<int> ids) {
    std::string out;
    for (int id : ids) out += d.checked(id) ? '1' : '0';
    return out;
}

template <class D>
int runModal() {
    D dlg;
    return dlg.DoModal();
}

// The worked example at 40 kW, calculated.
void preliminaryAt40kW(Running& d) {
    cylindrical_test::enterWorkedExample(d);
    d.type(CypreDlg::IDC_P, "40");
    d.leave();
    d.click(CypreDlg::IDC_CALC);
}

struct Example {
    const char* name;
    int idd;
    std::function<int()> run;
    std::function<void(Running&)> setup;
    int field;
    const char* refused;   // refused when the field is left
    const char* valid;     // its twin, taken
    std::function<bool(Running&)> act;
    std::function<std::string(Running&)> shows;   // what the act changes
    bool twinChanges;      // the valid twin's act changes what `shows` reads
};

const std::vector<Example>& examples() {
    using P = CypreDlg;
    using Wyn = CCyProofWynDlg;
    using SWyn = CSirrowWynDlg;
    using Zr = CCyProofZrDlg;
    using SZr = CSirrowHzrDlg;
    using Zw = CCyProofZhwDlg;
    using SZw = CSirrowZwDlg;
    auto results = [](Running& d) {
        return d.text(P::IDC_MN) + "|" + d.text(P::IDC_A) + "|" + d.text(P::IDC_T) + "|" +
               checks(d, {P::IDC_EXTERNAL, P::IDC_INTERNAL, P::IDC_BY_POWER, P::IDC_BY_TORQUE, P::IDC_STEADY,
                          P::IDC_MODERATE, P::IDC_HEAVY});
    };
    auto click = [](int id) { return [id](Running& d) { return d.click(id); }; };
    auto none = [](Running&) {};
    auto at7 = [](Running& d) { d.selectText(Wyn::IDC_CYCLES, "10＾7"); };
    auto typedAt7 = [](Running& d) {
        d.type(SWyn::IDC_CYCLES, "10^7");
        d.leave();
    };
    auto materials = [](int first) {
        return [first](Running& d) { return checks(d, {first, first + 1, first + 2, first + 3}); };
    };
    auto classes = [](int first) {
        return [first](Running& d) { return checks(d, {first, first + 1, first + 2, first + 3, first + 4}); };
    };
    auto flanks = [](Running& d) { return checks(d, {Zw::IDC_PINION, Zw::IDC_PINION + 1, Zw::IDC_GEAR, Zw::IDC_GEAR + 1}); };
    auto ended = [](Running& d) { return std::string(d.ended() ? "ended" : "open"); };
    static const std::vector<Example> rows = {
        // 预定计算: a typo in P beside the radio buttons that recalculate.
        {"预定计算 P, 内啮合", P::IDD, runModal<P>, preliminaryAt40kW, P::IDC_P, "400 kW", "400", click(P::IDC_INTERNAL),
         results, true},
        {"预定计算 P, 外啮合", P::IDD, runModal<P>, preliminaryAt40kW, P::IDC_P, "400 kW", "400", click(P::IDC_EXTERNAL),
         results, true},
        {"预定计算 P, 按功率", P::IDD, runModal<P>, preliminaryAt40kW, P::IDC_P, "400 kW", "400", click(P::IDC_BY_POWER),
         results, true},
        {"预定计算 P, 较大冲击", P::IDD, runModal<P>, preliminaryAt40kW, P::IDC_P, "400 kW", "400", click(P::IDC_HEAVY),
         results, true},
        {"预定计算 ni, 内啮合", P::IDD, runModal<P>, preliminaryAt40kW, P::IDC_NI, "96O", "1450", click(P::IDC_INTERNAL),
         results, true},
        // The bending-life dialogs: a multiplier beyond NE's range, then a material.
        {"弯曲寿命 (cylindrical), material", Wyn::IDD, runModal<Wyn>, at7, Wyn::IDC_MULTIPLIER, "200000", "20000",
         click(Wyn::IDC_MATERIAL + 2), materials(Wyn::IDC_MATERIAL), true},
        {"弯曲寿命 (bevel), material", SWyn::IDD, runModal<SWyn>, typedAt7, SWyn::IDC_MULTIPLIER, "200000", "20000",
         click(SWyn::IDC_MATERIAL + 2), materials(SWyn::IDC_MATERIAL), true},
        {"弯曲寿命 (cylindrical), 确定", Wyn::IDD, runModal<Wyn>, at7, Wyn::IDC_MULTIPLIER, "200000", "20000",
         click(IDOK), ended, true},
        // Roughness and work hardening: a value beyond the field's range, then a radio button or 确定.
        {"粗糙度 (cylindrical), class", Zr::IDD, runModal<Zr>, none, Zr::IDC_RA, "200", "1.6", click(Zr::IDC_CLASS + 2),
         classes(Zr::IDC_CLASS), true},
        {"粗糙度 (bevel), class", SZr::IDD, runModal<SZr>, none, SZr::IDC_RA, "200", "1.6", click(SZr::IDC_CLASS + 2),
         classes(SZr::IDC_CLASS), true},
        {"粗糙度 (cylindrical), 确定", Zr::IDD, runModal<Zr>, none, Zr::IDC_RA, "200", "1.6", click(IDOK), ended, true},
        {"加工硬化 (cylindrical), flank", Zw::IDD, runModal<Zw>, none, Zw::IDC_HB, "2000", "300", click(Zw::IDC_PINION + 1),
         flanks, true},
        {"加工硬化 (bevel), flank", SZw::IDD, runModal<SZw>, none, SZw::IDC_HB, "2000", "300", click(SZw::IDC_PINION + 1),
         flanks, true},
        {"加工硬化 (bevel), 确定", SZw::IDD, runModal<SZw>, none, SZw::IDC_HB, "2000", "300", click(IDOK), ended, true},
    };
    return rows;
}

// Each example: the refused text, left again (it stays), then the control
// that used to swap it for the accepted value: refused again with the same
// words, nothing changes, the text stays. Its valid twin: the same control
// acts as it did before.
TEST(RefusedValue, TheExamplesUsersMetRefuseAgainAndTheirTwinsAct) {
    for (const Example& e : examples()) {
        SCOPED_TRACE(e.name);
        fwtest::Session s;
        s.tolerate([](Running& r) { r.end(IDCANCEL); });   // a dialog the twin's act opens
        std::string refusal;
        s.onDialog(e.idd, [&](Running& d) {
            e.setup(d);
            const std::size_t before = s.messages().size();
            d.type(e.field, e.refused);
            d.leave();
            ASSERT_TRUE(d.refused(e.field));
            ASSERT_EQ(s.messages().size(), before + 1);
            refusal = s.messages().back().text;
            d.leave();
            const std::string shown = e.shows(d);
            EXPECT_FALSE(e.act(d));
            ASSERT_EQ(s.messages().size(), before + 2);
            EXPECT_EQ(s.messages().back().text, refusal) << "the same words";
            EXPECT_EQ(e.shows(d), shown);
            EXPECT_EQ(d.text(e.field), e.refused);
            EXPECT_EQ(d.focused(), e.field);
            if (!d.ended()) d.end(IDCANCEL);
        });
        e.run();
        s.onDialog(e.idd, [&](Running& d) {
            e.setup(d);
            const std::size_t before = s.messages().size();
            d.type(e.field, e.valid);
            d.leave();
            EXPECT_FALSE(d.refused(e.field));
            const std::string shown = e.shows(d);
            EXPECT_TRUE(e.act(d));
            EXPECT_EQ(s.messages().size(), before);
            if (e.twinChanges) {
                EXPECT_NE(e.shows(d), shown);
            }
            if (!d.ended()) d.end(IDCANCEL);
        });
        e.run();
    }
}

// The power of ten changes what the multiplier means: chosen from the list
// after a multiplier it refused, a power that makes NE fit takes the
// multiplier (200000 × 10^6 = 2e11), and 确定 closes with that NE. The
// bevel dialog's box also takes a typed power: 确定 then checks the
// multiplier against it.
TEST(RefusedValue, APowerOfTenThatMakesTheMultiplierFitTakesIt) {
    using D = kavrin::BendingLifeDialog;
    struct Life {
        const char* name;
        int idd;
        bool typed;
        std::function<std::pair<int, double>()> run;
    };
    const std::vector<Life> lifes = {
        {"cylindrical", CCyProofWynDlg::IDD, false, runDialog<CCyProofWynDlg>},
        {"bevel", CSirrowWynDlg::IDD, false, runDialog<CSirrowWynDlg>},
        {"bevel, the power typed", CSirrowWynDlg::IDD, true, runDialog<CSirrowWynDlg>},
    };
    for (const Life& l : lifes) {
        SCOPED_TRACE(l.name);
        fwtest::Session s;
        s.answerMessage(IDOK);
        s.onDialog(l.idd, [&](Running& d) {
            d.selectText(D::IDC_CYCLES, "10＾7");
            d.type(D::IDC_MULTIPLIER, "200000");   // 2e12
            d.leave();
            ASSERT_TRUE(d.refused(D::IDC_MULTIPLIER));
            if (l.typed) {
                d.type(D::IDC_CYCLES, "10^6");
                d.leave();
            } else {
                EXPECT_TRUE(d.selectText(D::IDC_CYCLES, "10＾6"));
                EXPECT_FALSE(d.refused(D::IDC_MULTIPLIER));
            }
            EXPECT_TRUE(d.click(IDOK));
        });
        const auto [code, ne] = l.run();
        EXPECT_EQ(code, IDOK);
        EXPECT_DOUBLE_EQ(ne, 2e11);
        ASSERT_EQ(s.messages().size(), 1u);
        EXPECT_NE(s.messages()[0].text.find("系数"), std::string::npos) << "names the multiplier";
        EXPECT_NE(s.messages()[0].text.find("100000 之间"), std::string::npos) << "its range at 10^7";
    }
}

// Typing the refused text again is an edit: it is checked again, and
// 执行计算 still refuses it.
TEST(RefusedValue, TheSameTextTypedAgainIsCheckedAgain) {
    using P = CypreDlg;
    fwtest::Session s;
    s.onDialog(P::IDD, [&](Running& d) {
        preliminaryAt40kW(d);
        const std::string mn = d.text(P::IDC_MN);
        for (int time = 0; time < 2; ++time) {
            s.answerMessage(IDOK);
            d.type(P::IDC_NI, "1000001");
            EXPECT_FALSE(d.leave()) << time;
            EXPECT_TRUE(d.refused(P::IDC_NI)) << time;
        }
        d.leave();
        s.answerMessage(IDOK);
        EXPECT_FALSE(d.click(P::IDC_CALC));
        EXPECT_EQ(d.text(P::IDC_NI), "1000001");
        EXPECT_EQ(d.text(P::IDC_MN), mn);
        d.end(IDCANCEL);
    });
    runModal<P>();
    ASSERT_EQ(s.messages().size(), 3u);
    for (const auto& m : s.messages()) EXPECT_EQ(m.text, s.messages().front().text);
    EXPECT_NE(s.messages().front().text.find("输入转速 ni"), std::string::npos);
}

}  // namespace
