/*
 * Provides the document/view core: a DocTemplate owns every Document, builds each one's MDI child
 * and EditView, and opens, saves and closes them. An EditView keeps its text as UTF-8 with CR LF
 * line ends and counts positions both in bytes and in the widget's UTF-16 units. A lazily built
 * line index (m_lines, m_units) maps units to bytes so that single replacements reported by the
 * widget can be applied in place, and whole-text edits serve as the fallback. Each edit keeps one
 * undo step. Documents load and store through their first view using utf8FromGbk and gbkFromUtf8.
 */
#include <algorithm>
#include <system_error>

#include "fw/app.h"
#include "fw/file.h"
#include "fw/text.h"

namespace fw {

namespace {
// Shared by all views and used only when the backend does not take the edit commands.
std::string& clipboardStore() {
    static std::string c;
    return c;
}

// The longest walk inside a line from one known place of the line index.
constexpr std::size_t kIndexStride = 4096;

// A byte from 0xF0 to 0xF7 starts a four-byte UTF-8 sequence, which the widget counts as two units
// (a surrogate pair); continuation bytes 10xxxxxx count as none.
bool isLead4(unsigned char c) { return c >= 0xf0 && c <= 0xf7; }
bool isContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The widget's characters (UTF-16 code units) of UTF-8 text whose line ends
// are all CR LF (each one character).
std::size_t widgetUnits(std::string_view t) {
    // For "a\r\n" followed by a three-byte character: a counts 1, CR 0, LF 1, the lead byte 1 and
    // its continuations 0, giving three units.
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (isContinuation(c) || (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) continue;
        n += isLead4(c) ? 2 : 1;
    }
    return n;
}
}  // namespace

std::string lfLineEnds(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    std::size_t from = 0;
    // Each CR of a CR LF is dropped and its LF kept, since the next piece starts at cr + 1:
    // "a\r\nb" gives "a\nb", while a lone CR stays.
    for (std::size_t cr; (cr = t.find("\r\n", from)) != std::string_view::npos; from = cr + 1)
        out.append(t, from, cr - from);
    out.append(t, from);
    return out;
}

std::string crLfLineEnds(std::string_view t) {
    std::string out;
    out.reserve(t.size() + t.size() / 16);
    std::size_t from = 0;
    // Every LF not already after a CR gets one: "a\nb\r\nc" gives "a\r\nb\r\nc". A lone CR is left
    // as it is, and the reserve allows one added byte per 16.
    for (std::size_t lf; (lf = t.find('\n', from)) != std::string_view::npos; from = lf + 1) {
        out.append(t, from, lf - from);
        out += (lf > 0 && t[lf - 1] == '\r') ? "\n" : "\r\n";
    }
    out.append(t, from);
    return out;
}

bool CmdTarget::OnCmdMsg(int id) {
    auto it = m_commands.find(id);
    if (it == m_commands.end() || !it->second) return false;
    // Calling the copy keeps the callable alive if the handler reassigns or erases its own entry
    // during the call.
    Handler h = it->second;   // the handler may replace itself
    h();
    return true;
}

std::filesystem::path normalisedPath(const std::filesystem::path& p) {
    // An empty path stays empty. If absolute fails, the path is used as given; if weakly_canonical
    // fails, the absolute path is only tidied lexically.
    if (p.empty()) return p;
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(p, ec);
    if (ec) a = p;
    std::filesystem::path c = std::filesystem::weakly_canonical(a, ec);
    return ec ? a.lexically_normal() : c;
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Two spellings are the same path when they normalise to the same form.
    return normalisedPath(a) == normalisedPath(b);
}

DocStrings parseDocString(std::string_view s) {
    std::vector<std::string> f;
    std::size_t start = 0;
    while (true) {
        // Fields are split at '\n', then padded or cut to seven: "a\n\nb" gives "a", "", "b" and
        // four empty fields.
        std::size_t nl = s.find('\n', start);
        f.emplace_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    f.resize(7);
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

// ---- EditView ----

EditView::EditView() {
    // Each command calls the view's own handler; FilePrintDirect asks the App to print with direct
    // set.
    onCommand(cmd::EditUndo, [this] { Undo(); });
    onCommand(cmd::EditCut, [this] { Cut(); });
    onCommand(cmd::EditCopy, [this] { Copy(); });
    onCommand(cmd::EditPaste, [this] { Paste(); });
    onCommand(cmd::FilePrint, [this] { OnFilePrint(); });
    onCommand(cmd::FilePrintDirect, [this] {
        if (App* a = App::current()) a->print(printJob(false), true);
    });
    onCommand(cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
}

EditView::~EditView() {
    // Leaving the document's view list keeps the document from reaching a destroyed view; the
    // document's destructor does the reverse by clearing m_doc.
    if (m_doc) {
        auto& v = m_doc->m_views;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void EditView::SetWindowText(std::string_view text) {
    // The undo step, line index and selection are reset, and the modified flag is left alone,
    // unlike in edited.
    m_text = std::string(text);
    m_undo = {};
    m_canUndo = false;
    m_lines.clear();
    m_selStart = m_selEnd = 0;
    if (m_frame) m_frame->notify(ChildChange::Text);
}

// Printing uses this LF-only form of the text.
std::string EditView::displayText() const { return lfLineEnds(m_text); }

void EditView::SerializeRaw(Archive& ar) {
    if (ar.IsLoading()) {
        // Loading passes the archive bytes through utf8FromGbk into SetWindowText; storing
        // converts m_text back with gbkFromUtf8.
        SetWindowText(utf8FromGbk(std::string_view(reinterpret_cast<const char*>(ar.bytes.data()), ar.bytes.size())));
    } else {
        std::string g = gbkFromUtf8(m_text);
        ar.bytes.assign(g.begin(), g.end());
    }
}

// A whole new text: the undo step keeps only what lies between the bytes
// the two texts share at their ends.
void EditView::edited(std::string newText) {
    const std::size_t shorter = std::min(m_text.size(), newText.size());
    std::size_t head = 0;
    while (head < shorter && m_text[head] == newText[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && m_text[m_text.size() - 1 - tail] == newText[newText.size() - 1 - tail]) ++tail;
    m_undo = {head, newText.size() - head - tail, m_text.substr(head, m_text.size() - head - tail)};
    m_canUndo = true;
    m_text = std::move(newText);
    m_lines.clear();
    afterEdit();
}

void EditView::afterEdit() {
    // Selection ends past the new end of the text are pulled back to it.
    m_selStart = std::min(m_selStart, m_text.size());
    m_selEnd = std::min(m_selEnd, m_text.size());
    if (m_doc) m_doc->SetModifiedFlag(true);
    if (m_frame) m_frame->notify(ChildChange::Text);
}

void EditView::userEdited(std::string_view text) {
    // The widget's text arrives with LF line ends; an unchanged result returns with no undo step
    // and no modified flag.
    std::string t = crLfLineEnds(text);
    if (t == m_text) return;
    edited(std::move(t));
}

bool EditView::indexLines() const {
    // The index is reused until an edit clears it. It starts at {0, 0} and gains an entry after
    // each CR LF plus one every kIndexStride bytes inside long lines; a lone CR or LF returns
    // false and stores no index, leaving callers to work on the whole text.
    if (!m_lines.empty()) return true;
    std::vector<LineStart> lines{{0, 0}};
    std::size_t units = 0;
    const std::size_t n = m_text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(m_text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\n' || i + 1 == n || m_text[i + 1] != '\n') return false;   // a lone CR or LF
            ++i;
            lines.push_back({i + 1, ++units});
        } else if (!isContinuation(c)) {
            if (i - lines.back().bytes >= kIndexStride) lines.push_back({i, units});   // inside a long line
            units += isLead4(c) ? 2 : 1;
        }
    }
    m_lines = std::move(lines);
    m_units = units;
    return true;
}

std::size_t EditView::widgetLength() const {
    // With an index the stored total is returned without a scan; without one the text is counted
    // afresh on each call.
    if (indexLines()) return m_units;
    return widgetUnits(crLfLineEnds(m_text));   // as the widget shows a lone CR or LF: a line end
}

// The byte where the character at `units` starts (the text's end for its
// length); nothing when it lies inside a character or past the end.
std::optional<std::size_t> EditView::byteAt(std::size_t units) const {
    // upper_bound followed by the step back picks the last entry whose units do not exceed the
    // target, then the walk counts a CR LF as one unit. In "a", a four-byte character, "b", target
    // 2 lies inside the pair: n goes 0, 1, 3, and nothing is returned.
    auto line = std::upper_bound(m_lines.begin(), m_lines.end(), units,
                                 [](std::size_t u, const LineStart& l) { return u < l.units; });
    --line;   // the first line starts at 0
    std::size_t i = line->bytes, n = line->units;
    const std::size_t size = m_text.size();
    while (n < units && i < size) {
        const auto c = static_cast<unsigned char>(m_text[i]);
        if (c == '\r') {
            i += 2;   // CR LF
            ++n;
            continue;
        }
        n += isLead4(c) ? 2 : 1;
        for (++i; i < size && isContinuation(static_cast<unsigned char>(m_text[i]));) ++i;
    }
    if (n != units) return std::nullopt;
    return i;
}

// The line index after m_text's bytes [from, oldEnd) became `with`: the
// places inside the old bytes go, those inside `with` come, later ones move.
void EditView::relines(std::size_t from, std::size_t oldEnd, std::string_view with, std::size_t removedUnits,
                       std::size_t withUnits) {
    auto byBytes = [](std::size_t b, const LineStart& l) { return b < l.bytes; };
    // first is the first entry past `from` and last the first past oldEnd; entries from last on
    // shift by the change in bytes and units, and those in between are dropped and rebuilt from
    // `with`.
    const auto first = static_cast<std::size_t>(std::upper_bound(m_lines.begin(), m_lines.end(), from, byBytes) - m_lines.begin());
    const auto last = static_cast<std::size_t>(std::upper_bound(m_lines.begin(), m_lines.end(), oldEnd, byBytes) - m_lines.begin());
    for (std::size_t k = last; k < m_lines.size(); ++k) {
        m_lines[k].bytes = m_lines[k].bytes - (oldEnd - from) + with.size();
        m_lines[k].units = m_lines[k].units - removedUnits + withUnits;
    }
    // first is at least 1, since the {0, 0} entry never lies past `from`. Only bytes before `from`
    // are read from m_text, and they are the same before and after the replacement.
    const LineStart& base = m_lines[first - 1];
    std::size_t units = base.units + widgetUnits(std::string_view(m_text).substr(base.bytes, from - base.bytes));
    std::vector<LineStart> added;
    std::size_t known = base.bytes;   // the last place of the index so far
    for (std::size_t j = 0; j < with.size(); ++j) {
        const auto c = static_cast<unsigned char>(with[j]);
        if (c == '\r') continue;   // CR LF: one character, its LF ends the line
        // A long stretch inside `with` gets stride entries measured from the last entry, as
        // indexLines places them.
        if (!isContinuation(c) && c != '\n' && from + j - known >= kIndexStride) {
            added.push_back({from + j, units});   // inside a long line
            known = from + j;
        }
        if (!isContinuation(c)) units += isLead4(c) ? 2 : 1;
        if (c == '\n') {
            added.push_back({from + j + 1, units});
            known = from + j + 1;
        }
    }
    // "ab\r\ncd" indexed {0,0},{4,3}: removing the CR LF (bytes 2 to 4, empty `with`) gives first
    // 1 and last 2, drops {4,3}, and leaves {0,0} for "abcd".
    const auto at = m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                                  m_lines.begin() + static_cast<std::ptrdiff_t>(last));
    m_lines.insert(at, added.begin(), added.end());
}

bool EditView::userReplaced(std::size_t at, std::size_t removed, std::string_view inserted, std::size_t widgetLength) {
    // A widget change is applied here only when the text can be indexed and the insert has no CR;
    // every false return leaves the text unchanged.
    if (inserted.find('\r') != std::string_view::npos || !indexLines()) return false;
    // The range must lie inside the text and the widget's reported length must match the computed
    // one; otherwise view and widget disagree and nothing changes.
    if (at > m_units || removed > m_units - at) return false;
    const std::string with = crLfLineEnds(inserted);
    const std::size_t withUnits = widgetUnits(with);
    if (m_units - removed + withUnits != widgetLength) return false;
    // Both ends must fall on character starts; an end inside a surrogate pair rejects the change.
    const std::optional<std::size_t> from = byteAt(at), to = byteAt(at + removed);
    if (!from || !to) return false;
    // A rewrite with identical characters returns true with no undo step and no modified flag.
    if (*to - *from == with.size() && m_text.compare(*from, with.size(), with) == 0) return true;   // the same text
    // Like edited's, the undo step records byte positions.
    m_undo = {*from, with.size(), m_text.substr(*from, *to - *from)};
    m_canUndo = true;
    m_text.replace(*from, *to - *from, with);
    relines(*from, *to, with, removed, withUnits);
    m_units = widgetLength;
    afterEdit();
    return true;
}

void EditView::userSelect(std::size_t start, std::size_t end) {
    // The bounds are ordered and cut to the text's byte size.
    if (start > end) std::swap(start, end);
    m_selStart = std::min(start, m_text.size());
    m_selEnd = std::min(end, m_text.size());
}

void EditView::replaceSelection(std::string_view with) {
    // The line ends of `with` become CR LF before it replaces the selection; edited's clamping
    // runs first, so the caret after the inserted bytes is set last.
    std::string t = m_text;
    const std::string crLf = crLfLineEnds(with);
    t.replace(m_selStart, m_selEnd - m_selStart, crLf);
    std::size_t caret = m_selStart + crLf.size();
    edited(std::move(t));
    m_selStart = m_selEnd = caret;
}

void EditView::Undo() {
    // The backend gets the command first; a true result from it leaves this view untouched.
    if (appBackend() && appBackend()->editCommand(*this, EditCommand::Undo)) return;
    if (!m_canUndo) return;
    // The step is swapped with its inverse: the restored bytes become the inserted part and the
    // undone text the removed part, so a second Undo redoes. The selection goes back to 0 and the
    // document counts as modified.
    std::string redo = m_text.substr(m_undo.at, m_undo.inserted);
    m_text.replace(m_undo.at, m_undo.inserted, m_undo.removed);
    m_undo.inserted = m_undo.removed.size();
    m_undo.removed = std::move(redo);
    m_lines.clear();
    m_selStart = m_selEnd = 0;
    if (m_doc) m_doc->SetModifiedFlag(true);
    if (m_frame) m_frame->notify(ChildChange::Text);
}

void EditView::Cut() {
    if (appBackend() && appBackend()->editCommand(*this, EditCommand::Cut)) return;
    if (m_selStart == m_selEnd) return;
    // The selected bytes go to the shared clipboard string, then replaceSelection removes them and
    // records an undo step.
    clipboardStore() = m_text.substr(m_selStart, m_selEnd - m_selStart);
    replaceSelection("");
}

void EditView::Copy() {
    if (appBackend() && appBackend()->editCommand(*this, EditCommand::Copy)) return;
    if (m_selStart == m_selEnd) return;
    clipboardStore() = m_text.substr(m_selStart, m_selEnd - m_selStart);
}

void EditView::Paste() {
    if (appBackend() && appBackend()->editCommand(*this, EditCommand::Paste)) return;
    // An empty clipboard pastes nothing.
    if (clipboardStore().empty()) return;
    replaceSelection(clipboardStore());
}

// The job carries the report file's base name ("report" for
// /data/report.cyt), never the window title with its path.
PrintRequest EditView::printJob(bool preview) const {
    // The title comes from the document, or is empty without one; a document without a path uses
    // the title as job name.
    PrintRequest job{m_doc ? m_doc->GetTitle() : "", displayText(), preview, false, {}};
    if (m_doc && !m_doc->GetPathName().empty()) job.jobName = m_doc->GetPathName().stem().string();
    else job.jobName = job.title;
    return job;
}

void EditView::OnFilePrint() {
    if (App* a = App::current()) a->print(printJob(false));
}

void EditView::OnFilePrintPreview() {
    if (App* a = App::current()) a->print(printJob(true));
}

// ---- Document ----

Document::Document() {
    // Close asks about unsaved changes first, and a Cancel keeps the document open; Save As passes
    // an empty path so DoSave asks for one.
    onCommand(cmd::FileClose, [this] {
        if (SaveModified()) OnCloseDocument();
    });
    onCommand(cmd::FileSave, [this] { DoFileSave(); });
    onCommand(cmd::FileSaveAs, [this] { DoSave({}); });
}

Document::~Document() {
    // Views that outlive the document stop pointing at it.
    for (EditView* v : m_views) v->m_doc = nullptr;
}

std::vector<MdiChild*> Document::frames() const {
    // Only views placed in a frame count.
    std::vector<MdiChild*> out;
    for (EditView* v : m_views)
        if (v->m_frame) out.push_back(v->m_frame);
    return out;
}

void Document::SetTitle(std::string_view title) {
    m_title = std::string(title);
    // Every frame of the document and the main frame refresh their captions.
    for (MdiChild* f : frames()) f->updateCaption();
    if (App* a = App::current(); a && a->mainFrame()) a->mainFrame()->updateCaption();
}

void Document::SetPathName(const std::filesystem::path& p, bool addToMRU) {
    // The stored path is normalised so findDocument can compare it directly; the title becomes the
    // file name alone.
    m_path = normalisedPath(p);
    SetTitle(m_path.filename().string());
    if (addToMRU)
        if (App* a = App::current()) a->AddToRecentFileList(m_path);
}

void Document::SetModifiedFlag(bool on) { m_modified = on; }

bool Document::OnNewDocument() {
    DeleteContents();
    m_path.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::filesystem::path& p) {
    m_openError.clear();
    // The limit plus one is requested so a larger file shows as over the limit; a read failure
    // leaves m_openError empty so the caller gives its general message. ">> 20" turns the byte
    // limit into megabytes.
    auto bytes = readFile(p, kMaxDocumentBytes + 1);
    if (!bytes) return false;
    if (bytes->size() > kMaxDocumentBytes) {
        m_openError = "无法打开文件 " + p.string() + "：文件大于 " + std::to_string(kMaxDocumentBytes >> 20) +
                      " MB，不是计算报告。";
        return false;
    }
    Archive ar{Archive::Mode::Load, std::move(*bytes)};
    // Loading goes through SetWindowText, so a freshly opened document starts unmodified with no
    // undo step.
    Serialize(ar);
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::filesystem::path& p) {
    Archive ar{Archive::Mode::Store, {}};
    Serialize(ar);
    auto w = writeFile(p, ar.bytes);
    // A failed write shows a message and leaves the modified flag set.
    if (!w) {
        MessageBox("无法保存文件 " + p.string() + "。", {}, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void Document::Serialize(Archive& ar) {
    // Only the first view's text is loaded or stored; a document without views stores nothing.
    if (EditView* v = firstView()) v->SerializeRaw(ar);
}

void Document::DeleteContents() {
    // Every view is emptied.
    for (EditView* v : m_views) v->SetWindowText("");
}

bool Document::SaveModified() {
    // Unmodified documents pass. Yes saves and passes only if the save worked, No discards and
    // passes, Cancel stops; the question names the path or, when untitled, the title.
    if (!m_modified) return true;
    std::string name = m_path.empty() ? m_title : m_path.string();
    int r = MessageBox("是否保存对 " + name + " 的更改?", {}, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (r == IDCANCEL) return false;
    if (r == IDYES) return DoFileSave();
    return true;
}

bool Document::DoFileSave() { return DoSave(m_path); }

bool Document::DoSave(const std::filesystem::path& p) {
    std::filesystem::path target = p;
    // An empty path opens the Save As dialog, starting in the current file's folder or, when
    // untitled, with the title as the name; Cancel returns false.
    if (target.empty()) {
        std::string ext = m_template ? m_template->defaultExtension() : std::string();
        FileDialog fd(FileMode::Save, ext, {}, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      m_template ? m_template->filter() : std::string());
        fd.setTitle("另存为");
        if (!m_path.empty()) fd.setInitialFolder(m_path);
        else fd.request().initialName = m_title;
        if (fd.DoModal() != IDOK) return false;
        target = fd.path();
    }
    if (!OnSaveDocument(target)) return false;
    // A successful save takes on the new path and title.
    SetPathName(target);
    return true;
}

void Document::OnCloseDocument() {
    // Child frames leave the main frame before the template deletes the document, so callers must
    // not touch it after this call.
    for (MdiChild* f : frames())
        if (f->m_frame) f->m_frame->removeChild(f);
    if (m_template) m_template->removeDocument(this);   // deletes this
}

void Document::UpdateAllViews(EditView* sender) {
    for (EditView* v : m_views)
        if (v != sender) v->OnUpdate();
}

// ---- DocTemplate ----

DocTemplate::DocTemplate(const Module& module, int resourceId, DocFactory doc, ChildFactory child, ViewFactory view)
    : m_module(&module), m_id(resourceId), m_strings(parseDocString(module.string(resourceId))),
      m_docFactory(std::move(doc)), m_childFactory(std::move(child)), m_viewFactory(std::move(view)) {}

DocTemplate::~DocTemplate() = default;

std::string DocTemplate::filter() const {
    std::string out;
    // With name "Reports" and extension ".cyt" the filter starts "Reports|*.cyt|", followed by the
    // all-files pair and the closing "||".
    if (!m_strings.filterName.empty() && !m_strings.filterExt.empty())
        out += m_strings.filterName + "|*" + m_strings.filterExt + "|";
    out += "所有文件 (*.*)|*.*||";
    return out;
}

std::string DocTemplate::defaultExtension() const {
    // Only the first entry of a ';' list is used, without its dot: ".cyt;.txt" gives "cyt".
    std::string e = m_strings.filterExt.substr(0, m_strings.filterExt.find(';'));
    if (!e.empty() && e.front() == '.') e.erase(0, 1);
    return e;
}

MdiChild* DocTemplate::CreateNewFrame(Document& doc) {
    App* app = App::current();
    // Without an App or a main frame, no frame is made.
    if (!app || !app->mainFrame()) return nullptr;
    std::unique_ptr<MdiChild> child = m_childFactory();
    // Pointers are wired before ownership moves: view to document and child, document to view; the
    // child then owns the view, and the main frame takes the child and returns its pointer.
    child->m_doc = &doc;
    child->m_module = m_module;
    child->PreCreateWindow(child->m_style);
    std::unique_ptr<EditView> view = m_viewFactory();
    view->PreCreateWindow(view->m_style);
    view->m_doc = &doc;
    view->m_frame = child.get();
    doc.m_views.push_back(view.get());
    child->m_view = std::move(view);
    MdiChild* c = app->mainFrame()->addChild(std::move(child));
    // Every frame of the document refreshes its caption once the new child is in place.
    for (MdiChild* f : doc.frames()) f->updateCaption();
    return c;
}

Document* DocTemplate::OpenDocumentFile(const std::filesystem::path& p) {
    auto d = openDocument(p);
    if (d) return *d;
    if (!d.error().empty()) MessageBox(d.error(), {}, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

Expected<Document*, std::string> DocTemplate::openDocument(const std::filesystem::path& p) {
    // The document joins m_docs first, so removeDocument and OnCloseDocument can find it on any
    // failure below.
    m_docs.push_back(m_docFactory());
    Document* d = m_docs.back().get();
    d->m_template = this;
    MdiChild* child = CreateNewFrame(*d);
    if (!child) {
        // An empty error means the caller shows no message.
        removeDocument(d);
        return unexpected(std::string());
    }
    if (p.empty()) {
        // Untitled documents are numbered by a counter that never goes back: docName "Report"
        // gives "Report1", then "Report2".
        d->SetTitle(m_strings.docName + std::to_string(++m_untitled));
        if (!d->OnNewDocument()) {
            d->OnCloseDocument();
            return unexpected(std::string());
        }
    } else {
        if (!d->OnOpenDocument(p)) {
            // The document's own reason wins over the general message.
            std::string why = d->openError().empty() ? "无法打开文件 " + p.string() + "。" : d->openError();
            d->OnCloseDocument();
            return unexpected(std::move(why));
        }
        d->SetPathName(p);
    }
    // Only a fully opened document is shown and given its first update.
    child->ActivateFrame();
    child->view()->OnInitialUpdate();
    return d;
}

Document* DocTemplate::findDocument(const std::filesystem::path& p) const {
    if (p.empty()) return nullptr;
    std::filesystem::path n = normalisedPath(p);
    // Documents without a path never match, and stored paths are already normalised.
    for (const auto& d : m_docs)
        if (!d->GetPathName().empty() && d->GetPathName() == n) return d.get();
    return nullptr;
}

std::vector<Document*> DocTemplate::documents() const {
    std::vector<Document*> out;
    for (const auto& d : m_docs) out.push_back(d.get());
    return out;
}

bool DocTemplate::SaveAllModified() {
    // The first Cancel stops the remaining questions.
    for (Document* d : documents())
        if (!d->SaveModified()) return false;
    return true;
}

void DocTemplate::CloseAllDocuments() {
    // documents() returns a copy, which lets OnCloseDocument remove each document from m_docs
    // during the loop.
    for (Document* d : documents()) d->OnCloseDocument();
}

void DocTemplate::removeDocument(Document* d) {
    auto it = std::find_if(m_docs.begin(), m_docs.end(), [&](const auto& p) { return p.get() == d; });
    if (it == m_docs.end()) return;
    // An unknown pointer is ignored. The owner leaves m_docs before it is destroyed at the end of
    // the function, so the document's destructor never runs while it is still listed.
    std::unique_ptr<Document> keep = std::move(*it);
    m_docs.erase(it);
}

}  // namespace fw
