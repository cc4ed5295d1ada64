/*
 * Builds a Form's controls from every catalogue and holds their runtime state. A process-wide
 * index, built once from the same catalogues, turns a name or a catalogue entry into a control
 * position. The direct setters act only on a real change; they then bump the version, record the
 * control as changed and call the observers. The user setters also count edits, run the control's
 * handlers and report to the change sink. copyStateFrom uses the changed list, serials and
 * versions to copy only what differs since the last copy from the same Form.
 */
#include "form/form.h"

#include <atomic>
#include <cstdint>

#include "form/codec.h"

namespace tarikon::form {
namespace {

// Where every control stands, the same for every Form (all are built from the same catalogues
// in the same order): by name, in an open-addressing table, and by catalogue entry. The rules
// look controls up by name thousands of times per pass; this costs one hash and, on a hit, one
// comparison of names.
class ControlIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Each span records where one catalogue's entries lie in memory and the position of its first
  // entry, so byDef can turn an entry's address into a position.
  ControlIndex() {
    std::size_t count = 0;
    for (const auto* cat : allCatalogues()) {
      spans_.push_back({cat->data(), cat->data() + cat->size(), count});
      count += cat->size();
    }

    // Capacity is the smallest power of two from 16 up that is at least twice the entry count; 300
    // entries give 1024. Keeping the table under half full guarantees an empty slot, which ends
    // every failed lookup.
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    // Positions are counted in the same catalogue order as in Form's constructor, so index i here
    // is controls_[i] there.
    std::size_t i = 0;
    for (const auto* cat : allCatalogues())
      for (const ControlDef& d : *cat) insert(d, i++);
  }

  // Linear probing: an empty slot means the name is absent. The stored hash is compared before the
  // name, so most collisions cost no string comparison.
  std::size_t byName(std::string_view name) const {
    const std::size_t h = hash(name);
    for (std::size_t at = h & mask_;; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (!s.def) return npos;
      if (s.hash == h && s.def->name == name) return s.index;
    }
  }

  // Scans the spans, one per catalogue. A ControlDef that does not lie inside a catalogue vector
  // gives npos.
  std::size_t byDef(const ControlDef& def) const {
    for (const Span& s : spans_)
      if (&def >= s.begin && &def < s.end) return s.first + static_cast<std::size_t>(&def - s.begin);
    return npos;
  }

 private:
  // A null def marks an empty slot.
  struct Slot {
    std::size_t hash = 0;
    const ControlDef* def = nullptr;
    std::size_t index = 0;
  };
  struct Span {
    const ControlDef* begin;
    const ControlDef* end;
    std::size_t first;
  };

  static std::size_t hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // Equal names have equal hashes, so a duplicate always meets the first entry on its probe chain
  // before reaching an empty slot.
  void insert(const ControlDef& d, std::size_t index) {
    const std::size_t h = hash(d.name);
    std::size_t at = h & mask_;
    for (; slots_[at].def; at = (at + 1) & mask_)
      // Two controls of one name would make every lookup ambiguous: a fault of the catalogue.
      if (slots_[at].hash == h && slots_[at].def->name == d.name)
        throw std::logic_error("элемент описан дважды: " + d.name);
    slots_[at] = {h, &d, index};
  }

  std::vector<Span> spans_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

// Function-local static: built on first use, with thread-safe initialisation. If the constructor
// throws, the next call tries again.
const ControlIndex& controlIndex() {
  static const ControlIndex index;
  return index;
}

}  // namespace

// The process-wide counter gives each Form its own serial, which copyStateFrom uses to recognise
// the Form it last copied from.
Form::Form() {
  static std::atomic<std::uint64_t> serials{0};
  serial_ = ++serials;
  controlIndex();  // a catalogue with a name twice fails here
  for (const auto* cat : allCatalogues()) {
    for (const ControlDef& d : *cat) {
      auto c = std::make_unique<Control>();
      c->def = &d;
      c->position = controls_.size();
      isChanged_.push_back(0);
      c->caption = d.caption;
      c->hint = d.hint;
      c->items = d.items;
      c->visible = !d.hidden;
      c->enabled = !d.disabled;
      // Columns come from the header, and rows are the row names plus the header row. A header of
      // 3 and 4 row names give 3×5 cells.
      if (d.kind == Kind::Grid) {
        c->grid.cols = static_cast<int>(d.header.size());
        c->grid.rows = static_cast<int>(d.rowNames.size()) + 1;
        c->grid.cells.assign(static_cast<std::size_t>(c->grid.cols * c->grid.rows), "");
        for (int col = 0; col < c->grid.cols; ++col) c->grid.at(col, 0) = d.header[static_cast<std::size_t>(col)];
        for (int row = 1; row < c->grid.rows; ++row) c->grid.at(0, row) = d.rowNames[static_cast<std::size_t>(row - 1)];
      }
      Control& ref = *c;
      controls_.push_back(std::move(c));
      // Applied as each control is added, so find sees only the controls built so far. There are
      // no observers yet, but a changed value still lands in changed_.
      applyBuildValue(ref);
    }
  }
}

// When this Form last copied from `other` and `other` has not changed since, only this Form's own
// changes differ, so re-copying just those restores equality. Otherwise every control is copied.
// Handlers, observers and the change sink are not copied.
void Form::copyStateFrom(const Form& other) {
  // Both are built from the same catalogues, so the controls stand in the same order.
  auto copy = [&](std::size_t i) {
    Control& c = *controls_[i];
    const Control& o = *other.controls_[i];
    c.text = o.text;
    c.index = o.index;
    c.checked = o.checked;
    c.grid.cells = o.grid.cells;
    c.items = o.items;
    c.visible = o.visible;
    c.enabled = o.enabled;
    c.caption = o.caption;
    c.hint = o.hint;
  };
  if (copiedFrom_ == other.serial_ && copiedVersion_ == other.version_) {
    for (std::size_t i : changed_) copy(i);
  } else {
    for (std::size_t i = 0; i < controls_.size(); ++i) copy(i);
  }
  for (std::size_t i : changed_) isChanged_[i] = 0;
  changed_.clear();
  copiedFrom_ = other.serial_;
  copiedVersion_ = other.version_;
  ++version_;  // a Form that copies from this one must copy everything
  loading_ = other.loading_;
  decimalSeparator_ = other.decimalSeparator_;
  suffixes_ = other.suffixes_;
}

Control* Form::find(std::string_view name) {
  const std::size_t i = controlIndex().byName(name);
  // While the Form is being built, only the controls so far are found.
  return i < controls_.size() ? controls_[i].get() : nullptr;
}

// Casts away const only to share the lookup; find modifies nothing.
const Control* Form::find(std::string_view name) const { return const_cast<Form*>(this)->find(name); }

// Throws UnknownControl for an entry outside the catalogues, or for one not built yet while the
// Form is being constructed.
std::size_t Form::indexOf(const ControlDef& def) const {
  const std::size_t i = controlIndex().byDef(def);
  if (i >= controls_.size()) throw UnknownControl(def.name);
  return i;
}

Control& Form::at(const ControlDef& def) { return *controls_[indexOf(def)]; }

const Control& Form::at(const ControlDef& def) const { return *controls_[indexOf(def)]; }

Control& Form::at(std::string_view name) {
  if (Control* c = find(name)) return *c;
  throw UnknownControl(std::string(name));
}

const Control& Form::at(std::string_view name) const {
  if (const Control* c = find(name)) return *c;
  throw UnknownControl(std::string(name));
}

// An out-of-range cell gives a function-static empty string, valid for the program's lifetime. An
// unknown grid name throws through at.
const std::string& Form::cell(std::string_view grid, int col, int row) const {
  const Control& c = at(grid);
  static const std::string empty;
  if (col < 0 || row < 0 || col >= c.grid.cols || row >= c.grid.rows) return empty;
  return c.grid.at(col, row);
}

// An index of -1 or one beyond the items gives the static empty string.
const std::string& Form::shownItem(std::string_view list) const {
  const Control& c = at(list);
  static const std::string empty;
  if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return empty;
  return c.items[static_cast<std::size_t>(c.index)];
}

// Checks only visibility, walking up through the containers. An unknown name, or a missing
// container, gives false.
bool Form::isShown(std::string_view name) const {
  const Control* c = find(name);
  while (c) {
    if (!c->visible) return false;
    if (c->def->parent.empty()) return true;
    c = find(c->def->parent);
  }
  return false;
}

// The version grows on every call. The flag keeps each position in changed_ only once, however
// often the control changes.
void Form::notify(const Control& c, Change what) {
  ++version_;
  if (!isChanged_[c.position]) {
    isChanged_[c.position] = 1;
    changed_.push_back(c.position);
  }
  if (observers_.empty()) return;
  // Copy: an observer may add or remove observers.
  auto obs = observers_;
  for (auto& [id, o] : obs) o(c, what);
}

// The setters return early on an equal value, so the rules re-setting the same values neither bump
// the version nor wake the observers.
void Form::setText(Control& c, std::string value) {
  if (c.text == value) return;
  c.text = std::move(value);
  notify(c, Change::Value);
}

void Form::setIndex(Control& c, int value) {
  if (c.index == value) return;
  c.index = value;
  notify(c, Change::Value);
}

void Form::setChecked(Control& c, bool value) {
  if (c.checked == value) return;
  c.checked = value;
  notify(c, Change::Value);
}

// Unlike userSetCell, this accepts row 0 and column 0. Out-of-range cells are ignored without
// notice.
void Form::setCell(Control& c, int col, int row, std::string value) {
  if (col < 0 || row < 0 || col >= c.grid.cols || row >= c.grid.rows) return;
  if (c.grid.at(col, row) == value) return;
  c.grid.at(col, row) = std::move(value);
  notify(c, Change::Value);
}

void Form::setVisible(std::string_view name, bool value) {
  Control& c = at(name);
  if (c.visible == value) return;
  c.visible = value;
  notify(c, Change::View);
}

void Form::setEnabled(std::string_view name, bool value) {
  Control& c = at(name);
  if (c.enabled == value) return;
  c.enabled = value;
  notify(c, Change::View);
}

void Form::setCaption(std::string_view name, std::string_view value) {
  Control& c = at(name);
  if (c.caption == value) return;
  c.caption.assign(value);
  notify(c, Change::View);
}

void Form::setHint(std::string_view name, std::string_view value) {
  Control& c = at(name);
  if (c.hint == value) return;
  c.hint.assign(value);
  notify(c, Change::View);
}

namespace {

// A fixed list never holds an index outside its items.
void keepIndexInItems(Control& c) {
  // For example, index 4 with a new list of 3 items becomes 0, and any index with an empty list
  // becomes -1. Negative indices are left as they are.
  if (c.index >= static_cast<int>(c.items.size())) c.index = c.items.empty() ? -1 : 0;
}

}  // namespace

// Both forms compare first: the rules set the same lists on every pass.
void Form::setItems(std::string_view name, const std::vector<std::string>& items) {
  Control& c = at(name);
  if (c.items == items) return;
  c.items = items;
  keepIndexInItems(c);
  notify(c, Change::View);
}

void Form::setItems(std::string_view name, std::vector<std::string>&& items) {
  Control& c = at(name);
  if (c.items == items) return;
  c.items = std::move(items);
  keepIndexInItems(c);
  notify(c, Change::View);
}

void Form::setCaptionOf(std::string_view name, std::size_t variant) {
  Control& c = at(name);
  // captions.at throws std::out_of_range for a variant beyond the entry's captions.
  const std::string& caption = c.def->captions.at(variant);
  if (c.caption == caption) return;
  c.caption = caption;
  notify(c, Change::View);
}

// Suffixes neither notify nor bump the version; copyStateFrom copies them whole.
void Form::setSuffix(int message, std::string_view suffix) {
  auto [it, fresh] = suffixes_.try_emplace(message);
  if (fresh || it->second != suffix) it->second.assign(suffix);
}

void Form::addHandler(std::string_view name, Handler h) {
  // Throws UnknownControl before anything is stored.
  at(name);  // the control must exist
  handlers_[std::string(name)].push_back(std::move(h));
}

void Form::runHandlers(std::string_view name) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
  // Handlers run in the order they were added, each with the whole Form.
  for (auto& h : it->second) h(*this);
}

void Form::notifyUserChange(std::string_view name) {
  if (changeSink_) changeSink_(name);
}

void Form::userSetText(std::string_view name, std::string value) {
  // userEdits_ counts only real changes, but the handlers and the change sink run even when the
  // value is the same.
  if (at(name).text != value) ++userEdits_;
  setText(name, std::move(value));
  runHandlers(name);
  notifyUserChange(name);
}

void Form::userSetIndex(std::string_view name, int value) {
  Control& c = at(name);
  // The window offers only the items of the list.
  if (value < 0 || value >= static_cast<int>(c.items.size())) return;
  if (c.index != value) ++userEdits_;
  setIndex(name, value);
  runHandlers(name);
  notifyUserChange(name);
}

void Form::userSetChecked(std::string_view name, bool value) {
  if (at(name).checked != value) ++userEdits_;
  setChecked(name, value);
  runHandlers(name);
  notifyUserChange(name);
}

void Form::userSetCell(std::string_view grid, int col, int row, std::string value) {
  const Control& c = at(grid);
  // Header row and the name column are fixed.
  if (col < 1 || row < 1 || col >= c.grid.cols || row >= c.grid.rows) return;
  if (c.grid.at(col, row) != value) ++userEdits_;
  setCell(grid, col, row, std::move(value));
  runHandlers(grid);
  notifyUserChange(grid);
}

int Form::addObserver(Observer o) {
  // Ids come from an increasing counter and are not reused, so a removed id never names a later
  // observer.
  const int id = nextObserver_++;
  observers_.emplace(id, std::move(o));
  return id;
}

void Form::removeObserver(int id) { observers_.erase(id); }

namespace {

void applyValue(Form& f, Control& c, const std::string& v) {
  if (c.kind() != Kind::Grid) {
    // A catalogue default always decodes (the catalogue tests see to it).
    setFromText(f, c.name(), v, Origin::Default);
    return;
  }
  // Every editable cell of a grid gets the value, except that the remainder row of sost_iso
  // starts at 100.
  for (int row = 1; row < c.grid.rows; ++row)
    for (int col = 1; col < c.grid.cols; ++col) f.setCell(c.name(), col, row, v);
  // The remainder row is the grid's last row, column 1.
  if (c.name() == "sost_iso") f.setCell(c.name(), 1, c.grid.rows - 1, "100");
}

}  // namespace

// The build value, when the entry has one, overrides the default.
void Form::applyBuildValue(Control& c) { applyValue(*this, c, c.def->build.value_or(c.def->def)); }


}  // namespace tarikon::form
