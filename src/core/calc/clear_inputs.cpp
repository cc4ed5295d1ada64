// "Очистить окна ввода" (ClearInputs): the steps in the window's order. Values are set as the
// program sets them (no handlers); a handler step runs the state rules of its control. The
// rules run in their loading state, so they only re-derive what is shown: each value below is
// the one the step gives it, and the inputs clearing leaves alone keep theirs.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "calc/main_form.h"
#include "form/codec.h"
#include "form/rules.h"

namespace tarikon::calc {
namespace {

// Set writes a value to each named control, Run runs their handlers, Grids empties the composition
// grids, KTPedFromPizbEd copies PizbEd's index to KTPed, KT1edFirst selects KT1ed's first item,
// Page activates a tab, and Show and Hide set visibility.
enum class Op { Set, Run, Grids, KTPedFromPizbEd, KT1edFirst, Page, Show, Hide };

// names serves Set, Run, Page, Show and Hide. value is read only by Set, and Grids,
// KTPedFromPizbEd and KT1edFirst ignore both.
struct Step {
  Op op;
  std::vector<std::string_view> names;
  std::string_view value{};
};

Step set(std::initializer_list<std::string_view> names, std::string_view value) { return {Op::Set, names, value}; }
// A Run step carries no value; its handlers see whatever the earlier Set steps wrote.
Step run(std::initializer_list<std::string_view> controls) { return {Op::Run, controls}; }

// The inputs clearing leaves alone (also marked `keep` in the catalogue; a test compares).
constexpr std::string_view kUntouched[] = {
    "NomerR",  "pr_Norma", "pr_U0",   "pr_U1",   "pr_Uroven",   "Klass",       "TipPogrSost", "TipPogrMetan",
    "TipMetan", "Qvyh1",   "Tvyh1",   "Pvyh1",   "Rrabvyh1",    "Rstvyh1",     "RrabTip",     "RrabReg",
    "RstTip",  "RstReg",   "Diap1Ed", "Diap2minStr", "Diap3minStr", "tmin2str", "Tmax2str",    "PbarMinStr1",
    "PbarMaxStr1", "CompDiap2Ed"};

// Built once, on the first call, and then shared. The order is significant: a later Set of the
// same control wins over an earlier one. For example, pr_Pbar is set to 0 and later to 1,
// Tip_KorIzb to 1 and later to 5, and TipIzmBar to 0 twice and then 1. Each Run comes after the
// Sets its handlers depend on.
const std::vector<Step>& steps() {
  static const std::vector<Step> t = {
      // 2
      set({"pr_V"}, "0"), run({"pr_V"}),
      // 3
      set({"dP1dop3check", "dP1dopcheck"}, "0"), set({"dP1dop3sisStr", "dP1dopsisStr"}, "0"),
      // 4 (the measuring complex's group follows VidIBK through its rule)
      set({"CompDiap1tipPogr", "CompDiap2tipPogr", "CompDiap1Ed"}, "0"), set({"CompDiap1minStr"}, "10"),
      set({"CompDiap1maxStr"}, "100"), set({"CompDiap2minStr"}, "1"), set({"CompDiap2maxStr"}, "10"),
      set({"CompDiap1sisStr", "CompDiap2sisStr"}, "0"), set({"CompDopCheck"}, "0"), run({"CompDopCheck"}),
      set({"CompDopTipPogr2"}, "0"), set({"CompDopPogr2Str"}, "0"),
      // 5
      set({"TipIzmIzb"}, "0"), set({"Tip_KorIzb"}, "1"), set({"PIzbMinStr", "PIzbMaxStr", "PizbOtklStr", "PIzbOprStr"}, "0"),
      set({"PIzbTipOpr"}, "0"), set({"TipIzmBar"}, "0"), set({"Tip_KorBar"}, "1"),
      set({"PbarMinStr", "PbarMaxStr", "PbarOtklStr", "PbarOprStr"}, "0"), set({"PbarTipOpr"}, "0"),
      // 6
      set({"VidIBK"}, "0"), set({"TauStr", "Qstr", "QpredMinStr"}, "0"),
      // 7
      {Op::Page, {"TabSheet1"}}, set({"NameIzmTrub"}, ""),
      // 8
      set({"sreda", "metod"}, "0"), {Op::Show, {"NepolnBox"}}, {Op::Hide, {"PolnBox"}},
      // 9
      {Op::Grids, {}},
      // 10
      set({"PizbStr"}, "0"), set({"PizbEd"}, "2"), set({"PbarStr"}, "0"), set({"PbarEd"}, "6"), set({"Tstr"}, "0"),
      set({"pr_Pbar"}, "0"),
      // 11 (the cells of the control-point table are emptied by the pass itself)
      set({"KT1str", "KT2str", "KT3str", "KT4str", "KT5str", "KT6str", "KTTminStr", "KTPminStr", "KTTmaxStr",
           "KTPmaxStr"},
          "0"),
      {Op::KTPedFromPizbEd, {}}, set({"KTtip"}, "0"), {Op::KT1edFirst, {}},
      // 12
      set({"QpredMaxEd", "TipSU"}, "0"),
      // 13
      set({"dPoCheck", "ToCheck", "PizboCheck", "PbaroCheck"}, "0"), set({"dPoStr", "ToStr", "PbaroStr", "PizboStr"}, "20"),
      run({"dPoCheck", "ToCheck", "PizboCheck", "PbaroCheck"}),
      // 14
      set({"QpredMaxStr"}, "0"), set({"dP2check", "dP3check"}, "0"), run({"dP2check", "dP3check"}),
      set({"dP1tipPogr"}, "0"), set({"dP2tipPogr", "dP3tipPogr"}, "1"), set({"dP1sisstr", "dP2sisstr", "dP3sisstr"}, "0"),
      set({"dp1tipdopPogr", "dP2tipdopPogr", "dP3tipdopPogr"}, "1"), set({"dp1dopStr", "dp2dopStr", "dp3dopStr"}, "0"),
      // 15
      set({"PizbPredstr", "PizbprednStr"}, "0"), set({"PizbPredEd"}, "2"), set({"P1check"}, "1"),
      set({"P2check", "P3check"}, "0"), run({"P2check", "P3check"}), set({"P1tipPogr", "P2tipPogr", "P3tipPogr"}, "1"),
      run({"P1tipPogr", "P2tipPogr", "P3tipPogr"}), set({"P1sisstr", "P2sisstr", "P3sisstr"}, "0"),
      set({"P1tipdopPogr", "P2tipdopPogr", "P3tipdopPogr"}, "1"), run({"P1tipdopPogr", "P2tipdopPogr", "P3tipdopPogr"}),
      set({"P1dopStr", "P2dopStr", "P3dopStr"}, "0"),
      // 16
      set({"PbarMinStr", "PbarMaxStr"}, "0"), set({"PbarTipPogr"}, "2"), run({"PbarTipPogr"}), set({"PbarPogrStr"}, "0"),
      set({"PbarTipdopPogr"}, "2"), run({"PbarTipdopPogr"}), set({"PbarDopPogrStr"}, "0"),
      // 17
      set({"TipIzmRrab"}, "0"), run({"TipIzmRrab"}), set({"Tip_KorRrab"}, "2"), set({"RrabMinStr", "RrabMaxStr"}, "0"),
      set({"RrabTipPogr"}, "0"), run({"RrabTipPogr"}), set({"RrabTipdopPogr"}, "0"), run({"RrabTipdopPogr"}),
      set({"Rrab_MinStr", "Rrab_MaxStr", "Rrab_OtklStr", "Rrab_OprStr"}, "0"), set({"Rrab_TipOpr"}, "0"),
      run({"Rrab_TipOpr"}),
      // 18
      set({"TipIzmRst"}, "0"), run({"TipIzmRst"}), set({"Tip_KorRst"}, "2"), set({"RstMinStr", "RstMaxStr"}, "0"),
      set({"Rst1TipPogr"}, "0"), run({"Rst1TipPogr"}), set({"Rst1TipdopPogr"}, "0"), run({"Rst1TipdopPogr"}),
      set({"Rst_MinStr", "Rst_MaxStr", "Rst_OtklStr", "Rst_OprStr"}, "0"), set({"Rst_TipOpr"}, "0"), run({"Rst_TipOpr"}),
      // 19
      set({"CompTip", "CompReg", "dP1tip", "dP1reg", "dP2tip", "dP2reg", "dP3tip", "dP3reg", "P1tip", "P1reg",
           "P2tip", "P2reg", "P3tip", "P3reg", "T1tip", "T1reg", "T2tip", "T2reg", "T3tip", "T3reg", "PbarTip",
           "PbarReg"},
          ""),
      // 20
      set({"Tclass"}, "1"), set({"TminStr", "TmaxStr"}, "0"), set({"TpredEd"}, "\xC2\xB0\xD0\xA1"),
      set({"T2check", "T3check"}, "0"), run({"T2check", "T3check"}), set({"T1tipPogr", "T2tipPogr", "T3tipPogr"}, "2"),
      run({"T1tipPogr", "T2tipPogr", "T3tipPogr"}), set({"T1sisstr", "T2sisstr", "T3sisstr"}, "0"),
      set({"T1tipdopPogr", "T2tipdopPogr", "T3tipdopPogr"}, "2"), run({"T1tipdopPogr", "T2tipdopPogr", "T3tipdopPogr"}),
      set({"T1dopStr", "T2dopStr", "T3dopStr"}, "0"), set({"T11tip"}, "0"), set({"T11str", "T12str"}, "0"),
      // 21
      set({"CompPogrStr"}, "0"), set({"pr_Pbar"}, "1"), set({"CompVrStr"}, "0"), {Op::Page, {"TabSheet7"}},
      // 22: QmaxEdChange (the KTtip rule again), metodClick, sredaChange, dP2/dP3/P2/P3/T2/T3 check
      // clicks, T11tipChange, QpredMaxEdChange, dP1dopcheckClick, dP2tippogrChange, dP3tippogrChange,
      // KTtipChange
      run({"KTtip", "metod", "sreda", "dP2check", "dP3check", "P2check", "P3check", "T2check", "T3check", "T11tip",
           "QpredMaxEd", "dP1dopcheck", "dP2tipPogr", "dP3tipPogr", "KTtip"}),
      // 23
      set({"KTrrabminStr", "KTrrabMaxStr", "KTrstMinStr", "KTrstMaxStr"}, "0"), set({"CompDopCheck"}, "0"),
      run({"CompDopCheck", "KTtip"}), set({"KT1ed"}, "0"),  // pr_vlagClick only restarts the timer (step 35)
      // 24
      set({"TipIzmBar"}, "0"), set({"dP1dopdiapTipPogr", "dP1dop3diapTipPogr"}, "0"),
      set({"PogrKanaldPStr", "PogrKanalTStr", "PogrKanalPStr", "PogrKanalPbarStr", "PogrKanalrrabStr", "PogrKanalrstStr",
           "PogrKanaldPdopStr", "PogrKanalTdopStr", "PogrKanalPdopStr", "PogrKanalPbardopStr", "PogrKanalrrabdopStr",
           "PogrKanalrstdopStr"},
          "0"),
      set({"TipPogrKanaldP", "TipPogrKanalP", "TipPogrKanalPbar", "TipPogrKanalrrab", "TipPogrKanalrst"}, "1"),
      set({"TipPogrKanalT"}, "2"), set({"TipPogrKanalTdop"}, "2"),
      set({"TipPogrKanaldPdop", "TipPogrKanalPdop", "TipPogrKanalPbardop", "TipPogrKanalrrabdop", "TipPogrKanalrstdop"},
          "1"),
      // 25
      set({"RstStr", "RstSisStr", "RstDiapMinStr", "RstDiapMaxStr", "RstOtklStr"}, "0"), set({"RstTipPogr", "RstOtklEd"}, "0"),
      set({"N2Str", "N2SisStr", "N2DiapMinStr", "N2DiapMaxStr", "N2OtklStr"}, "0"), set({"N2TipPogr", "N2OtklEd"}, "0"),
      set({"CO2Str", "CO2SisStr", "CO2DiapMinStr", "CO2DiapMaxStr", "CO2OtklStr"}, "0"),
      set({"CO2TipPogr", "CO2OtklEd"}, "0"),
      // 26
      set({"rst_str", "rrab_Str"}, "0"), set({"RrabPogrStr", "RrabDopPogrStr"}, "0"),
      set({"RrabTipPogr", "RrabTipdopPogr"}, "0"), run({"RrabTipPogr", "RrabTipdopPogr"}),
      set({"Rst1PogrStr", "Rst1DopPogrStr"}, "0"), set({"Rst1TipPogr", "Rst1TipdopPogr"}, "0"),
      run({"Rst1TipPogr", "Rst1TipdopPogr"}), set({"PizbprednStr"}, "0"),
      // 27: TipPogrKanalrrabChange, TipPogrKanalrstChange, rst1TipPogrChange (rst1CheckClick,
      // rst2CheckClick, rst2TipPogrChange and rst3TipPogrChange do nothing)
      run({"TipPogrKanalrrab", "TipPogrKanalrst", "Rst1TipPogr"}),
      // 28
      set({"Raschet"}, "0"), run({"Raschet"}), set({"VidIBK"}, "0"), run({"VidIBK"}),
      // 29
      set({"CompPogrDopStr"}, "0"),
      set({"TipAddCompPogr", "TipAddKanaldP", "TipAddKanalP", "TipAddKanalPbar", "TipAddKanalT", "TipAddKanalrrab",
           "TipAddKanalrst", "TipAdddP1", "TipAdddP2", "TipAdddP3", "TipAddT1", "TipAddT2", "TipAddT3", "TipAddP1",
           "TipAddP2", "TipAddP3", "TipAddPbar", "TipAddRrab", "TipAddRst1"},
          "1"),
      // 30
      set({"TipPer"}, "1"), set({"pIK1", "pIK2"}, "1"), set({"pIK3", "pIK4", "pIK5", "pIK6", "pIK7"}, "0"),
      set({"pIK8"}, "1"),
      // 31
      set({"Qvyh2", "Qvyh3", "Pvyh2", "Pvyh3", "Tvyh2", "Tvyh3", "Pbarvyh1", "QTip"}, "0"),
      set({"QMinStr1", "QMaxStr1"}, "0"), set({"QMaxEd1", "Qtip1"}, "0"), set({"TminStr1", "TmaxStr1"}, "0"),
      set({"TmaxEd1"}, "\xC2\xB0\xD0\xA1"), set({"PminStr1", "PmaxStr1"}, "0"), set({"PmaxEd1"}, "0"),
      // 32
      set({"Tip_Kor", "Tip_KorIzb", "Tip_KorBar"}, "5"), set({"TipIzmBar"}, "1"), run({"TipIzmBar"}),
      set({"TipIzmIzb"}, "0"), run({"TipIzmIzb"}), set({"Tip_rst"}, "1"), run({"Tip_rst"}),
      // 33
      set({"Diap1minStr"}, "Qн"), run({"pr_U1"}),
  };
  return t;
}

// Only the grids present in the window are touched, and only columns 1 and 2 from row 1 on; row 0
// and column 0 keep their text.
void clearGrids(form::Form& f) {
  for (std::string_view g : {"sostav", "sost_iso", "sost_113"}) {
    const form::Control* c = f.find(g);
    if (!c) continue;
    // The remainder rows of sostav and sost_iso are the pass's; sost_113 clears all 16 rows.
    const int last = g == "sost_113" ? c->grid.rows - 1 : c->grid.rows - 2;
    for (int row = 1; row <= last; ++row)
      for (int col = 1; col <= 2; ++col) f.setCell(g, col, row, "0");
  }
  // Column 1 of sost_iso's last row, which the loop left alone, is then set to 100; column 2 of
  // that row is not written.
  if (const form::Control* iso = f.find("sost_iso")) f.setCell("sost_iso", 1, iso->grid.rows - 1, "100");
}

}  // namespace

// Collects the names of Set steps only, in step order and with repeats, such as pr_Pbar and
// TipIzmBar. It includes names the window may lack, and it leaves out controls that are only run,
// shown or hidden.
std::vector<std::string_view> clearedControls() {
  std::vector<std::string_view> out;
  for (const Step& s : steps())
    if (s.op == Op::Set) out.insert(out.end(), s.names.begin(), s.names.end());
  return out;
}

// Returns a copy of kUntouched in its listed order.
std::vector<std::string_view> untouchedByClearing() { return {std::begin(kUntouched), std::end(kUntouched)}; }

void MainForm::ClearInputs() {
  form::Form& f = form_;
  // Kept false until the steps and the rule replay are done, so the timer starts no pass over
  // half-cleared inputs.
  recalc_.ready = false;  // 1
  // The previous loading state is restored at the end, so a caller that was already loading stays
  // in it.
  const bool wasLoading = f.loading();
  f.setLoading(true);
  for (const Step& s : steps()) {
    switch (s.op) {
      case Op::Set:
        // A control not in the window (yet) has nothing to clear.
        for (std::string_view n : s.names)
          if (f.find(n)) form::setFromText(f, n, s.value, form::Origin::Default);
        break;
      case Op::Run:
        for (std::string_view n : s.names)
          if (f.find(n)) f.runHandlers(n);
        break;
      case Op::Grids: clearGrids(f); break;
      // KTPed takes the index PizbEd holds at this point in the steps, after the Set of PizbEd
      // that comes before it.
      case Op::KTPedFromPizbEd: f.setIndex("KTPed", f.index("PizbEd")); break;
      case Op::KT1edFirst:
        // An empty KT1ed gets no selection.
        if (!f.at("KT1ed").items.empty()) f.setIndex("KT1ed", 0);
        break;
      case Op::Page:
        // Without an activatePage callback the Page steps change nothing.
        if (activatePage) activatePage(s.names.front());
        break;
      case Op::Show:
      case Op::Hide:
        for (std::string_view n : s.names)
          if (f.find(n)) f.setVisible(n, s.op == Op::Show);
        break;
    }
  }
  // Every rule follows the cleared values, whichever of them the steps above name.
  form::replayRules(f);
  f.setLoading(wasLoading);
  // Ready is set again before ProverkaSoob and the timer restart, so the pass that the timer
  // starts can run.
  recalc_.ready = true;  // 34
  recalc_.ProverkaSoob();
  recalc_.restartTimer();  // 35
}

}  // namespace tarikon::calc
