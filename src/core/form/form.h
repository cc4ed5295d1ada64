#pragma once
// The Form: every control of the main window by its name, with its kind, value and view
// state. The window only shows and edits it; loading, clearing, the state rules and the
// recalculation all read and write the calculation through it.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/catalogue.h"

namespace tarikon::form {

struct Grid {
  int cols = 0;
  int rows = 0;  // including the fixed header row
  std::vector<std::string> cells;  // row-major, rows × cols
  std::string& at(int col, int row) { return cells[static_cast<std::size_t>(row * cols + col)]; }
  const std::string& at(int col, int row) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
};

struct Control {
  const ControlDef* def = nullptr;  // the catalogue entry
  // value state
  std::string text;  // number, error, text fields and fixed units
  int index = -1;    // lists, unit lists, choice groups
  bool checked = false;
  Grid grid;
  // view state
  std::vector<std::string> items;
  bool visible = true;  // for a page: whether its tab is shown
  bool enabled = true;
  std::string caption;
  std::string hint;
  std::size_t position = 0;  // in Form::controls()

  const std::string& name() const { return def->name; }
  Kind kind() const { return def->kind; }
};

class UnknownControl : public std::runtime_error {
 public:
  explicit UnknownControl(const std::string& name) : std::runtime_error("неизвестный элемент: " + name) {}
};

// What changed in a notification to observers (the window).
enum class Change { Value, View };

class Form {
 public:
  using Handler = std::function<void(Form&)>;
  using Observer = std::function<void(const Control&, Change)>;

  // Builds every control from the page catalogues with the values the window is built with.
  Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  // Takes over the values and view state of every control, the loading state and the suffixes
  // of another Form (handlers, observers and the change sink stay; observers are not told).
  // Cheaper than building a Form: a pristine Form is kept and copied from (the fuzz target
  // loads thousands of files). When this Form was last copied from the same Form and that one
  // has not changed since, only the controls changed here since then are copied.
  void copyStateFrom(const Form& other);

  Control* find(std::string_view name);
  const Control* find(std::string_view name) const;
  Control& at(std::string_view name);
  const Control& at(std::string_view name) const;
  // The control of a catalogue entry, found without a lookup by name (the .dU reader and
  // writer go through every stored control on each load).
  Control& at(const ControlDef& def);
  const Control& at(const ControlDef& def) const;
  // Its position in controls().
  std::size_t indexOf(const ControlDef& def) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // Reading values.
  const std::string& text(std::string_view name) const { return at(name).text; }
  int index(std::string_view name) const { return at(name).index; }
  bool checked(std::string_view name) const { return at(name).checked; }
  const std::string& cell(std::string_view grid, int col, int row) const;
  // The item a list shows: its item at the selected index ("" when nothing is selected).
  const std::string& shownItem(std::string_view list) const;
  // Shown on screen: visible itself and every container up to its page, and the page's tab.
  bool isShown(std::string_view name) const;

  // Writing from code (loading, clearing, rules): sets the value, no handlers run.
  void setText(std::string_view name, std::string value) { setText(at(name), std::move(value)); }
  void setIndex(std::string_view name, int value) { setIndex(at(name), value); }
  void setChecked(std::string_view name, bool value) { setChecked(at(name), value); }
  void setCell(std::string_view grid, int col, int row, std::string value) { setCell(at(grid), col, row, std::move(value)); }
  // The same on a control already found.
  void setText(Control& c, std::string value);
  void setIndex(Control& c, int value);
  void setChecked(Control& c, bool value);
  void setCell(Control& c, int col, int row, std::string value);
  void setVisible(std::string_view name, bool value);
  void setEnabled(std::string_view name, bool value);
  void setCaption(std::string_view name, std::string_view value);
  void setHint(std::string_view name, std::string_view value);
  void setItems(std::string_view name, const std::vector<std::string>& items);
  void setItems(std::string_view name, std::vector<std::string>&& items);
  // Sets the caption to the control's catalogue caption number `variant` (ControlDef::captions).
  void setCaptionOf(std::string_view name, std::size_t variant);

  // While loading (or clearing) the state rules re-derive the view state only: the values
  // that a user change would reset are those just read, and they stay.
  bool loading() const { return loading_; }
  void setLoading(bool on) { loading_ = on; }

  // The decimal separator of the numbers the rules write into fields (the program's setting).
  char decimalSeparator() const { return decimalSeparator_; }
  void setDecimalSeparator(char sep) { decimalSeparator_ = sep; }

  // Message suffixes that the state rules keep (the kind of pressure, of the computing device,
  // of the thermometer): by message number, the word that follows the message's text. The
  // recalculation pass takes them over when it resets its messages; a suffix the pass sets
  // itself follows it.
  void setSuffix(int message, std::string_view suffix);
  const std::map<int, std::string>& suffixes() const { return suffixes_; }

  // A change made by the user: the value is set, the control's handlers run, then the change
  // sink is told (the recalculation cycle restarts its timer and marks the data modified).
  void userSetText(std::string_view name, std::string value);
  void userSetIndex(std::string_view name, int value);
  void userSetChecked(std::string_view name, bool value);
  void userSetCell(std::string_view grid, int col, int row, std::string value);
  // How many user changes have altered a value so far: a window compares it with the count at
  // its last save to know whether there is work not yet saved.
  std::uint64_t userEdits() const { return userEdits_; }

  // Runs the handlers of a control as its event would, without changing its value.
  void runHandlers(std::string_view name);
  // Tells the change sink that the user changed something (as every input handler does).
  void notifyUserChange(std::string_view name);

  void addHandler(std::string_view name, Handler h);
  void setChangeSink(std::function<void(std::string_view)> sink) { changeSink_ = std::move(sink); }
  // Observers see every change of value or view state (the window keeps its widgets in step).
  int addObserver(Observer o);
  void removeObserver(int id);

  // Sets a control to the catalogue's build value.
  void applyBuildValue(Control& c);

 private:
  void notify(const Control& c, Change what);
  std::vector<std::unique_ptr<Control>> controls_;
  // Lookup of handlers by name with string_view keys (no temporary strings).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Handler>, NameHash, std::equal_to<>> handlers_;
  std::function<void(std::string_view)> changeSink_;
  std::map<int, Observer> observers_;
  int nextObserver_ = 1;
  bool loading_ = false;
  std::uint64_t userEdits_ = 0;
  char decimalSeparator_ = ',';
  std::map<int, std::string> suffixes_;
  // For copyStateFrom: the controls changed since the last copy, this Form's own count of
  // changes, and from which Form (by its serial number) at which count it was last copied.
  std::vector<std::size_t> changed_;
  std::vector<unsigned char> isChanged_;
  std::uint64_t serial_ = 0;
  std::uint64_t version_ = 0;
  std::uint64_t copiedFrom_ = 0;
  std::uint64_t copiedVersion_ = 0;
};

}  // namespace tarikon::form
