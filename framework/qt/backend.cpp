#include <cctype>
// The Qt backend: modal runs of dialogs and sheets, the model's changes
// pushed to the widgets, message and file dialogs, timers, printing.
#include "fwqt/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "help_viewer.h"
#include "internal.h"
#include "report_cells.h"

namespace fwqt {

using namespace detail;

namespace detail {

namespace {
std::vector<QPointer<QWidget>>& modalStack() {
    static std::vector<QPointer<QWidget>> s;
    return s;
}
}  // namespace

QWidget* modalParent() {
    auto& s = modalStack();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}
void pushModal(QWidget* w) { modalStack().push_back(w); }
// By address alone: the window may be gone already (its entry is then empty,
// and goes too).
void popModal(QWidget* w) {
    std::erase_if(modalStack(), [w](const QPointer<QWidget>& p) { return p.isNull() || p.data() == w; });
}

// ---- ModalWindow ----

ModalWindow::ModalWindow(fw::Window& w, QWidget* parent) : QDialog(parent), m_window(&w) {
    setWindowTitle(qs(w.caption()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("fwqt.window", QVariant::fromValue<void*>(this));
}

void ModalWindow::finish(int code) {
    m_finishing = true;
    QDialog::done(code);
    m_finishing = false;
}

void ModalWindow::done(int r) {
    if (m_finishing || !m_window) QDialog::done(r);
}

void ModalWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!m_window) return;
    if (auto* s = dynamic_cast<fw::PropertySheet*>(m_window)) s->userClose();
    else if (auto* d = dynamic_cast<fw::Dialog*>(m_window)) d->userClose();
}

// ---- SheetWindow ----

namespace {
QString buttonText(int id) { return qs(fw::standardButtonText(id)); }
const int kSheetButtons[] = {fw::ID_WIZBACK, fw::ID_WIZNEXT, fw::ID_WIZFINISH, fw::IDOK,
                             fw::IDCANCEL,   fw::ID_APPLY_NOW, fw::IDHELP};
}  // namespace

SheetWindow::SheetWindow(fw::PropertySheet& s, QWidget* parent) : ModalWindow(s, parent), m_sheet(&s) {
    auto* lay = new QVBoxLayout(this);
    if (s.GetPageCount() > 0) setFont(dialogFont(s.GetPage(0)->dialogTemplate().font));
    if (s.isWizard()) {
        m_stack = new QStackedWidget(this);
        lay->addWidget(m_stack, 1);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        lay->addWidget(line);
    } else {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("sheet-tabs"));
        lay->addWidget(m_tabs, 1);
        connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
            if (m_syncing || !m_sheet) return;
            m_sheet->userSelectPage(index);
            if (m_sheet) sync();
        });
    }
    for (int i = 0; i < s.GetPageCount(); ++i) {
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        m_holders.push_back(holder);
        m_clients.push_back(nullptr);
        if (m_tabs) m_tabs->addTab(holder, qs(s.GetPage(i)->title()));
        else m_stack->addWidget(holder);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int id : kSheetButtons) {
        auto* b = new QPushButton(buttonText(id), this);
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("sheet-%1").arg(id));
        b->setAccessibleName(stripMnemonic(buttonText(id)));
        connect(b, &QPushButton::clicked, this, [this, id] {
            if (m_sheet) m_sheet->userClick(id);
            if (m_sheet) sync();
        });
        row->addWidget(b);
        m_buttons.push_back({id, b});
    }
    lay->addLayout(row);
}

void SheetWindow::ensurePage(int index) {
    fw::PropertyPage* p = m_sheet->GetPage(index);
    if (!p || m_clients[static_cast<std::size_t>(index)] || !p->running()) return;
    auto* client = new ClientWidget(*p, m_holders[static_cast<std::size_t>(index)]);
    auto* view = new WindowView{p, this, client};
    p->backendData = view;
    buildDialog(*client);
    m_holders[static_cast<std::size_t>(index)]->layout()->addWidget(client);
    m_clients[static_cast<std::size_t>(index)] = client;
    client->adjustSize();
    p->setClientSize({client->width(), client->height()});
    client->paintNow();
}

void SheetWindow::sync() {
    if (!m_sheet) return;
    ++m_syncing;
    fw::PropertySheet& s = *m_sheet;
    for (int i = 0; i < s.GetPageCount() && i < static_cast<int>(m_clients.size()); ++i) ensurePage(i);
    const int active = s.GetActiveIndex();
    if (m_tabs && m_tabs->currentIndex() != active) m_tabs->setCurrentIndex(active);
    if (m_stack && m_stack->currentIndex() != active) m_stack->setCurrentIndex(active);
    if (fw::PropertyPage* p = s.GetActivePage(); p && s.isWizard()) setWindowTitle(qs(s.caption()));
    const auto shown = s.buttons();
    for (auto& [id, b] : m_buttons) {
        const bool present = std::find(shown.begin(), shown.end(), id) != shown.end();
        b->setVisible(present);
        b->setEnabled(present && s.buttonEnabled(id));
    }
    --m_syncing;
    if (fw::PropertyPage* p = s.GetActivePage(); p && !m_keepKeyboard && !keyboardParked()) syncFocus(*p);
}

bool SheetWindow::keyboardParked() const {
    fw::PropertyPage* p = m_sheet ? m_sheet->GetActivePage() : nullptr;
    return p && m_parked.widget && focusWidget() == m_parked.widget && m_parked.page == p &&
           p->focusId() == m_parked.focus;
}

std::vector<QWidget*> SheetWindow::tabStops() const {
    std::vector<QWidget*> stops;
    if (m_tabs) stops.push_back(m_tabs->tabBar());
    stops.push_back(nullptr);
    for (const auto& [id, b] : m_buttons) stops.push_back(b);
    return stops;
}

int SheetWindow::buttonId(QWidget* w) const {
    for (const auto& [id, b] : m_buttons)
        if (b == w) return id;
    return 0;
}

void SheetWindow::tabFrom(QWidget* from, int step) {
    if (!m_sheet) return;
    fw::PropertySheet& s = *m_sheet;
    const std::vector<QWidget*> stops = tabStops();
    const std::size_t n = stops.size();
    auto it = std::find(stops.begin(), stops.end(), from);
    if (it == stops.end()) it = std::find(stops.begin(), stops.end(), nullptr);   // in the page
    const auto at = static_cast<std::size_t>(it - stops.begin());
    if (!*it) {
        // Within the page while it has a control that way.
        fw::PropertyPage* p = s.GetActivePage();
        if (const int to = p ? (step > 0 ? p->nextTabStop() : p->prevTabStop()) : 0) {
            p->userFocus(to);
            if (m_sheet && s.GetActivePage() == p) syncFocus(*p);
            return;
        }
    }
    for (std::size_t i = 1; i <= n; ++i) {
        QWidget* w = stops[step > 0 ? (at + i) % n : (at + n - i) % n];
        fw::PropertyPage* p = s.GetActivePage();
        if (!w) {
            // Into the page: its first control forwards, its last backwards.
            const std::vector<int> order = p ? p->tabOrder() : std::vector<int>{};
            if (order.empty()) continue;
            p->userFocus(step > 0 ? order.front() : order.back());
            if (m_sheet && s.GetActivePage() == p) syncFocus(*p);
            return;
        }
        if (!w->isVisibleTo(this) || !w->isEnabled()) continue;
        if (!s.userFocusButton(buttonId(w))) {
            // The field's check kept the focus (or put it elsewhere in the page).
            if (m_sheet && p && s.GetActivePage() == p) syncFocus(*p);
            return;
        }
        if (!m_sheet || s.ended()) return;
        if (!w->isVisibleTo(this) || !w->isEnabled()) continue;   // the check changed the buttons
        p = s.GetActivePage();
        m_parked = {w, p, p ? p->focusId() : 0};
        w->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool SheetWindow::sheetKey(QWidget* from, int key) {
    if (!m_sheet || !from) return false;
    const bool left = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool right = key == Qt::Key_Right || key == Qt::Key_Down;
    if (m_tabs && from == m_tabs->tabBar()) {
        const int active = m_sheet->GetActiveIndex();
        int to = -1;
        if (key == Qt::Key_Left || key == Qt::Key_Right) to = active + (key == Qt::Key_Left ? -1 : 1);
        else if (key == Qt::Key_Home) to = 0;
        else if (key == Qt::Key_End) to = m_sheet->GetPageCount() - 1;
        else return false;
        if (to >= 0 && to < m_sheet->GetPageCount() && to != active) turnByKey(to);
        return true;
    }
    if (buttonId(from) && (left || right)) {
        tabFrom(from, left ? -1 : 1);
        return true;
    }
    return false;
}

// The page turned by the keys on the tabs: the keyboard stays on the tabs
// (a page met for the first time keeps its first control focused in the
// model, for Tab to go on from), unless the turn was refused and the model
// put the focus in a field.
void SheetWindow::turnByKey(int index) {
    QWidget* bar = m_tabs->tabBar();
    ++m_keepKeyboard;
    m_sheet->userSelectPage(index);
    --m_keepKeyboard;
    if (!m_sheet) return;
    if (focusWidget() == bar) {
        fw::PropertyPage* p = m_sheet->GetActivePage();
        m_parked = {bar, p, p ? p->focusId() : 0};
    }
    sync();
}

void SheetWindow::detachPages() {
    if (!m_sheet) return;
    for (int i = 0; i < m_sheet->GetPageCount() && i < static_cast<int>(m_clients.size()); ++i) {
        fw::PropertyPage* p = m_sheet->GetPage(i);
        if (ClientWidget* c = m_clients[static_cast<std::size_t>(i)]) c->detach();
        if (p && p->backendData) {
            delete viewOf(*p);
            p->backendData = nullptr;
        }
    }
    m_sheet = nullptr;
    detach();
}

}  // namespace detail

// ---- timers ----

struct QtBackend::Timers {
    std::map<std::pair<fw::Window*, int>, QTimer*> timers;
    void stop(fw::Window* w, int id) {
        auto it = timers.find({w, id});
        if (it == timers.end()) return;
        it->second->stop();
        it->second->deleteLater();
        timers.erase(it);
    }
};

QtBackend::QtBackend() : m_timers(std::make_unique<Timers>()) {
    installRouter();
    installAccessibility();
}

QtBackend::~QtBackend() {
    for (auto& [key, t] : m_timers->timers) delete t;
}

QWidget* QtBackend::widgetOf(const fw::Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return nullptr;
    return v->client && dynamic_cast<const fw::PropertyPage*>(&w) ? static_cast<QWidget*>(v->client) : v->top;
}

QWidget* QtBackend::widgetOf(const fw::Control& c) {
    ControlView* v = viewOf(c);
    return v ? v->widget : nullptr;
}

namespace {

// The modal window the help window is lent to, so that it stays usable
// while that window blocks the others: the innermost one up, or none.
QWidget* helpOwner() {
    QWidget* top = modalParent();
    while (top && !dynamic_cast<ModalWindow*>(top)) top = top->parentWidget();
    return top;
}

// The help window is the backend's for the program's life: a modal window it
// was lent to gives it back when it closes (to the modal window below, if
// one is still up), never deletes it. The viewer is read here, as it is now:
// help asked for while the window was up may have made it.
void reclaimHelp(const std::unique_ptr<HelpViewer>& help, QWidget* top) {
    if (!help || help->parentWidget() != top) return;
    const bool shown = help->isVisible();
    help->setParent(helpOwner(), Qt::Window);
    if (shown) help->show();
}

// A modal window opens centred on the window it was opened from (the main
// window, or the dialog below it), frame and title bar inside the screen.
// The position is the frame's, set before the window is shown, so the window
// manager neither places it by its own rules nor hides the title bar above
// the screen's edge. A window just shown (the main window at start-up) has
// its final geometry only once the window manager has answered: that is
// waited for, briefly.
QWidget* ownerOf(QWidget* top) {
    QWidget* owner = top->parentWidget() ? top->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The frame's top-left that centres a frame of the given size on the owner.
QPoint centredFrame(QWidget* top, QSize outer) {
    QWidget* owner = ownerOf(top);
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return top->pos();
    const QRect area = screen->availableGeometry();
    const QRect around = owner ? owner->frameGeometry() : area;
    QPoint p = around.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2);
    p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    return p;
}

// Centres the window's frame on its owner. Its own frame is known only once
// the window manager has framed it; until then its owner's frame stands in
// for it (none on a platform without a window manager).
void centre(QWidget* top) {
    QWidget* owner = ownerOf(top);
    const QMargins own = top->windowHandle() ? top->windowHandle()->frameMargins() : QMargins();
    QMargins frame = own;
    if (frame.isNull() && owner && owner->windowHandle()) frame = owner->windowHandle()->frameMargins();
    // A window made and mapped but not framed yet is left alone: moved now it
    // would be placed by its client area, and a window manager busy framing
    // it may lose its frame. It is centred once the frame has come.
    if (top->testAttribute(Qt::WA_WState_Created) && top->isVisible() && !frame.isNull() && own.isNull()) return;
    const QPoint want = centredFrame(top, top->size().grownBy(frame));
    if (own.isNull()) {
        if ((want - top->pos()).manhattanLength() > 1) top->move(want);   // not shown yet: the frame's position
        return;
    }
    // Framed: the client area goes inside the frame. A widget moves by its
    // own idea of its frame, which may lag behind the window's: allow for it.
    const QPoint client = want + QPoint(own.left(), own.top());
    const QPoint strut = top->geometry().topLeft() - top->pos();
    if ((client - top->geometry().topLeft()).manhattanLength() > 1) top->move(client - strut);
}

// Before the window is shown: its owner's final geometry (waited for,
// briefly, when it has just been shown itself) and its own polished size.
void placeCentred(QWidget* top) {
    QWidget* owner = ownerOf(top);
    if (owner && owner->windowHandle() && !owner->windowHandle()->isExposed()) {
        QElapsedTimer waited;
        waited.start();
        while (!owner->windowHandle()->isExposed() && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    top->ensurePolished();
    if (top->layout()) top->layout()->activate();   // a fixed-size layout sets the size here
    centre(top);
}

// Once shown: centred again with its real frame, when a window manager
// gives it one (it comes a moment after the window is mapped).
void centreOnceFramed(QWidget* top) {
    QWidget* owner = ownerOf(top);
    const bool decorated = owner && owner->windowHandle() && !owner->windowHandle()->frameMargins().isNull();
    if (!decorated || !top->windowHandle()) return;
    QElapsedTimer waited;
    waited.start();
    while (top->windowHandle()->frameMargins().isNull() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    centre(top);
}

// A window that grows while it opens (texts filled in by its first
// handlers) stays centred, until the user first touches it or a moment has
// passed: from then on the window stays where it is.
class KeepCentred : public QObject {
public:
    explicit KeepCentred(QWidget* top) : QObject(top), m_top(top) {
        m_since.start();
        top->installEventFilter(this);
        // The frame's arrival sends no event of its own: look for it.
        m_look.setInterval(20);
        connect(&m_look, &QTimer::timeout, this, [this] {
            const QMargins frame = m_top->windowHandle() ? m_top->windowHandle()->frameMargins() : QMargins();
            if (!frame.isNull()) centre(m_top);
            if (!frame.isNull() || m_since.elapsed() > 1500) m_look.stop();
        });
        m_look.start();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_top) return false;
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Move: {
            // A move counts only when the frame has just arrived: one the
            // user makes by the title bar is left alone.
            const QMargins frame = m_top->windowHandle() ? m_top->windowHandle()->frameMargins() : QMargins();
            if (m_since.elapsed() > 1500) deleteLater();
            else if (e->type() == QEvent::Resize || frame != m_frame) centre(m_top);
            m_frame = frame;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
            m_top->removeEventFilter(this);
            m_look.stop();
            deleteLater();
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget* m_top;
    QElapsedTimer m_since;
    QMargins m_frame;
    QTimer m_look;
};

// Qt's own modal windows (message boxes, file and print dialogs) open
// centred in the same way.
void openCentred(QWidget* w) {
    placeCentred(w);
    new KeepCentred(w);
}

// One of Qt's own modal windows, a child of the window it opens over (so
// that it stays above it). It lives on the heap, watched, never on the
// stack: should that window go while it is up, it takes the dialog with it,
// and nothing deletes the dialog a second time.
template <class D>
class OwnedDialog {
public:
    template <class... Args>
    explicit OwnedDialog(Args&&... args) : m_d(new D(std::forward<Args>(args)...)) {}
    ~OwnedDialog() { delete m_d.data(); }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;
    D& operator*() const { return *m_d; }
    // False once the window it belonged to has taken it.
    explicit operator bool() const { return !m_d.isNull(); }

private:
    QPointer<D> m_d;
};

template <class Run>
void runModal(fw::Window& w, ModalWindow* top, QtBackend::ShownHook hook, const std::unique_ptr<HelpViewer>& help,
              Run teardown) {
    pushModal(top);
    top->setWindowModality(Qt::ApplicationModal);
    top->adjustSize();
    placeCentred(top);
    new KeepCentred(top);
    top->show();
    QCoreApplication::processEvents();
    centreOnceFramed(top);
    if (hook) hook(w, top);
    if (!w.ended()) top->exec();
    popModal(top);
    reclaimHelp(help, top);
    teardown();
    delete top;
}

}  // namespace

void QtBackend::runDialog(fw::Dialog& d) {
    auto* top = new ModalWindow(d, modalParent());
    top->setFont(dialogFont(d.dialogTemplate().font));
    auto* lay = new QVBoxLayout(top);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    auto* client = new ClientWidget(d, top);
    auto* view = new WindowView{&d, top, client};
    d.backendData = view;
    buildDialog(*client);
    lay->addWidget(client);
    top->adjustSize();
    d.setClientSize({client->width(), client->height()});
    client->paintNow();
    syncFocus(d);
    runModal(d, top, m_shown, m_help, [&] {
        client->detach();
        delete view;
        d.backendData = nullptr;
    });
}

void QtBackend::runSheet(fw::PropertySheet& s) {
    auto* top = new SheetWindow(s, modalParent());
    auto* view = new WindowView{&s, top, nullptr};
    s.backendData = view;
    top->sync();
    runModal(s, top, m_shown, m_help, [&] {
        top->detachPages();
        delete view;
        s.backendData = nullptr;
    });
}

void QtBackend::endModal(fw::Window& w, int code) {
    WindowView* v = viewOf(w);
    if (!v || !v->top) return;
    if (auto* m = dynamic_cast<ModalWindow*>(v->top); m && m->window() == &w) m->finish(code);
}

// ---- the model's changes ----

void QtBackend::controlChanged(fw::Dialog&, fw::Control& c, fw::Change what) {
    if (ControlView* v = viewOf(c)) push(*v, what);
}

void QtBackend::captionChanged(fw::Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return;
    if (auto* p = dynamic_cast<fw::PropertyPage*>(&w)) {
        (void)p;
        return;   // a page's tab keeps its template title
    }
    if (v->top) v->top->setWindowTitle(qs(w.caption()));
}

void QtBackend::focusChanged(fw::Dialog& d, int) {
    if (viewOf(d)) syncFocus(d);
}

void QtBackend::sheetChanged(fw::PropertySheet& s) {
    WindowView* v = viewOf(s);
    if (auto* sw = v ? dynamic_cast<SheetWindow*>(v->top) : nullptr) sw->sync();
}

void QtBackend::invalidate(fw::Window& w) {
    WindowView* v = viewOf(w);
    if (!v || !v->client) return;
    QPointer<ClientWidget> c = v->client;
    QTimer::singleShot(0, c, [c] {
        if (c) c->paintNow();
    });
}

void QtBackend::canvasChanged(fw::Window& w) {
    WindowView* v = viewOf(w);
    if (v && v->client) v->client->render();
}

void QtBackend::windowDestroyed(fw::Window& w) {
    for (auto it = m_timers->timers.begin(); it != m_timers->timers.end();) {
        if (it->first.first == &w) {
            it->second->stop();
            it->second->deleteLater();
            it = m_timers->timers.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- message boxes ----

namespace {
QMessageBox::ButtonRole answerRole(int id) {
    switch (id) {
    case fw::IDOK:
    case fw::IDYES:
    case fw::IDRETRY: return QMessageBox::AcceptRole;
    case fw::IDNO: return QMessageBox::NoRole;
    case fw::IDCANCEL:
    case fw::IDABORT: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}
}  // namespace

int QtBackend::messageBox(const fw::MessageRequest& m) {
    OwnedDialog<QMessageBox> owned(modalParent());
    QMessageBox& box = *owned;
    box.setWindowTitle(qs(m.caption));
    box.setText(qs(m.text));
    switch (m.icon) {
    case fw::MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case fw::MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case fw::MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case fw::MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case fw::MessageIcon::None: break;
    }
    const auto answers = m.answers();
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int id : answers) {
        QPushButton* b = box.addButton(buttonText(id), answerRole(id));
        b->setObjectName(QStringLiteral("answer-%1").arg(id));
        buttons.push_back({b, id});
    }
    const std::size_t def = static_cast<std::size_t>(std::clamp<int>(m.defaultButton, 0, int(answers.size()) - 1));
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def].first));
    // Escape (and the close box) answer Cancel, or OK when that is the only button.
    int escape = 0;
    for (int id : answers)
        if (id == fw::IDCANCEL) escape = id;
    if (!escape && answers.size() == 1) escape = answers.front();
    for (auto& [b, id] : buttons)
        if (id == escape) box.setEscapeButton(b);
    QPointer<QWidget> parent = modalParent();
    pushModal(&box);
    openCentred(&box);
    // Once up, the box asks for the front and the focus unless it has them:
    // one that comes while another program has the focus (a report handed
    // over from a file manager) would otherwise stay where a window manager
    // puts a newcomer, below the window the user works in, unseen, with the
    // program waiting on it; and a platform without a window manager
    // activates no window by itself.
    QTimer::singleShot(0, &box, [&box] {
        if (QApplication::activeWindow() == &box) return;
        box.raise();
        box.activateWindow();
    });
    box.exec();
    popModal(&box);
    if (!owned) return escape ? escape : answers.back();
    // Answered: the window below it has the focus again (a platform without
    // a window manager gives it none by itself).
    if (parent && parent->isVisible() && !QApplication::activeWindow()) parent->activateWindow();
    for (auto& [b, id] : buttons)
        if (box.clickedButton() == b) return id;
    return escape ? escape : answers.back();
}

// ---- file dialogs ----

namespace {
QString patternsOf(const std::string& patterns) {
    QStringList out;
    for (const QString& p : qs(patterns).split(u';', Qt::SkipEmptyParts)) {
        QString t = p.trimmed();
        out << (t == QStringLiteral("*.*") ? QStringLiteral("*") : t);
    }
    return out.join(u' ');
}
// "圆柱齿轮计算数据文件(*.cyb)" with patterns "*.cyb" -> a Qt name filter
// whose last parentheses hold the patterns Qt matches.
QString nameFilter(const fw::FileFilter& f) {
    QString d = qs(f.description).trimmed();
    if (d.endsWith(u')')) {
        qsizetype open = d.lastIndexOf(u'(');
        if (open > 0) d = d.left(open);
    }
    return d + u'(' + patternsOf(f.patterns) + u')';
}
}  // namespace

std::optional<std::filesystem::path> QtBackend::fileDialog(const fw::FileRequest& r) {
    OwnedDialog<QFileDialog> owned(modalParent());
    QFileDialog& fd = *owned;
    fd.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = r.mode == fw::FileMode::Save;
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(!save && (r.flags & fw::OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // No overwrite question unless asked for, and none where the file must
    // exist already: such a dialog chooses a report to append to.
    if (save && (!(r.flags & fw::OFN_OVERWRITEPROMPT) || (r.flags & fw::OFN_FILEMUSTEXIST)))
        fd.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.title.empty()) fd.setWindowTitle(qs(r.title));
    QStringList filters;
    for (const auto& f : r.filters) filters << nameFilter(f);
    if (!filters.isEmpty()) {
        fd.setNameFilters(filters);
        fd.selectNameFilter(filters.value(std::clamp<int>(r.filterIndex, 0, int(filters.size()) - 1)));
    }
    // Saving: the overwrite question must see the name with its extension.
    if (save && !r.defaultExt.empty()) fd.setDefaultSuffix(qs(r.defaultExt).toLower());
    std::error_code ec;
    if (!r.folder.empty() && std::filesystem::is_directory(r.folder, ec))
        fd.setDirectory(QString::fromStdString(r.folder.string()));
    if (!r.initialName.empty() && r.initialName.find_first_of("*?") == std::string::npos)
        fd.selectFile(qs(r.initialName));
    // The details view, with dates shown in full (no column cut short).
    fd.setViewMode(QFileDialog::Detail);
    if (auto* tv = fd.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        tv->header()->setStretchLastSection(false);
        tv->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < tv->header()->count(); ++c) tv->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    fd.resize(std::max(fd.width(), 820), std::max(fd.height(), 480));
    pushModal(&fd);
    openCentred(&fd);
    const int rc = fd.exec();
    popModal(&fd);
    if (!owned || rc != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(str(fd.selectedFiles().front()));
}

// ---- help, shell, printing, cursor, timers ----

HelpViewer& QtBackend::helpViewer() {
    if (!m_help) m_help = std::make_unique<HelpViewer>();
    return *m_help;
}

void QtBackend::help(const fw::HelpRequest& h) {
    HelpViewer& v = helpViewer();
    // A modal window blocks every other top-level window: lend it the help
    // window, so the help stays usable while the dialog asking for it is up.
    if (QWidget* top = helpOwner(); top && v.parentWidget() != top) v.setParent(top, Qt::Window);
    v.showRequest(h);
}

bool QtBackend::shellOpen(const fw::ShellRequest& r) {
    std::error_code ec;
    if (!std::filesystem::exists(r.file, ec)) return false;
    // Our own HTML documents open in the program's help window, like the help.
    auto ext = r.file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".htm" || ext == ".html") {
        helpViewer().showFile(r.file);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(r.file.string())));
}

QPrinter& QtBackend::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool QtBackend::print(const fw::PrintRequest& p) {
    QPrinter& pr = printer();
    if (p.setupOnly) {
        OwnedDialog<QPageSetupDialog> owned(&pr, modalParent());
        QPageSetupDialog& dlg = *owned;
        openCentred(&dlg);
        return dlg.exec() == QDialog::Accepted && owned;
    }
    // The job (and a PDF's suggested file) is named after the report file.
    const QString job = qs(p.jobName.empty() ? p.title : p.jobName);
    pr.setDocName(job);
    if (pr.outputFormat() == QPrinter::PdfFormat) {
        QFileInfo out(pr.outputFileName());
        pr.setOutputFileName(out.absolutePath().isEmpty() || pr.outputFileName().isEmpty()
                                 ? job + QStringLiteral(".pdf")
                                 : out.absolutePath() + u'/' + job + QStringLiteral(".pdf"));
    }
    // Font, tab stops and character cells as in the report window (every 8
    // cells of the same font), measured on the device that is printed on;
    // a report wider than the page is printed smaller (report_cells.h).
    const QString text = qs(p.text);
    auto printOn = [&text](QPrinter* device) { printReport(text, device); };
    if (p.preview) {
        OwnedDialog<QPrintPreviewDialog> owned(&pr, modalParent());
        QPrintPreviewDialog& dlg = *owned;
        dlg.setWindowTitle(QStringLiteral("打印预览 - ") + job);
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, printOn);
        pushModal(&dlg);
        openCentred(&dlg);
        const bool ok = dlg.exec() == QDialog::Accepted;
        popModal(&dlg);
        return ok;
    }
    OwnedDialog<QPrintDialog> owned(&pr, modalParent());
    QPrintDialog& dlg = *owned;
    openCentred(&dlg);
    if (dlg.exec() != QDialog::Accepted || !owned) return false;
    printOn(&pr);
    return true;
}

void QtBackend::setWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_waitDepth;
    } else if (m_waitDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitDepth;
    }
}

void QtBackend::startTimer(fw::Window& w, int id, int ms) {
    m_timers->stop(&w, id);
    auto* t = new QTimer;
    t->setInterval(ms);
    fw::Window* win = &w;
    QObject::connect(t, &QTimer::timeout, t, [win, id] { win->userTimer(id); });
    m_timers->timers[{&w, id}] = t;
    t->start();
}

void QtBackend::stopTimer(fw::Window& w, int id) { m_timers->stop(&w, id); }

}  // namespace fwqt
