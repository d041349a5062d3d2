/*
 * Implements an MDI frame window with its tool bar, status bar and child windows. Each bar
 * attaches itself to an MdiFrame and reports its state changes through the frame's changed(). That
 * call reaches the app backend only once LoadFrame has marked the frame created. The frame owns
 * its children, tracks which one is active, and takes its menu, caption and help context from the
 * active child's document and template. User input arrives through the user* methods, which do
 * nothing while a modal loop runs; routeCommand then offers each command to the view, document,
 * child, frame and App in turn.
 */
#include <algorithm>

#include "fw/app.h"
#include "modal.h"

namespace fw {

namespace {
// A modal window or box is up: its loop runs in the frame's window.
bool modalUp() { return !detail::modalStack().empty(); }
// Changes made before LoadFrame sets created() are never sent to the backend.
void frameNotify(MdiFrame& f, FrameChange what) {
    if (AppBackend* b = appBackend(); b && f.created()) b->frameChanged(f, what);
}
// A module string holds a prompt, optionally followed by a newline and a tool tip; with no
// newline, find returns npos and the whole string is kept.
std::string beforeNewline(const std::string& s) { return s.substr(0, s.find('\n')); }
}  // namespace

// ---- ToolBar, StatusBar ----

bool ToolBar::CreateEx(FrameWindow& frame) {
    // Only an MdiFrame can host the bar; for any other frame the bar stays unattached, m_frame
    // remains null and later changes notify nobody.
    auto* mdi = dynamic_cast<MdiFrame*>(&frame);
    if (!mdi) return false;
    m_frame = &frame;
    mdi->m_toolbar = this;
    return true;
}

bool ToolBar::LoadToolBar(const Module& module, int id) {
    const Toolbar* t = module.toolbar(id);
    if (!t) return false;
    m_module = &module;
    m_bitmap = t->bitmap;
    m_buttons = t->commands;
    if (m_frame) m_frame->changed(FrameChange::Bars);
    return true;
}

// Zero entries in m_buttons are separators with no image, so only non-zero entries are counted:
// for buttons {10, 0, 20}, command 20 gets index 1; an unknown command gets -1.
int ToolBar::imageIndex(int command) const {
    int i = 0;
    for (int c : m_buttons) {
        if (c == 0) continue;
        if (c == command) return i;
        ++i;
    }
    return -1;
}

void ToolBar::show(bool on) {
    if (m_visible == on) return;
    m_visible = on;
    if (m_frame) m_frame->changed(FrameChange::BarState);
}

bool StatusBar::Create(FrameWindow& frame) {
    auto* mdi = dynamic_cast<MdiFrame*>(&frame);
    if (!mdi) return false;
    m_frame = &frame;
    mdi->m_statusBar = this;
    // The pane starts with the idle message only when the frame already has a module; otherwise
    // the message stays empty until SetMessage is called.
    if (const Module* m = frame.module()) m_message = m->string(cmd::IdleMessage);
    return true;
}

bool StatusBar::SetIndicators(std::vector<int> ids) {
    m_ids = std::move(ids);
    if (m_frame) m_frame->changed(FrameChange::Bars);
    return true;
}

void StatusBar::SetMessage(std::string_view text) {
    if (m_message == text) return;
    m_message = std::string(text);
    if (m_frame) m_frame->changed(FrameChange::Message);
}

// Pane id 0 is the message pane. An indicator pane shows its module string only while its key is
// on; any other non-zero id always yields an empty string.
std::string StatusBar::paneText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_ids.size())) return {};
    int id = m_ids[index];
    if (id == 0) return m_message;
    bool on = (id == cmd::IndicatorCaps && m_caps) || (id == cmd::IndicatorNum && m_num) ||
              (id == cmd::IndicatorScroll && m_scroll);
    const Module* m = m_frame ? m_frame->module() : nullptr;
    return on && m ? m->string(id) : std::string();
}

void StatusBar::setKeyStates(bool caps, bool num, bool scroll) {
    // The frame is notified only on a real change, so repeated polling of key states costs
    // nothing.
    if (m_caps == caps && m_num == num && m_scroll == scroll) return;
    m_caps = caps;
    m_num = num;
    m_scroll = scroll;
    if (m_frame) m_frame->changed(FrameChange::BarState);
}

void StatusBar::show(bool on) {
    if (m_visible == on) return;
    m_visible = on;
    if (m_frame) m_frame->changed(FrameChange::BarState);
}

// ---- FrameWindow ----

FrameWindow::FrameWindow() = default;
FrameWindow::~FrameWindow() = default;

// ---- MdiFrame ----

MdiFrame::MdiFrame() {
    // Opens another child frame on the active document through that document's template and
    // activates it; with no active child or document, nothing happens.
    onCommand(cmd::WindowNew, [this] {
        if (!m_active || !m_active->document()) return;
        Document* d = m_active->document();
        if (DocTemplate* t = d->GetDocTemplate())
            if (MdiChild* c = t->CreateNewFrame(*d)) c->ActivateFrame();
    });
    onCommand(cmd::WindowCascade, [this] { MDICascade(); });
    onCommand(cmd::WindowTileHorz, [this] { MDITile(); });
    onCommand(cmd::WindowArrange, [this] { MDIIconArrange(); });
    onCommand(cmd::ViewToolbar, [this] {
        if (m_toolbar) m_toolbar->show(!m_toolbar->visible());
    });
    onCommand(cmd::ViewStatusBar, [this] {
        if (m_statusBar) m_statusBar->show(!m_statusBar->visible());
    });
    onCommand(cmd::ContextHelp, [this] { OnContextHelp(); });
    // The help context is the current menu's id plus 0x20000, the same value userHelpClick uses.
    onCommand(cmd::Help, [this] { WinHelp(0x20000u + static_cast<unsigned>(menuId()), HH_HELP_CONTEXT); });
    onCommand(cmd::DefaultHelp, [this] { WinHelp(0, HH_DISPLAY_TOC); });
    onCommand(cmd::NextPane, [] {});   // one pane per window: nothing to move to
    onCommand(cmd::PrevPane, [] {});
}

MdiFrame::~MdiFrame() {
    // The active pointer is cleared before the children are destroyed, so it never points at a
    // child already freed.
    m_active = nullptr;
    m_children.clear();
    if (m_created)
        if (AppBackend* b = appBackend()) b->frameDestroyed(*this);
}

// The style is reset before PreCreateWindow so a subclass can adjust it. A missing menu fails
// before m_created is set, so the backend never hears of the frame. If OnCreate returns -1, the
// frame is destroyed again and false is returned.
bool MdiFrame::LoadFrame(const Module& module, int id) {
    m_module = &module;
    m_style = FrameStyle{};
    PreCreateWindow(m_style);
    m_title = module.string(id);
    m_menu = module.menu(id);
    m_accels = module.accelerators(id);
    if (!m_menu) return false;
    setCaption(m_title);
    m_created = true;
    if (AppBackend* b = appBackend()) b->frameCreated(*this);
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    return true;
}

int MdiFrame::OnCreate() { return 0; }

// Performs the same teardown as the destructor, but also clears m_created so that later changes go
// unnotified, and marks the frame hidden.
void MdiFrame::DestroyWindow() {
    m_active = nullptr;
    m_children.clear();
    if (m_created)
        if (AppBackend* b = appBackend()) b->frameDestroyed(*this);
    m_created = false;
    m_show = ShowCmd::Hide;
}

void MdiFrame::ShowWindow(ShowCmd c) {
    m_show = c;
    frameNotify(*this, FrameChange::Show);
}

void MdiFrame::BringToFront() {
    // A hidden frame is never raised.
    if (m_show != ShowCmd::Hide) frameNotify(*this, FrameChange::Foreground);
}

void MdiFrame::changed(FrameChange what) { frameNotify(*this, what); }

// While its child is active, a document template's own menu replaces the frame's menu; otherwise
// the frame's menu is used.
const Menu* MdiFrame::currentMenu() const {
    if (m_active && m_active->document() && m_active->document()->GetDocTemplate())
        if (const Menu* m = m_active->document()->GetDocTemplate()->menu()) return m;
    return m_menu;
}

int MdiFrame::menuId() const {
    const Menu* m = currentMenu();
    return m ? m->id : 0;
}

std::string MdiFrame::prompt(int command) const {
    return m_module ? beforeNewline(m_module->string(command)) : std::string();
}

// The tip is the text after the first newline; a string without a newline has no tip.
std::string MdiFrame::toolTip(int command) const {
    if (!m_module) return {};
    const std::string& s = m_module->string(command);
    std::size_t nl = s.find('\n');
    return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

// The returned pointer stays valid until removeChild destroys that child.
MdiChild* MdiFrame::addChild(std::unique_ptr<MdiChild> c) {
    c->m_frame = this;
    m_children.push_back(std::move(c));
    return m_children.back().get();
}

void MdiFrame::removeChild(MdiChild* c) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& p) { return p.get() == c; });
    if (it == m_children.end()) return;
    // The child is moved into keep so that it outlives the choice of a new active child. Its
    // document is read first so the frames left on that document can renumber their captions
    // afterwards.
    std::unique_ptr<MdiChild> keep = std::move(*it);
    m_children.erase(it);
    Document* doc = keep->document();
    if (m_active == c) {
        m_active = nullptr;
        // The last child in the list becomes active. With no children left, the backend is told of
        // both Active and Menu, because the frame's own menu comes back.
        if (!m_children.empty()) MDIActivate(m_children.back().get());
        else {
            changed(FrameChange::Active);
            changed(FrameChange::Menu);
        }
    }
    keep.reset();
    if (doc)
        for (MdiChild* f : doc->frames()) f->updateCaption();
    updateCaption();
}

void MdiFrame::MDIActivate(MdiChild* child) {
    if (m_active == child) return;
    const Menu* before = currentMenu();
    m_active = child;
    changed(FrameChange::Active);
    // Menu is reported only when the new active child's menu differs from the previous one.
    if (currentMenu() != before) changed(FrameChange::Menu);
    updateCaption();
}

// Cycles in list order and wraps: with children A, B and C and C active, the next window is A, and
// the previous window from A is C. This needs at least two children and an active one.
void MdiFrame::MDINext() {
    if (m_children.size() < 2 || !m_active) return;
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& p) { return p.get() == m_active; });
    ++it;
    MDIActivate(it == m_children.end() ? m_children.front().get() : it->get());
}

void MdiFrame::MDIPrev() {
    if (m_children.size() < 2 || !m_active) return;
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& p) { return p.get() == m_active; });
    MDIActivate(it == m_children.begin() ? m_children.back().get() : std::prev(it)->get());
}

void MdiFrame::userNextWindow(bool forward) {
    if (modalUp()) return;
    if (forward) MDINext();
    else MDIPrev();
}

// nullopt means the frame has no checked state for this id. Window command FirstWindow+i maps to
// child i, the same order that windowList uses.
std::optional<bool> MdiFrame::commandChecked(int id) const {
    if (id == cmd::ViewToolbar) return m_toolbar && m_toolbar->visible();
    if (id == cmd::ViewStatusBar) return m_statusBar && m_statusBar->visible();
    if (id >= FirstWindow && id < FirstWindow + static_cast<int>(m_children.size()))
        return m_children[static_cast<std::size_t>(id - FirstWindow)].get() == m_active;
    return std::nullopt;
}

std::vector<std::string> MdiFrame::windowList() const {
    std::vector<std::string> out;
    // Entries are numbered from 1, with & before the number as the mnemonic: child 0 captioned
    // "a.cyt" gives "&1 a.cyt".
    for (std::size_t i = 0; i < m_children.size(); ++i)
        out.push_back('&' + std::to_string(i + 1) + " " + m_children[i]->caption());
    return out;
}

void MdiFrame::MDICascade() {
    // Only non-minimized children are restored to normal and the arrangement is recorded; the
    // layout itself is left to whoever handles the Arrange change.
    m_arrangement = Arrangement::Cascade;
    for (auto& c : m_children)
        if (c->showState() != ShowCmd::Minimized) c->show(ShowCmd::Normal);
    changed(FrameChange::Arrange);
}

void MdiFrame::MDITile() {
    m_arrangement = Arrangement::Tile;
    for (auto& c : m_children)
        if (c->showState() != ShowCmd::Minimized) c->show(ShowCmd::Normal);
    changed(FrameChange::Arrange);
}

void MdiFrame::MDIIconArrange() {
    m_arrangement = Arrangement::Icons;
    changed(FrameChange::Arrange);
}

void MdiFrame::OnContextHelp() {
    m_helpMode = true;
    changed(FrameChange::HelpMode);
}

void MdiFrame::userCommand(int id) {
    if (modalUp()) return;
    // In help mode the next command is not run: help mode ends and help opens for that command's
    // id plus 0x10000.
    if (m_helpMode) {
        m_helpMode = false;
        changed(FrameChange::HelpMode);
        WinHelp(0x10000u + static_cast<unsigned>(id), HH_HELP_CONTEXT);
        return;
    }
    routeCommand(id);
}

bool MdiFrame::routeCommand(int id) {
    // Window-list commands activate child i, restoring it first if minimized. Any other command
    // goes to the active view, its document, the child, the frame and then the App, and stops at
    // the first OnCmdMsg that returns true.
    if (id >= FirstWindow && id < FirstWindow + static_cast<int>(m_children.size())) {
        MdiChild* c = m_children[static_cast<std::size_t>(id - FirstWindow)].get();
        if (c->showState() == ShowCmd::Minimized) c->show(ShowCmd::Normal);
        c->ActivateFrame();
        return true;
    }
    if (m_active) {
        if (EditView* v = m_active->view(); v && v->OnCmdMsg(id)) return true;
        if (Document* d = m_active->document(); d && d->OnCmdMsg(id)) return true;
        if (m_active->OnCmdMsg(id)) return true;
    }
    if (OnCmdMsg(id)) return true;
    if (App* a = App::current()) return a->OnCmdMsg(id);
    return false;
}

void MdiFrame::userMenuSelect(int id) {
    if (!m_statusBar) return;
    // Id 0 means no item is highlighted, so the idle message returns.
    m_statusBar->SetMessage(id == 0 ? (m_module ? m_module->string(cmd::IdleMessage) : std::string()) : prompt(id));
}

void MdiFrame::userDropFiles(const std::vector<std::filesystem::path>& files) {
    if (!m_acceptFiles || modalUp()) return;
    App* a = App::current();
    if (!a) return;
    // The files are opened one by one, in the order they were dropped.
    for (const auto& f : files) a->OpenDocumentFile(f);
}

void MdiFrame::userHelpClick() {
    if (!m_helpMode) return;
    m_helpMode = false;
    changed(FrameChange::HelpMode);
    WinHelp(0x20000u + static_cast<unsigned>(menuId()), HH_HELP_CONTEXT);
}

void MdiFrame::userEscape() {
    if (!m_helpMode) return;
    m_helpMode = false;
    changed(FrameChange::HelpMode);
}

bool MdiFrame::userClose() {
    if (modalUp()) return false;
    // App::exit decides whether the close goes ahead; without an App, the close is always allowed.
    if (App* a = App::current()) return a->exit();
    return true;
}

void MdiFrame::updateCaption() {
    std::string c = m_title;
    // When the style asks for it, the caption gets the active document's title, for example
    // "Editor - a.cyt". Caption is reported only when the text actually changed.
    if (m_style.addToTitle && m_active && m_active->document())
        c += " - " + m_active->document()->GetTitle();
    if (c != caption()) {
        setCaption(c);
        changed(FrameChange::Caption);
    }
}

// ---- MdiChild ----

MdiChild::MdiChild() = default;

MdiChild::~MdiChild() {
    m_view.reset();
    // Only a child that was ever shown is reported to the backend as destroyed, because show()
    // sends childCreated on the first non-hidden state.
    if (m_show != ShowCmd::Hide)
        if (AppBackend* b = appBackend()) b->childDestroyed(*this);
}

void MdiChild::ActivateFrame(int nCmdShow) {
    // A hidden child opens as Normal; otherwise it keeps its current state unless nCmdShow is one
    // of the three explicit SW_ values.
    ShowCmd c = m_show == ShowCmd::Hide ? ShowCmd::Normal : m_show;
    if (nCmdShow == SW_SHOWNORMAL) c = ShowCmd::Normal;
    if (nCmdShow == SW_SHOWMINIMIZED) c = ShowCmd::Minimized;
    if (nCmdShow == SW_SHOWMAXIMIZED) c = ShowCmd::Maximized;
    show(c);
    if (m_frame) m_frame->MDIActivate(this);
}

void MdiChild::show(ShowCmd c) {
    bool first = m_show == ShowCmd::Hide && c != ShowCmd::Hide;
    m_show = c;
    if (AppBackend* b = appBackend()) {
        // On the first show the caption is computed before childCreated, so the backend sees the
        // caption with the new child.
        if (first) {
            updateCaption();
            b->childCreated(*this);
        }
        b->childChanged(*this, ChildChange::State);
    }
}

void MdiChild::updateCaption() {
    std::string c = m_doc ? m_doc->GetTitle() : std::string();
    if (m_doc) {
        auto frames = m_doc->frames();
        // When a document has more than one frame, each frame gets its 1-based position as a
        // suffix: the second of two frames on "a.cyt" reads "a.cyt:2".
        if (frames.size() > 1) {
            auto it = std::find(frames.begin(), frames.end(), this);
            c += ':' + std::to_string((it - frames.begin()) + 1);
        }
    }
    if (c != caption()) {
        setCaption(c);
        notify(ChildChange::Caption);
    }
    if (m_frame && m_frame->MDIGetActive() == this) m_frame->updateCaption();
}

void MdiChild::notify(ChildChange what) {
    // A hidden child was never announced to the backend, so it has nothing to update.
    if (m_show == ShowCmd::Hide) return;
    if (AppBackend* b = appBackend()) b->childChanged(*this, what);
}

bool MdiChild::isActive() const { return m_frame && m_frame->MDIGetActive() == this; }

void MdiChild::userActivate() {
    if (m_frame) m_frame->MDIActivate(this);
}

void MdiChild::userShow(ShowCmd c) { show(c); }

bool MdiChild::userClose() {
    if (modalUp()) return false;
    Document* d = m_doc;
    // Closing the last frame of a document closes the document, unless SaveModified refuses.
    // Otherwise only this frame is removed, and removeChild destroys this object, so no member may
    // be touched after that call.
    if (d && d->frames().size() == 1) {
        if (!d->SaveModified()) return false;
        d->OnCloseDocument();
        return true;
    }
    if (m_frame) m_frame->removeChild(this);
    return true;
}

}  // namespace fw
