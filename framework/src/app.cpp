/*
 * Runs the application around one document template and one main MDI frame, with an installed
 * AppBackend supplying the message loop, popup timers, printing and quitting. App::main calls
 * InitInstance, runs the backend's loop, then closes documents and saves the recent-file list
 * under the registry key that SetRegistryKey names. Command-line files are first offered to an
 * already running instance, and only those it does not answer for open here. Popup windows stay in
 * a shared list so that closePopups can take them down before a modal window opens, and backend
 * calls are skipped whenever no backend is installed.
 */
#include "fw/app.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "fw/registry.h"
#include "modal.h"

namespace fw {

namespace {
// Function-local statics hold the installed backend and the running App; each starts null, so
// callers check before use.
AppBackend*& appBackendSlot() {
    static AppBackend* b = nullptr;
    return b;
}
App*& currentApp() {
    static App* a = nullptr;
    return a;
}
// The popup windows up now (the splash).
std::vector<PopupWindow*>& popupsUp() {
    // Popups join in Create and leave in DestroyWindow or their destructor, so the list holds only
    // popups that are created and not yet destroyed.
    static std::vector<PopupWindow*> p;
    return p;
}
void forgetPopup(PopupWindow* p) { std::erase(popupsUp(), p); }
}  // namespace

namespace detail {
// A popup stays above every other window: a modal window or box about to
// open would lie under it, unseen, with the program waiting on it. The
// popups close first (a splash goes as on its timer).
void closePopups() {
    // The loop walks a copy because DestroyWindow erases the popup from the list; the membership
    // check skips any popup already removed while an earlier one was being destroyed.
    for (PopupWindow* p : std::vector<PopupWindow*>(popupsUp()))
        if (std::find(popupsUp().begin(), popupsUp().end(), p) != popupsUp().end()) p->DestroyWindow();
}
}  // namespace detail

// Returns the backend installed before, so a caller can put it back later; with null installed,
// every backend call in these files is skipped.
AppBackend* setAppBackend(AppBackend* b) {
    AppBackend* old = appBackendSlot();
    appBackendSlot() = b;
    return old;
}
AppBackend* appBackend() { return appBackendSlot(); }

// ---- PopupWindow ----

PopupWindow::~PopupWindow() {
    // Leaving the list first keeps closePopups from reaching a destroyed popup; the backend hears
    // of it here only if the popup was still created, because DestroyWindow has already told it
    // otherwise.
    forgetPopup(this);
    if (m_created)
        if (AppBackend* b = appBackend()) b->popupDestroyed(*this);
}

// Always returns true; the list check keeps a second Create on the same popup from adding it
// twice, and the backend is told only after OnCreate has run.
bool PopupWindow::Create(const Module& module, Rect rect) {
    m_module = &module;
    m_rect = rect;
    m_created = true;
    m_visible = true;
    if (std::find(popupsUp().begin(), popupsUp().end(), this) == popupsUp().end()) popupsUp().push_back(this);
    setClientSize({rect.width(), rect.height()});
    invalidate();   // a new window paints its whole client area before it shows
    OnCreate();
    if (AppBackend* b = appBackend()) b->popupChanged(*this);
    return true;
}

void PopupWindow::CenterWindow(Size screen) {
    int w = m_rect.width(), h = m_rect.height();
    // The size is kept and the popup centred on the given screen: a 400x300 popup on 1920x1080
    // gets left 760, top 390, right 1160, bottom 690. Before Create only m_rect moves and the
    // backend is not told.
    m_rect.left = (screen.width - w) / 2;
    m_rect.top = (screen.height - h) / 2;
    m_rect.right = m_rect.left + w;
    m_rect.bottom = m_rect.top + h;
    if (AppBackend* b = appBackend(); b && m_created) b->popupChanged(*this);
}

void PopupWindow::ShowWindow(bool on) {
    // Setting the same state returns early, so the backend hears only of real changes.
    if (m_visible == on) return;
    m_visible = on;
    if (AppBackend* b = appBackend(); b && m_created) b->popupChanged(*this);
}

void PopupWindow::UpdateWindow() {
    // Paints only when something is invalid (Create invalidates everything), then lets the backend
    // show the result.
    if (needsPaint()) paint();
    if (AppBackend* b = appBackend(); b && m_created) b->popupChanged(*this);
}

void PopupWindow::DestroyWindow() {
    // A second call does nothing, because m_created is cleared below.
    if (!m_created) return;
    // A copy is walked because KillTimer erases from m_timers.
    for (int id : std::vector<int>(m_timers)) KillTimer(id);
    m_created = false;
    m_visible = false;
    forgetPopup(this);
    if (AppBackend* b = appBackend()) b->popupDestroyed(*this);
    PostNcDestroy();   // may delete this
}

void PopupWindow::SetTimer(int id, int ms) {
    // An id is recorded once however often it is set, while the backend receives every request.
    if (std::find(m_timers.begin(), m_timers.end(), id) == m_timers.end()) m_timers.push_back(id);
    if (AppBackend* b = appBackend()) b->startPopupTimer(*this, id, ms);
}

void PopupWindow::KillTimer(int id) {
    auto it = std::find(m_timers.begin(), m_timers.end(), id);
    if (it == m_timers.end()) return;
    m_timers.erase(it);
    if (AppBackend* b = appBackend()) b->stopPopupTimer(*this, id);
}

void PopupWindow::userPopupTimer(int id) {
    // Ticks arriving after KillTimer or DestroyWindow are dropped here instead of reaching
    // OnTimer.
    if (!m_created || std::find(m_timers.begin(), m_timers.end(), id) == m_timers.end()) return;
    OnTimer(id);
}

// ---- RecentFileList ----

void RecentFileList::add(const std::filesystem::path& p) {
    // The path moves to the front, any earlier copy goes, and the list is cut to m_size: with
    // m_size 4 and [a, b, c, d], adding c gives [c, a, b, d], and adding e then gives [e, c, a,
    // b]. Only an empty path normalises to empty, and it is ignored.
    std::filesystem::path n = normalisedPath(p);
    if (n.empty()) return;
    m_files.erase(std::remove(m_files.begin(), m_files.end(), n), m_files.end());
    m_files.insert(m_files.begin(), n);
    if (static_cast<int>(m_files.size()) > m_size) m_files.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::remove(int index) {
    // Out-of-range indexes, negative ones included, are ignored.
    if (index >= 0 && index < static_cast<int>(m_files.size())) m_files.erase(m_files.begin() + index);
}

void RecentFileList::load(std::string_view key) {
    m_files.clear();
    // Values File1 to File<m_size> are read in order; missing or empty ones are skipped and
    // duplicates after normalising keep their first place, so the list never exceeds m_size.
    for (int i = 1; i <= m_size; ++i) {
        auto v = registry::readString(registry::Hive::CurrentUser, key, "File" + std::to_string(i));
        if (!v || v->empty()) continue;
        std::filesystem::path p = normalisedPath(*v);
        if (std::find(m_files.begin(), m_files.end(), p) == m_files.end()) m_files.push_back(p);
    }
}

bool RecentFileList::save(std::string_view key) const {
    bool ok = true;
    for (int i = 1; i <= m_size; ++i) {
        // Every slot up to m_size is written, an empty string past the end of the list, so entries
        // left from a longer earlier list are cleared.
        std::string v = i <= static_cast<int>(m_files.size()) ? m_files[static_cast<std::size_t>(i - 1)].string() : "";
        // The write comes before "&& ok" so one failure does not stop later writes; the result is
        // false if any write failed.
        ok = registry::writeString(key, "File" + std::to_string(i), v) && ok;
    }
    return ok;
}

// ---- App ----

App::App() {
    // The new App becomes the one App::current returns; commands FileMru1 to FileMru1+3 map to
    // list indexes 0 to 3.
    currentApp() = this;
    onCommand(cmd::FileNew, [this] { OnFileNew(); });
    onCommand(cmd::FileOpen, [this] { OnFileOpen(); });
    onCommand(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
    for (int i = 0; i < 4; ++i) onCommand(cmd::FileMru1 + i, [this, i] { OnFileMru(i); });
    onCommand(cmd::AppExit, [this] { exit(); });
}

App::~App() {
    // Documents close while the main frame still exists, since OnCloseDocument removes their child
    // frames from it.
    if (m_template) m_template->CloseAllDocuments();
    m_frame.reset();
    m_template.reset();
    closeShellOpen();
    // The slot is cleared only if no later App has taken it.
    if (currentApp() == this) currentApp() = nullptr;
}

App* App::current() { return currentApp(); }

int App::ExitInstance() { return 0; }

int App::main(std::vector<std::string> args) {
    m_args = std::move(args);
    // A failed InitInstance returns 0 only when every command-line file went to a running instance
    // and none was refused; otherwise it returns 1.
    if (!InitInstance()) {
        ExitInstance();
        return m_handedOver && !m_handOverRefused ? 0 : 1;
    }
    // Without a backend there is no message loop and the run code is 0.
    int code = appBackend() ? appBackend()->run() : 0;
    // When exit() ended the loop it has already closed the documents and saved the list; otherwise
    // that happens here.
    if (!m_exited) {
        if (m_template) m_template->CloseAllDocuments();
        SaveStdProfileSettings();
        m_exited = true;
    }
    int exitCode = ExitInstance();
    // A nonzero code from the loop wins over ExitInstance's.
    return code != 0 ? code : exitCode;
}

void App::SetRegistryKey(std::string_view company) { m_company = std::string(company); }

// Company C and title T give the key Software\C\T.
std::string App::profileKey() const { return "Software\\" + m_company + "\\" + appTitle(); }

void App::LoadStdProfileSettings(int mruCount) {
    // The list is replaced by an empty one of the given capacity and loaded only when
    // SetRegistryKey has named a company; SaveStdProfileSettings skips saving in the same case.
    m_mru = RecentFileList(mruCount);
    if (!m_company.empty()) m_mru.load(profileKey() + "\\Recent File List");
}

void App::SaveStdProfileSettings() {
    if (!m_company.empty()) m_mru.save(profileKey() + "\\Recent File List");
}

void App::AddToRecentFileList(const std::filesystem::path& p) {
    m_mru.add(p);
    // The frame is told so it can refresh the recent-file entries in its menu.
    if (m_frame) m_frame->changed(FrameChange::Menu);
}

void App::AddDocTemplate(std::unique_ptr<DocTemplate> t) { m_template = std::move(t); }

Document* App::OpenDocumentFile(const std::filesystem::path& p) {
    auto d = openDocument(p);
    if (d) return *d;
    // An empty error carries no message, as when there is no template or no main frame to hold the
    // document.
    if (!d.error().empty()) MessageBox(d.error(), {}, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

Expected<Document*, std::string> App::openDocument(const std::filesystem::path& p) {
    if (!m_template) return unexpected(std::string());
    // A file already open is brought forward in its first frame instead of opening a second time;
    // findDocument compares normalised paths.
    if (Document* d = m_template->findDocument(p)) {
        auto frames = d->frames();
        if (!frames.empty()) frames.front()->ActivateFrame();
        return d;
    }
    return m_template->openDocument(normalisedPath(p));
}

std::vector<Document*> App::documents() const {
    return m_template ? m_template->documents() : std::vector<Document*>{};
}

void App::setMainFrame(std::unique_ptr<MdiFrame> f) { m_frame = std::move(f); }

EditView* App::activeView() const {
    // Both follow the active MDI child and return null when there is no frame or no active child.
    MdiChild* c = m_frame ? m_frame->MDIGetActive() : nullptr;
    return c ? c->view() : nullptr;
}

Document* App::activeDocument() const {
    MdiChild* c = m_frame ? m_frame->MDIGetActive() : nullptr;
    return c ? c->document() : nullptr;
}

void App::ParseCommandLine(CommandLineInfo& info) const {
    bool print = false;
    // Index 0 is skipped as the program's own name. Besides the print flags, a '/' argument of up
    // to three characters and any '-' argument are skipped, so an absolute path such as
    // /data/a.cyt stays a file. {prog, "/p", "a.cyt", "-x", "b.cyt"} gives file a.cyt, files
    // [a.cyt, b.cyt] and FilePrint.
    for (std::size_t i = 1; i < m_args.size(); ++i) {
        const std::string& a = m_args[i];
        if (a == "/p" || a == "-p" || a == "/P") {
            print = true;
            continue;
        }
        if (!a.empty() && (a[0] == '/' && a.size() <= 3)) continue;   // other framework flags
        if (!a.empty() && a[0] == '-') continue;
        if (info.file.empty()) info.file = a;
        info.files.emplace_back(a);
    }
    // With no file, the shell command is left as it was.
    if (!info.file.empty()) info.shell = print ? CommandLineInfo::Shell::FilePrint : CommandLineInfo::Shell::FileOpen;
}

bool App::handOverFiles(CommandLineInfo& info) {
    // Runs once per App and only for FileOpen; any later call returns false so the files open
    // here.
    if (m_handOffTried || info.shell != CommandLineInfo::Shell::FileOpen) return false;
    m_handOffTried = true;
    // A running program is asked for each, in order; from the first one it
    // does not answer for (none runs, no answer in time, it is exiting) on,
    // each opens here. What it answered is said to whoever started this one
    // (a terminal, a file manager's log).
    std::vector<std::filesystem::path> files = info.files;
    if (files.empty()) files.push_back(info.file);
    std::size_t handed = 0;
    for (; handed < files.size(); ++handed) {
        const HandOver h = handOver(files[handed]);
        if (h.answer == HandOver::Answer::None) break;
        if (h.answer == HandOver::Answer::Opened) {
            std::printf("%s 已在运行，已由它打开：%s\n", appTitle().c_str(), normalisedPath(files[handed]).c_str());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "%s\n", h.reason.c_str());
            std::fflush(stderr);
            // A refusal still counts as handed over, but main then returns 1.
            m_handOverRefused = true;
        }
    }
    if (handed == files.size()) {
        m_handedOver = true;
        return true;   // this start has done its work
    }
    // For [a, b, c] where a is opened there and b gets no answer, info.files becomes [b, c],
    // info.file becomes b, and false lets them open here.
    info.files.assign(files.begin() + static_cast<long>(handed), files.end());
    info.file = info.files.front();
    return false;
}

bool App::ProcessShellCommand(const CommandLineInfo& info) {
    switch (info.shell) {
    case CommandLineInfo::Shell::FileNew:
        OnFileNew();
        return true;
    case CommandLineInfo::Shell::FileOpen: {
        CommandLineInfo rest = info;
        // True from handOverFiles means the running instance took every file, so false ends this
        // start.
        if (handOverFiles(rest)) return false;
        if (rest.files.empty()) rest.files.push_back(rest.file);
        bool opened = false;
        // True if at least one file opened; each failure that carries a message shows it.
        for (const auto& f : rest.files) opened = OpenDocumentFile(f) != nullptr || opened;
        return opened;
    }
    case CommandLineInfo::Shell::FilePrint: {
        Document* d = OpenDocumentFile(info.file);
        if (!d) return false;
        // The direct-print command goes through the main frame's command routing and its outcome
        // is not checked before the document closes.
        if (m_frame) m_frame->routeCommand(cmd::FilePrintDirect);
        d->OnCloseDocument();
        return false;   // printed: the program ends
    }
    case CommandLineInfo::Shell::FileNothing: return true;
    }
    return true;
}

void App::OnFileNew() {
    // An empty path makes the template open a new untitled document.
    if (m_template) m_template->OpenDocumentFile({});
}

void App::OnFileOpen() {
    if (!m_template) return;
    FileDialog fd(FileMode::Open, {}, {}, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_template->filter());
    fd.setTitle("打开");
    // Cancelling the dialog opens nothing.
    if (fd.DoModal() != IDOK) return;
    OpenDocumentFile(fd.path());
}

// The request carries no title or text and sets the flag that printJob leaves false.
void App::OnFilePrintSetup() { print({"", "", false, true, {}}); }

void App::OnFileMru(int index) {
    if (index < 0 || index >= static_cast<int>(m_mru.files().size())) return;
    std::filesystem::path p = m_mru.files()[static_cast<std::size_t>(index)];
    // An entry that fails to open is dropped from the list and the menu refreshed.
    if (!OpenDocumentFile(p)) {
        m_mru.remove(index);
        if (m_frame) m_frame->changed(FrameChange::Menu);
    }
}

bool App::exit() {
    // A call after a completed exit returns true at once.
    if (m_exited) return true;
    // While its questions are up, a second start opens its files itself.
    m_exiting = true;
    // A Cancel in any save question clears m_exiting and keeps the program running.
    if (m_template && !m_template->SaveAllModified()) {
        m_exiting = false;
        return false;
    }
    // Documents close before the frame is destroyed, and m_exited is set before quit so main does
    // not repeat the cleanup.
    closeShellOpen();
    if (m_template) m_template->CloseAllDocuments();
    SaveStdProfileSettings();
    m_exited = true;
    if (m_frame) m_frame->DestroyWindow();
    if (AppBackend* b = appBackend()) b->quit(0);
    return true;
}

bool App::userInput(const InputMessage& m) { return PreTranslateMessage(m); }

bool App::userKey(std::string_view key) {
    // PreTranslateMessage sees the key first; a true result stops it there.
    if (userInput({InputMessage::Kind::KeyDown, std::string(key)})) return true;
    if (!m_frame) return false;
    // The MDI window keys, as the desktop has them.
    if (key == "Ctrl+F6" || key == "Ctrl+Tab" || key == "Ctrl+Shift+F6" || key == "Ctrl+Shift+Tab") {
        // With Shift the previous window is chosen, without it the next.
        m_frame->userNextWindow(key.find("Shift") == std::string_view::npos);
        return true;
    }
    if (!m_frame->accelerators()) return false;
    // Escape leaves context-help mode only while that mode is on; otherwise it is looked up like
    // any other key.
    if (key == "Escape" && m_frame->contextHelpMode()) {
        m_frame->userEscape();
        return true;
    }
    // The first accelerator whose key string matches exactly wins.
    for (const Accelerator& a : m_frame->accelerators()->keys) {
        if (a.key == key) {
            m_frame->userCommand(a.command);
            return true;
        }
    }
    return false;
}

bool App::print(const PrintRequest& job, bool direct) {
    // The print, preview and page setup dialogs are modal windows too.
    detail::ModalScope scope(nullptr);
    // The backend may decline by returning no value; then, or with no backend, fw::print handles
    // the job and `direct` goes unused.
    if (AppBackend* b = appBackend())
        if (auto r = b->print(job, direct)) return *r;
    return fw::print(job);
}

}  // namespace fw
