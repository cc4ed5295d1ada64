// State rules of the pages "Параметры расчета", "Измеряемая среда", "Окружающая среда" and
// "Расчет погрешностей".
#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {

void TipPerClick(Form& f) {
  const int T = f.index("TipPer");
  const int sreda = f.index("sreda");
  const int metod = f.index("metod");
  // T conversion: the gas parameters are condition-constant and not corrected, and there is
  // no atmospheric pressure. A change of the method resets the mode of the gas parameters.
  if (!f.loading()) {
    f.setIndex("Tip_rst", static_cast<int>(T == 0 ? TipIzm::ConstantNotCorrected : TipIzm::ConstantCorrected));
    if (T == 0) f.setChecked("pr_Pbar", false);
  }
  f.setEnabled("Tip_rst", T != 0);
  Tip_rstChange(f);

  f.setVisible("NepolnBox", T == 0 || (T == 1 && sreda == 0 && metod == 0));
  f.setVisible("PolnBox", T == 1 && (sreda != 0 || metod != 0));
  f.setVisible("sostav", sreda == 0 && metod == 1);
  f.setVisible("sost_iso", sreda == 0 && metod == 2);
  f.setVisible("PanelMR113", sreda == 1);
  f.setVisible("Memo_113", sreda == 1);
  for (const char* n : {"PanelTP", "Label4", "PizbStr", "PizbEd"}) f.setVisible(n, T != 2);
  f.setVisible("pr_Pbar", T == 1);
  f.setVisible("rrab_panel", T == 2);
  f.setVisible("rst_panel", T == 2);
  f.setVisible("GroupBox5", T != 2);
  f.setVisible("GroupBox6", T != 2);
  f.setVisible("GroupBox3", T == 2);
  f.setVisible("GroupBox12", T == 2);
  f.setVisible("TabSheet3", T == 2);
  f.setVisible("TabSheet5", T == 2);
  f.setVisible("TabSheet9", T != 2);
  f.setVisible("TabSheet8", T != 2);
  pr_PbarChange(f);
}

void pr_PbarChange(Form& f) {
  const bool T1 = f.index("TipPer") == 1;
  const bool gauge = f.checked("pr_Pbar");
  f.setVisible("PbarStr", T1 && gauge);
  f.setVisible("PbarEd", T1 && gauge);
  f.setVisible("TabSheet14", T1 && gauge);
  // Captions: 0 gauge pressure, 1 absolute pressure.
  for (const char* n : {"PizboCheck", "Label4", "GroupBox6", "TabSheet8"}) f.setCaptionOf(n, gauge ? 0 : 1);
  AmbientChecksClick(f);
}

void Tip_rstChange(Form& f) {
  const int M = f.index("Tip_rst");
  for (const char* n : {"RstStr", "N2Str", "CO2Str"}) f.setEnabled(n, M != 2);
  f.setVisible("Tip_Kor", M == 1);
  for (const char* n : {"PanelR2", "PanelN2", "PanelC2"}) f.setVisible(n, M < 2);
  for (const char* n : {"PanelR3", "PanelN3", "PanelC3"}) f.setVisible(n, M != 0);
  for (const char* n : {"PanelR4", "PanelN4", "PanelC4"}) f.setVisible(n, M == 1);
  // Captions: 0 measured, 1 condition-constant.
  for (const char* n : {"Label208", "Label212", "Label219", "Label203", "Label213", "Label220"})
    f.setCaptionOf(n, M == 0 ? 0 : 1);
}

void pr_NormaChange(Form& f) {
  const bool on = f.checked("pr_Norma");
  f.setVisible("pr_U0", on);
  f.setVisible("pr_U1", on);
  // Every change of the switch unchecks both requirements.
  if (!f.loading()) {
    f.setChecked("pr_U0", false);
    f.setChecked("pr_U1", false);
  }
  pr_U1Change(f);
}

void pr_U1Change(Form& f) {
  const bool on = f.checked("pr_U1");
  f.setVisible("LabelU1", on);
  f.setVisible("Klass", on);
}

void RaschetChange(Form& f) {
  // Captions: 0 errors, 1 uncertainties.
  const int mode = f.index("Raschet") == static_cast<int>(Raschet::Errors) ? 0 : 1;
  f.setCaptionOf("TabSheet11", mode);
  f.setCaptionOf("GroupBox1", mode);
}

void pr_VClick(Form& f) {
  const bool on = f.checked("pr_V");
  f.setVisible("Qstr", on);
  f.setVisible("PanelTau", on);
}

void TipPogrMetanClick(Form& f) {
  const bool on = f.checked("TipPogrMetan");
  f.setVisible("PanelMetan", on);
  if (on) f.setIndex("TipPogrSost", 0);
  f.setEnabled("TipPogrSost", !on);
}

void AmbientChecksClick(Form& f) {
  const int T = f.index("TipPer");
  f.setVisible("PanelTo", T != 2 && f.at("TabSheet9").visible);
  f.setVisible("PanelPIzbo", T == 1 && f.at("TabSheet8").visible);
  f.setVisible("PanelPbaro", T == 1 && f.at("TabSheet14").visible);
  f.setVisible("PizboCheck", f.at("TabSheet8").visible);
  f.setVisible("PbaroCheck", f.at("TabSheet14").visible);
  for (auto [check, field] : {std::pair{"dPoCheck", "dPoStr"}, std::pair{"ToCheck", "ToStr"},
                              std::pair{"PizboCheck", "PizboStr"}, std::pair{"PbaroCheck", "PbaroStr"}}) {
    const Control& c = f.at(check);
    f.setVisible(field, c.visible && c.checked);
  }
}

void KTtipChange(Form& f) {
  if (f.index("KTtip") == 0) {
    const int keep = f.index("KT1ed");
    f.setItems("KT1ed", {"м³/ч", "% от Qв"});
    f.setIndex("KT1ed", keep >= 0 && keep < 2 ? keep : 0);
  } else {
    f.setItems("KT1ed", {"м³/ч"});
    f.setIndex("KT1ed", 0);
  }
}

const std::vector<Rule>& mainPageRules() {
  static const std::vector<Rule> t = {
      {.handler = "TipPerClick", .run = TipPerClick, .triggers = {"TipPer", "sreda", "metod"}},
      {.handler = "pr_NormaChange", .run = pr_NormaChange, .triggers = {"pr_Norma"}},
      {.handler = "pr_U1Change", .run = pr_U1Change, .triggers = {"pr_U1"}},
      {.handler = "pr_PbarChange", .run = pr_PbarChange, .triggers = {"pr_Pbar"}},
      {.handler = "Tip_rstChange", .run = Tip_rstChange, .triggers = {"Tip_rst"}},
      {.handler = "RaschetChange", .run = RaschetChange, .triggers = {"Raschet"}},
      {.handler = "pr_VClick", .run = pr_VClick, .triggers = {"pr_V"}},
      {.handler = "TipPogrMetanClick", .run = TipPogrMetanClick, .triggers = {"TipPogrMetan", "TipMetan"}},
      {.handler = "AmbientChecksClick", .run = AmbientChecksClick,
       .triggers = {"dPoCheck", "ToCheck", "PizboCheck", "PbaroCheck"}},
      {.handler = "KTtipChange", .run = KTtipChange, .triggers = {"KTtip"}},
  };
  return t;
}

}  // namespace tarikon::form
