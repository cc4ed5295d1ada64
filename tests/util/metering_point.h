#pragma once
// The metering points the tests compute, as user edits (form_edits.h): a T point, a pTZ point
// by GOST 30319.2 and a ρ point, each complete with its instruments, a flowmeter of
// 10 … 100 m³/h, a volume of 500 m³ in 10 h and three control flows.
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "util/form_edits.h"

namespace tarikon::test {

// The instruments every point shares: a computing device with its own error, the flowmeter,
// the volume and the control flows; the accuracy levels asked for.
inline const std::vector<std::string> kCommonEdits = {
    "CompPogrStr=0,05", "CompVrStr=0,02",  "QpredMinStr=10", "QpredMaxStr=100", "Diap1minStr=10",
    "dP1sisstr=1",      "dp1dopStr=0,1",   "KT1str=100",     "KT2str=50",       "KT3str=20",
    "pr_V=1",           "Qstr=500",        "TauStr=10",      "pr_Uroven=1",
};
// Temperature and pressure of the T and pTZ points: a resistance thermometer, a gauge-pressure
// transducer 0 … 1,6 МПа and a barometer.
inline const std::vector<std::string> kTemperaturePressureEdits = {
    "pr_Pbar=1",      "Tstr=10",       "PizbStr=0,5",   "PbarStr=750",     "T11str=0,15",
    "T12str=0,002",   "TminStr=-50",   "TmaxStr=50",    "TipIzmBar=0",     "PbarMinStr=600",
    "PbarMaxStr=800", "KTTminStr=0",   "KTTmaxStr=20",  "KTPminStr=0,4",   "KTPmaxStr=1,2",
};

struct PointKind {
  const char* name;
  std::vector<std::string> first;  // the conversion and what it shows, before the rest
  std::vector<std::string> own;
};

inline const PointKind kTPoint = {"T", {"TipPer=0"}, {"PIzbMinStr=0,45", "PIzbMaxStr=0,55"}};
inline const PointKind kPtzPoint = {
    "pTZ_30319_2",
    {"TipPer=1"},
    {"Tip_rst=0", "RstStr=0,68", "N2Str=1", "CO2Str=0,5", "PizbPredstr=1,6", "TipAdddP1=0"}};
inline const PointKind kRhoPoint = {
    "rho",
    {"TipPer=2"},
    {"rrab_Str=5", "rst_str=0,7", "RrabMinStr=0", "RrabMaxStr=10", "RrabPogrStr=0,1", "RstMinStr=0,6",
     "RstMaxStr=1", "Rst1PogrStr=0,1", "KTrrabminStr=4", "KTrrabMaxStr=6", "KTrstMinStr=0,68",
     "KTrstMaxStr=0,72"}};

// The edits of a point of kind `k` in their order: its conversion first, the calculation kind
// (0 errors, 1 uncertainties), the common instruments, then its own.
inline std::vector<std::string> pointEdits(const PointKind& k, int raschet = 0) {
  std::vector<std::string> e = k.first;
  e.push_back("Raschet=" + std::to_string(raschet));
  e.insert(e.end(), kCommonEdits.begin(), kCommonEdits.end());
  if (k.first[0] != "TipPer=2") e.insert(e.end(), kTemperaturePressureEdits.begin(), kTemperaturePressureEdits.end());
  e.insert(e.end(), k.own.begin(), k.own.end());
  return e;
}

// A main form with the point's edits made as a user would make them, and the pass run.
struct MeteringPoint {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();

  explicit MeteringPoint(const PointKind& k, int raschet = 0, const std::vector<std::string>& more = {}) {
    main.ClearInputs();
    for (const auto& e : pointEdits(k, raschet)) applyEdit(f, e);
    for (const auto& e : more) applyEdit(f, e);
    main.recalc().TimerProvTimer();
  }
  const calc::PassResult& result() { return *main.recalc().result(); }
};

}  // namespace tarikon::test
