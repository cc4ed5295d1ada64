/*
 * A constant table, keyed by message number, lists up to four input fields per message. Checks at
 * compile time prove the numbers strictly ascend, so messageFields can bisect with lower_bound,
 * and a parallel array exposes the numbers alone. A lookup returns a span over the entry's fields
 * up to the first empty name. Both results point into static storage, so callers may keep them.
 */
#include "calc/message_fields.h"

#include <algorithm>
#include <array>

#include "calc/message_ids.h"

namespace tarikon::calc {
namespace {

// With four slots, an entry given a fifth field fails to compile. Unused slots stay as empty
// views, which messageFields treats as the end of the list.
struct Entry {
  int n;
  std::array<std::string_view, 4> fields;  // "" after the last
};

// Ascending by number. The first field is where the message's line leads.
constexpr Entry kTable[] = {
    // The gas's absolute pressure (gauge + atmospheric) against the compressibility method's range.
    {msg::kPressureRange7_5, {"PizbStr", "PbarStr"}},
    {msg::kPressureRange15, {"PizbStr", "PbarStr"}},
    {msg::kPressureRange30, {"PizbStr", "PbarStr"}},
    // Gas parameters of GOST 30319.2: the bounds of the possible range, the value within them.
    {msg::kStandardDensityBounds, {"RstDiapMinStr", "RstDiapMaxStr"}},
    {msg::kStandardDensityOutside, {"RstStr", "RstDiapMinStr", "RstDiapMaxStr"}},
    {msg::kNitrogenBounds, {"N2DiapMinStr", "N2DiapMaxStr"}},
    {msg::kNitrogenOutside, {"N2Str", "N2DiapMinStr", "N2DiapMaxStr"}},
    {msg::kCarbonDioxideBounds, {"CO2DiapMinStr", "CO2DiapMaxStr"}},
    {msg::kCarbonDioxideOutside, {"CO2Str", "CO2DiapMinStr", "CO2DiapMaxStr"}},
    // Measuring complex.
    {msg::kComplexQBounds, {"QMinStr1", "QMaxStr1"}},
    {msg::kComplexFlowOutside, {"Qstr", "TauStr", "QMinStr1", "QMaxStr1"}},
    {msg::kComplexTBounds, {"TminStr1", "TmaxStr1"}},
    {msg::kComplexTOutside, {"Tstr", "TminStr1", "TmaxStr1"}},
    {msg::kComplexPBounds, {"PminStr1", "PmaxStr1"}},
    {msg::kComplexPOutside, {"PizbStr", "PminStr1", "PmaxStr1"}},
    // Instruments' ranges.
    {msg::kFlowmeterBounds, {"QpredMinStr", "QpredMaxStr"}},
    {msg::kTemperatureBounds, {"TminStr", "TmaxStr"}},
    {msg::kTemperature2Bounds, {"tmin2str", "Tmax2str"}},
    {msg::kPressureConstBounds, {"PIzbMinStr", "PIzbMaxStr"}},
    {msg::kTransducerBounds, {"PizbprednStr", "PizbPredstr"}},
    {msg::kAtmConstBounds, {"PbarMinStr1", "PbarMaxStr1"}},
    {msg::kAtmGaugeBounds, {"PbarMinStr", "PbarMaxStr"}},
    {msg::kWorkingMeterBounds, {"RrabMinStr", "RrabMaxStr"}},
    {msg::kWorkingConstBounds, {"Rrab_MinStr", "Rrab_MaxStr"}},
    {msg::kStandardMeterBounds, {"RstMinStr", "RstMaxStr"}},
    {msg::kStandardConstBounds, {"Rst_MinStr", "Rst_MaxStr"}},
    // Page "Расчет погрешностей": the ranges of change against the working values and against
    // the instruments' ranges.
    {msg::kControlTBounds, {"KTTminStr", "KTTmaxStr"}},
    {msg::kControlTOutside, {"Tstr", "KTTminStr", "KTTmaxStr"}},
    {153, {"Tstr", "TminStr", "TmaxStr"}},
    {154, {"KTTminStr", "TminStr", "TmaxStr"}},
    {155, {"KTTmaxStr", "TminStr", "TmaxStr"}},
    {156, {"Tstr", "tmin2str", "Tmax2str"}},
    {157, {"KTTminStr", "tmin2str", "Tmax2str"}},
    {158, {"KTTmaxStr", "tmin2str", "Tmax2str"}},
    {159, {"Tstr", "TminStr1", "TmaxStr1"}},
    {160, {"KTTminStr", "TminStr1", "TmaxStr1"}},
    {161, {"KTTmaxStr", "TminStr1", "TmaxStr1"}},
    {msg::kControlPBounds, {"KTPminStr", "KTPmaxStr"}},
    {165, {"PizbStr", "KTPminStr", "KTPmaxStr"}},
    {166, {"PizbStr", "KTPminStr", "KTPmaxStr"}},
    {167, {"PizbStr", "PizbprednStr", "PizbPredstr"}},
    {168, {"PizbStr", "PizbprednStr", "PizbPredstr"}},
    {169, {"KTPminStr", "PizbprednStr", "PizbPredstr"}},
    {170, {"KTPminStr", "PizbprednStr", "PizbPredstr"}},
    {171, {"KTPmaxStr", "PizbprednStr", "PizbPredstr"}},
    {172, {"KTPmaxStr", "PizbprednStr", "PizbPredstr"}},
    {173, {"PizbStr", "PminStr1", "PmaxStr1"}},
    {174, {"PizbStr", "PminStr1", "PmaxStr1"}},
    {175, {"KTPminStr", "PminStr1", "PmaxStr1"}},
    {176, {"KTPminStr", "PminStr1", "PmaxStr1"}},
    {177, {"KTPmaxStr", "PminStr1", "PmaxStr1"}},
    {178, {"KTPmaxStr", "PminStr1", "PmaxStr1"}},
    {msg::kControlRhoBounds, {"KTrrabminStr", "KTrrabMaxStr"}},
    {182, {"rrab_Str", "KTrrabminStr", "KTrrabMaxStr"}},
    {183, {"rrab_Str", "RrabMinStr", "RrabMaxStr"}},
    {184, {"KTrrabminStr", "RrabMinStr", "RrabMaxStr"}},
    {185, {"KTrrabMaxStr", "RrabMinStr", "RrabMaxStr"}},
    {msg::kControlRhocBounds, {"KTrstMinStr", "KTrstMaxStr"}},
    {189, {"rst_str", "KTrstMinStr", "KTrstMaxStr"}},
    {190, {"rst_str", "RstMinStr", "RstMaxStr"}},
    {191, {"KTrstMinStr", "RstMinStr", "RstMaxStr"}},
    {192, {"KTrstMaxStr", "RstMinStr", "RstMaxStr"}},
    // The working pressure against the range of a condition-constant pressure.
    {193, {"PizbStr", "PIzbMinStr", "PIzbMaxStr"}},
    {194, {"PizbStr", "PIzbMinStr", "PIzbMaxStr"}},
    {msg::kFlowOutsideFlowmeter, {"Qstr", "TauStr", "QpredMinStr", "QpredMaxStr"}},
};

// Using >= also rejects a duplicate number. For example, if 153 were placed before
// kControlTOutside (152), the static_assert below would stop the build instead of letting
// bisection miss entries.
constexpr bool ascending() {
  for (std::size_t i = 1; i < std::size(kTable); ++i)
    if (kTable[i - 1].n >= kTable[i].n) return false;
  return true;
}
static_assert(ascending(), "the table is looked up by bisection");

// The array is filled by an immediately invoked constexpr lambda in table order, so it is
// ascending too and always the same length as kTable.
constexpr auto kNumbers = [] {
  std::array<int, std::size(kTable)> a{};
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = kTable[i].n;
  return a;
}();

}  // namespace

// lower_bound yields the first entry with a number not below n; an absent number lands on a larger
// entry or the end and gives an empty span. For example, for n = 153 the empty name is found in
// slot 3, so the span holds three fields. For a four-field entry, find returns fields.end() and
// the span holds all four.
std::span<const std::string_view> messageFields(int n) {
  const auto* e = std::lower_bound(std::begin(kTable), std::end(kTable), n,
                                   [](const Entry& x, int v) { return x.n < v; });
  if (e == std::end(kTable) || e->n != n) return {};
  const auto end = std::find(e->fields.begin(), e->fields.end(), std::string_view{});
  return {e->fields.data(), static_cast<std::size_t>(end - e->fields.begin())};
}

// A span over the constexpr array, valid for the whole run.
std::span<const int> messagesWithFields() { return kNumbers; }

}  // namespace tarikon::calc
