// A chart redrawn from its slider, in the real window (Qt, offscreen): the
// bevel preliminary design's tooth form factor chart (Yf0 over Zv, βm 20°),
// its vertical slider moved by the arrow keys. Every key step lets the thumb
// go, and every release draws the chart again.
//
//   ChartRelease    one Up or Down key on a freshly painted chart, until the
//                   window has painted it
//   ChartKeySweep   the thumb from the bottom to the top by 200 Up keys, as a
//                   keyboard user (or a held key) moves it; s/key is the time
//                   per key
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "bevel/preliminary/yf_dlg.h"
#include "fwqt/qt_backend.h"

namespace {

void pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}

void key(QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

fwqt::QtBackend* backendOfRun = nullptr;

// Runs body(dialog, vertical slider) while the chart dialog is up.
void withChart(benchmark::State& state, const std::function<void(CYfDlg&, QWidget*)>& body) {
    fwqt::QtBackend& backend = *backendOfRun;
    CYfDlg dlg;
    dlg.prepare(0.4, 20, 28.5, 0.2);
    bool ran = false;
    backend.setShownHook([&](fw::Window&, QWidget* top) {
        backend.setShownHook({});
        QTimer::singleShot(0, top, [&] {
            QWidget* slider = fwqt::QtBackend::widgetOf(dlg.item(CYfDlg::IDC_V_SLIDER));
            if (slider) {
                slider->setFocus();
                pump();
                body(dlg, slider);
                ran = true;
            }
            dlg.EndDialog(IDCANCEL);
        });
    });
    dlg.DoModal();
    if (!ran) state.SkipWithError("the chart dialog did not show");
}

// The chart painted afresh, as when the dialog first shows.
void freshPaint(CYfDlg& dlg) {
    dlg.invalidate();
    pump();
}

void ChartRelease(benchmark::State& state) {
    withChart(state, [&](CYfDlg& dlg, QWidget* slider) {
        bool up = true;
        for (auto _ : state) {
            state.PauseTiming();
            freshPaint(dlg);
            state.ResumeTiming();
            key(slider, up ? Qt::Key_Up : Qt::Key_Down);
            pump();
            up = !up;
        }
    });
}
BENCHMARK(ChartRelease)->Unit(benchmark::kMillisecond);

void ChartKeySweep(benchmark::State& state) {
    constexpr int kKeys = kavrin::ChartDialog::chartRange;
    withChart(state, [&](CYfDlg& dlg, QWidget* slider) {
        for (auto _ : state) {
            state.PauseTiming();
            key(slider, Qt::Key_End);
            freshPaint(dlg);
            state.ResumeTiming();
            for (int i = 0; i < kKeys; ++i) {
                key(slider, Qt::Key_Up);
                pump();
            }
        }
        if (dlg.trackbar(CYfDlg::IDC_V_SLIDER).pos() != 0) state.SkipWithError("the keys did not move the thumb");
    });
    state.counters["s/key"] = benchmark::Counter(kKeys, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(ChartKeySweep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fwqt::Application qapp(argc, argv);
    fwqt::QtBackend backend;
    fw::Backend* previous = fw::setBackend(&backend);
    backendOfRun = &backend;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fw::setBackend(previous);
    return 0;
}
