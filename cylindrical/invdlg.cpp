/*
 * Dialog that converts between an angle, typed either as degrees, minutes and seconds or as
 * decimal degrees, and its involute value. Leaving an angle field re-derives the other form, and
 * the two buttons run kavrin's converters in either direction. Each kill-focus handler does
 * nothing when focus is moving to Close or to nothing, so closing never triggers validation.
 */
#include "cylindrical/invdlg.h"

#include "common/calc/angle_split.h"
#include "common/calc/involute.h"
#include "resources/corvane/module.h"

CInvdlg::CInvdlg(fw::Window* parent) : fw::Dialog(corvane::module(), IDD, parent) {
    // The three parts share one handler, so leaving any of them recomputes decimal degrees from
    // all three.
    for (int id : {IDC_DEG, IDC_MIN, IDC_SEC}) onKillFocus(id, [this] { OnKillfocusDms(); });
    onKillFocus(IDC_INV, [this] { OnKillfocusInv(); });
    onKillFocus(IDC_DECIMAL, [this] { OnKillfocusDecimal(); });
    onClick(IDC_TO_INV, [this] { OnBnClickedInv(); });
    onClick(IDC_TO_ANGLE, [this] { OnBnClickedAngle(); });
    onClick(IDC_CLOSE, [this] { EndDialog(IDOK); });
    closesOnly(IDC_CLOSE);
}

void CInvdlg::DoDataExchange(fw::Exchange& dx) {
    dx.integer(IDC_DEG, m_deg, 0, 59);
    dx.integer(IDC_MIN, m_min, 0, 59);
    dx.integer(IDC_SEC, m_sec, 0, 59);
    dx.number(IDC_INV, m_inv, 0.0, kavrin::kConverterMaxInvolute);
    dx.number(IDC_DECIMAL, m_decimal);
}

// During a kill-focus the focus already names the control it moves to; 0 is
// Escape (the dialog has no cancel button).
bool CInvdlg::closing() const { return focusId() == IDC_CLOSE || focusId() == 0; }

void CInvdlg::OnKillfocusDms() {
    // A refused field returns here before m_decimal is overwritten.
    if (closing() || !UpdateData(true)) return;
    m_decimal = kavrin::tripleToDegrees({m_deg, m_min, m_sec});
    UpdateData(false);
}

void CInvdlg::OnKillfocusInv() {
    if (closing()) return;
    UpdateData(true);
}

void CInvdlg::showSplit() {
    // If the split yields nothing, degrees, minutes and seconds keep their old values, though the
    // fields are still redrawn.
    if (auto t = kavrin::splitDecimalDegrees(m_decimal)) {
        m_deg = t->deg;
        m_min = t->min;
        m_sec = t->sec;
    }
    UpdateData(false);
}

void CInvdlg::OnKillfocusDecimal() {
    if (closing() || !UpdateData(true)) return;
    showSplit();
}

void CInvdlg::OnBnClickedInv() {
    // Uses m_decimal as last taken by a kill-focus; no UpdateData reads the field first.
    auto v = kavrin::converterInvolute(m_decimal);
    if (!v) fw::MessageBox(kavrin::kMsgAngleOutOfRange, MB_OK | MB_ICONEXCLAMATION);
    // A refused angle leaves 0 in the involute field rather than the previous value.
    m_inv = v.value_or(0.0);
    UpdateData(false);
}

void CInvdlg::OnBnClickedAngle() {
    auto a = kavrin::converterAngle(m_inv);
    if (!a) {
        fw::MessageBox(kavrin::kMsgInvoluteTooLarge, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_decimal = *a;
    showSplit();
}
