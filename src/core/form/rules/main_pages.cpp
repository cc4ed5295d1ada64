// State rules of the pages "Параметры расчета", "Измеряемая среда", "Окружающая среда" and
// "Расчет погрешностей", and of what the conversion method, the kind of pressure and the
// condition-constant modes decide on the instrument pages.
//
// The view state these pages own (visibility, enabled state, captions, item lists, message
// words) is one function of the values, InitMainPages, read from the tables below; every
// handler makes the value changes of its own event and then re-derives that view.
#include <array>
#include <string>

#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {

namespace {

// The values the view of these pages depends on.
struct Inputs {
  int T = 0, sreda = 0, metod = 0;
  bool gauge = false;    // pr_Pbar: excess pressure with an atmospheric pressure of its own
  bool covered = false;  // pIK5 without pIK8: the device's error covers the transducers
  int izb = 0, bar = 0, rrab = 0, rst = 0, gas = 0;  // TipIzmIzb, TipIzmBar, TipIzmRrab, TipIzmRst, Tip_rst
  bool rrabAnalogue = false, rstAnalogue = false;    // Rrabvyh1, Rstvyh1 other than digital
  bool norma = false, u1 = false, volume = false, metan = false;
  bool dPo = false, to = false, pizbo = false, pbaro = false;  // the ambient check boxes
  int raschet = 0, qtip1 = 0, kttip = 0;

  // The tabs of the instrument pages.
  bool tab9() const { return T != 2 && !covered; }  // temperature
  bool tab8() const { return T != 2 && !covered; }  // pressure
  bool tab14() const { return T == 1 && gauge && !covered; }  // atmospheric pressure
};

Inputs read(const Form& f) {
  Inputs in;
  in.T = f.index("TipPer");
  in.sreda = f.index("sreda");
  in.metod = f.index("metod");
  in.gauge = f.checked("pr_Pbar");
  in.covered = f.checked("pIK5") && !f.checked("pIK8");
  in.izb = f.index("TipIzmIzb");
  in.bar = f.index("TipIzmBar");
  in.rrab = f.index("TipIzmRrab");
  in.rst = f.index("TipIzmRst");
  in.gas = f.index("Tip_rst");
  in.rrabAnalogue = f.index("Rrabvyh1") != 0;
  in.rstAnalogue = f.index("Rstvyh1") != 0;
  in.norma = f.checked("pr_Norma");
  in.u1 = f.checked("pr_U1");
  in.volume = f.checked("pr_V");
  in.metan = f.checked("TipPogrMetan");
  in.dPo = f.checked("dPoCheck");
  in.to = f.checked("ToCheck");
  in.pizbo = f.checked("PizboCheck");
  in.pbaro = f.checked("PbaroCheck");
  in.raschet = f.index("Raschet");
  in.qtip1 = f.index("Qtip1");
  in.kttip = f.index("KTtip");
  return in;
}

using Names = std::vector<std::string_view>;

struct Condition {
  Names names;
  bool (*holds)(const Inputs&);
};

struct CaptionRule {
  Names names;
  std::size_t (*variant)(const Inputs&);  // index into the control's catalogue captions
};

// What is shown when. A container hides what it holds, so a row names only the outermost
// element the condition decides.
const std::vector<Condition>& shownTable() {
  static const std::vector<Condition> t = {
      // Conversion method, medium and compressibility method.
      {{"NepolnBox"}, [](const Inputs& i) { return i.T == 0 || (i.T == 1 && i.sreda == 0 && i.metod == 0); }},
      {{"PolnBox"}, [](const Inputs& i) { return i.T == 1 && (i.sreda != 0 || i.metod != 0); }},
      {{"sostav"}, [](const Inputs& i) { return i.sreda == 0 && i.metod == 1; }},
      {{"sost_iso"}, [](const Inputs& i) { return i.sreda == 0 && i.metod == 2; }},
      {{"PanelMR113", "Memo_113"}, [](const Inputs& i) { return i.sreda == 1; }},
      {{"PanelTP", "Label4", "PizbStr", "PizbEd"}, [](const Inputs& i) { return i.T != 2; }},
      {{"pr_Pbar"}, [](const Inputs& i) { return i.T == 1; }},
      {{"PbarStr", "PbarEd"}, [](const Inputs& i) { return i.T == 1 && i.gauge; }},
      {{"rrab_panel", "rst_panel"}, [](const Inputs& i) { return i.T == 2; }},
      {{"GroupBox5", "GroupBox6"}, [](const Inputs& i) { return i.T != 2; }},
      {{"GroupBox3", "GroupBox12"}, [](const Inputs& i) { return i.T == 2; }},
      {{"PanelIKTP", "pIK2", "pIK3", "pIK4", "pIK5"}, [](const Inputs& i) { return i.T != 2; }},
      {{"rrabIKpanel"}, [](const Inputs& i) { return i.T == 2 && i.rrab == 0 && i.rrabAnalogue; }},
      {{"rstIkpanel"}, [](const Inputs& i) { return i.T == 2 && i.rst == 0 && i.rstAnalogue; }},
      {{"PanelPcomp"}, [](const Inputs& i) { return i.T == 1; }},
      {{"TabSheet3", "TabSheet5"}, [](const Inputs& i) { return i.T == 2; }},
      {{"TabSheet9"}, [](const Inputs& i) { return i.tab9(); }},
      {{"TabSheet8"}, [](const Inputs& i) { return i.tab8(); }},
      {{"TabSheet14"}, [](const Inputs& i) { return i.tab14(); }},
      // Ambient temperatures: a panel follows its instrument's page, an edit its check box.
      {{"PanelPIzbo"}, [](const Inputs& i) { return i.T == 1 && i.tab8() && i.izb == 0; }},
      {{"PanelPbaro"}, [](const Inputs& i) { return i.T == 1 && i.tab14() && i.bar == 0; }},
      {{"PanelTo"}, [](const Inputs& i) { return i.T != 2 && i.tab9(); }},
      {{"PizboCheck"}, [](const Inputs& i) { return i.tab8(); }},
      {{"PbaroCheck"}, [](const Inputs& i) { return i.tab14(); }},
      {{"dPoStr"}, [](const Inputs& i) { return i.dPo; }},
      {{"ToStr"}, [](const Inputs& i) { return i.to; }},
      {{"PizboStr"}, [](const Inputs& i) { return i.tab8() && i.pizbo; }},
      {{"PbaroStr"}, [](const Inputs& i) { return i.tab14() && i.pbaro; }},
      // Condition-constant modes: M ≠ 0 shows the group of the constant value, M = 0 the
      // instrument, M = 1 the correction interval, the deviation and the determination error.
      {{"PIzbBoxUsl"}, [](const Inputs& i) { return i.izb != 0; }},
      {{"PanelP"}, [](const Inputs& i) { return i.izb == 0; }},
      {{"Tip_KorIzb", "Label182", "Label178", "PizbOtklStr", "PIzbOtklEd", "PIzbOprStr", "PIzbOprEd", "PIzbTipOpr"},
       [](const Inputs& i) { return i.izb == 1; }},
      {{"PbarBoxUsl"}, [](const Inputs& i) { return i.bar != 0; }},
      // The barometer is used only for excess pressure.
      {{"PbarBox"}, [](const Inputs& i) { return i.bar == 0 && i.gauge; }},
      {{"Tip_KorBar", "Label153", "Label177", "PbarOtklStr", "PbarOtklEd", "PbarOprStr", "PbarOprEd", "PbarTipOpr"},
       [](const Inputs& i) { return i.bar == 1; }},
      {{"RrabBoxUsl"}, [](const Inputs& i) { return i.rrab != 0; }},
      {{"RrabBox"}, [](const Inputs& i) { return i.rrab == 0; }},
      {{"Tip_KorRrab", "Label192", "Label188", "Rrab_OtklStr", "Rrab_OtklEd", "Rrab_OprStr", "Rrab_OprEd",
        "Rrab_TipOpr"},
       [](const Inputs& i) { return i.rrab == 1; }},
      {{"RstBoxUsl"}, [](const Inputs& i) { return i.rst != 0; }},
      {{"RstBox"}, [](const Inputs& i) { return i.rst == 0; }},
      {{"Tip_KorRst", "Label202", "Label198", "Rst_OtklStr", "Rst_OtklEd", "Rst_OprStr", "Rst_OprEd", "Rst_TipOpr"},
       [](const Inputs& i) { return i.rst == 1; }},
      // Gas parameters.
      {{"Tip_Kor", "PanelR4", "PanelN4", "PanelC4"}, [](const Inputs& i) { return i.gas == 1; }},
      {{"PanelR2", "PanelN2", "PanelC2"}, [](const Inputs& i) { return i.gas < 2; }},
      {{"PanelR3", "PanelN3", "PanelC3"}, [](const Inputs& i) { return i.gas != 0; }},
      // Accuracy and result switches. The class is read only with the requirements checked.
      {{"pr_U0", "pr_U1"}, [](const Inputs& i) { return i.norma; }},
      {{"LabelU1", "Klass"}, [](const Inputs& i) { return i.norma && i.u1; }},
      {{"Qstr", "PanelTau"}, [](const Inputs& i) { return i.volume; }},
      {{"PanelMetan"}, [](const Inputs& i) { return i.metan; }},
  };
  return t;
}

const std::vector<Condition>& enabledTable() {
  static const std::vector<Condition> t = {
      {{"TipIzmIzb", "Tip_rst"}, [](const Inputs& i) { return i.T != 0; }},
      // Associated gas has one method of its own, whatever compressibility method is chosen.
      {{"metod"}, [](const Inputs& i) { return i.sreda == static_cast<int>(Sreda::Natural); }},
      // A value taken as the middle of its range is written by the pass, unless its page is
      // hidden and the value is typed here.
      {{"PizbStr"}, [](const Inputs& i) { return i.izb != 2 || !i.tab8(); }},
      {{"PbarStr"}, [](const Inputs& i) { return i.bar != 2 || !i.tab14(); }},
      {{"rrab_Str"}, [](const Inputs& i) { return i.rrab != 2; }},
      {{"rst_str"}, [](const Inputs& i) { return i.rst != 2; }},
      {{"RstStr", "N2Str", "CO2Str"}, [](const Inputs& i) { return i.gas != 2; }},
      // The control points of a condition-constant quantity are its range.
      {{"GroupBox6"}, [](const Inputs& i) { return !(i.izb != 0 && i.tab8()); }},
      {{"GroupBox3"}, [](const Inputs& i) { return i.rrab == 0; }},
      {{"GroupBox12"}, [](const Inputs& i) { return i.rst == 0; }},
      {{"TipPogrSost"}, [](const Inputs& i) { return !i.metan; }},
      {{"KTtip"}, [](const Inputs& i) { return i.qtip1 != 1; }},
  };
  return t;
}

const std::vector<CaptionRule>& captionTable() {
  static const std::vector<CaptionRule> t = {
      // 0 temperature and pressure, 1 temperature only.
      {{"pIK5"}, [](const Inputs& i) -> std::size_t { return i.T == 0 ? 1 : 0; }},
      // 0 excess pressure, 1 absolute pressure.
      {{"PizboCheck", "Label161", "Label4", "Label183", "GroupBox6", "Label118", "GroupBox2", "TabSheet8"},
       [](const Inputs& i) -> std::size_t { return i.gauge ? 0 : 1; }},
      // 0 measured, 1 condition-constant.
      {{"Label208", "Label212", "Label219", "Label203", "Label213", "Label220"},
       [](const Inputs& i) -> std::size_t { return i.gas == 0 ? 0 : 1; }},
      // 0 errors, 1 uncertainties.
      {{"TabSheet11", "GroupBox1"},
       [](const Inputs& i) -> std::size_t { return i.raschet == static_cast<int>(Raschet::Errors) ? 0 : 1; }},
  };
  return t;
}

// The messages that name the kind of pressure, and those that also name the page.
constexpr std::array<int, 15> kPressureWordMessages = {46,  52,  100, 101, 102, 105, 106, 107,
                                                       108, 109, 110, 111, 112, 113, 114};
constexpr std::array<int, 3> kPressureWordOnPageMessages = {162, 163, 164};

void setPressureWords(Form& f, bool gauge) {
  const std::string_view w = gauge ? " избыточного давления газа" : " абсолютного давления газа";
  const std::string_view onPage = gauge ? " избыточного давления газа во вкладке \"Расчет погрешностей\""
                                        : " абсолютного давления газа во вкладке \"Расчет погрешностей\"";
  for (int n : kPressureWordMessages) f.setSuffix(n, w);
  for (int n : kPressureWordOnPageMessages) f.setSuffix(n, onPage);
}

// KT1ed: the flow points in m³/h or in per cent of Qв for working conditions, in m³/h only for
// standard conditions. The selection stays while it is still an item (Form::setItems).
void rebuildKT1ed(Form& f, int kttip) {
  static const std::vector<std::string> kWorking = {"м³/ч", "% от Qв"}, kStandard = {"м³/ч"};
  if (kttip == static_cast<int>(KTtip::Working)) {
    f.setItems("KT1ed", kWorking);
    if (f.index("KT1ed") < 0) f.setIndex("KT1ed", 0);
  } else {
    f.setItems("KT1ed", kStandard);
    f.setIndex("KT1ed", 0);
  }
}

// The view of these pages after a handler's value changes. In the replay after a load or a
// clearing the rule InitMainPages, last of this table, derives it once for all the handlers
// before it (while loading they change no input it reads after it).
void deriveView(Form& f) {
  if (!f.loading()) InitMainPages(f);
}

// A rule that sets another input lets that input's rules follow, in whatever table they are.
// While loading the replay runs every rule itself, in its order.
void follow(Form& f, std::string_view name) {
  if (!f.loading()) f.runHandlers(name);
}

// A copy of a range limit into its control point: by the user only, and only while the range
// is an input that is shown (the quantity is condition-constant on a visible page).
void copyRangeLimit(Form& f, std::string_view tab, std::string_view mode, std::string_view from,
                    std::string_view to) {
  if (f.loading() || !f.at(tab).visible || f.index(mode) == static_cast<int>(TipIzm::Measured)) return;
  f.setText(to, f.text(from));
}

}  // namespace

void InitMainPages(Form& f) {
  const Inputs in = read(f);
  for (const Condition& c : shownTable()) {
    const bool on = c.holds(in);
    for (std::string_view n : c.names) f.setVisible(n, on);
  }
  for (const Condition& c : enabledTable()) {
    const bool on = c.holds(in);
    for (std::string_view n : c.names) f.setEnabled(n, on);
  }
  for (const CaptionRule& c : captionTable()) {
    const std::size_t v = c.variant(in);
    for (std::string_view n : c.names) f.setCaptionOf(n, v);
  }
  rebuildKT1ed(f, in.kttip);
  setPressureWords(f, in.gauge);
}

void TipPerClick(Form& f) {
  const int T = f.index("TipPer");
  // The T conversion takes pressure and gas parameters as condition-constant and not corrected
  // and has no atmospheric pressure: both modes are fixed and locked, and a file holding other
  // values gets these. The other methods start from a measured pressure and corrected gas
  // parameters, which the user may change.
  if (T == static_cast<int>(TipPer::T)) {
    f.setIndex("TipIzmIzb", static_cast<int>(TipIzm::ConstantNotCorrected));
    f.setIndex("Tip_rst", static_cast<int>(TipIzm::ConstantNotCorrected));
    if (!f.loading()) f.setChecked("pr_Pbar", false);
  } else if (!f.loading()) {
    f.setIndex("TipIzmIzb", static_cast<int>(TipIzm::Measured));
    f.setIndex("Tip_rst", static_cast<int>(TipIzm::ConstantCorrected));
  }
  deriveView(f);
  for (std::string_view n : {"TipIzmIzb", "Tip_rst", "pr_Pbar"}) follow(f, n);
}

void pr_PbarChange(Form& f) {
  deriveView(f);
  if (f.checked("pr_Pbar")) follow(f, "TipIzmBar");
}

void TipIzmChange(Form& f) { deriveView(f); }

void Tip_rstChange(Form& f) { deriveView(f); }

void pr_NormaChange(Form& f) {
  // Every change of the switch unchecks both requirements.
  if (!f.loading()) {
    f.setChecked("pr_U0", false);
    f.setChecked("pr_U1", false);
  }
  deriveView(f);
  follow(f, "pr_U1");
}

void pr_U1Change(Form& f) { deriveView(f); }

void RaschetChange(Form& f) { deriveView(f); }

void TipPogrChange(Form& f) {
  f.setCaptionOf("TabSheet11", 0);
  f.notifyUserChange("TabSheet11");
}

void pr_VClick(Form& f) { deriveView(f); }

void TipPogrMetanClick(Form& f) {
  // The uncertainties of the fractions by GOST 31371.7 are relative: fixed and locked.
  if (f.checked("TipPogrMetan")) f.setIndex("TipPogrSost", 0);
  deriveView(f);
}

void AmbientCheckClick(Form& f) { deriveView(f); }

void QTipChange(Form& f) {
  if (!f.loading()) f.setIndex("Qtip1", f.index("QTip"));
  deriveView(f);
  follow(f, "Qtip1");
}

void Qtip1Change(Form& f) {
  // Flow points of a range at standard conditions are at standard conditions, and locked. A
  // load or a clearing keeps the value it sets.
  if (!f.loading() && f.index("Qtip1") == 1) f.setIndex("KTtip", static_cast<int>(KTtip::Standard));
  deriveView(f);
  follow(f, "KTtip");
}

void KTtipChange(Form& f) { deriveView(f); }

void QpredMaxEdChange(Form& f) {
  if (!f.loading()) f.setIndex("QMaxEd1", f.index("QpredMaxEd"));
  deriveView(f);
}

void PizbEdChange(Form& f) {
  const int unit = f.index("PizbEd");
  // The units of the transducer's range, of the pressure points and of the measuring complex's
  // pressure range follow a change of the unit; a load or a clearing keeps those it sets.
  if (!f.loading())
    for (std::string_view n : {"PizbPredEd", "KTPed", "PmaxEd1"}) f.setIndex(n, unit);
  // The unit labels of the condition-constant pressure always show it.
  const std::string text = f.shownItem("PizbEd");
  f.setText("PIzbPredEd1", text);
  f.setText("PIzbOtklEd", text);
  deriveView(f);
  for (std::string_view n : {"PizbPredEd", "P1tipPogr", "P1tipdopPogr", "PIzbTipOpr"}) follow(f, n);
}

void PbarEdChange(Form& f) {
  const std::string text = f.shownItem("PbarEd");
  for (std::string_view n : {"PbarPredEd", "PbarPredEd1", "PbarOtklEd"}) f.setText(n, text);
  deriveView(f);
  for (std::string_view n : {"PbarTipPogr", "PbarTipdopPogr", "PbarTipOpr"}) follow(f, n);
}

void PIzbMinStrChange(Form& f) { copyRangeLimit(f, "TabSheet8", "TipIzmIzb", "PIzbMinStr", "KTPminStr"); }
void PIzbMaxStrChange(Form& f) { copyRangeLimit(f, "TabSheet8", "TipIzmIzb", "PIzbMaxStr", "KTPmaxStr"); }
void Rrab_MinStrChange(Form& f) { copyRangeLimit(f, "TabSheet3", "TipIzmRrab", "Rrab_MinStr", "KTrrabminStr"); }
void Rrab_MaxStrChange(Form& f) { copyRangeLimit(f, "TabSheet3", "TipIzmRrab", "Rrab_MaxStr", "KTrrabMaxStr"); }
void Rst_MinStrChange(Form& f) { copyRangeLimit(f, "TabSheet5", "TipIzmRst", "Rst_MinStr", "KTrstMinStr"); }
void Rst_MaxStrChange(Form& f) { copyRangeLimit(f, "TabSheet5", "TipIzmRst", "Rst_MaxStr", "KTrstMaxStr"); }

const std::vector<Rule>& mainPageRules() {
  // The replay needs only the rules that set something while loading (the locked modes of the
  // T conversion and of the composition errors, the unit labels of the pressures) and
  // InitMainPages, last, for the whole view; every other handler's view is InitMainPages and its
  // value changes are those of a user.
  static const std::vector<Rule> t = {
      {.handler = "TipPerClick", .run = TipPerClick, .triggers = {"TipPer"}},
      // A change of the medium or of the compressibility method runs the whole method rule set.
      {.handler = "sredaChange", .run = TipPerClick, .triggers = {"sreda"}, .afterLoad = false},
      {.handler = "metodClick", .run = TipPerClick, .triggers = {"metod"}, .afterLoad = false},
      {.handler = "pr_PbarChange", .run = pr_PbarChange, .triggers = {"pr_Pbar"}, .afterLoad = false},
      {.handler = "TipIzmIzbChange", .run = TipIzmChange, .triggers = {"TipIzmIzb"}, .afterLoad = false},
      {.handler = "TipIzmBarChange", .run = TipIzmChange, .triggers = {"TipIzmBar"}, .afterLoad = false},
      {.handler = "TipIzmRrabChange", .run = TipIzmChange, .triggers = {"TipIzmRrab"}, .afterLoad = false},
      {.handler = "TipIzmRstChange", .run = TipIzmChange, .triggers = {"TipIzmRst"}, .afterLoad = false},
      {.handler = "Tip_rstChange", .run = Tip_rstChange, .triggers = {"Tip_rst"}, .afterLoad = false},
      {.handler = "PizbEdChange", .run = PizbEdChange, .triggers = {"PizbEd"}},
      {.handler = "PbarEdChange", .run = PbarEdChange, .triggers = {"PbarEd"}},
      {.handler = "RaschetChange", .run = RaschetChange, .triggers = {"Raschet"}, .afterLoad = false},
      {.handler = "pr_NormaChange", .run = pr_NormaChange, .triggers = {"pr_Norma"}, .afterLoad = false},
      {.handler = "pr_U1Change", .run = pr_U1Change, .triggers = {"pr_U1"}, .afterLoad = false},
      {.handler = "pr_VClick", .run = pr_VClick, .triggers = {"pr_V"}, .afterLoad = false},
      {.handler = "TipPogrMetanClick", .run = TipPogrMetanClick, .triggers = {"TipPogrMetan"}},
      {.handler = "TipMetanChange", .run = TipPogrMetanClick, .triggers = {"TipMetan"}, .afterLoad = false},
      {.handler = "dPoCheckClick", .run = AmbientCheckClick, .triggers = {"dPoCheck"}, .afterLoad = false},
      {.handler = "ToCheckClick", .run = AmbientCheckClick, .triggers = {"ToCheck"}, .afterLoad = false},
      {.handler = "PizboCheckClick", .run = AmbientCheckClick, .triggers = {"PizboCheck"}, .afterLoad = false},
      {.handler = "PbaroCheckClick", .run = AmbientCheckClick, .triggers = {"PbaroCheck"}, .afterLoad = false},
      {.handler = "QTipChange", .run = QTipChange, .triggers = {"QTip"}, .afterLoad = false},
      {.handler = "Qtip1Change", .run = Qtip1Change, .triggers = {"Qtip1"}, .afterLoad = false},
      {.handler = "QpredMaxEdChange", .run = QpredMaxEdChange, .triggers = {"QpredMaxEd"}, .afterLoad = false},
      {.handler = "KTtipChange", .run = KTtipChange, .triggers = {"KTtip"}, .afterLoad = false},
      // The copies of the range limits into the control points. The gas parameters' range limits
      // re-run the copies of the pressure.
      {.handler = "PIzbMinStrChange", .run = PIzbMinStrChange,
       .triggers = {"PIzbMinStr", "RstDiapMinStr", "N2DiapMinStr", "CO2DiapMinStr"}, .afterLoad = false},
      {.handler = "PIzbMaxStrChange", .run = PIzbMaxStrChange,
       .triggers = {"PIzbMaxStr", "RstDiapMaxStr", "N2DiapMaxStr", "CO2DiapMaxStr"}, .afterLoad = false},
      {.handler = "Rrab_MinStrChange", .run = Rrab_MinStrChange, .triggers = {"Rrab_MinStr"}, .afterLoad = false},
      {.handler = "Rrab_MaxStrChange", .run = Rrab_MaxStrChange, .triggers = {"Rrab_MaxStr"}, .afterLoad = false},
      {.handler = "Rst_MinStrChange", .run = Rst_MinStrChange, .triggers = {"Rst_MinStr"}, .afterLoad = false},
      {.handler = "Rst_MaxStrChange", .run = Rst_MaxStrChange, .triggers = {"Rst_MaxStr"}, .afterLoad = false},
      // The inputs of other pages that the view of these pages reads.
      {.handler = "InitMainPages", .run = InitMainPages, .triggers = {"pIK5", "pIK8", "Rrabvyh1", "Rstvyh1"}},
  };
  return t;
}

}  // namespace tarikon::form
