/*
 * Implements property sheets and wizards as a window holding an ordered list of PropertyPage
 * dialogs, each of which has its controls created the first time it is shown. DoModal resets the
 * pages, activates the start page inside a ModalScope and hands control to the backend's runSheet.
 * The backend then drives the sheet through the user* entry points. These check that input is
 * accepted and the button is enabled, validate the focused field through leaveFocus, and dispatch
 * to the press handlers. Page changes go through turnTo, where the leaving page's OnKillActive can
 * veto, and then activate. changed() asks the backend to refresh the sheet and does nothing while
 * the sheet is not running.
 */
#include "fw/sheet.h"

#include <stdexcept>

#include "fw/backend.h"
#include "modal.h"

namespace fw {

// ---- PropertyPage ----

PropertyPage::PropertyPage(const Module& module, int templateId) : Dialog(module, templateId, nullptr) {}

// A page attached to a sheet reports the sheet as its root window; a detached page is its own
// root.
Window& PropertyPage::root() { return m_sheet ? static_cast<Window&>(*m_sheet) : *this; }

bool PropertyPage::running() const { return m_sheet && m_sheet->running() && created(); }

const std::string& PropertyPage::title() const { return dialogTemplate().caption; }

// The first activation after creation skips UpdateData(false), since OnInitDialog has just filled
// the controls. Later activations reload the controls from the page's data.
bool PropertyPage::OnSetActive() {
    if (m_firstActive) m_firstActive = false;
    else UpdateData(false);
    return true;
}

// Saving and validating the controls decides whether the page may be left; false keeps it active.
bool PropertyPage::OnKillActive() { return UpdateData(true); }
void PropertyPage::OnOK() {}
void PropertyPage::OnCancel() {}
void PropertyPage::OnReset() {}
bool PropertyPage::OnApply() {
    OnOK();
    return true;
}
int PropertyPage::OnWizardBack() { return 0; }
int PropertyPage::OnWizardNext() { return 0; }
bool PropertyPage::OnWizardFinish() { return true; }

// The sheet is notified so that the Apply button's enabled state, which depends on any page being
// modified, can be recomputed.
void PropertyPage::SetModified(bool on) {
    m_modified = on;
    if (m_sheet) m_sheet->changed();
}

// Enter, Escape and Close on a page are handled by its sheet; a detached page reports them as
// unhandled.
bool PropertyPage::userPressEnter() { return m_sheet ? m_sheet->userPressEnter() : false; }
bool PropertyPage::userEscape() { return m_sheet ? m_sheet->userEscape() : false; }
bool PropertyPage::userClose() { return m_sheet ? m_sheet->userClose() : false; }

// ---- PropertySheet ----

PropertySheet::PropertySheet(std::string caption, Window* parent, int startPage)
    : Window(parent), m_active(startPage), m_start(startPage) {
    setCaption(caption);
}

PropertySheet::PropertySheet(const Module& module, int captionStringId, Window* parent, int startPage)
    : PropertySheet(module.string(captionStringId), parent, startPage) {}

PropertySheet::~PropertySheet() = default;

// A null page is ignored. Adding a page to a running sheet notifies the backend through changed().
void PropertySheet::AddPage(PropertyPage* page) {
    if (!page) return;
    page->m_sheet = this;
    page->setParent(this);
    m_pages.push_back(page);
    if (running()) changed();
}

PropertyPage* PropertySheet::GetPage(int index) const {
    // Any out-of-range index, including -1 from a failed lookup, gives nullptr instead of reading
    // past the vector.
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

PropertyPage* PropertySheet::GetActivePage() const { return GetPage(m_active); }

// Returns the first page with the given template id, or -1 when none has it.
int PropertySheet::pageIndexOf(int templateId) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<std::size_t>(i)]->templateId() == templateId) return i;
    return -1;
}

// Before a run, the index is stored as both the start and the active page, and the result only
// says whether that page exists now. During a run, the change goes through turnTo and can be
// refused.
bool PropertySheet::SetActivePage(int index) {
    if (!running()) {
        m_start = m_active = index;
        return GetPage(index) != nullptr;
    }
    return turnTo(index);
}

void PropertySheet::SetWizardButtons(unsigned flags) {
    m_wizardButtons = flags;
    changed();
}

// A wizard shows Back, then Finish in place of Next when either finish flag is set, then Cancel. A
// normal sheet shows OK, Cancel and optionally Apply. Help comes last in both when enabled. With
// only PSWIZB_DISABLEDFINISH set, the list holds Finish, which buttonEnabled then reports as
// disabled.
std::vector<int> PropertySheet::buttons() const {
    std::vector<int> b;
    if (m_wizard) {
        b = {ID_WIZBACK, (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) ? ID_WIZFINISH : ID_WIZNEXT,
             IDCANCEL};
    } else {
        b = {IDOK, IDCANCEL};
        if (hasApplyButton()) b.push_back(ID_APPLY_NOW);
    }
    if (m_help) b.push_back(IDHELP);
    return b;
}

// A button not in the current list is never enabled. Back also needs an earlier page, and Apply
// needs at least one modified page. OK, Cancel, Next and Finish depend only on their flags or on
// being shown, and Help is enabled whenever shown.
bool PropertySheet::buttonEnabled(int id) const {
    bool present = false;
    for (int b : buttons()) present = present || b == id;
    if (!present) return false;
    switch (id) {
    case ID_WIZBACK: return (m_wizardButtons & PSWIZB_BACK) && m_active > 0;
    case ID_WIZNEXT: return (m_wizardButtons & PSWIZB_NEXT) != 0;
    case ID_WIZFINISH: return (m_wizardButtons & PSWIZB_FINISH) != 0;
    case ID_APPLY_NOW: {
        for (auto* p : m_pages)
            if (p->modified()) return true;
        return false;
    }
    default: return true;
    }
}

void PropertySheet::changed() {
    if (running() && hasBackend()) backend().sheetChanged(*this);
}

// Pages are created lazily here. During OnInitDialog the new page is made the active index, so a
// call that asks the sheet for its active page finds it; afterwards the old index is restored.
// Focus is given its default only when OnInitDialog returns true and has set none.
bool PropertySheet::activate(int index) {
    PropertyPage* p = GetPage(index);
    if (!p) return false;
    if (!p->created()) {
        p->createControls();
        p->m_firstActive = true;
        int saved = m_active;
        m_active = index;  // the page is the sheet's while it initialises
        if (p->OnInitDialog() && p->focusId() == 0) p->initialFocus();
        m_active = saved;
    }
    // If OnSetActive refuses, the previous index is restored, and the page stays created but is
    // not shown.
    int saved = m_active;
    m_active = index;
    if (!p->OnSetActive()) {
        m_active = saved;
        return false;
    }
    p->invalidate();
    changed();
    return true;
}

bool PropertySheet::turnTo(int index) {
    // Re-selecting the current page succeeds without calling either handler. Otherwise the leaving
    // page must accept OnKillActive before the new one is activated.
    if (index == m_active) return true;
    if (!GetPage(index)) return false;
    PropertyPage* cur = GetActivePage();
    if (cur && !cur->OnKillActive()) return false;
    return activate(index);
}

bool PropertySheet::leaveFocus(int button) {
    // The sheet's buttons but Help, and another page, act on what the
    // page's fields show: a field holding a refused text is refused again.
    PropertyPage* p = GetActivePage();
    // With no active page there is no field to check, so the action may go on.
    if (!p) return true;
    p->m_actionStart = detail::modalOpenings();
    // Help only moves focus away. Every other button moves it in Act mode and then has the fields
    // act from the stored openings count, stopping if the move ended the sheet.
    if (button == IDHELP) return p->moveFocus(0);
    return p->moveFocus(0, Dialog::Move::Act) && !ended() && p->fieldsTakeAction(p->m_actionStart);
}

// A sheet can run only once at a time and needs at least one page; both cases throw
// std::logic_error.
int PropertySheet::DoModal() {
    if (running()) throw std::logic_error("fw: property sheet is already running");
    if (m_pages.empty()) throw std::logic_error("fw: property sheet without pages");
    // Clearing the created and modified flags makes each run start fresh: controls are rebuilt,
    // and OnInitDialog runs again on each page's first activation.
    for (auto* p : m_pages) {
        p->m_created = false;
        p->m_modified = false;
    }
    beginRun();
    // The guard clears the loop flag and ends the run on every exit from the block, including an
    // exception from a handler or the backend. It is declared after the scope, so it runs before
    // the modal stack is popped.
    struct Finish {
        PropertySheet& s;
        ~Finish() {
            s.m_inLoop = false;
            s.endRun();
        }
    };
    {
        detail::ModalScope scope(this);
        Finish finish{*this};
        // An out-of-range start index falls back to the first page.
        m_active = (m_start >= 0 && m_start < GetPageCount()) ? m_start : 0;
        activate(m_active);
        // The start page's or the sheet's own initialisation can end the sheet. In that case the
        // backend loop is never entered, and the result set by that call is returned.
        if (!ended()) OnInitDialog();
        if (!ended()) {
            m_inLoop = true;
            backend().runSheet(*this);
        }
    }
    return result();
}

bool PropertySheet::OnInitDialog() { return true; }

void PropertySheet::EndDialog(int code) { EndWindow(code); }

// OK is refused if the active page does not accept OnKillActive. Otherwise OnOK reaches only pages
// that were created, so pages never visited are skipped.
void PropertySheet::pressOk() {
    PropertyPage* cur = GetActivePage();
    if (cur && !cur->OnKillActive()) return;
    for (auto* p : m_pages)
        if (p->created()) p->OnOK();
    EndDialog(IDOK);
}

// All created pages get OnCancel before any of them gets OnReset, and no page validates on the way
// out.
void PropertySheet::pressCancel() {
    for (auto* p : m_pages)
        if (p->created()) p->OnCancel();
    for (auto* p : m_pages)
        if (p->created()) p->OnReset();
    EndDialog(IDCANCEL);
}

// Only modified pages are applied. A page stays modified if its OnApply returns false, which keeps
// Apply enabled after changed().
void PropertySheet::pressApply() {
    PropertyPage* cur = GetActivePage();
    if (cur && !cur->OnKillActive()) return;
    for (auto* p : m_pages)
        if (p->created() && p->modified() && p->OnApply()) p->m_modified = false;
    changed();
}

// A handler result of -1 keeps the current page, and 0 moves one step in the given direction. Any
// other value is a template id: OnWizardNext returning 1002 turns to the page with that id.
// Unknown ids and steps past either end are ignored.
void PropertySheet::wizardStep(int direction) {
    PropertyPage* cur = GetActivePage();
    if (!cur) return;
    int r = direction > 0 ? cur->OnWizardNext() : cur->OnWizardBack();
    if (r == -1) return;
    int target = r == 0 ? m_active + direction : pageIndexOf(r);
    if (target < 0 || target >= GetPageCount()) return;
    turnTo(target);
}

// The active page can block Finish either by failing validation or by returning false from
// OnWizardFinish.
void PropertySheet::pressFinish() {
    PropertyPage* cur = GetActivePage();
    if (cur && (!cur->OnKillActive() || !cur->OnWizardFinish())) return;
    EndDialog(ID_WIZFINISH);
}

// Wizards have no tabs to click. The focused field is checked first, and the switch is abandoned
// if that check ended the sheet.
bool PropertySheet::userSelectPage(int index) {
    if (!acceptsInput() || m_wizard || !GetPage(index)) return false;
    if (!leaveFocus(0) || ended()) return false;
    return turnTo(index);
}

bool PropertySheet::userFocusButton(int id) {
    if (!acceptsInput()) return false;
    // Id 0 stands for the tab row, which only non-wizard sheets have. Cancel takes focus without
    // any field check.
    if (id == 0 ? m_wizard : !buttonEnabled(id)) return false;
    if (id == IDCANCEL) return true;
    PropertyPage* p = GetActivePage();
    if (!p) return true;
    p->m_actionStart = detail::modalOpenings();
    return p->moveFocus(0, Dialog::Move::Focus);
}

bool PropertySheet::userClick(int id) {
    if (!acceptsInput() || !buttonEnabled(id)) return false;
    // Cancel checks no field on the way out; every other button first has
    // the focused field checked.
    if (id != IDCANCEL && (!leaveFocus(id) || ended())) return false;
    // Help passes WinHelp a value built from the active page's template id. Ids not listed report
    // the click as unhandled.
    switch (id) {
    case IDOK: pressOk(); break;
    case IDCANCEL: pressCancel(); break;
    case ID_APPLY_NOW: pressApply(); break;
    case ID_WIZBACK: wizardStep(-1); break;
    case ID_WIZNEXT: wizardStep(+1); break;
    case ID_WIZFINISH: pressFinish(); break;
    case IDHELP:
        if (PropertyPage* p = GetActivePage()) WinHelp(0x20000u + static_cast<unsigned>(p->templateId()));
        break;
    default: return false;
    }
    return true;
}

// Enter means OK in a normal sheet. In a wizard it means Finish when enabled, else Next, and it
// goes through userClick so that a disabled button does nothing.
bool PropertySheet::userPressEnter() {
    if (!m_wizard) return userClick(IDOK);
    if (buttonEnabled(ID_WIZFINISH)) return userClick(ID_WIZFINISH);
    return userClick(ID_WIZNEXT);
}

bool PropertySheet::userEscape() { return userClick(IDCANCEL); }

// Unlike Escape, closing skips the button-enabled check and goes straight to cancelling.
bool PropertySheet::userClose() {
    if (!acceptsInput()) return false;
    pressCancel();
    return true;
}

}  // namespace fw
