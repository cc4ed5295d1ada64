#include "gui/page_arrangement.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>

#include "gui/form_view.h"

namespace tarikon::gui {

namespace {

// The layout, at any depth below `root`, that holds `w` directly.
QLayout* holderOf(QLayout* root, QWidget* w) {
  for (int i = 0; i < root->count(); ++i) {
    QLayoutItem* item = root->itemAt(i);
    if (item->widget() == w) return root;
    if (item->layout())
      if (QLayout* found = holderOf(item->layout(), w)) return found;
  }
  return nullptr;
}

// Moves a widget of the same parent into another layout, keeping whether it is shown.
void moveInto(QWidget* w, const std::function<void(QWidget*)>& add) {
  const bool hidden = w->isHidden();
  QWidget* parent = w->parentWidget();
  if (QLayout* from = parent && parent->layout() ? holderOf(parent->layout(), w) : nullptr) from->removeWidget(w);
  add(w);
  w->setHidden(hidden);
}

}  // namespace

void arrangeErrorsPage(FormView& view) {
  QWidget* page = view.widget("TabSheet11");
  QWidget* points = view.widget("KTpanel");
  QWidget* table = view.widget("GroupBox1");
  QWidget* kind = view.widget("KTtip");
  QWidget* unit = view.widget("KT1ed");
  if (!page || !points || !table || !kind || !unit || !page->layout() || !points->layout()) return;

  // The control flow rates: kind and unit, then the six values two per line.
  QLayout* row = holderOf(points->layout(), kind);
  auto* flows = new QGridLayout();
  flows->setSpacing(4);
  moveInto(kind, [&](QWidget* w) { flows->addWidget(w, 0, 0, 1, 2); });
  moveInto(unit, [&](QWidget* w) { flows->addWidget(w, 0, 2); });
  for (int i = 0; i < 6; ++i)
    if (QWidget* kt = view.widget("KT" + std::to_string(i + 1) + "str"))
      moveInto(kt, [&](QWidget* w) { flows->addWidget(w, 1 + i / 2, i % 2); });
  if (auto* box = qobject_cast<QBoxLayout*>(row)) box->insertLayout(0, flows);

  // The two groups side by side at the top of the page.
  auto* side = new QHBoxLayout();
  side->setSpacing(6);
  moveInto(points, [&](QWidget* w) { side->addWidget(w, 0, Qt::AlignTop); });
  moveInto(table, [&](QWidget* w) { side->addWidget(w, 0, Qt::AlignTop); });
  side->addStretch(1);
  if (auto* outer = qobject_cast<QBoxLayout*>(page->layout())) outer->insertLayout(0, side);
}

void arrangeParametersPage(FormView& view) {
  constexpr int kIndent = 24;
  for (const char* name : {"pr_U0", "pr_U1"})
    if (QWidget* box = view.widget(name)) box->setStyleSheet(QStringLiteral("margin-left: %1px;").arg(kIndent));
  if (auto* label = qobject_cast<QLabel*>(view.widget("LabelU1"))) label->setIndent(kIndent);
}

}  // namespace tarikon::gui
