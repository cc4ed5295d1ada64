#include "gui/form_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "form/row_layout.h"
#include "gui/own_separator.h"
#include "text/separator.h"
#include "window/calculator.h"
#include "window/formula_buttons.h"

namespace tarikon::gui {

using form::Control;
using form::Kind;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Width of the caption column of every grid, so that the fields of neighbouring panels and
// groups line up.
constexpr int kCaptionWidth = 230;

void alignCheckBoxCaptions(QWidget* page) {
  // The grids of a page whose rows are headed by check boxes share the width of the widest, so
  // that their fields stay in one column.
  std::vector<QGridLayout*> grids;
  int widest = 0;
  for (QGridLayout* g : page->findChildren<QGridLayout*>()) {
    bool headed = false;
    for (int r = 0; r < g->rowCount(); ++r) {
      QLayoutItem* item = g->itemAtPosition(r, 0);
      auto* box = item ? qobject_cast<QCheckBox*>(item->widget()) : nullptr;
      if (!box || g->itemAtPosition(r, 1) == item) continue;  // a check box across the row heads nothing
      widest = std::max(widest, box->sizeHint().width());
      headed = true;
    }
    if (headed) grids.push_back(g);
  }
  if (widest <= kCaptionWidth) return;
  for (QGridLayout* g : grids) g->setColumnMinimumWidth(0, widest + 8);
}


}  // namespace

FormView::FormView(form::Form& form, QObject* parent) : QObject(parent), form_(form) {
  observer_ = form_.addObserver([this](const Control& c, form::Change) { refresh(c); });
}

FormView::~FormView() { form_.removeObserver(observer_); }

void FormView::safely(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const std::exception& e) {
    if (onError) onError(e.what());
  }
}

QWidget* FormView::formulaButton(const std::string& field) const {
  auto it = buttons_.find(field);
  return it == buttons_.end() ? nullptr : it->second;
}

QWidget* FormView::withFormulaButton(Control& c, QWidget* field, QWidget* host) {
  if (c.kind() != Kind::ErrorField) return field;
  auto* holder = new QWidget(host);
  auto* lay = new QHBoxLayout(holder);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);
  field->setParent(holder);
  lay->addWidget(field, 1);
  auto* button = new QPushButton(q(std::string(window::kFormulaButtonCaption)), holder);
  button->setObjectName(q(window::formulaButtonName(c.name())));
  button->setToolTip(q(std::string(window::kFormulaButtonHint)));
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 14);
  lay->addWidget(button);
  const QString name = q(c.name());
  connect(button, &QPushButton::clicked, this, [this, name] { emit formulaRequested(name); });
  buttons_[c.name()] = button;
  holders_[c.name()] = holder;
  return holder;
}

QWidget* FormView::widget(const std::string& name) const {
  auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QTabWidget* FormView::buildPages(QWidget* parent) {
  // Page controls and their pages first, then the contents of every page.
  std::function<QTabWidget*(const std::string&, QWidget*)> buildPageControl =
      [&](const std::string& name, QWidget* host) -> QTabWidget* {
    auto* tabs = new QTabWidget(host);
    tabs->setObjectName(q(name));
    widgets_[name] = tabs;
    for (const auto& cp : form_.controls()) {
      Control& page = *cp;
      if (page.kind() != Kind::Page || page.def->parent != name) continue;
      auto* scroll = new QScrollArea(tabs);
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      auto* content = new QWidget(scroll);
      content->setObjectName(q(page.name()));
      auto* outer = new QVBoxLayout(content);
      auto* grid = new QGridLayout();
      grid->setColumnStretch(1, 1);
      outer->addLayout(grid);
      // A page control inside a page (the instruments) fills the page.
      bool hasInner = false;
      for (const auto& inner : form_.controls())
        if (inner->kind() == Kind::PageControl && inner->def->parent == page.name()) {
          outer->addWidget(buildPageControl(inner->name(), content));
          hasInner = true;
        }
      buildChildren(page.name(), content, grid);
      alignCheckBoxCaptions(content);
      if (!hasInner) outer->addStretch(1);
      scroll->setWidget(content);
      widgets_[page.name()] = content;
      tabOwner_[page.name()] = tabs;
      tabs->addTab(scroll, q(page.caption));
      refreshTabs(page);
    }
    return tabs;
  };
  QTabWidget* top = buildPageControl("PageControl1", parent);
  for (const auto& cp : form_.controls()) refresh(*cp);
  return top;
}

namespace {


// The words of an error's kind.
constexpr const char* kErrorKinds[] = {"относительная", "приведенная", "абсолютная"};

bool isErrorKindList(const Control& c) {
  if (c.items.empty()) return false;
  for (const std::string& item : c.items)
    if (std::find_if(std::begin(kErrorKinds), std::end(kErrorKinds), [&](const char* k) { return item == k; }) ==
        std::end(kErrorKinds))
      return false;
  return true;
}

// The width of a list holding every kind.
int errorKindListWidth(QWidget* like) {
  QComboBox probe(like);
  probe.setFont(like->font());
  probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const char* k : kErrorKinds) probe.addItem(QString::fromUtf8(k));
  return probe.sizeHint().width();
}

}  // namespace

// Every container is a grid of rows: the caption of a row in the first column, the fields of
// the row side by side in the second. A field without a caption of its own (an error after
// its kind, the upper limit after the lower one, a unit) continues the row before it.
void FormView::buildChildren(const std::string& container, QWidget* host, QGridLayout* grid) {
  const bool onPage = form_.at(container).kind() == Kind::Page;
  std::map<std::string, QWidget*> pendingLabels;  // field -> the label or check box naming it
  QHBoxLayout* row = nullptr;
  auto finishRow = [&] {
    if (row) row->addStretch(1);
    row = nullptr;
  };
  // A row headed by a caption, or by an inline caption ("от", "±"), keeps its fields in the
  // field column; a row without any caption starts at the left edge.
  auto startRow = [&](QWidget* caption, bool inFieldColumn = false) {
    finishRow();
    int r = grid->rowCount();
    auto* captionLabel = qobject_cast<QLabel*>(caption);
    const bool headed = onPage && captionLabel && captionLabel->text().size() >= 10;
    if (inFieldColumn && form_.at(container).kind() == Kind::Panel) {
      // The inline caption stands at the end of the caption column, the fields line up.
      grid->setColumnMinimumWidth(0, kCaptionWidth);
      if (caption) grid->addWidget(caption, r, 0, Qt::AlignRight | Qt::AlignVCenter);
      row = new QHBoxLayout();
      row->setSpacing(4);
      grid->addLayout(row, r, 1);
      return;
    }
    if (caption) {
      if (headed) {
        // A field directly on a page is headed by its caption in bold.
        if (auto* l = qobject_cast<QLabel*>(caption)) {
          QFont f = l->font();
          f.setBold(true);
          l->setFont(f);
        }
        grid->addWidget(caption, r++, 0, 1, 2);
      } else {
        // A check box cannot wrap its caption: it keeps its whole width (the page then widens
        // the caption column of its rows alike, see alignCheckBoxCaptions).
        if (!qobject_cast<QCheckBox*>(caption)) caption->setMaximumWidth(kCaptionWidth);
        grid->setColumnMinimumWidth(0, kCaptionWidth);
        grid->addWidget(caption, r, 0);
      }
    }
    row = new QHBoxLayout();
    row->setSpacing(4);
    if (caption && !headed) grid->addLayout(row, r, 1);
    else grid->addLayout(row, r, 0, 1, 2);
  };
  auto inlineLabel = [&](QWidget* label) {
    if (!row) startRow(nullptr);
    row->addWidget(label);
  };

  for (const auto& cp : form_.controls()) {
    Control& c = *cp;
    if (c.def->parent != container) continue;
    const std::string& name = c.name();
    if (c.kind() == Kind::Page || c.kind() == Kind::PageControl) continue;

    if (c.kind() == Kind::Group || c.kind() == Kind::Panel) {
      finishRow();
      QWidget* box = nullptr;
      if (c.kind() == Kind::Group) box = new QGroupBox(q(c.caption), host);
      else box = new QWidget(host);
      box->setObjectName(q(name));
      auto* inner = new QGridLayout(box);
      inner->setColumnStretch(1, 1);
      inner->setVerticalSpacing(4);
      if (c.kind() == Kind::Panel) inner->setContentsMargins(0, 0, 0, 0);
      buildChildren(name, box, inner);
      widgets_[name] = box;
      grid->addWidget(box, grid->rowCount(), 0, 1, 2);
      continue;
    }

    if (c.kind() == Kind::Label || c.kind() == Kind::Note) {
      auto* label = new QLabel(q(c.caption), host);
      label->setObjectName(q(name));
      label->setWordWrap(c.def->unitOf.empty());
      if (c.kind() == Kind::Note) label->setStyleSheet("color: #1a4d8f; font-style: italic;");
      widgets_[name] = label;
      if (!c.def->unitOf.empty()) inlineLabel(label);
      else if (!c.def->labelFor.empty()) pendingLabels[c.def->labelFor] = label;
      else {
        finishRow();
        grid->addWidget(label, grid->rowCount(), 0, 1, 2);
      }
      continue;
    }

    QWidget* field = makeWidget(c, host);
    widgets_[name] = field;
    QWidget* w = withFormulaButton(c, field, host);
    if (c.kind() == Kind::CheckBox && !c.def->labelFor.empty()) {
      pendingLabels[c.def->labelFor] = w;  // a check box that switches the field it names
      continue;
    }
    if (form::ownRow(c)) {
      finishRow();
      const Qt::Alignment align = c.kind() == Kind::Grid ? Qt::AlignLeft : Qt::Alignment();
      grid->addWidget(w, grid->rowCount(), 0, 1, 2, align);
      continue;
    }
    if (!c.def->unitOf.empty()) {
      inlineLabel(w);
      continue;
    }
    QWidget* caption = nullptr;
    if (auto it = pendingLabels.find(name); it != pendingLabels.end()) {
      caption = it->second;
      pendingLabels.erase(it);
    } else if (!c.caption.empty()) {
      auto* label = new QLabel(q(c.caption), host);
      label->setWordWrap(true);
      rowLabels_[name] = label;
      caption = label;
    }
    auto* captionLabel = qobject_cast<QLabel*>(caption);
    if (caption && captionLabel && form::inlineCaption(captionLabel->text().toStdString())) {
      captionLabel->setWordWrap(false);
      const bool own = form::opensRow(captionLabel->text().toStdString());
      if (row && !own) inlineLabel(caption);
      else if (form_.at(container).kind() == Kind::Panel) startRow(caption, true);
      else {
        startRow(nullptr);
        inlineLabel(caption);
      }
    } else if (caption || !row) {
      startRow(caption);
    }
    row->addWidget(w);
  }
  finishRow();
}

QWidget* FormView::makeWidget(Control& c, QWidget* parent) {
  const std::string name = c.name();
  QWidget* w = nullptr;
  switch (c.kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField: {
      auto* e = new QLineEdit(parent);
      const bool numeric = c.kind() != Kind::TextField;
      if (c.kind() == Kind::NumberField) e->setFixedWidth(90);
      else if (c.kind() == Kind::ErrorField) e->setFixedWidth(110);
      else if (form_.at(c.def->parent).kind() == Kind::Page && c.caption.size() >= 20)
        e->setMinimumWidth(420);  // the pipeline's name
      else e->setFixedWidth(180);
      connect(e, &QLineEdit::textEdited, this, [this, e, name, numeric](const QString& t) {
        std::string text = t.toStdString();
        // "." and "," (the keypad's too, and pasted text) become the program's separator.
        if (numeric) text = window::barsStored(ownSeparator(*e, form_.decimalSeparator()));
        safely([&] { form_.userSetText(name, text); });
      });
      w = e;
      break;
    }
    case Kind::FixedUnit: {
      auto* l = new QLabel(parent);
      l->setMinimumWidth(40);
      w = l;
      break;
    }
    case Kind::List:
    case Kind::UnitList: {
      auto* box = new QComboBox(parent);
      box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // never cut an item short
      // The kind of an error ("относительная", "приведенная", "абсолютная") keeps one width
      // whichever kinds the rules leave it, so that the values after it stand in one column.
      if (isErrorKindList(c)) box->setMinimumWidth(errorKindListWidth(box));
      connect(box, &QComboBox::activated, this, [this, name](int i) { safely([&] { form_.userSetIndex(name, i); }); });
      w = box;
      break;
    }
    case Kind::CheckBox: {
      auto* box = new QCheckBox(q(c.caption), parent);
      connect(box, &QCheckBox::clicked, this, [this, name](bool on) { safely([&] { form_.userSetChecked(name, on); }); });
      w = box;
      break;
    }
    case Kind::ChoiceGroup: {
      auto* box = new QGroupBox(q(c.caption), parent);
      // A short choice reads along one line.
      QBoxLayout* lay = nullptr;
      if (c.items.size() <= 3) lay = new QHBoxLayout(box);
      else lay = new QVBoxLayout(box);
      auto* group = new QButtonGroup(box);
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        auto* rb = new QRadioButton(q(c.items[i]), box);
        group->addButton(rb, static_cast<int>(i));
        lay->addWidget(rb);
      }
      if (c.items.size() <= 3) lay->addStretch(1);
      connect(group, &QButtonGroup::idClicked, this, [this, name](int i) { safely([&] { form_.userSetIndex(name, i); }); });
      w = box;
      break;
    }
    case Kind::Grid: {
      auto* t = new QTableWidget(parent);
      t->verticalHeader()->hide();
      t->setColumnCount(c.grid.cols);
      t->setRowCount(c.grid.rows - 1);
      int width = 2 * t->frameWidth();
      for (int col = 0; col < c.grid.cols; ++col) {
        t->setColumnWidth(col, col == 0 ? 150 : 130);
        width += t->columnWidth(col);
      }
      // Every row is seen at once, without an inner scroll bar: the page scrolls instead.
      constexpr int kRowHeight = 24;
      t->verticalHeader()->setDefaultSectionSize(kRowHeight);
      t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      t->setFixedWidth(width);
      t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + kRowHeight * (c.grid.rows - 1) +
                        2 * t->frameWidth());
      connect(t, &QTableWidget::itemChanged, this, [this, name](QTableWidgetItem* item) {
        if (updating_ || item->column() < 1) return;
        const std::string text = item->text().toStdString();
        const std::string own = text::toSeparator(text, form_.decimalSeparator());
        if (own != text) {
          item->setText(q(own));  // comes back here with the program's separator
          return;
        }
        safely([&] { form_.userSetCell(name, item->column(), item->row() + 1, own); });
      });
      w = t;
      break;
    }
    default:
      w = new QWidget(parent);
  }
  w->setObjectName(q(name));
  return w;
}

bool FormView::focusControl(const std::string& name) {
  QWidget* w = widget(name);
  if (!w || !form_.find(name) || !form_.isShown(name)) return false;
  // Every page on the way up, the outer page control last so that it shows the right one.
  for (const Control* c = form_.find(name); c; c = c->def->parent.empty() ? nullptr : form_.find(c->def->parent)) {
    if (c->kind() != Kind::Page) continue;
    auto owner = tabOwner_.find(c->name());
    if (owner == tabOwner_.end()) continue;
    QWidget* content = widgets_[c->name()];
    for (int i = 0; i < owner->second->count(); ++i)
      if (auto* scroll = qobject_cast<QScrollArea*>(owner->second->widget(i)); scroll && scroll->widget() == content)
        owner->second->setCurrentIndex(i);
  }
  // The scroll area of the innermost page brings the field into sight.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
      scroll->ensureWidgetVisible(w, 40, 40);
      break;
    }
  if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
  else if (auto* child = w->findChild<QWidget*>(); child) child->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  return true;
}

QTabWidget* FormView::tabOf(const std::string& page, int* index) const {
  auto it = tabOwner_.find(page);
  if (it == tabOwner_.end()) return nullptr;
  QWidget* content = widget(page);
  for (int i = 0; i < it->second->count(); ++i) {
    auto* scroll = qobject_cast<QScrollArea*>(it->second->widget(i));
    if (scroll && scroll->widget() == content) {
      if (index) *index = i;
      return it->second;
    }
  }
  return nullptr;
}

void FormView::refreshTabs(const Control& page) {
  int i = 0;
  QTabWidget* tabs = tabOf(page.name(), &i);
  if (!tabs) return;
  tabs->setTabVisible(i, page.visible);
  tabs->setTabText(i, q(page.caption));
  // A page holding a wrong input: a warning sign before its caption and a tooltip saying so.
  const bool marked = markedPages_.contains(page.name());
  tabs->setTabIcon(i, marked ? tabs->style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
  tabs->setTabToolTip(i, marked ? "На странице есть поле с ошибкой (обведено красным)" : QString());
}

void FormView::setPageMarks(std::set<std::string> pages) {
  if (pages == markedPages_) return;
  std::set<std::string> changed = pages;
  changed.insert(markedPages_.begin(), markedPages_.end());
  markedPages_ = std::move(pages);
  for (const std::string& p : changed)
    if (const Control* c = form_.find(p)) refreshTabs(*c);
}

void FormView::refresh(const Control& c) {
  QWidget* w = widget(c.name());
  if (!w) return;
  const bool wasUpdating = updating_;
  updating_ = true;
  switch (c.kind()) {
    case Kind::Page:
      refreshTabs(c);
      break;
    case Kind::FixedUnit:
      static_cast<QLabel*>(w)->setText(q(c.text));
      break;
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField: {
      auto* e = static_cast<QLineEdit*>(w);
      const QString t = q(c.kind() == Kind::TextField ? c.text : window::barsShown(c.text));
      if (e->text() != t) e->setText(t);
      break;
    }
    case Kind::List:
    case Kind::UnitList: {
      auto* box = static_cast<QComboBox*>(w);
      QStringList items;
      for (const auto& s : c.items) items << q(s);
      QStringList current;
      for (int i = 0; i < box->count(); ++i) current << box->itemText(i);
      QSignalBlocker block(box);
      if (items != current) {
        box->clear();
        box->addItems(items);
      }
      box->setCurrentIndex(c.index);
      break;
    }
    case Kind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(w);
      box->setChecked(c.checked);
      box->setText(q(c.caption));
      break;
    }
    case Kind::ChoiceGroup: {
      auto* box = static_cast<QGroupBox*>(w);
      const auto buttons = box->findChildren<QRadioButton*>();
      for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == c.index);
      break;
    }
    case Kind::Grid: {
      auto* t = static_cast<QTableWidget*>(w);
      QStringList header;
      for (int col = 0; col < c.grid.cols; ++col) header << q(c.grid.at(col, 0));
      t->setHorizontalHeaderLabels(header);
      for (int row = 1; row < c.grid.rows; ++row)
        for (int col = 0; col < c.grid.cols; ++col) {
          QTableWidgetItem* item = t->item(row - 1, col);
          if (!item) {
            item = new QTableWidgetItem();
            if (col == 0) item->setFlags(Qt::ItemIsEnabled);
            t->setItem(row - 1, col, item);
          }
          if (item->text() != q(c.grid.at(col, row))) item->setText(q(c.grid.at(col, row)));
        }
      break;
    }
    case Kind::Group:
      static_cast<QGroupBox*>(w)->setTitle(q(c.caption));
      break;
    case Kind::Label:
    case Kind::Note:
      static_cast<QLabel*>(w)->setText(q(c.caption));
      break;
    default:
      break;
  }
  if (c.kind() != Kind::Page && c.kind() != Kind::PageControl) {
    w->setVisible(c.visible);
    if (auto it = holders_.find(c.name()); it != holders_.end()) it->second->setVisible(c.visible);
    if (auto it = buttons_.find(c.name()); it != buttons_.end()) it->second->setEnabled(c.enabled);
    if (auto it = rowLabels_.find(c.name()); it != rowLabels_.end()) {
      it->second->setVisible(c.visible);
      static_cast<QLabel*>(it->second)->setText(q(c.caption));
    }
  }
  if (c.kind() != Kind::FixedUnit) w->setEnabled(c.enabled);  // a unit reads alike either way
  if (!c.hint.empty()) w->setToolTip(q(c.hint));
  updating_ = wasUpdating;
}

}  // namespace tarikon::gui
