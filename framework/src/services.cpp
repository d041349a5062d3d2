/*
 * Holds the framework's process-wide state in function-local statics: the installed backend, the
 * application title, the help file, the modal stack and the wait-cursor depth. It also turns
 * high-level requests into plain request structs and hands them to that backend. Message boxes
 * decode a flag word into buttons, icon and default button, and file dialogs parse a bar-separated
 * filter string and then post-process the chosen path. Each modal request opens a ModalScope
 * around its backend call, which closes popups, pushes the modal stack and bumps the openings
 * counter that the sheet code compares against. Help, shell-open and print do nothing when no
 * backend is installed, while backend() throws.
 */
#include "fw/services.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "fw/backend.h"
#include "modal.h"

namespace fw {

namespace {
// Function-local statics are built on first use, so code that runs during another file's static
// initialisation still finds a ready string.
std::string& titleStore() {
    static std::string t;
    return t;
}
std::string& helpStore() {
    static std::string h;
    return h;
}
Backend*& backendSlot() {
    static Backend* b = nullptr;
    return b;
}
int& waitDepth() {
    static int d = 0;
    return d;
}
}  // namespace

namespace detail {
std::vector<ModalEntry>& modalStack() {
    static std::vector<ModalEntry> s;
    return s;
}
// Counts every ModalScope ever opened and is never decremented, so comparing two readings tells
// whether any modal ran in between.
static unsigned g_openings = 0;
unsigned modalOpenings() { return g_openings; }
// Popups are closed before the window is pushed, so the new modal starts with none open above it.
// The counter moves on each opening, including message and file dialogs whose window is null.
ModalScope::ModalScope(Window* w) {
    closePopups();
    modalStack().push_back({w});
    ++g_openings;
}
// Pops the top entry, which relies on scopes being destroyed in reverse order of creation, as
// automatic objects are.
ModalScope::~ModalScope() { modalStack().pop_back(); }
static LastMessage g_lastMessage;
const LastMessage& lastMessage() { return g_lastMessage; }
}  // namespace detail

// Returns the previous backend so a caller can put it back later, as the test session does.
Backend* setBackend(Backend* b) {
    Backend* old = backendSlot();
    backendSlot() = b;
    return old;
}
// Throws std::logic_error instead of returning a null reference when nothing is installed;
// hasBackend lets callers test first.
Backend& backend() {
    if (!backendSlot()) throw std::logic_error("fw: no backend installed");
    return *backendSlot();
}
bool hasBackend() { return backendSlot() != nullptr; }

void setAppTitle(std::string title) { titleStore() = std::move(title); }
const std::string& appTitle() { return titleStore(); }
void setHelpFile(std::string file) { helpStore() = std::move(file); }
const std::string& helpFile() { return helpStore(); }

// Ids without a fixed caption give an empty view. The views point at string literals, so they stay
// valid for the whole run of the program.
std::string_view standardButtonText(int id) {
    switch (id) {
    case IDOK: return "确定";
    case IDCANCEL: return "取消";
    case IDYES: return "是(&Y)";
    case IDNO: return "否(&N)";
    case IDRETRY: return "重试(&R)";
    case IDABORT: return "中止(&A)";
    case IDIGNORE: return "忽略(&I)";
    case IDHELP: return "帮助";
    case ID_APPLY_NOW: return "应用(&A)";
    case ID_WIZBACK: return "< 上一步(&B)";
    case ID_WIZNEXT: return "下一步(&N) >";
    case ID_WIZFINISH: return "完成";
    default: return {};
    }
}

std::vector<int> MessageRequest::answers() const {
    switch (buttons) {
    case MessageButtons::Ok: return {IDOK};
    case MessageButtons::OkCancel: return {IDOK, IDCANCEL};
    case MessageButtons::AbortRetryIgnore: return {IDABORT, IDRETRY, IDIGNORE};
    case MessageButtons::YesNoCancel: return {IDYES, IDNO, IDCANCEL};
    case MessageButtons::YesNo: return {IDYES, IDNO};
    case MessageButtons::RetryCancel: return {IDRETRY, IDCANCEL};
    }
    // Reached only for a buttons value outside the listed enumerators, which then behaves like a
    // single OK button.
    return {IDOK};
}

// An empty caption falls back to the current application title. The low four bits choose the
// buttons, the next four the icon, and bits 8 to 11 the zero-based default button; unrecognised
// values fall to Ok and None.
MessageRequest messageRequest(std::string_view text, std::string_view caption, unsigned flags) {
    MessageRequest m;
    m.text = std::string(text);
    m.caption = caption.empty() ? appTitle() : std::string(caption);
    switch (flags & 0xF) {
    case MB_OKCANCEL: m.buttons = MessageButtons::OkCancel; break;
    case MB_ABORTRETRYIGNORE: m.buttons = MessageButtons::AbortRetryIgnore; break;
    case MB_YESNOCANCEL: m.buttons = MessageButtons::YesNoCancel; break;
    case MB_YESNO: m.buttons = MessageButtons::YesNo; break;
    case MB_RETRYCANCEL: m.buttons = MessageButtons::RetryCancel; break;
    default: m.buttons = MessageButtons::Ok; break;
    }
    switch (flags & 0xF0) {
    case MB_ICONSTOP: m.icon = MessageIcon::Stop; break;
    case MB_ICONQUESTION: m.icon = MessageIcon::Question; break;
    case MB_ICONEXCLAMATION: m.icon = MessageIcon::Exclamation; break;
    case MB_ICONINFORMATION: m.icon = MessageIcon::Information; break;
    default: m.icon = MessageIcon::None; break;
    }
    // The default index is capped at the last button: bits 8 to 11 holding 2 on a Yes/No box give
    // min(2, 1) = 1, the second button.
    int def = static_cast<int>((flags & 0xF00) >> 8);
    m.defaultButton = std::min<int>(def, static_cast<int>(m.answers().size()) - 1);
    return m;
}

int MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    MessageRequest m = messageRequest(text, caption, flags);
    // Opened before the last message is recorded, so the stored openings count already includes
    // this box.
    detail::ModalScope scope(nullptr);
    detail::g_lastMessage = {detail::modalOpenings(), m.text};
    return backend().messageBox(m);
}

int MessageBox(std::string_view text, unsigned flags) { return MessageBox(text, {}, flags); }

std::vector<FileFilter> parseFilter(std::string_view filter) {
    std::vector<FileFilter> out;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) bar = filter.size();
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // "||" ends the list
        std::string pat = i + 1 < parts.size() ? parts[i + 1] : std::string();
        out.push_back({parts[i], pat.empty() ? std::string("*.*") : pat});
    }
    return out;
}

// Adds defaultExt only when the last component has no extension. "gear" with "cyb" or ".cyb"
// becomes "gear.cyb". "gear.txt", a path ending in a separator, or an empty defaultExt return p
// unchanged.
std::filesystem::path withDefaultExtension(const std::filesystem::path& p, std::string_view defaultExt) {
    if (defaultExt.empty() || !p.has_filename() || p.filename().has_extension()) return p;
    std::string ext(defaultExt);
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    std::filesystem::path out = p;
    out += "." + ext;
    return out;
}

namespace {
bool isPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }
}  // namespace

FileDialog::FileDialog(FileMode mode, std::string defaultExt, std::string initialName, unsigned flags,
                       std::string_view filter, Window* parent)
    : m_parent(parent) {
    m_req.mode = mode;
    m_req.defaultExt = std::move(defaultExt);
    m_req.initialName = std::move(initialName);
    m_req.flags = flags;
    m_req.filters = parseFilter(filter);
}

// A path that is empty, is an existing directory, ends without a filename, or has a filename
// without extension is taken as the folder. Otherwise, as with "/data/gear.cyb", the last part
// becomes the initial name and "/data" the folder.
void FileDialog::setInitialFolder(std::filesystem::path folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec) || !folder.has_filename() ||
        !folder.filename().has_extension()) {
        m_req.folder = std::move(folder);
        return;
    }
    m_req.initialName = folder.filename().string();
    m_req.folder = folder.parent_path();
}

int FileDialog::DoModal() {
    std::optional<std::filesystem::path> chosen;
    {
        // The inner block ends the modal scope before the answer is checked, so the stack is
        // popped whatever the answer turns out to be.
        detail::ModalScope scope(nullptr);
        chosen = backend().fileDialog(m_req);
    }
    // A missing answer, an empty one, or a wildcard name such as "*.cyb" counts as cancel and
    // leaves m_path as it was.
    if (!chosen || chosen->empty() || isPattern(chosen->filename().string())) return IDCANCEL;
    std::filesystem::path p = *chosen;
    std::filesystem::path withExt = withDefaultExtension(p, m_req.defaultExt);
    std::error_code ec;
    // Opening keeps an existing file without extension as chosen.
    if (m_req.mode == FileMode::Save || !std::filesystem::exists(p, ec)) p = withExt;
    m_path = p;
    return IDOK;
}

// Drops the leading dot: "gear.cyb" yields "cyb", and a path without extension yields an empty
// string.
std::string FileDialog::GetFileExt() const {
    std::string e = m_path.extension().string();
    return e.empty() ? e : e.substr(1);
}

void htmlHelp(std::string_view target, unsigned command, std::uintptr_t data) {
    if (!hasBackend()) return;
    backend().help({std::string(target), command, data});
}

bool shellOpen(const std::filesystem::path& file, const std::filesystem::path& workingDir) {
    if (!hasBackend()) return false;
    return backend().shellOpen({"open", file, workingDir});
}

bool print(const PrintRequest& job) {
    if (!hasBackend()) return false;
    return backend().print(job);
}

// Only the outermost WaitCursor turns the cursor on, and only the last one destroyed turns it off.
// The depth is counted even when no backend is installed.
WaitCursor::WaitCursor() {
    if (waitDepth()++ == 0 && hasBackend()) backend().setWaitCursor(true);
}
WaitCursor::~WaitCursor() {
    if (--waitDepth() == 0 && hasBackend()) backend().setWaitCursor(false);
}

}  // namespace fw
