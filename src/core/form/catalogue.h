#pragma once
// The catalogue of the main window's controls: one table per page, read by generic code.
// Each entry gives the control's kind, the container it sits in, its caption, items, the
// value after "Очистить окна ввода", the value the window is built with, and its line in
// the .dU file.
#include <array>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace tarikon::form {

enum class Kind {
  NumberField,  // edit box holding a number
  ErrorField,   // edit box holding a number or an error formula, with an "f(x).." button
  TextField,    // edit box holding a name, type or serial number
  List,         // drop-down list with fixed items
  UnitList,     // drop-down list of units of a neighbouring number field
  FixedUnit,    // disabled edit box showing the unit of a neighbouring field
  CheckBox,
  ChoiceGroup,  // radio group
  Grid,         // string grid with a fixed header row and first column
  PageControl,
  Page,         // a page of a page control; its visibility is whether its tab is shown
  Group,        // group box with a caption
  Panel,
  Label,
  Note,         // read-only information text
};

const char* kindName(Kind k);
bool isInput(Kind k);

struct ControlDef {
  std::string name{};
  Kind kind = Kind::Label;
  std::string parent{};   // container: page, group or panel ("" for the top level)
  std::string caption{};  // label text, caption of a check box, group or page, note text
  // The captions a state rule switches between, by the rule's own index (Form::setCaptionOf).
  std::vector<std::string> captions{};
  std::vector<std::string> items{};
  std::string def{};     // default: text, item index or "1"/"0" for check boxes
  int line = 0;         // line of the .dU file, 0 when not stored
  std::optional<std::string> build{};  // value the window is built with, when it differs from def
  bool keep = false;    // clearing leaves it alone
  std::string hint{};
  std::string unitOf{};   // for a unit list or fixed unit: the field it belongs to
  std::string labelFor{}; // for a label: the field it names
  bool hidden = false;  // hidden when the window is built
  bool disabled = false;
  // Grids: header row and the names of the component rows (first column).
  std::vector<std::string> header{};
  std::vector<std::string> rowNames{};
};

// Shared item lists of the instrument and medium pages (compile-time constants, so a page
// file may use them in its own static table whatever the order of initialisation).
template <std::size_t N>
using ItemList = std::array<std::string_view, N>;
inline constexpr ItemList<2> kLErr2 = {"относительная", "приведенная"};
inline constexpr ItemList<3> kLErr3 = {"относительная", "приведенная", "абсолютная"};
inline constexpr ItemList<2> kLAdd = {"геометрически сложить", "арифметически сложить"};
inline constexpr ItemList<8> kLPress = {"Па", "кПа", "МПа", "бар", "кгс/см²", "кгс/м²", "мм рт.ст.", "мм вод.ст."};
inline constexpr ItemList<10> kLKor = {"Три раза в сутки",      "Два раза в сутки",   "Один раз в сутки",
                                       "Один раз в неделю",     "Один раз в декаду",  "Один раз в месяц",
                                       "Один раз в три месяца", "Один раз в полгода", "Один раз в год",
                                       "по методике измерений"};
inline constexpr ItemList<3> kLIzmM = {"Измеряется", "Принимается условно-постоянным, корректируется",
                                       "Принимается условно-постоянным, не корректируется"};
inline constexpr ItemList<3> kLIzmF = {"Измеряется", "Принимается условно-постоянной, корректируется",
                                       "Принимается условно-постоянной, не корректируется"};
inline constexpr ItemList<2> kLRange = {"% от Qв", "м3/ч"};
// "Выход" of a converter, a pressure or density instrument: digital, or a current signal.
inline constexpr ItemList<2> kLVyh = {"Цифровой", "4 - 20 мА"};

// The items of a control from a shared list.
template <std::size_t N>
std::vector<std::string> items(const ItemList<N>& list) {
  return {list.begin(), list.end()};
}

// Every page catalogue, in window order (the registry; form/pages/ holds one file per page).
std::vector<const std::vector<ControlDef>*> allCatalogues();

}  // namespace tarikon::form
