// A chart dialog redrawn after its sliders move, in the real window
// (offscreen Qt): each redraw is drawn over the image kept from the last,
// and what it shows is what a fresh render of the final state shows. No
// cross-hair leaves a dot or a line behind.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QSlider>
#include <string>
#include <vector>

#include "bevel/preliminary/a199_dlg.h"
#include "offscreen_dialog.h"

namespace {

// The widget a dialog's canvas is shown in (its controls on it).
QWidget* clientOf(QWidget* top) {
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->property("fwqt.client").isValid()) return w;
    return nullptr;
}

// Pixels where two images differ, "(x,y)" each, the first few.
std::vector<std::string> differences(const QImage& a, const QImage& b, std::size_t most = 12) {
    std::vector<std::string> out;
    if (a.size() != b.size()) return {"sizes differ"};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && out.size() < most)
                out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + " ";
    return s;
}

// The sliders moved as an assistive tool moves them (each move ends with
// "released", so the chart is drawn again over the kept image), then the
// chart painted afresh: the two pictures are the same, pixel for pixel,
// the plot's right-hand column and bottom row among them.
TEST(QtChartRedraw, ARedrawnChartEqualsAFreshRenderOfItsFinalState) {
    OffscreenDialogs<> p("shell_qt_chart_redraw_test");
    CA199Dlg d;
    bool shown = false;
    p.whenRunning([&](QWidget* top) {
        shown = true;
        QWidget* client = clientOf(top);
        ASSERT_NE(client, nullptr);
        auto slider = [&](int id) { return qobject_cast<QSlider*>(fwqt::QtBackend::widgetOf(d.item(id))); };
        QSlider* h = slider(CA199Dlg::IDC_H_SLIDER);
        QSlider* v = slider(CA199Dlg::IDC_V_SLIDER);
        ASSERT_TRUE(h && v);
        pump(20);
        struct Move {
            QSlider* slider;
            int pos;
        };
        // From the far ends (the cross-hair on the plot's right and
        // bottom edges) inwards, then about.
        const Move moves[] = {{h, 200}, {v, 200}, {v, 150}, {v, 90}, {h, 160}, {v, 30}, {h, 90}, {v, 0}, {h, 0},
                              {v, 120}, {h, 40}};
        for (const Move& m : moves) {
            QAccessible::queryAccessibleInterface(m.slider)->valueInterface()->setCurrentValue(m.pos);
            pump(5);
        }
        pump(20);
        ASSERT_EQ(d.m_vPos, 120);
        ASSERT_EQ(d.m_hPos, 40);
        const QImage redrawn = client->grab().toImage();
        d.invalidate();   // painted afresh: the drawing starts over
        pump(30);
        const QImage fresh = client->grab().toImage();
        ASSERT_EQ(redrawn.size(), fresh.size());
        std::vector<std::string> column, row;
        for (int y = d.m_top; y <= d.m_bottom; ++y)
            if (redrawn.pixel(d.m_right, y) != fresh.pixel(d.m_right, y)) column.push_back(std::to_string(y));
        for (int x = d.m_left; x <= d.m_right; ++x)
            if (redrawn.pixel(x, d.m_bottom) != fresh.pixel(x, d.m_bottom)) row.push_back(std::to_string(x));
        EXPECT_TRUE(column.empty()) << "dots left in column " << d.m_right << " at y " << joined(column);
        EXPECT_TRUE(row.empty()) << "dots left in row " << d.m_bottom << " at x " << joined(row);
        const std::vector<std::string> anywhere = differences(redrawn, fresh);
        EXPECT_TRUE(anywhere.empty()) << "pixels left behind: " << joined(anywhere);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(d.DoModal(3.0, 20), IDOK);
    EXPECT_TRUE(shown);
}

}  // namespace
