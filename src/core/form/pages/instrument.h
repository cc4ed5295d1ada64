#pragma once
// Building blocks shared by the instrument pages: the main and additional error of one
// instrument with their combination, a second or third converter of a chain, and the
// characteristics of a condition-constant quantity.
#include "form/pages/pages.h"

namespace tarikon::form::instrument {

// One error of an instrument: the kind list (named by `label` when that label has a name of
// its own, otherwise by `caption`), then the value with its fixed unit.
struct ErrorRow {
  std::string label{}, caption{};
  std::vector<std::string> kinds{};
  std::string kind{}, kindDef{};
  int kindLine = 0;
  std::string value{};
  int valueLine = 0;
  std::string unit{}, unitText{};  // no fixed unit when empty
  int unitLine = 0;                // 0: the unit is not stored
};

// The main and additional error of one instrument (or of one conversion channel of the
// computing device) and the list that combines them.
struct ErrorPair {
  std::string parent{};
  ErrorRow main{}, dop{};
  std::string add{};
  int addLine = 0;  // 0: the combination is not stored
};

inline void add(std::vector<ControlDef>& t, const std::string& parent, const ErrorRow& r) {
  if (!r.label.empty())
    t.push_back({.name = r.label, .kind = Kind::Label, .parent = parent, .caption = r.caption, .labelFor = r.kind});
  t.push_back({.name = r.kind, .kind = Kind::List, .parent = parent, .caption = r.label.empty() ? r.caption : "",
               .items = r.kinds, .def = r.kindDef, .line = r.kindLine});
  t.push_back({.name = r.value, .kind = Kind::ErrorField, .parent = parent, .def = "0", .line = r.valueLine});
  if (!r.unit.empty())
    t.push_back({.name = r.unit, .kind = Kind::FixedUnit, .parent = parent, .def = r.unitText, .line = r.unitLine,
                 .unitOf = r.value, .disabled = true});
}

inline void add(std::vector<ControlDef>& t, const ErrorPair& e) {
  add(t, e.parent, e.main);
  add(t, e.parent, e.dop);
  t.push_back({.name = e.add, .kind = Kind::List, .parent = e.parent, .items = items(kLAdd), .def = "1",
               .line = e.addLine});
}

// Type, serial number and output signal of an instrument or converter.
struct Identity {
  std::string parent{};
  std::string tip{};
  int tipLine = 0;
  std::string reg{};
  int regLine = 0;
  bool keep = false;  // clearing leaves type and number alone
  std::string outputLabel{};  // a label of its own for "Выход"
  std::string output{};
  std::vector<std::string> outputs{};
  int outputLine = 0;
  bool keepOutput = false;
};

inline void add(std::vector<ControlDef>& t, const Identity& i) {
  t.push_back({.name = i.tip, .kind = Kind::TextField, .parent = i.parent, .caption = "Тип", .def = "",
               .line = i.tipLine, .keep = i.keep});
  t.push_back({.name = i.reg, .kind = Kind::TextField, .parent = i.parent, .caption = "№", .def = "",
               .line = i.regLine, .keep = i.keep});
  if (!i.outputLabel.empty())
    t.push_back({.name = i.outputLabel, .kind = Kind::Label, .parent = i.parent, .caption = "Выход",
                 .labelFor = i.output});
  t.push_back({.name = i.output, .kind = Kind::List, .parent = i.parent,
               .caption = i.outputLabel.empty() ? "Выход" : "", .items = i.outputs, .def = "0",
               .line = i.outputLine, .keep = i.keepOutput});
}

// A second or third converter of an instrument chain: its check box (outside the group, which
// it shows and hides) and the group with type, number, output and errors.
struct Converter {
  std::string parent{};
  std::string check{}, checkCaption{};
  int checkLine = 0;
  std::string group{};
  Identity identity{};  // parent: the group
  ErrorPair errors{};   // parent: the group
};

inline void add(std::vector<ControlDef>& t, const Converter& c) {
  t.push_back({.name = c.check, .kind = Kind::CheckBox, .parent = c.parent, .caption = c.checkCaption, .def = "0",
               .line = c.checkLine});
  t.push_back({.name = c.group, .kind = Kind::Group, .parent = c.parent});
  Identity identity = c.identity;
  identity.parent = c.group;
  add(t, identity);
  ErrorPair errors = c.errors;
  errors.parent = c.group;
  add(t, errors);
}

// The group "Характеристики условно-постоянной величины" of a quantity taken as
// condition-constant: the error of the constant value with its kind, the range the true value
// may change in, and the possible absolute deviation between corrections.
struct ConditionConstant {
  std::string parent{}, group{};
  std::string errorLabel{}, error{}, errorUnit{}, errorKind{};
  int errorLine = 0, errorKindLine = 0;
  std::string errorUnitText = "%";
  std::string rangeCaption{}, rangeMin{}, rangeMax{}, rangeUnit{}, unitText{};
  int rangeMinLine = 0, rangeMaxLine = 0, rangeUnitLine = 0;
  bool keepRange = false;
  std::string deviationLabel{}, deviation{}, deviationUnit{};
  int deviationLine = 0;
};

inline void add(std::vector<ControlDef>& t, const ConditionConstant& c) {
  t.push_back({.name = c.group, .kind = Kind::Group, .parent = c.parent,
               .caption = "Характеристики условно-постоянной величины"});
  t.push_back({.name = c.errorLabel, .kind = Kind::Label, .parent = c.group,
               .caption = "Погрешность определения условно-постоянного значения", .labelFor = c.error});
  // An error field: it has its formula button like every other error.
  t.push_back({.name = c.error, .kind = Kind::ErrorField, .parent = c.group, .def = "0", .line = c.errorLine});
  t.push_back({.name = c.errorUnit, .kind = Kind::FixedUnit, .parent = c.group, .def = c.errorUnitText,
               .unitOf = c.error,
               .disabled = true});
  t.push_back({.name = c.errorKind, .kind = Kind::List, .parent = c.group, .items = {"относительная", "абсолютная"},
               .def = "0", .line = c.errorKindLine});
  t.push_back({.name = c.rangeMin, .kind = Kind::NumberField, .parent = c.group, .caption = c.rangeCaption,
               .def = "0", .line = c.rangeMinLine, .keep = c.keepRange});
  t.push_back({.name = c.rangeMax, .kind = Kind::NumberField, .parent = c.group, .def = "0", .line = c.rangeMaxLine,
               .keep = c.keepRange});
  t.push_back({.name = c.rangeUnit, .kind = Kind::FixedUnit, .parent = c.group, .def = c.unitText,
               .line = c.rangeUnitLine, .unitOf = c.rangeMax, .disabled = true});
  t.push_back({.name = c.deviationLabel, .kind = Kind::Label, .parent = c.group,
               .caption = "Возможное абсолютное отклонение от условно-постоянного значения в период между "
                          "корректировками",
               .labelFor = c.deviation});
  t.push_back({.name = c.deviation, .kind = Kind::NumberField, .parent = c.group, .def = "0",
               .line = c.deviationLine});
  t.push_back({.name = c.deviationUnit, .kind = Kind::FixedUnit, .parent = c.group, .def = c.unitText,
               .unitOf = c.deviation, .disabled = true});
}

// A density sub-page: how the density is obtained and its correction period, the density meter
// (group `box`) and the condition-constant characteristics (group `boxUsl`). Every unit field
// is built with "кг/м³".
struct DensityPage {
  std::string page{};
  std::string mode{}, correction{};
  int modeLine = 0, correctionLine = 0;
  std::string box{}, boxCaption{};
  Identity identity{};  // parent: the meter's group
  std::string rangeCaption{}, rangeMin{}, rangeMax{}, rangeUnit{};
  int rangeMinLine = 0, rangeMaxLine = 0;
  ErrorPair errors{};  // parent: the meter's group
  ConditionConstant constant{};  // parent: the page
};

inline void add(std::vector<ControlDef>& t, const DensityPage& d) {
  t.push_back({.name = d.mode, .kind = Kind::List, .parent = d.page, .items = items(kLIzmF), .def = "0",
               .line = d.modeLine});
  t.push_back({.name = d.correction, .kind = Kind::List, .parent = d.page, .items = items(kLKor), .def = "2",
               .line = d.correctionLine});
  t.push_back({.name = d.box, .kind = Kind::Group, .parent = d.page, .caption = d.boxCaption});
  Identity identity = d.identity;
  identity.parent = d.box;
  add(t, identity);
  t.push_back({.name = d.rangeMin, .kind = Kind::NumberField, .parent = d.box, .caption = d.rangeCaption,
               .def = "0", .line = d.rangeMinLine});
  t.push_back({.name = d.rangeMax, .kind = Kind::NumberField, .parent = d.box, .def = "0", .line = d.rangeMaxLine});
  t.push_back({.name = d.rangeUnit, .kind = Kind::FixedUnit, .parent = d.box, .def = "кг/м³", .unitOf = d.rangeMax,
               .disabled = true});
  ErrorPair errors = d.errors;
  errors.parent = d.box;
  add(t, errors);
  ConditionConstant constant = d.constant;
  constant.parent = d.page;
  add(t, constant);
}

}  // namespace tarikon::form::instrument
