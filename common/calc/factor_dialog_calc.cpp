/*
 * Computes the factor dialogs' small results from constant tables and typed text. The application
 * factor band comes from one of two 3×3 tables, chosen by which radio set it last, and a trackbar
 * position is interpolated inside that band. The bending life NE is parsed from "10^k" text,
 * multiplied, and checked against a range the caller passes in; the multiplier refusal derives its
 * wording from that same range. Contact life cycles and modulus pairs are plain lookups.
 */
#include "common/calc/factor_dialog_calc.h"

#include <array>
#include <cmath>
#include <string>

#include "fw/format.h"

namespace kavrin {

namespace {

using BandTable = std::array<std::array<KaBand, 3>, 3>;

// Rows: driver 平稳, 轻度冲击, 中等冲击; columns: driven 平稳, 中等冲击, 较大冲击.
// The two tables agree except in cells (0,2), (1,1) and (2,0).
constexpr BandTable kByDriver{{
    {{{1.00, 1.25}, {1.25, 1.50}, {1.50, 1.75}}},
    {{{1.25, 1.50}, {1.50, 2.00}, {2.00, 2.50}}},
    {{{1.50, 1.75}, {1.75, 2.25}, {2.25, 2.75}}},
}};
constexpr BandTable kByDriven{{
    {{{1.00, 1.25}, {1.25, 1.50}, {1.75, 2.00}}},
    {{{1.25, 1.50}, {1.50, 1.75}, {2.00, 2.50}}},
    {{{1.50, 2.00}, {1.75, 2.25}, {2.25, 2.75}}},
}};

// Indexed by material pair 0..9.
constexpr std::array<ElasticModuli, 10> kModuli{{
    {210000, 210000},  // 钢-钢
    {200000, 206000},  // 钢-铸钢
    {210000, 120000},  // 钢-铸铁
    {210000, 176000},  // 钢-球墨铸铁
    {206000, 206000},  // 铸钢-铸钢
    {206000, 120000},  // 铸钢-铸铁
    {206000, 176000},  // 铸钢-球墨铸铁
    {120000, 120000},  // 铸铁-铸铁
    {120000, 176000},  // 铸铁-球墨铸铁
    {176000, 176000},  // 球墨铸铁-球墨铸铁
}};

// Strips only spaces and tabs, so other whitespace makes cyclesExponent fail.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<KaBand> applicationFactorBand(int driver, int driven, KaBandSource source) {
    if (driver < 0 || driver > 2 || driven < 0 || driven > 2) return std::nullopt;
    const BandTable& t = source == KaBandSource::Driver ? kByDriver : kByDriven;
    return t[static_cast<std::size_t>(driver)][static_cast<std::size_t>(driven)];
}

double applicationFactor(const KaBand& band, int pos, int rangeMin, int rangeMax) {
    if (rangeMax <= rangeMin) return band.low;
    // Example: band {2.00, 2.50}, pos 10 in 0..20 gives 2.00 + 0.50·10/20 = 2.25.
    return band.low + (band.high - band.low) * (pos - rangeMin) / (rangeMax - rangeMin);
}

std::optional<int> cyclesExponent(std::string_view text) {
    text = trimmed(text);
    // The full-width caret is several bytes in UTF-8; prefix.size() counts them all.
    for (std::string_view prefix : {std::string_view("10^"), std::string_view("10＾")}) {
        if (text.substr(0, prefix.size()) != prefix) continue;
        std::string_view k = text.substr(prefix.size());
        // A blank after the caret is refused, so "10^ 4" fails while " 10^4 " gives 4.
        if (k.empty() || k.front() == ' ') return std::nullopt;
        auto v = fw::parseInteger(k);
        // The ±400 bound refuses inputs like "10^999" before pow is called.
        if (!v || *v < -400 || *v > 400) return std::nullopt;
        return static_cast<int>(*v);
    }
    return std::nullopt;
}

std::optional<double> bendingCycles(int exponent, double multiplier, const fw::Bounds& cycles) {
    const double ne = std::pow(10.0, exponent) * multiplier;
    if (!std::isfinite(ne)) return std::nullopt;
    // NE at or below 0 skips the range check.
    if (multiplier <= 0) return ne;
    // Above 0 the product lies in NE's range; an underflow to 0 (10^−400)
    // is no count of cycles either.
    if (!(ne > 0 && cycles.admits(ne))) return std::nullopt;
    return ne;
}

// Example: exponent 11 with bounds 1..1e12 gives a range of 1e-11 to 10.
std::string multiplierRefusal(int exponent, const fw::Bounds& cycles) {
    const double power = std::pow(10.0, exponent);
    return "当量循环次数 NE 的系数：请输入 " + fw::formatNumber(cycles.lower / power) + " 到 " +
           fw::formatNumber(cycles.upper / power) + " 之间的数值（NE = 系数 × 10＾" + std::to_string(exponent) +
           "，在 " + fw::formatNumber(cycles.lower) + " 到 " + fw::formatNumber(cycles.upper) + " 之间）。";
}

double contactLifeCycles(int materialClass, int pitting) {
    if (materialClass == 1 || materialClass == 2) return 2e6;
    // Every class other than 1 or 2, out-of-range ones included, is decided by pitting.
    return pitting == 1 ? 5e7 : 1e9;
}

ElasticModuli elasticModuli(int pair) {
    // Out-of-range indices, "其它" (10) among them, get the default 210000/210000.
    if (pair < 0 || pair >= static_cast<int>(kModuli.size())) return {};
    return kModuli[static_cast<std::size_t>(pair)];
}

}  // namespace kavrin
