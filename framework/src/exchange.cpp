/*
 * Moves values in both directions between a dialog's controls and the caller's variables. When
 * saving() is false, each method writes the variable into its control. Otherwise it reads the
 * control back, checks it and stores it. Every method first asks skip(), so once one field has
 * failed nothing more is read or written. fail() shows a single box naming the field and returns
 * the user to it with editAgain. Bounded fields also report their id, name and Bounds to the
 * watcher set by watchNamedRanges.
 */
#include "fw/exchange.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "fw/format.h"
#include "fw/services.h"
#include "fw/text.h"
#include "fw/window.h"

namespace fw {

// chars() uses this to cut a control's text so its GBK width fits in field.size() - 1 bytes.
std::string truncateToGbk(std::string_view utf8, std::size_t maxBytes);  // dialog.cpp

namespace {

// A function-local static, so one watcher is shared by every Exchange and exists before its first
// use.
NamedRangeWatcher& rangeWatcher() {
    static NamedRangeWatcher w;
    return w;
}

// Only the first "%1" and the first "%2" are replaced, in that order. For example, "up to %1" with
// a = "20" gives "up to 20".
std::string fill(std::string_view pattern, const std::string& a, const std::string& b) {
    std::string out(pattern);
#if defined(__GNUC__) && !defined(__clang__)  // GCC 12 bug 105329: a bogus -Wrestrict once a short literal is inlined
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (auto p = out.find("%1"); p != std::string::npos) out.replace(p, 2, a);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    if (auto p = out.find("%2"); p != std::string::npos) out.replace(p, 2, b);
    return out;
}

}  // namespace

// The held-refusal test applies only while saving, so loading still writes into a field that shows
// a refusal.
bool Exchange::skip(int id) const {
    return m_failed || (m_only && *m_only != id) || (saving() && m_dialog.holdsRefusal(id));
}

void watchNamedRanges(NamedRangeWatcher watcher) { rangeWatcher() = std::move(watcher); }

// The bounded overloads call this before any skip() test, so the watcher hears about every such
// field, skipped or not.
void Exchange::named(int id, std::string_view name, const Bounds& b) const {
    if (const NamedRangeWatcher& w = rangeWatcher()) w(m_dialog, id, name, b);
}

void Exchange::fail(int id, std::string_view message) {
    // A field holding a refused text is refused by its own check, and by
    // what acts; a dialog's own code reading it for something else fails
    // nothing: the user has been told, and the field shows it.
    if (skip(id)) return;
    // Setting this makes every later call skip, so one pass shows at most one box.
    m_failed = true;
    // The refusal names the field it is about.
    std::string label = fieldLabel(m_dialog, id);
    // With no label, the bare message is shown. Otherwise the label and the message are joined by
    // a fullwidth colon.
    std::string text = label.empty() ? std::string(message) : label + "：" + std::string(message);
    MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
    m_dialog.editAgain(id);
}

// Integers of any width go through one path: read as long long, bounded.
namespace {
struct IntField {
    Exchange& dx;
    Dialog& d;
    int id;
    // Returns the value read, or nothing after a refusal.
    std::optional<long long> read(long long lo, long long hi, bool ranged, bool isUnsigned, bool orZero = false) {
        auto v = parseInteger(d.text(id));
        if (!v) {
            dx.fail(id, dx_text::NotAnInteger);
            return std::nullopt;
        }
        if (isUnsigned && *v < 0 && !ranged) {
            dx.fail(id, dx_text::NotUnsigned);
            return std::nullopt;
        }
        if ((*v < lo || *v > hi) && !(orZero && *v == 0)) {
            if (ranged) dx.fail(id, integerBoundsText({double(lo), double(hi), orZero}));
            else dx.fail(id, isUnsigned ? dx_text::NotUnsigned : dx_text::NotAnInteger);
            return std::nullopt;
        }
        return v;
    }
    // When the control's text already parses to v, the text stays as the user typed it.
    void write(long long v) {
        auto cur = parseInteger(d.text(id));
        if (cur && *cur == v) return;
        d.setText(id, std::to_string(v));
    }
};
}  // namespace

void Exchange::integer(int id, std::int32_t& v) {
    if (skip(id)) return;
    IntField f{*this, m_dialog, id};
    if (!saving()) return f.write(v);
    // Bounds of INT32_MIN..INT32_MAX keep the narrowing cast exact.
    if (auto r = f.read(INT32_MIN, INT32_MAX, false, false)) v = static_cast<std::int32_t>(*r);
}

void Exchange::integer(int id, std::int32_t& v, std::int32_t min, std::int32_t max) {
    if (skip(id)) return;
    IntField f{*this, m_dialog, id};
    if (!saving()) return f.write(v);
    if (auto r = f.read(min, max, true, false)) v = static_cast<std::int32_t>(*r);
}

void Exchange::integer(int id, std::int32_t& v, const Bounds& b) {
    if (skip(id)) return;
    IntField f{*this, m_dialog, id};
    if (!saving()) return f.write(v);
    // The double bounds are clamped to int32 and rounded inward. Lower 1.5 and upper 9.9 give lo =
    // 2 and hi = 9.
    const auto lo = static_cast<long long>(std::ceil(std::max(b.lower, double(INT32_MIN))));
    const auto hi = static_cast<long long>(std::floor(std::min(b.upper, double(INT32_MAX))));
    if (auto r = f.read(lo, hi, true, false, b.orZero)) v = static_cast<std::int32_t>(*r);
}

void Exchange::integer(int id, std::int32_t& v, const Bounds& b, std::string_view name) {
    named(id, name, b);
    integer(id, v, b);
}

void Exchange::unsignedInt(int id, std::uint32_t& v) {
    if (skip(id)) return;
    IntField f{*this, m_dialog, id};
    if (!saving()) return f.write(v);
    // UINT32_MAX fits in long long, so the whole unsigned range is checked in one type.
    if (auto r = f.read(0, UINT32_MAX, false, true)) v = static_cast<std::uint32_t>(*r);
}

void Exchange::unsignedInt(int id, std::uint32_t& v, std::uint32_t min, std::uint32_t max) {
    if (skip(id)) return;
    IntField f{*this, m_dialog, id};
    if (!saving()) return f.write(v);
    // Because ranged is true, a negative entry is refused with the bounds message rather than
    // NotUnsigned.
    if (auto r = f.read(min, max, true, true)) v = static_cast<std::uint32_t>(*r);
}

void Exchange::number(int id, double& v) {
    if (skip(id)) return;
    if (!saving()) {
        auto cur = parseNumber(m_dialog.text(id));
        if (cur && *cur == v) return;
        m_dialog.setText(id, formatNumber(v));
        return;
    }
    const std::string t = m_dialog.text(id);
    auto r = parseNumber(t);
    if (!r || !std::isfinite(*r)) return fail(id, dx_text::NotANumber);
    // If the text is still what formatNumber made of v, the member keeps digits that the
    // formatting dropped.
    if (t == formatNumber(v)) return;  // still shows the member: keep its full precision
    v = *r;
}

void Exchange::number(int id, double& v, double min, double max) { number(id, v, Bounds{min, max}); }

void Exchange::number(int id, double& v, const Bounds& b) {
    if (skip(id)) return;
    // Loading ignores the bounds, so a member outside them is still shown.
    if (!saving()) return number(id, v);
    const std::string t = m_dialog.text(id);
    auto r = parseNumber(t);
    if (!r || !std::isfinite(*r)) return fail(id, dx_text::NotANumber);
    // Bounds are tested before the unchanged-text shortcut, so an out-of-range member that is left
    // untouched still fails.
    if (!b.admits(*r)) return fail(id, numberBoundsText(b));
    if (t == formatNumber(v)) return;  // still shows the member: keep its full precision
    v = *r;
}

void Exchange::number(int id, double& v, const Bounds& b, std::string_view name) {
    named(id, name, b);
    number(id, v, b);
}

// A maxBytes of 0 means no limit. The limit counts GBK bytes, and the edit limit is set only when
// the control is an Edit.
void Exchange::text(int id, std::string& v, std::size_t maxBytes) {
    if (skip(id)) return;
    if (!saving()) {
        if (maxBytes)
            if (auto* e = dynamic_cast<Edit*>(&m_dialog.item(id))) e->setLimit(maxBytes);
        m_dialog.setText(id, v);
        return;
    }
    std::string t = m_dialog.text(id);
    // On refusal, v keeps its old value.
    if (maxBytes && gbkWidth(t) > maxBytes) return fail(id, fill(dx_text::TooLong, std::to_string(maxBytes), {}));
    v = std::move(t);
}

// The field keeps one byte for the terminator. Saving cuts over-long text silently rather than
// failing.
void Exchange::chars(int id, std::span<char> field) {
    if (skip(id) || field.empty()) return;
    if (!saving()) {
        if (auto* e = dynamic_cast<Edit*>(&m_dialog.item(id))) e->setLimit(field.size() - 1);
        m_dialog.setText(id, readField(field));
        return;
    }
    copyToField(field, truncateToGbk(m_dialog.text(id), field.size() - 1));
}

void Exchange::radio(int firstId, int& index) {
    if (skip(firstId)) return;
    // Saving sets index to -1 when no button is checked; if several are checked, the last one
    // wins. Loading with an index outside the group unchecks every button.
    std::vector<int> ids = m_dialog.radioGroup(firstId);
    if (saving()) {
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (m_dialog.checked(ids[i])) index = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) m_dialog.setCheck(ids[i], static_cast<int>(i) == index);
}

void Exchange::check(int id, int& v) {
    if (skip(id)) return;
    // The int is only ever set to 0 or 1.
    if (saving()) v = m_dialog.checked(id) ? 1 : 0;
    else m_dialog.setCheck(id, v != 0);
}

void Exchange::check(int id, bool& v) {
    if (skip(id)) return;
    if (saving()) v = m_dialog.checked(id);
    else m_dialog.setCheck(id, v);
}

void Exchange::comboIndex(int id, int& index) {
    if (skip(id)) return;
    ComboBox& c = m_dialog.combo(id);
    if (saving()) index = c.curSel();
    else if (c.curSel() != index) c.setCurSel(index);
}

void Exchange::comboText(int id, std::string& v) {
    if (skip(id)) return;
    ComboBox& c = m_dialog.combo(id);
    if (saving()) {
        v = c.text();
        return;
    }
    if (c.editable()) {
        c.setText(v);
        return;
    }
    // An exact match is tried first, then selectString's match. If neither finds the text, the
    // selection is cleared.
    if (int i = c.findStringExact(v); i >= 0) c.setCurSel(i);
    else if (c.selectString(v) < 0) c.setCurSel(-1);
}

void Exchange::listIndex(int id, int& index) {
    if (skip(id)) return;
    ListBox& l = m_dialog.listBox(id);
    // Unlike comboIndex, the selection is set even when it is unchanged.
    if (saving()) index = l.curSel();
    else l.setCurSel(index);
}

void Exchange::trackbar(int id, int& pos) {
    if (skip(id)) return;
    Trackbar& t = m_dialog.trackbar(id);
    if (saving()) pos = t.pos();
    else t.setPos(pos);
}

void Exchange::date(int id, Date& d) {
    if (skip(id)) return;
    DatePicker& p = m_dialog.datePicker(id);
    if (saving()) d = p.date();
    else p.setDate(d);
}

}  // namespace fw
