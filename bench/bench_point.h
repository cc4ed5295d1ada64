// The metering point the pass and batch benchmarks compute: pTZ conversion with six control
// points (30 cells, five conditions), and the settings that choose each gas method.
#pragma once

#include <string>
#include <vector>

#include "form/codec.h"

namespace tarikon::bench {

struct Set {
  std::string name, value;
};

inline const std::vector<Set> kPoint = {
    {"Tstr", "10"}, {"PizbStr", "0,5"}, {"PbarStr", "750"}, {"Tip_rst", "0"}, {"RstStr", "0,68"},
    {"N2Str", "1"}, {"CO2Str", "0,5"}, {"CompPogrStr", "0,05"}, {"QpredMinStr", "10"}, {"QpredMaxStr", "100"},
    {"Diap1minStr", "10"}, {"dP1sisstr", "1"}, {"T11str", "0,15"}, {"T12str", "0,002"}, {"TminStr", "-50"},
    {"TmaxStr", "50"}, {"PizbPredstr", "1,6"}, {"TipIzmBar", "0"}, {"PbarMinStr", "600"}, {"PbarMaxStr", "800"},
    {"KT1str", "100"}, {"KT2str", "80"}, {"KT3str", "60"}, {"KT4str", "40"}, {"KT5str", "20"}, {"KT6str", "10"},
    {"KTTminStr", "0"}, {"KTTmaxStr", "20"}, {"KTPminStr", "0,4"}, {"KTPmaxStr", "1,2"}, {"pr_Uroven", "1"},
};

inline const std::vector<std::vector<Set>> kMethods = {
    {},
    {{"metod", "1"}, {"sostav[1,1]", "95"}, {"sostav[1,2]", "3"}, {"sostav[1,3]", "1"}, {"sostav[1,9]", "0,7"},
     {"sostav[1,10]", "0,3"}},
    {{"metod", "2"}, {"sost_iso[1,3]", "95"}, {"sost_iso[1,4]", "3"}, {"sost_iso[1,5]", "1"},
     {"sost_iso[1,1]", "0,7"}, {"sost_iso[1,2]", "0,3"}},
    {{"sreda", "1"}, {"sost_113[1,1]", "80"}, {"sost_113[1,2]", "10"}, {"sost_113[1,3]", "6"},
     {"sost_113[1,11]", "3"}, {"sost_113[1,12]", "1"}, {"sost_113[1,16]", "5"}},
};

// Each setting as a user's edit through the value codec; returns the form's refusal, or "".
inline std::string apply(form::Form& f, const std::vector<Set>& sets) {
  for (const Set& s : sets) {
    std::string err;
    if (auto b = s.name.find('['); b != std::string::npos)
      err = form::setCellFromText(f, s.name.substr(0, b), std::stoi(s.name.substr(b + 1)),
                                  std::stoi(s.name.substr(s.name.find(',', b) + 1)), s.value, form::Origin::User);
    else
      err = form::setFromText(f, s.name, s.value, form::Origin::User);
    if (!err.empty()) return s.name + ": " + err;
  }
  return "";
}


// The methods in the order of kMethods.
inline const char* const kMethodNames[] = {"GOST 30319.2", "GOST 30319.3", "GOST R 8.662", "associated gas"};

}  // namespace tarikon::bench
