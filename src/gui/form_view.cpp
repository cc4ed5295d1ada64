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
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarikon::gui {

using form::Control;
using form::Kind;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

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

void FormView::buildChildren(const std::string& container, QWidget* host, QGridLayout* grid) {
  std::map<std::string, QWidget*> pendingLabels;  // field -> label or check box naming it
  std::map<std::string, int> rowOf;               // field -> its row in this grid
  for (const auto& cp : form_.controls()) {
    Control& c = *cp;
    if (c.def->parent != container) continue;
    const std::string& name = c.name();
    switch (c.kind()) {
      case Kind::Page:
      case Kind::PageControl:
        break;
      case Kind::Group:
      case Kind::Panel: {
        QWidget* box = nullptr;
        if (c.kind() == Kind::Group) box = new QGroupBox(q(c.caption), host);
        else box = new QWidget(host);
        box->setObjectName(q(name));
        auto* inner = new QGridLayout(box);
        inner->setColumnStretch(1, 1);
        if (c.kind() == Kind::Panel) inner->setContentsMargins(0, 0, 0, 0);
        buildChildren(name, box, inner);
        widgets_[name] = box;
        grid->addWidget(box, grid->rowCount(), 0, 1, 3);
        break;
      }
      case Kind::Label:
      case Kind::Note: {
        auto* label = new QLabel(q(c.caption), host);
        label->setObjectName(q(name));
        label->setWordWrap(true);
        if (c.kind() == Kind::Note) label->setStyleSheet("color: #1a4d8f; font-style: italic;");
        widgets_[name] = label;
        if (!c.def->unitOf.empty() && rowOf.count(c.def->unitOf)) grid->addWidget(label, rowOf[c.def->unitOf], 2);
        else if (!c.def->labelFor.empty()) pendingLabels[c.def->labelFor] = label;
        else grid->addWidget(label, grid->rowCount(), 0, 1, 3);
        break;
      }
      default: {
        QWidget* w = makeWidget(c, host);
        widgets_[name] = w;
        if (!c.def->unitOf.empty() && rowOf.count(c.def->unitOf)) {
          grid->addWidget(w, rowOf[c.def->unitOf], 2);
          break;
        }
        if (c.kind() == Kind::CheckBox && !c.def->labelFor.empty()) {
          pendingLabels[c.def->labelFor] = w;
          break;
        }
        const int row = grid->rowCount();
        if (c.kind() == Kind::Grid || c.kind() == Kind::ChoiceGroup || c.kind() == Kind::CheckBox) {
          grid->addWidget(w, row, 0, 1, 3);
          break;
        }
        rowOf[name] = row;
        if (auto it = pendingLabels.find(name); it != pendingLabels.end()) {
          grid->addWidget(it->second, row, 0);
        } else if (!c.caption.empty()) {
          auto* label = new QLabel(q(c.caption), host);
          label->setWordWrap(true);
          rowLabels_[name] = label;
          grid->addWidget(label, row, 0);
        }
        grid->addWidget(w, row, 1);
        break;
      }
    }
  }
}

QWidget* FormView::makeWidget(Control& c, QWidget* parent) {
  const std::string name = c.name();
  QWidget* w = nullptr;
  switch (c.kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField: {
      auto* e = new QLineEdit(parent);
      connect(e, &QLineEdit::textEdited, this,
              [this, name](const QString& t) { safely([&] { form_.userSetText(name, t.toStdString()); }); });
      w = e;
      break;
    }
    case Kind::FixedUnit: {
      auto* e = new QLineEdit(parent);
      e->setReadOnly(true);
      e->setMaximumWidth(90);
      w = e;
      break;
    }
    case Kind::List:
    case Kind::UnitList: {
      auto* box = new QComboBox(parent);
      if (c.kind() == Kind::UnitList) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
      auto* lay = new QVBoxLayout(box);
      auto* group = new QButtonGroup(box);
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        auto* rb = new QRadioButton(q(c.items[i]), box);
        group->addButton(rb, static_cast<int>(i));
        lay->addWidget(rb);
      }
      connect(group, &QButtonGroup::idClicked, this, [this, name](int i) { safely([&] { form_.userSetIndex(name, i); }); });
      w = box;
      break;
    }
    case Kind::Grid: {
      auto* t = new QTableWidget(parent);
      t->verticalHeader()->hide();
      t->setColumnCount(c.grid.cols);
      t->setRowCount(c.grid.rows - 1);
      for (int col = 0; col < c.grid.cols; ++col) t->setColumnWidth(col, 110);
      t->setMinimumHeight(std::min(24 * c.grid.rows + 4, 420));
      connect(t, &QTableWidget::itemChanged, this, [this, name](QTableWidgetItem* item) {
        if (updating_ || item->column() < 1) return;
        safely([&] { form_.userSetCell(name, item->column(), item->row() + 1, item->text().toStdString()); });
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

void FormView::refreshTabs(const Control& page) {
  auto it = tabOwner_.find(page.name());
  if (it == tabOwner_.end()) return;
  QTabWidget* tabs = it->second;
  QWidget* content = widgets_[page.name()];
  for (int i = 0; i < tabs->count(); ++i) {
    auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(i));
    if (scroll && scroll->widget() == content) {
      tabs->setTabVisible(i, page.visible);
      tabs->setTabText(i, q(page.caption));
    }
  }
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
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
    case Kind::FixedUnit: {
      auto* e = static_cast<QLineEdit*>(w);
      if (e->text() != q(c.text)) e->setText(q(c.text));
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
    if (auto it = rowLabels_.find(c.name()); it != rowLabels_.end()) {
      it->second->setVisible(c.visible);
      static_cast<QLabel*>(it->second)->setText(q(c.caption));
    }
  }
  w->setEnabled(c.enabled);
  if (!c.hint.empty()) w->setToolTip(q(c.hint));
  updating_ = wasUpdating;
}

}  // namespace tarikon::gui
