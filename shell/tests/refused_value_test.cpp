// The life dialogs of both ratings, cylindrical and bevel, take only the NE
// their field shows. A typo refused on leaving the field (beyond NE's range)
// is refused again, with the same words, by 确定 and by Enter: the dialog
// stays open with the typo in the field, and the rating never gets the NE
// from before. Mended, 确定 closes with the NE typed; 取消 leaves whatever
// the field holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bevel/rating/sirrow_factor_dialogs.h"
#include "cylindrical/factor_dialogs.h"
#include "fwtest/script.h"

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
        EXPECT_TRUE(s.messages().front().text.ends_with("1 到 1000000000000 之间的数值。")) << "NE's range";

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

}  // namespace
