// CCyProofDlg: members, inputs, loading, torque, forces and the enabling
// rules. The factor and stress actions are in cy_proof_factors.cpp, the
// report in cy_proof_report.cpp.
#include "cylindrical/cy_proof_dlg.h"

#include <cstring>
#include <utility>

#include "common/calc/angle_split.h"
#include "common/calc/data_folder.h"
#include "common/calc/design_file.h"
#include "common/calc/gear_kinds.h"
#include "common/dialogs/quantity_field.h"
#include "cylindrical/calc/geometry_design.h"
#include "cylindrical/calc/rating_forces.h"
#include "cylindrical/calc/rating_ranges.h"
#include "cylindrical/calc/rating_rules.h"
#include "cylindrical/cy_current_design.h"
#include "cylindrical/factor_dialogs.h"
#include "fw/clock.h"
#include "fw/file.h"
#include "fw/format.h"
#include "fw/text.h"
#include "resources/corvane/module.h"

using namespace cylindrical;

namespace {

constexpr const char* kDesignFilter = "圆柱齿轮计算数据文件(*.cyb)|*.cyb|All File(*.*)|*.*|";
// OnKillfocusBeta puts this on the hint line when helixChoice reports the typed angle as too
// large; the angle itself is then set to 0.
constexpr const char* kMsgBetaTooLarge = "压力角太大！";
// applyDesign shows this when a loaded helix angle exceeds kMaxHelixAngleDeg; the angle is kept
// but the helical flag stays clear.
constexpr const char* kMsgLoadedBetaTooLarge = "压力角太大,请修正设计！";
// Hint for choosing an internal mesh while a helix angle is set; OnInternal then keeps the
// external mesh.
constexpr const char* kMsgInternalSpurOnly = "建议螺旋角取0°";
// OnCancel closes the dialog only when this is answered No.
constexpr const char* kMsgCancelQuestion = "报告未输出，是(Yes)否(No)保存数据？";
// The rating's own words for the loader's refusals.
constexpr const char* kMsgMeasureData = "所用数据文件是圆柱齿轮测绘计算数据。不适用设计验算!";
constexpr const char* kMsgNoDesignData = "所用数据文件不包含圆柱齿轮设计计算数据。";
constexpr const char* kMsgUnfinished = "所载入的文件包含未完成的几何计算数据，\n无法利用这些数据做强度验算。";

// Compares the loader's text exactly: the measurement-file and unfinished-geometry refusals get
// the rating's own wording, and every other loader message, whatever it says, becomes the
// no-design-data message.
std::string ratingLoadMessage(const std::string& loaderMessage) {
    if (loaderMessage == kMsgMeasurementFile) return kMsgMeasureData;
    if (loaderMessage == kMsgUnfinishedGeometry) return kMsgUnfinished;
    return kMsgNoDesignData;
}

// The character buffers hold code page 936, cut on a character boundary and
// always zero-terminated.
template <std::size_t N>
void copyText(char (&field)[N], const std::string& utf8) {
    // The span covers all N bytes of the buffer, so the copy can use the whole field, terminator
    // included.
    fw::copyToField(std::span<char>(field, N), utf8);
}

// A text as a field of N bytes holds it (code page 936, cut on a character boundary).
template <std::size_t N>
std::string fitted(const std::string& utf8) {
    // Zero-filled so the read below stops at the terminator; the result is at most N-1 bytes of
    // text, e.g. fitted<20> of a long date keeps only what the record's 20-byte date field could
    // hold.
    char field[N] = {};
    copyText(field, utf8);
    return fw::readField(field);
}

// The quantity a typed number field of the rating holds.
const kavrin::Quantity& fieldQuantity(int id) {
    // Only the three ids below are told apart; any other id, IDC_T included, gets the torque's
    // quantity, and OnKillfocusTyped passes only IDC_T or IDC_N1.
    switch (id) {
    case CCyProofDlg::IDC_MN: return rating_q::kMn;
    case CCyProofDlg::IDC_B: return rating_q::kB;
    case CCyProofDlg::IDC_N1: return rating_q::kN1;
    default: return rating_q::kTorque;
    }
}

// Icon::None adds no flag, so the box shows no icon; the trailing return also covers any value
// outside the four cases.
unsigned iconFlags(RatingMessage::Icon icon) {
    switch (icon) {
    case RatingMessage::Icon::Information: return MB_ICONINFORMATION;
    case RatingMessage::Icon::Exclamation: return MB_ICONEXCLAMATION;
    case RatingMessage::Icon::Question: return MB_ICONQUESTION;
    case RatingMessage::Icon::None: break;
    }
    return 0;
}

}  // namespace

// Z2, T and n1 are wired twice: onChange parses each keystroke into m_v, and the kill-focus
// handler only refuses bad text; the other numeric fields are read just when they lose focus.
CCyProofDlg::CCyProofDlg(fw::Window* parent) : fw::Dialog(corvane::module(), IDD, parent) {
    onKillFocus(IDC_MN, [this] { OnKillfocusMn(); });
    onKillFocus(IDC_Z1, [this] { OnKillfocusZ1(); });
    onChange(IDC_Z2, [this] { OnChangeZ2(); });
    onKillFocus(IDC_BETA, [this] { OnKillfocusBeta(); });
    onKillFocus(IDC_ALPHAN, [this] { OnKillfocusAlphaN(); });
    onKillFocus(IDC_EPS_ALPHA, [this] { OnKillfocusEpsAlpha(); });
    onKillFocus(IDC_B, [this] { OnKillfocusB(); });
    onChange(IDC_T, [this] { OnChangeT(); });
    onChange(IDC_N1, [this] { OnChangeN1(); });
    for (int id : {IDC_T, IDC_N1, IDC_Z2}) onKillFocus(id, [this, id] { OnKillfocusTyped(id); });
    onClick(IDC_EXTERNAL, [this] { OnExternal(); });
    onClick(IDC_INTERNAL, [this] { OnInternal(); });
    onClick(IDC_PINION, [this] { OnRatedGear(0); });
    onClick(IDC_GEAR, [this] { OnRatedGear(1); });
    for (int id : {IDC_TITLE, IDC_DRAWING_NO, IDC_DATE}) onChange(id, [this, id] { OnHeadChanged(id); });
    onSetFocus(IDC_DATE, [this] { OnSetfocusDate(); });
    onClick(IDC_LOAD, [this] { OnLoad(); });
    onClick(IDC_TORQUE, [this] { OnTorque(); });
    onClick(IDC_CALC_FT, [this] { OnForceFt(); });
    onClick(IDC_CALC_FR, [this] { OnForceFr(); });
    onClick(IDC_CALC_FX, [this] { OnForceFx(); });
    onClick(IDC_CALC_FN, [this] { OnForceFn(); });
    onClick(IDC_HELP_BTN, [this] { OnHelp(); });
    registerFactorActions();
}

// Loads every field from m_v before any enabling, so the shown values and the button states start
// from the same state.
bool CCyProofDlg::OnInitDialog() {
    UpdateData(false);
    enable(IDC_EPS_BETA, false);
    for (int id : {IDC_CALC_FT, IDC_CALC_FR, IDC_CALC_FX, IDC_CALC_FN}) enable(id, false);
    checkFactorButtons();
    checkContactMask();
    checkBendingMask();
    // Comes after the two mask checks, so whatever they enabled, all six stress buttons start
    // disabled.
    for (int id : {IDC_SIGMAH_BTN, IDC_SIGMAHP_BTN, IDC_SH_BTN, IDC_SIGMAF_BTN, IDC_SIGMAFP_BTN, IDC_SF_BTN})
        enable(id, false);
    return true;
}

// Z1 and Z2 take 0 to kMaxTeeth, 0 meaning not given; the three text limits are one less than the
// 64, 64 and 20 byte record fields applyDesign fits them to.
void CCyProofDlg::DoDataExchange(fw::Exchange& dx) {
    // The ranges of rating_ranges.h: the geometry record's for the pair (its
    // check and these fields agree), the rating's own for the load.
    dx.number(IDC_BETA, m_v.betaDeg);
    kavrin::number(dx, IDC_MN, m_v.mn, rating_q::kMn);
    kavrin::number(dx, IDC_ALPHAN, m_v.alphaNDeg, rating_q::kAlphaN);
    kavrin::number(dx, IDC_EPS_ALPHA, m_v.epsAlpha, rating_q::kEpsAlpha);
    kavrin::number(dx, IDC_B, m_v.b, rating_q::kB);
    dx.radio(IDC_EXTERNAL, m_mesh);
    dx.unsignedInt(IDC_Z1, m_v.z1, 0, kavrin::kMaxTeeth);
    dx.unsignedInt(IDC_Z2, m_v.z2, 0, kavrin::kMaxTeeth);
    kavrin::number(dx, IDC_N1, m_v.n1, rating_q::kN1);
    kavrin::number(dx, IDC_T, m_v.torque, rating_q::kTorque);
    dx.text(IDC_TITLE, m_v.title, 63);
    dx.text(IDC_DRAWING_NO, m_v.drawingNo, 63);
    dx.text(IDC_DATE, m_v.date, 19);
    dx.radio(IDC_PINION, m_v.ratedGear);
    // On saving, computed values are never read back; they are only written out on loading.
    if (dx.saving()) return;
    showComputed(dx);
}

// Computed values are shown only: reading them back through their text
// would round them to the shown digits.
void CCyProofDlg::showComputed(fw::Exchange& dx) {
    // Pairs a display control with the member whose value it shows, so one loop can write them
    // all.
    struct Shown {
        int id;
        double* v;
    };
    const Shown shown[] = {
        {IDC_EPS_BETA, &m_v.epsBeta}, {IDC_FT, &m_v.ft},         {IDC_FR, &m_v.fr},           {IDC_FX, &m_v.fx},
        {IDC_FN, &m_v.fn},            {IDC_KA, &m_v.kA},         {IDC_KV, &m_v.kV},           {IDC_KHALPHA, &m_v.kHalpha},
        {IDC_KHBETA, &m_v.kHbeta},    {IDC_ZH, &m_v.zH},         {IDC_ZE, &m_v.zE},           {IDC_ZEPS, &m_v.zEps},
        {IDC_ZN, &m_v.zN},            {IDC_ZL, &m_v.zL},         {IDC_ZV, &m_v.zV},           {IDC_ZR, &m_v.zR},
        {IDC_ZW, &m_v.zW},            {IDC_SIGMAF, &m_v.sigmaF}, {IDC_SIGMAFP, &m_v.sigmaFP}, {IDC_SF, &m_v.sF},
        {IDC_KA_F, &m_kAF},         {IDC_KV_F, &m_kVF},      {IDC_KFALPHA, &m_v.kFalpha}, {IDC_KFBETA, &m_kFbeta},
        {IDC_YFA, &m_v.yFa},          {IDC_YBETA, &m_v.yBeta},   {IDC_YEPS, &m_v.yEps},       {IDC_YN, &m_v.yN},
        {IDC_YS, &m_v.yS},            {IDC_YX, &m_v.yX},         {IDC_SIGMAH, &m_v.sigmaH},   {IDC_SIGMAHP, &m_v.sigmaHP},
        {IDC_SH, &m_v.sH},
    };
    for (const auto& s : shown) dx.number(s.id, *s.v);
}

// ---- small helpers -----------------------------------------------------------

CCyProofDlg::InputState CCyProofDlg::inputState() const {
    // Snapshot of every input that the results depend on; title, drawing number, date and the
    // rated gear are not part of it, so editing them never clears results.
    return {m_v.z1, m_v.z2, m_v.mn, m_v.betaDeg, m_v.alphaNDeg, m_v.epsAlpha, m_v.epsBeta, m_v.b, m_v.n1, m_v.torque, m_mesh};
}

// A real change to an input throws away forces, factors and stresses (reset); a focus change that
// changed nothing only refreshes enabling and fields, keeping results.
void CCyProofDlg::finishInput(const InputState& before) {
    if (inputState() != before)
        reset();
    else
        refresh();
}

// As finishInput, except that of the fields only the computed ones are
// written: the field being typed in keeps its text, also one that gives 0
// (no number in its range yet).
void CCyProofDlg::finishTyped(const InputState& before) {
    // Only the computed fields are written below; a full UpdateData(false) would overwrite the
    // text the user is still typing.
    if (inputState() != before) clearResults();
    checkEnabling();
    fw::Exchange dx(*this, fw::Exchange::Direction::Load);
    showComputed(dx);
}

// An unusable value is zeroed so the stored number and its flag always agree: flag set only with a
// usable value.
bool CCyProofDlg::setFlagIfPositive(InputFlag f, double& v) {
    const bool ok = isUsableValue(v);
    if (!ok) v = 0;
    setFlag(f, ok);
    return ok;
}

// overlapRatio yields no value when b, beta and mn give none; epsBeta then becomes 0 with its flag
// clear, which keeps the force buttons off.
void CCyProofDlg::updateOverlapRatio() {
    auto eps = overlapRatio(m_v.b, m_v.betaDeg, m_v.mn);
    m_v.epsBeta = eps.value_or(0);
    setFlag(FlagEpsBeta, eps.has_value());
}

void CCyProofDlg::updateRatio() {
    // Only with both counts given; otherwise u keeps its previous value, e.g. z1 20, z2 60 gives u
    // 3.
    if (m_v.z1 != 0 && m_v.z2 != 0) m_v.u = static_cast<double>(m_v.z2) / m_v.z1;
}

void CCyProofDlg::hint(const std::string& text) { setText(IDC_HINT, text); }

// The message's place picks the hint line or an OK box with the icon its kind maps to.
void CCyProofDlg::show(const RatingMessage& m) {
    if (m.place == RatingMessage::Place::HintLine)
        hint(m.text);
    else
        fw::MessageBox(m.text, m.caption, MB_OK | iconFlags(m.icon));
}

// ---- inputs -------------------------------------------------------------------

void CCyProofDlg::OnKillfocusMn() {
    // The snapshot is taken before reading the fields so finishInput can see what changed; a
    // refused field makes UpdateData fail and nothing else happens.
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    setFlagIfPositive(FlagMn, m_v.mn);
    // mn is one of the three inputs of the overlap ratio, so it is recomputed on every mn edit.
    updateOverlapRatio();
    finishInput(before);
}

void CCyProofDlg::OnKillfocusZ1() {
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    // A count of 0 is how the field's range marks the gear as not given.
    setFlag(FlagZ1, m_v.z1 != 0);
    updateRatio();
    finishInput(before);
}

// Z2, T and n1 are read on every change through the strict parser: text that
// is no number in the field's range yet ("", "-", "12abc", "1e999") gives 0
// with the flag clear, and stays in the field as typed; leaving the field
// refuses it (OnKillfocusTyped).
void CCyProofDlg::OnChangeZ2() {
    // Text that is no integer, or gives 0 or more than kMaxTeeth, becomes 0, e.g. "abc" or
    // "1000000" leaves z2 at 0 with its flag clear.
    const auto v = integerOf(IDC_Z2);
    const std::uint32_t z2 = v && *v > 0 && *v <= kavrin::kMaxTeeth ? static_cast<std::uint32_t>(*v) : 0;
    // Our own write-back of the same value needs nothing.
    if (z2 == m_v.z2 && flag(FlagZ2) == (z2 != 0)) return;
    const InputState before = inputState();
    m_v.z2 = z2;
    setFlag(FlagZ2, z2 != 0);
    updateRatio();
    // Through finishTyped, so the Z2 text the user is typing is not rewritten.
    finishTyped(before);
}

void CCyProofDlg::OnKillfocusTyped(int id) {
    // An empty field is not refused on leaving; its value simply stays 0 with the flag clear.
    if (text(id).empty()) return;  // not given yet
    // Runs the field's own check, which refuses text outside its range; the result goes to a local
    // copy, while m_v keeps what the change handler parsed.
    fw::Exchange dx(*this, fw::Exchange::Direction::Save);
    if (id == IDC_Z2) {
        std::uint32_t z2 = m_v.z2;
        dx.unsignedInt(id, z2, 0, kavrin::kMaxTeeth);
    } else {
        double v = id == IDC_T ? m_v.torque : m_v.n1;
        kavrin::number(dx, id, v, fieldQuantity(id));
    }
}

void CCyProofDlg::OnKillfocusBeta() {
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    // A non-helical choice turns the pair into spur gearing: angle 0, axial force 0 and the Fx
    // button off; a helical one resets yBeta to 1.0 and enables Fx.
    const HelixChoice helix = helixChoice(m_v.betaDeg);
    if (!helix.helical) {
        if (helix.tooLarge) hint(kMsgBetaTooLarge);
        m_v.betaDeg = 0;
        m_v.fx = 0;
        setFlag(FlagHelical, false);
        enable(IDC_CALC_FX, false);
    } else {
        setFlag(FlagHelical, true);
        m_v.yBeta = 1.0;
        enable(IDC_CALC_FX, true);
    }
    // Recomputed after the angle may have been forced to 0, so epsBeta matches the angle kept.
    updateOverlapRatio();
    finishInput(before);
}

void CCyProofDlg::OnKillfocusAlphaN() {
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    setFlagIfPositive(FlagAlphaN, m_v.alphaNDeg);
    finishInput(before);
}

void CCyProofDlg::OnKillfocusEpsAlpha() {
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    setFlagIfPositive(FlagEpsAlpha, m_v.epsAlpha);
    finishInput(before);
}

void CCyProofDlg::OnKillfocusB() {
    const InputState before = inputState();
    if (!UpdateData(true)) return;
    setFlagIfPositive(FlagB, m_v.b);
    updateOverlapRatio();
    finishInput(before);
}

void CCyProofDlg::OnChangeT() {
    double t = numberOf(IDC_T).value_or(0);
    // A value outside the torque quantity's range counts as not given, like unparseable text: 0
    // with the flag clear.
    if (!isUsableValue(t) || !rating_q::kTorque.admits(t)) t = 0;
    // Also skips the change notification caused by the dialog writing the same value back.
    if (t == m_v.torque && flag(FlagT) == (t > 0)) return;
    const InputState before = inputState();
    m_v.torque = t;
    setFlag(FlagT, t > 0);
    finishTyped(before);
}

void CCyProofDlg::OnChangeN1() {
    double n = numberOf(IDC_N1).value_or(0);
    if (!isUsableValue(n) || !rating_q::kN1.admits(n)) n = 0;
    if (n == m_v.n1 && flag(FlagN1) == (n > 0)) return;
    const InputState before = inputState();
    m_v.n1 = n;
    setFlag(FlagN1, n > 0);
    finishTyped(before);
}

// The form factor and stress correction dialogs start from the rated gear's
// virtual teeth and shift: its factors, and the bending results they gave,
// belong to the gear that was rated.
void CCyProofDlg::OnRatedGear(int gear) {
    // Choosing the gear already rated changes nothing and keeps its bending results.
    if (m_v.ratedGear == gear) return;
    m_v.ratedGear = gear;
    // The form, stress-correction and size factors and their mask bits are dropped because they
    // were worked out for the other gear.
    for (auto [slot, bit] : {std::pair{&m_v.yFa, bending_bit::yFa}, std::pair{&m_v.yS, bending_bit::yS},
                             std::pair{&m_v.yX, bending_bit::yX}}) {
        *slot = 0;
        m_bendingMask &= static_cast<std::uint16_t>(~bit);
    }
    clearStages(Stages::Bending);
    checkBendingMask();
    // Writes the zeroed factors and bending results back to their fields.
    UpdateData(false);
}

// The external mesh is always accepted; with a zero angle the overlap ratio counts as given at 0
// so the force buttons can still enable.
void CCyProofDlg::OnExternal() {
    const InputState before = inputState();
    m_mesh = MeshType::External;
    enable(IDC_BETA, true);
    enable(IDC_EPS_BETA, true);
    if (m_v.betaDeg == 0) {
        m_v.epsBeta = 0;
        setFlag(FlagEpsBeta, true);
        m_v.fx = 0;
        m_v.yBeta = 1.0;
        enable(IDC_CALC_FX, false);
        enable(IDC_YBETA_BTN, false);
        hint("");
    } else {
        enable(IDC_CALC_FX, true);
        enable(IDC_YBETA_BTN, true);
    }
    finishInput(before);
}

void CCyProofDlg::OnInternal() {
    const InputState before = inputState();
    // An internal mesh is taken only for spur gearing (angle 0); with a helix angle the hint asks
    // for 0° and the mesh stays external.
    if (m_v.betaDeg == 0) {
        m_mesh = MeshType::Internal;
        m_v.epsBeta = 0;
        setFlag(FlagEpsBeta, true);
        m_v.fx = 0;
        m_v.yBeta = 1.0;
        enable(IDC_EPS_BETA, false);
        enable(IDC_CALC_FX, false);
        enable(IDC_YBETA_BTN, false);
        hint("");
    } else {
        hint(kMsgInternalSpurOnly);
        m_mesh = MeshType::External;
    }
    finishInput(before);
    // The radio shows the mesh type that stands, also when it was refused.
    checkRadio(IDC_EXTERNAL, IDC_INTERNAL, m_mesh == MeshType::External ? IDC_EXTERNAL : IDC_INTERNAL);
}

// Head texts go straight into m_v on every change, outside UpdateData and the input snapshot, so
// typing them never clears any result.
void CCyProofDlg::OnHeadChanged(int id) {
    const std::string t = text(id);
    if (id == IDC_TITLE) {
        m_v.title = t;
    } else if (id == IDC_DRAWING_NO) {
        m_v.drawingNo = t;
    } else {
        m_v.date = t;
    }
}

// Each time the date field gets the focus its text is replaced by today's date.
void CCyProofDlg::OnSetfocusDate() { setText(IDC_DATE, fw::todayText()); }

// ---- loading ------------------------------------------------------------------

void CCyProofDlg::OnLoad() {
    // The chosen file must exist; the read-only check box is hidden.
    fw::FileDialog fd(fw::FileMode::Open, "cyb", {}, fw::OFN_FILEMUSTEXIST | fw::OFN_HIDEREADONLY, kDesignFilter,
                      this);
    fd.setTitle("《Ondrel》打开圆柱齿轮计算数据文件");
    // Without a current data path the dialog starts in the data folder with "*.cyb" as its name;
    // otherwise it starts at the path of the design in use.
    if (currentDesign().dataPath.empty()) {
        // "*.cyb" is only the dialog's initial name, never a current path.
        fd.setInitialFolder(kavrin::GetDataDir());
        fd.request().initialName = "*.cyb";
    } else {
        fd.setInitialFolder(currentDesign().dataPath);
    }
    if (fd.DoModal() != IDOK) return;
    const std::filesystem::path path = fd.path();
    // Checked before reading, so a file of another extension is never opened.
    if (!kavrin::hasDataExtension(path, kavrin::kExtCyData)) {
        fw::MessageBox(kavrin::kMsgNotCybFile, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Reads the pre-record and the geometry record as one block; a failed read reports the path
    // and the error code and leaves everything as it was.
    auto bytes = kavrin::readDesignFile(path, CyPreRecord::kSize + CyGeomRecord::kSize);
    if (!bytes) {
        fw::MessageBox(fw::format("不能打开文件%s,ERROR = %u", path.string().c_str(), bytes.error().code()),
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The current design, the paths and the fields change only after the loader has accepted the
    // data.
    auto design = loadGeometryDesign(*bytes);
    if (!design) {
        fw::MessageBox(ratingLoadMessage(design.error()), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // An older file is still loaded after this note.
    if (design->oldFile) fw::MessageBox(kavrin::kMsgOldFile, MB_OK | MB_ICONINFORMATION);
    // Everything checked: now the current design, the paths and the fields.
    currentDesign().pre = design->pre;
    currentDesign().geom = design->geom;
    currentDesign().dataPath = path.string();
    currentDesign().reportPath = kavrin::loadReportName(path, kavrin::kExtCyData, kavrin::kExtCyReport).string();
    // Fills the dialog before the two path members are copied from the design now current.
    applyDesign(design->geom);
    m_strDataPath = currentDesign().dataPath;
    m_strReportPath = currentDesign().reportPath;
}

void CCyProofDlg::applyDesign(const CyGeomRecord& g) {
    // Step 9: clear the dialog.
    const std::int32_t limitClass = m_limitClass;
    const int rated = m_v.ratedGear;
    m_xn1 = m_xn2 = m_v.u = 0;
    m_v.betaDeg = m_v.mn = m_v.alphaNDeg = m_v.epsAlpha = m_v.epsBeta = m_v.b = 0;
    m_v.ft = m_v.fr = m_v.fx = m_v.fn = 0;
    m_v.n1 = m_v.torque = 0;
    m_mesh = MeshType::External;
    m_v.z1 = m_v.z2 = 0;
    // Every input flag is cleared here and set again below only from the record's values.
    for (auto& f : m_flags) f = 0;
    m_contactMask = 0;
    m_limitClass = limitClass;
    m_v.ratedGear = rated;

    // Step 10: the record's values.
    m_v.title = fitted<64>(g.title);
    m_v.drawingNo = fitted<64>(g.number);
    m_v.date = fitted<20>(g.date);
    // The record stores angles as degree, minute and second parts.
    m_v.betaDeg = kavrin::tripleToDegrees({g.betaDeg, g.betaMin, g.betaSec});
    // Zero or negative stored counts become 0, the value the fields use for not given.
    m_v.z1 = g.z1 > 0 ? static_cast<std::uint32_t>(g.z1) : 0;
    m_v.z2 = g.z2 > 0 ? static_cast<std::uint32_t>(g.z2) : 0;
    m_v.u = m_v.z1 != 0 ? static_cast<double>(m_v.z2) / m_v.z1 : 0;
    m_v.mn = g.mn;
    m_v.alphaNDeg = kavrin::tripleToDegrees({g.alphaNDeg, g.alphaNMin, g.alphaNSec});
    m_v.epsAlpha = g.epsAlpha;
    m_v.epsBeta = g.epsBeta;
    m_v.b = g.b;
    m_xn1 = g.xn1;
    m_xn2 = g.xn2;
    m_mesh = kavrin::meshTypeOf(g.meshType);

    // Step 11: the flags.
    setFlag(FlagAlphaN, m_v.alphaNDeg > 0);
    hint("");
    // A positive angle above the limit is kept for display but leaves the pair not helical; a zero
    // or negative angle makes it spur with epsBeta counted as given at 0.
    if (m_v.betaDeg > 0) {
        if (m_v.betaDeg > kMaxHelixAngleDeg) hint(kMsgLoadedBetaTooLarge);
        setFlag(FlagHelical, m_v.betaDeg <= kMaxHelixAngleDeg);
    } else {
        m_v.betaDeg = 0;
        m_v.epsBeta = 0;
        m_v.fx = 0;
        setFlag(FlagHelical, false);
        setFlag(FlagEpsBeta, true);
    }
    setFlag(FlagB, m_v.b > 0);
    setFlag(FlagZ1, m_v.z1 != 0);
    setFlag(FlagZ2, m_v.z2 != 0);
    setFlag(FlagEpsAlpha, m_v.epsAlpha > 0);
    // A helical record whose epsBeta is not positive leaves that flag clear, so the force buttons
    // stay off until the overlap ratio is recomputed.
    if (m_v.epsBeta > 0) {
        setFlag(FlagEpsBeta, true);
        enable(IDC_EPS_BETA, true);
    }
    setFlag(FlagMn, m_v.mn > 0);
    // Speed and torque are not taken from the record; both must be given again before any force.
    setFlag(FlagT, false);
    setFlag(FlagN1, false);
    // Keeps the pair as loaded, with the working pressure angle and centre distance read from the
    // record.
    m_loaded = LoadedPair{m_v.z1, m_v.z2, m_v.mn, m_v.betaDeg, m_v.alphaNDeg, m_mesh, g.alphaWtDeg, g.a};

    // Step 12.
    enable(IDC_EPS_BETA, true);
    enable(IDC_BETA, true);
    // reset below runs checkForceButtons, which sets the Fx button again from the flags and the
    // angle.
    enable(IDC_CALC_FX, true);
    reset();
    // A new design: nothing of it was rated yet.
    m_contactCleared = m_bendingCleared = false;
}

// ---- torque and forces -----------------------------------------------------------

void CCyProofDlg::OnTorque() {
    // Power and speed come from the torque dialog; nothing changes if it is cancelled.
    CCyProofTDlg dlg(this);
    if (dlg.DoModal() != IDOK) return;
    const InputState before = inputState();
    m_v.n1 = dlg.m_dN;
    auto t = ratingTorque(dlg.m_dP, m_v.n1);
    // The torque was worked out from the speed as given; only afterwards is a speed outside its
    // range zeroed.
    if (!isUsableValue(m_v.n1) || !rating_q::kN1.admits(m_v.n1)) m_v.n1 = 0;
    m_v.torque = t ? *t : 0;
    // A speed in its range stays given even when the torque is refused, as
    // its field would take it; the torque has to be given again.
    setFlag(FlagN1, m_v.n1 > 0);
    setFlag(FlagT, t.has_value());
    // The refusal comes after the flags, so a refused torque leaves FlagT clear and the torque at
    // 0.
    if (!t) show(t.error());
    finishInput(before);
}

void CCyProofDlg::OnForceFt() {
    // A refusal is shown and the previous Ft kept; success clears the hint and shows the new
    // value.
    auto ft = tangentialForce({.torque = m_v.torque, .z1 = m_v.z1, .mn = m_v.mn, .betaDeg = m_v.betaDeg});
    if (!ft) return show(ft.error());
    m_v.ft = *ft;
    hint("");
    UpdateData(false);
}

void CCyProofDlg::OnForceFr() {
    // Built on the current Ft, so it is only meaningful after Ft has been computed.
    auto fr = radialForce(m_v.ft, m_v.alphaNDeg, m_v.betaDeg);
    if (!fr) return show(fr.error());
    m_v.fr = *fr;
    hint("");
    UpdateData(false);
    // factorButtons looks at all four forces, so the factor buttons are checked again after each
    // new force.
    checkFactorButtons();
}

void CCyProofDlg::OnForceFx() {
    auto fx = axialForce(m_v.ft, m_v.betaDeg);
    if (!fx) return show(fx.error());
    m_v.fx = *fx;
    hint("");
    UpdateData(false);
    checkFactorButtons();
}

void CCyProofDlg::OnForceFn() {
    auto fn = normalForce(m_v.ft, m_v.alphaNDeg, m_v.betaDeg);
    if (!fn) return show(fn.error());
    m_v.fn = *fn;
    UpdateData(false);
    checkFactorButtons();
}

// ---- the state machine --------------------------------------------------------------

void CCyProofDlg::clearContactSafety() {
    // The cleared flag records that a nonzero safety factor was discarded.
    if (m_v.sH != 0) m_contactCleared = true;
    m_v.sH = 0;
}

void CCyProofDlg::clearBendingSafety() {
    if (m_v.sF != 0) m_bendingCleared = true;
    m_v.sF = 0;
}

// Contact clears only the contact results, Bending only the bending ones, Both clears both; e.g.
// Stages::Bending zeroes sigmaF, sigmaFP and sF and disables their two later buttons.
void CCyProofDlg::clearStages(Stages stages) {
    if (stages != Stages::Bending) {
        if (m_v.sigmaH != 0 || m_v.sigmaHP != 0 || m_v.sH != 0) m_contactCleared = true;
        m_v.sigmaH = m_v.sigmaHP = m_v.sH = 0;
        enable(IDC_SIGMAHP_BTN, false);
        enable(IDC_SH_BTN, false);
    }
    if (stages != Stages::Contact) {
        if (m_v.sigmaF != 0 || m_v.sigmaFP != 0 || m_v.sF != 0) m_bendingCleared = true;
        m_v.sigmaF = m_v.sigmaFP = m_v.sF = 0;
        enable(IDC_SIGMAFP_BTN, false);
        enable(IDC_SF_BTN, false);
    }
}

// storeFactor may store something other than v; only a stored value that differs from the old one
// clears the dependent stages, so entering the same factor again keeps the results.
void CCyProofDlg::setFactor(double v, double& slot, std::uint16_t& mask, std::uint16_t bit, Stages stages) {
    const double old = slot;
    storeFactor(v, slot, mask, bit);
    if (slot != old) clearStages(stages);
}

void CCyProofDlg::reset() {
    // Results are cleared first so the refresh shows zeros and enables buttons from the cleared
    // state.
    clearResults();
    refresh();
}

void CCyProofDlg::clearResults() {
    // Comes first so the cleared flags are set from any nonzero stress results before they are
    // zeroed again below.
    clearStages(Stages::Both);
    m_v.ft = m_v.fr = m_v.fx = m_v.fn = 0;
    m_v.kA = m_v.kV = m_v.kHalpha = m_v.kHbeta = m_v.zH = m_v.zE = m_v.zEps = m_v.zN = m_v.zL = m_v.zV = m_v.zR = m_v.zW = 0;
    m_kAF = m_kVF = m_v.kFalpha = m_kFbeta = m_v.yFa = m_v.yEps = m_v.yN = m_v.yS = m_v.yX = 0;
    m_v.sigmaH = m_v.sigmaHP = m_v.sH = m_v.sigmaF = m_v.sigmaFP = m_v.sF = 0;
    // yBeta starts from 1.0, not 0, the value the spur branches also use.
    m_v.yBeta = 1.0;
    m_contactMask = 0;
    // The contact mask starts empty, while the bending mask starts from what the helix angle and
    // helical flag already settle.
    m_bendingMask = initialBendingMask(m_v.betaDeg, flag(FlagHelical));
}

void CCyProofDlg::refresh() {
    checkEnabling();
    UpdateData(false);
}

void CCyProofDlg::checkEnabling() {
    checkForceButtons();
    checkFactorButtons();
    checkContactMask();
    checkBendingMask();
}

void CCyProofDlg::checkForceButtons() {
    // All nine input flags must be set; the helical flag is not among them, the angle itself is
    // passed on.
    const bool complete = flag(FlagAlphaN) && flag(FlagB) && flag(FlagEpsAlpha) && flag(FlagEpsBeta) &&
                          flag(FlagN1) && flag(FlagMn) && flag(FlagT) && flag(FlagZ1) && flag(FlagZ2);
    const ForceButtons b = forceButtons(complete, m_v.betaDeg);
    enable(IDC_CALC_FT, b.ft);
    enable(IDC_CALC_FR, b.fr);
    enable(IDC_CALC_FX, b.fx);
    enable(IDC_CALC_FN, b.fn);
}

void CCyProofDlg::checkFactorButtons() {
    // The four forces and the helix state decide one switch for the common factor buttons and a
    // separate one for yBeta.
    const FactorButtons b = factorButtons({m_v.ft, m_v.fr, m_v.fx, m_v.fn}, flag(FlagHelical), m_v.betaDeg);
    for (int id : {IDC_H_KA, IDC_H_KV, IDC_H_KALPHA, IDC_H_KBETA, IDC_ZH_BTN, IDC_ZE_BTN, IDC_ZEPS_BTN, IDC_ZN_BTN,
                   IDC_ZL_BTN, IDC_ZR_BTN, IDC_ZW_BTN, IDC_F_KA, IDC_F_KV, IDC_F_KALPHA, IDC_F_KBETA, IDC_YFA_BTN,
                   IDC_YEPS_BTN, IDC_YN_BTN, IDC_YS_BTN})
        enable(id, b.factors);
    enable(IDC_YBETA_BTN, b.yBeta);
}

// The first id is the stress button: b.stress enables only it, closeAll disables all three
// afterwards, so closeAll wins when both hold and neither leaves them unchanged.
void CCyProofDlg::applyStressButtons(const StressButtons& b, std::initializer_list<int> ids) {
    if (b.stress) enable(*ids.begin(), true);
    if (b.closeAll)
        for (int id : ids) enable(id, false);
}

void CCyProofDlg::checkContactMask() {
    applyStressButtons(contactStressButtons(m_contactMask), {IDC_SIGMAH_BTN, IDC_SIGMAHP_BTN, IDC_SH_BTN});
}

void CCyProofDlg::checkBendingMask() {
    applyStressButtons(bendingStressButtons(m_bendingMask), {IDC_SIGMAF_BTN, IDC_SIGMAFP_BTN, IDC_SF_BTN});
}

void CCyProofDlg::OnHelp() { fw::htmlHelp("Kavrin.chm::/CyProofDlg.htm"); }

void CCyProofDlg::OnCancel() {
    // Only No closes the dialog with IDCANCEL; Yes leaves it open.
    if (fw::MessageBox(kMsgCancelQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO) EndDialog(IDCANCEL);
}
