/*
 * Holds the state of each dialog control built from a template node and reports every visible
 * change to the owning dialog through changed(), which forwards it to the backend while the dialog
 * runs. Text-holding controls also track the last accepted text, the text last checked on leaving,
 * and a refused mark with its message; program writes are dropped while a refused field keeps the
 * user's text. reset() puts a control back to its node's values, and list-like controls keep their
 * selection index pointing at the same item as items are inserted or removed.
 */
#include "fw/controls.h"

#include <algorithm>

#include "fw/window.h"

namespace fw {

// ---- Control ----

Control::Control(Dialog& owner, const Node& node)
    : m_owner(&owner), m_node(&node), m_id(node.id), m_kind(node.kind), m_style(node.style) {
    // The qualified call runs only the base reset; derived members come from their own
    // constructors or from the reset the dialog calls on every control after building them.
    Control::reset();
}

void Control::reset() {
    m_text = m_node->text;
    // Enabled and visible start from the node's style bits, so a reset undoes any enable() or
    // show() calls.
    m_enabled = !(m_style & style::Disabled);
    m_visible = !(m_style & style::Hidden);
    m_checkedText.reset();
    // The node text counts as accepted, and no check result or refusal survives a reset.
    m_accepted = m_text;
    m_refused = false;
    m_refusal.clear();
}

void Control::markAccepted(bool changed) {
    // A control's own change handler rewriting its text (cutting, filtering)
    // leaves the text the user's.
    if (userChanging()) return;
    // Any other text written here, by the program or by reset, becomes the accepted text and
    // clears a refusal.
    m_accepted = m_text;
    markRefused(false);
    // A text the program changed is checked when the field is next left.
    if (changed) m_checkedText.reset();
}

// True only while the dialog's userChange is running this control's change handlers; the dialog
// restores the outer value afterwards, so nested changes unwind correctly.
bool Control::userChanging() const { return m_owner->m_userChange == this; }

// All four conditions must hold: the field is refused, its own check is not running, no user
// change is in progress, and it is still editable.
bool Control::keepsRefusedText() const {
    // A field the user can no longer edit (disabled, hidden, read-only) is
    // the program's again: its writes go through and the mark goes.
    return m_refused && m_owner->m_checking != m_id && !userChanging() && m_owner->editable(*this);
}

void Control::userEdited() {
    // Any user edit, even one that rewrites the same text, forgets the last check so the field is
    // checked again when left, and lifts the refusal.
    m_checkedText.reset();
    markRefused(false);
}

void Control::markRefused(bool on, std::string_view refusal) {
    // No notification is sent when neither the mark nor its message changes; the message is kept
    // only while the mark is on.
    if (m_refused == on && m_refusal == refusal) return;
    m_refused = on;
    m_refusal = on ? std::string(refusal) : std::string();
    changed(Change::Refused);
}

void Control::changed(Change what) { m_owner->controlChanged(*this, what); }

// Returns whether the text changed, and leaves accepted, checked and refused state to the caller.
bool Control::setTextQuiet(std::string_view text) {
    if (m_text == text) return false;
    m_text = std::string(text);
    changed(Change::Text);
    return true;
}

void Control::setText(std::string_view text) {
    if (keepsRefusedText()) return;
    // markAccepted runs even when the text is unchanged, which still clears a refusal.
    markAccepted(setTextQuiet(text));
}

void Control::enable(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    changed(Change::Enabled);
}

void Control::show(bool on) {
    if (m_visible == on) return;
    m_visible = on;
    changed(Change::Visible);
}

bool Control::canFocus() const {
    // Static, group box, picture and layout kinds never take focus; every other kind needs to be
    // both enabled and visible.
    switch (m_kind) {
    case Kind::Static:
    case Kind::GroupBox:
    case Kind::Picture:
    case Kind::Row:
    case Kind::Column: return false;
    default: return m_enabled && m_visible;
    }
}

Rect Control::rect() const {
    // A node without a box gives an empty rect; otherwise dialog units are converted using the
    // template's font.
    if (!m_node->box) return {};
    return toPixels(*m_node->box, m_owner->dialogTemplate().font);
}

// ---- Picture ----

Picture::Picture(Dialog& owner, const Node& node) : Control(owner, node) { m_bitmap = node.bitmap; }

void Picture::setBitmap(int bitmapId) {
    if (m_bitmap == bitmapId) return;
    m_bitmap = bitmapId;
    changed(Change::Bitmap);
}

void Picture::reset() {
    Control::reset();
    // Restores the node's bitmap after a setBitmap call.
    m_bitmap = node().bitmap;
}

// ---- Edit ----

void Edit::setText(std::string_view text) {
    if (keepsRefusedText()) return;
    const bool changed = setTextQuiet(text);
    // Acceptance is recorded before the change handler runs, so the handler sees the new text
    // already accepted.
    markAccepted(changed);
    if (changed) owner().dispatch(Notify::Change, id());
}

void Edit::userText(std::string_view text) {
    // userEdited runs before the equality test so that retyping identical text still forces a
    // fresh check.
    userEdited();
    if (this->text() == text) return;
    setTextQuiet(text);
    // Going through userChange means a handler that rewrites this text leaves it unaccepted, as
    // markAccepted documents.
    owner().userChange(*this, Notify::Change);
}

void Edit::setReadOnly(bool on) {
    if (m_readOnly == on) return;
    m_readOnly = on;
    changed(Change::ReadOnly);
}

void Edit::reset() {
    Control::reset();
    m_readOnly = hasStyle(style::ReadOnly);
    // A limit of 0 means no limit; the dialog cuts typed text only when the limit is nonzero.
    m_limit = 0;
}

// ---- Button ----

Button::Button(Dialog& owner, const Node& node) : Control(owner, node) {
    m_default = hasStyle(style::Default);
    if (node.kind == Kind::BitmapButton) m_images.up = node.bitmap;
}

void Button::setCheck(bool on) {
    if (m_checked == on) return;
    m_checked = on;
    changed(Change::Checked);
}

void Button::setDefault(bool on) {
    if (m_default == on) return;
    m_default = on;
    changed(Change::Checked);
}

void Button::setImages(Images images) {
    m_images = images;
    changed(Change::Bitmap);
}

void Button::reset() {
    Control::reset();
    m_checked = false;
    m_default = hasStyle(style::Default);
    m_images = {};
    // Only bitmap buttons get their up image back from the node; every other image is cleared.
    if (kind() == Kind::BitmapButton) m_images.up = node().bitmap;
}

// ---- ComboBox ----

namespace {
const std::string& emptyText() {
    static const std::string e;
    return e;
}

int sortedPosition(const std::vector<std::string>& items, std::string_view s) {
    // upper_bound places s after any equal items; for example {"a","b","b","c"} with "b" gives 3.
    // The items must already be sorted, which reset ensures for the Sorted style.
    auto it = std::upper_bound(items.begin(), items.end(), s,
                               [](std::string_view a, const std::string& b) { return a < std::string_view(b); });
    return static_cast<int>(it - items.begin());
}
}  // namespace

ComboBox::ComboBox(Dialog& owner, const Node& node) : Control(owner, node) { ComboBox::reset(); }

const std::string& ComboBox::itemText(int index) const {
    if (index < 0 || index >= count()) return emptyText();
    return m_items[static_cast<std::size_t>(index)];
}

int ComboBox::addString(std::string_view s) {
    // Without the Sorted style the string is appended.
    int at = hasStyle(style::Sorted) ? sortedPosition(m_items, s) : count();
    return insertString(at, s);
}

int ComboBox::insertString(int index, std::string_view s) {
    // An out-of-range index appends instead of failing.
    if (index < 0 || index > count()) index = count();
    m_items.insert(m_items.begin() + index, std::string(s));
    // The selection follows its item: with m_sel 2 and an insert at 2, m_sel becomes 3. A
    // selection of -1 never shifts.
    if (m_sel >= index) ++m_sel;
    changed(Change::Items);
    return index;
}

void ComboBox::deleteString(int index) {
    if (index < 0 || index >= count()) return;
    m_items.erase(m_items.begin() + index);
    if (m_sel == index) {
        m_sel = -1;
        // A non-editable box shows only its selection, so losing it clears the text; an editable
        // box keeps whatever was typed.
        if (!editable()) markAccepted(setTextQuiet(""));
    } else if (m_sel > index) {
        --m_sel;
    }
    changed(Change::Items);
}

void ComboBox::resetContent() {
    m_items.clear();
    m_sel = -1;
    markAccepted(setTextQuiet(""));
    changed(Change::Items);
}

bool ComboBox::pick(int index) {
    // Any index outside -1..count-1 is treated as -1, which clears both the selection and the
    // text.
    if (index < -1 || index >= count()) index = -1;
    m_sel = index;
    const bool text =
        setTextQuiet(index < 0 ? std::string_view() : std::string_view(m_items[static_cast<std::size_t>(index)]));
    changed(Change::Selection);
    return text;
}

void ComboBox::setCurSel(int index) {
    if (keepsRefusedText()) return;
    markAccepted(pick(index));
}

int ComboBox::findStringExact(std::string_view s) const {
    for (int i = 0; i < count(); ++i)
        if (m_items[static_cast<std::size_t>(i)] == s) return i;
    return -1;
}

int ComboBox::selectString(std::string_view prefix) {
    for (int i = 0; i < count(); ++i) {
        // This is a byte prefix match on the first item that fits, so an empty prefix picks item 0
        // whenever there are items.
        if (std::string_view(m_items[static_cast<std::size_t>(i)]).substr(0, prefix.size()) == prefix) {
            setCurSel(i);
            return i;
        }
    }
    return -1;
}

bool ComboBox::userText(std::string_view text) {
    // Text that no longer matches the selected item drops the selection, while the text itself is
    // kept.
    if (m_sel >= 0 && itemText(m_sel) != text) {
        m_sel = -1;
        changed(Change::Selection);
    }
    return setTextQuiet(text);
}

void ComboBox::setText(std::string_view text) {
    if (keepsRefusedText()) return;
    // In an editable box the program's text is set like typed text, then accepted.
    if (editable()) {
        markAccepted(userText(text));
        return;
    }
    int i = findStringExact(text);
    // A non-editable box accepts only an exact item; any other text leaves the box unchanged.
    if (i >= 0) setCurSel(i);
}

void ComboBox::reset() {
    Control::reset();
    m_items = node().items;
    // stable_sort keeps equal items in their node order, so later sortedPosition inserts stay
    // consistent.
    if (hasStyle(style::Sorted)) std::stable_sort(m_items.begin(), m_items.end());
    m_sel = -1;
    if (!editable()) setTextQuiet("");
    // Passing true clears any checked text, so the first leave after a reset always checks.
    markAccepted(true);
}

// ---- ListBox ----

ListBox::ListBox(Dialog& owner, const Node& node) : Control(owner, node) { ListBox::reset(); }

const std::string& ListBox::itemText(int index) const {
    if (index < 0 || index >= count()) return emptyText();
    return m_items[static_cast<std::size_t>(index)];
}

int ListBox::addString(std::string_view s) {
    int at = hasStyle(style::Sorted) ? sortedPosition(m_items, s) : count();
    m_items.insert(m_items.begin() + at, std::string(s));
    // Same shift rule as ComboBox::insertString, but the position always comes from sortedPosition
    // or count.
    if (m_sel >= at) ++m_sel;
    changed(Change::Items);
    return at;
}

void ListBox::deleteString(int index) {
    if (index < 0 || index >= count()) return;
    m_items.erase(m_items.begin() + index);
    if (m_sel == index) m_sel = -1;
    else if (m_sel > index) --m_sel;
    changed(Change::Items);
}

void ListBox::resetContent() {
    m_items.clear();
    m_sel = -1;
    changed(Change::Items);
}

void ListBox::setCurSel(int index) {
    // Out-of-range indexes clear the selection rather than being rejected.
    if (index < -1 || index >= count()) index = -1;
    m_sel = index;
    changed(Change::Selection);
}

void ListBox::reset() {
    Control::reset();
    m_items = node().items;
    if (hasStyle(style::Sorted)) std::stable_sort(m_items.begin(), m_items.end());
    m_sel = -1;
}

// ---- ListView ----

int ListView::insertColumn(int index, std::string_view title, Align align, int width) {
    if (index < 0 || index > static_cast<int>(m_columns.size())) index = static_cast<int>(m_columns.size());
    m_columns.insert(m_columns.begin() + index, Column{std::string(title), width, align});
    for (auto& r : m_rows)
        if (static_cast<int>(r.size()) > index) r.insert(r.begin() + index, std::string());
    changed(Change::Columns);
    return index;
}

int ListView::insertItem(int index, std::string_view text) {
    if (index < 0 || index > itemCount()) index = itemCount();
    // A row has at least one cell, so row[0] exists even before any column is inserted.
    std::vector<std::string> row(std::max<std::size_t>(1, m_columns.size()));
    row[0] = std::string(text);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // m_selected runs parallel to m_rows, one flag per row, at the same index.
    m_selected.insert(m_selected.begin() + index, false);
    changed(Change::Items);
    return index;
}

bool ListView::setItemText(int row, int column, std::string_view text) {
    if (row < 0 || row >= itemCount() || column < 0) return false;
    auto& r = m_rows[static_cast<std::size_t>(row)];
    // Rows grow on demand, and itemText treats any missing cell as empty.
    if (static_cast<std::size_t>(column) >= r.size()) r.resize(static_cast<std::size_t>(column) + 1);
    r[static_cast<std::size_t>(column)] = std::string(text);
    changed(Change::Items);
    return true;
}

const std::string& ListView::itemText(int row, int column) const {
    if (row < 0 || row >= itemCount() || column < 0) return emptyText();
    const auto& r = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.size()) return emptyText();
    return r[static_cast<std::size_t>(column)];
}

void ListView::deleteItem(int row) {
    if (row < 0 || row >= itemCount()) return;
    m_rows.erase(m_rows.begin() + row);
    m_selected.erase(m_selected.begin() + row);
    // The top row stays in range after shrinking: 5 rows with top 4, after one deletion, leave top
    // 3. The max(0, ...) keeps the bounds ordered when the list empties.
    m_top = std::clamp(m_top, 0, std::max(0, itemCount() - 1));
    changed(Change::Items);
}

void ListView::deleteAllItems() {
    m_rows.clear();
    m_selected.clear();
    m_top = 0;
    changed(Change::Items);
}

bool ListView::selected(int row) const {
    return row >= 0 && row < itemCount() && m_selected[static_cast<std::size_t>(row)];
}

void ListView::setSelected(int row, bool on) {
    if (row < 0 || row >= itemCount()) return;
    m_selected[static_cast<std::size_t>(row)] = on;
    changed(Change::Selection);
}

void ListView::select(int row) {
    std::fill(m_selected.begin(), m_selected.end(), false);
    // Every flag is cleared first, so select(-1) clears the whole selection.
    if (row >= 0 && row < itemCount()) m_selected[static_cast<std::size_t>(row)] = true;
    changed(Change::Selection);
}

int ListView::firstSelected() const {
    for (int i = 0; i < itemCount(); ++i)
        if (m_selected[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void ListView::ensureVisible(int row) {
    // Only a row above the current top moves the view; a row below it is left as is.
    if (row >= 0 && row < itemCount() && row < m_top) setTopIndex(row);
}

void ListView::setTopIndex(int row) {
    m_top = std::clamp(row, 0, std::max(0, itemCount() - 1));
    changed(Change::Position);
}

void ListView::reset() {
    Control::reset();
    m_columns.clear();
    m_rows.clear();
    m_selected.clear();
    m_top = 0;
}

// ---- Trackbar ----

void Trackbar::setRange(int min, int max) {
    // Reversed bounds are swapped, so setRange(10, 0) gives 0..10. The position is clamped into
    // the new range, and the change is reported as Range.
    if (max < min) std::swap(min, max);
    m_min = min;
    m_max = max;
    m_pos = std::clamp(m_pos, m_min, m_max);
    changed(Change::Range);
}

void Trackbar::setPos(int pos) {
    // Out-of-range positions are clamped, so 150 in 0..100 becomes 100, and no change is reported
    // when the clamped value equals the current one.
    pos = std::clamp(pos, m_min, m_max);
    if (pos == m_pos) return;
    m_pos = pos;
    changed(Change::Position);
}

void Trackbar::reset() {
    Control::reset();
    m_min = 0;
    m_max = 100;
    m_pos = 0;
    m_tic = 1;
    m_line = 1;
    m_page = 20;
}

// ---- DatePicker ----

void DatePicker::setDate(const Date& d) {
    m_date = d;
    // Unlike the other setters, this one reports a change even when the date is the same.
    changed(Change::Date);
}

void DatePicker::reset() {
    Control::reset();
    m_date = today();
}

}  // namespace fw
