// Big reports: a report of 60-byte CR LF lines (code page 936, Chinese and
// ASCII mixed) opened as the program opens it, and a key typed in one.
//
//   ReportDisplayText   the view's text with "\n" line ends (what the window
//                       and the printout are given)
//   ReportOpen          the document read into its view and, with Qt, into
//                       the report window until it has been shown
//   ReportKey           (Qt) one key typed in an open report, until the
//                       window has painted it
//   OneLineOpen         as ReportOpen, a report of one line without a line end
//   OneLineKey          as ReportKey, in that one line
//
// Sizes in MiB. Without Qt only the model's work is measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fw/app.h"
#include "fw/fw.h"
#include "fw/text.h"

#ifdef KAVRIN_BENCH_QT
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "fwqt/app_qt.h"
#include "fwqt/qt_backend.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// One report line: 58 bytes of text in code page 936, then CR LF.
std::string reportLine(std::size_t n) {
    std::string line = fw::gbkFromUtf8("\t齿轮 " + std::to_string(n % 100000) + "\t法向模数 mn = 2.50\tβ = 12°");
    line.resize(58, ' ');
    return line + "\r\n";
}

// A report of about `bytes` bytes (whole lines), as the file holds it.
std::string reportBytes(std::size_t bytes) {
    std::string out;
    out.reserve(bytes + 64);
    for (std::size_t n = 0; out.size() + 60 <= bytes; ++n) out += reportLine(n);
    return out;
}

const fs::path& reportFolder() {
    static const fs::path dir = fs::temp_directory_path() / ("kavrin-report-bench-" + std::to_string(::getpid()));
    return dir;
}

fs::path reportFile(std::size_t mib) {
    const fs::path& dir = reportFolder();
    fs::create_directories(dir);
    fs::path p = dir / ("report-" + std::to_string(mib) + "mib.cyt");
    if (!fs::exists(p)) std::ofstream(p, std::ios::binary) << reportBytes(mib * kMiB);
    return p;
}

// The same report with its line ends left out: one line.
fs::path oneLineFile(std::size_t mib) {
    const fs::path& dir = reportFolder();
    fs::create_directories(dir);
    fs::path p = dir / ("one-line-" + std::to_string(mib) + "mib.cyt");
    if (!fs::exists(p)) {
        std::string bytes = reportBytes(mib * kMiB);
        std::erase_if(bytes, [](char c) { return c == '\r' || c == '\n'; });
        std::ofstream(p, std::ios::binary) << bytes;
    }
    return p;
}

void ReportDisplayText(benchmark::State& state) {
    const auto mib = static_cast<std::size_t>(state.range(0));
    fw::EditView view;
    view.SetWindowText(fw::utf8FromGbk(reportBytes(mib * kMiB)));
    for (auto _ : state) benchmark::DoNotOptimize(view.displayText());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * view.text().size()));
}
BENCHMARK(ReportDisplayText)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

// A bare application with one document type, as the program makes it.
enum : int { IDR_FRAME = 1, IDR_REPORT = 2 };

const fw::Module& benchModule() {
    static fw::Module m = [] {
        fw::Module mod("report-bench");
        mod.addString(IDR_FRAME, "Kavrin");
        mod.addString(IDR_REPORT, "\n报告\n报告\n计算报告 (*.cyt)\n.cyt\nKavrin.Document\nKavrin Document");
        fw::Menu menu{.id = IDR_FRAME, .items = {{.command = 0, .text = "文件(&F)",
                                                  .children = {{.command = fw::cmd::FileOpen, .text = "打开(&O)"}}}}};
        mod.addMenu(menu);
        menu.id = IDR_REPORT;
        mod.addMenu(menu);
        return mod;
    }();
    return m;
}

#ifdef KAVRIN_BENCH_QT
void pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}
#endif

// A bare application with its frame shown, as the program makes it; once per
// run, ended by main before Qt ends.
struct Session {
#ifdef KAVRIN_BENCH_QT
    fwqt::QtBackend backend;
    fwqt::AppBackendQt appBackend;
#endif
    std::unique_ptr<fw::App> app;

    Session() {
#ifdef KAVRIN_BENCH_QT
        fw::setBackend(&backend);
        fw::setAppBackend(&appBackend);
#endif
        app = std::make_unique<fw::App>();
        app->AddDocTemplate(std::make_unique<fw::DocTemplate>(
            benchModule(), IDR_REPORT, [] { return std::make_unique<fw::Document>(); },
            [] { return std::make_unique<fw::MdiChild>(); }, [] { return std::make_unique<fw::EditView>(); }));
        auto frame = std::make_unique<fw::MdiFrame>();
        fw::MdiFrame* f = frame.get();
        app->setMainFrame(std::move(frame));
        f->LoadFrame(benchModule(), IDR_FRAME);
        f->ShowWindow(fw::ShowCmd::Maximized);
#ifdef KAVRIN_BENCH_QT
        if (QMainWindow* w = appBackend.mainWindow()) w->resize(1024, 768);
        pump();
#endif
    }
    ~Session() {
        app.reset();
#ifdef KAVRIN_BENCH_QT
        pump();
        fw::setAppBackend(nullptr);
        fw::setBackend(nullptr);
#endif
    }
};
std::unique_ptr<Session> session;

fw::App& app() {
    if (!session) session = std::make_unique<Session>();
    return *session->app;
}

fw::Document* open(const fs::path& p) {
    auto d = app().openDocument(p);
    if (!d) return nullptr;
#ifdef KAVRIN_BENCH_QT
    pump();   // until the window has shown it
#else
    benchmark::DoNotOptimize((*d)->firstView()->displayText());   // what a window is given
#endif
    return *d;
}

void close(fw::Document* d) {
    if (d) d->OnCloseDocument();
#ifdef KAVRIN_BENCH_QT
    pump();
#endif
}

void openEach(benchmark::State& state, const fs::path& file) {
    app();
    for (auto _ : state) {
        fw::Document* d = open(file);
        if (!d) {
            state.SkipWithError("the report did not open");
            break;
        }
        state.PauseTiming();
        close(d);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}

void ReportOpen(benchmark::State& state) { openEach(state, reportFile(static_cast<std::size_t>(state.range(0)))); }
BENCHMARK(ReportOpen)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

void OneLineOpen(benchmark::State& state) { openEach(state, oneLineFile(static_cast<std::size_t>(state.range(0)))); }
BENCHMARK(OneLineOpen)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

#ifdef KAVRIN_BENCH_QT
// A letter typed in the middle of the report, then Backspace, one key per
// iteration, each until the window has painted it.
void typeIn(benchmark::State& state, const fs::path& file) {
    fw::Document* d = open(file);
    QPlainTextEdit* edit = nullptr;
    app();
    if (QMainWindow* w = session->appBackend.mainWindow())
        for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
            if (e->isVisible()) edit = e;
    if (!d || !edit) {
        state.SkipWithError("no report window");
        return;
    }
    QTextCursor c = edit->textCursor();
    c.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(c);
    edit->setFocus();
    pump();
    const std::size_t before = d->firstView()->text().size();
    bool letter = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("x") : QString());
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, press.text());
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        pump();
        letter = !letter;
    }
    if (d->firstView()->text().size() != before + (letter ? 0 : 1)) state.SkipWithError("the keys did not reach the document");
    d->SetModifiedFlag(false);
    close(d);
}

void ReportKey(benchmark::State& state) { typeIn(state, reportFile(static_cast<std::size_t>(state.range(0)))); }
BENCHMARK(ReportKey)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

void OneLineKey(benchmark::State& state) { typeIn(state, oneLineFile(static_cast<std::size_t>(state.range(0)))); }
BENCHMARK(OneLineKey)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef KAVRIN_BENCH_QT
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fwqt::Application qapp(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session.reset();
    std::error_code ec;
    fs::remove_all(reportFolder(), ec);
    return 0;
}
