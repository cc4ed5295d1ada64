/*
 * Wires the instrument catalogue into the main window. The constructor sets the catalogue file
 * locations and replaceable runners for each dialog. It adds a choose button and a save button at
 * the top of each instrument page laid out as a vertical box, and inserts the catalogue item
 * before the first separator of the data menu. Choosing opens the library read-only, runs the
 * chooser and applies the picked entry as one recorded change. Saving reruns the entry dialog
 * until an entry passes the check and is added to the user's file, or until the user cancels.
 * Every handler runs inside the view's safely wrapper.
 */
#include "gui/catalogue_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/file_choice.h"
#include "catalogue/apply.h"
#include "catalogue/exchange.h"
#include "gui/catalogue_dialogs.h"
#include "gui/form_view.h"
#include "gui/main_window.h"

namespace tarikon::gui {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CatalogueActions::CatalogueActions(MainWindow& w)
    : QObject(&w), w_(w) {
  setObjectName("CatalogueActions");
  userFile = catalogue::userCataloguePath();
  // current_path is read now and captured, so a later change of the working directory does not
  // move the company catalogue; only the path derived from it is recomputed on each call.
  companyFile = [start = std::filesystem::current_path()] { return catalogue::companyCataloguePath(start); };
  runChooser = [](CatalogueChooser& d) { return d.exec() == QDialog::Accepted; };
  runSave = [](CatalogueEntryDialog& d) { return d.exec() == QDialog::Accepted; };
  runCatalogue = [](CatalogueWindow& d) { d.exec(); };
  // Warnings are parented to the main window and carry the catalogue's title.
  tell = [this](const QString& text) { QMessageBox::warning(&w_, "Справочник средств измерений", text); };

  // The two buttons at the head of every instrument page.
  for (const catalogue::KindDef& k : catalogue::kinds()) {
    QWidget* page = w_.view().widget(std::string(k.page));
    auto* layout = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    // A page that is missing, or is not laid out in a vertical box, gets no buttons, and
    // chooseButton and saveButton return null for its kind.
    if (!layout) continue;
    auto* row = new QHBoxLayout();
    auto* choose = new QPushButton("Выбрать из справочника…", page);
    choose->setObjectName("CatalogueChoose_" + q(std::string(k.key)));
    choose->setToolTip("Заполнить характеристики средства измерений значениями типа из справочника");
    auto* save = new QPushButton("Сохранить в справочник…", page);
    save->setObjectName("CatalogueSave_" + q(std::string(k.key)));
    save->setToolTip("Сохранить характеристики этой страницы как тип средства измерений в справочнике");
    row->addWidget(choose);
    row->addWidget(save);
    row->addStretch(1);
    // Inserted at index 0, so the buttons sit above the page's own fields.
    layout->insertLayout(0, row);
    const catalogue::KindDef* kind = &k;
    connect(choose, &QPushButton::clicked, this, [this, kind] { w_.view().safely([&] { this->choose(*kind); }); });
    connect(save, &QPushButton::clicked, this, [this, kind] { w_.view().safely([&] { this->save(*kind); }); });
    choose_[std::string(k.key)] = choose;
    save_[std::string(k.key)] = save;
  }
  // Without a menu named IshodnyeDannye no item is added, and menuItem() stays null.
  if (auto* data = w_.menuBar()->findChild<QMenu*>("IshodnyeDannye")) {
    menuItem_ = new QAction("Справочник средств измерений…", data);
    menuItem_->setObjectName("Spravochnik");
    QAction* before = nullptr;
    for (QAction* a : data->actions())
      if (a->isSeparator()) {
        before = a;
        break;
      }
    // If the menu has no separator, before stays null and the item is appended at the end.
    data->insertAction(before, menuItem_);
    connect(menuItem_, &QAction::triggered, this, [this] { w_.view().safely([this] { showCatalogue(); }); });
  }
}

std::unique_ptr<catalogue::Library> CatalogueActions::open(catalogue::Store::Access userAccess) const {
  // When companyFile is unset, an empty path is passed as the company catalogue.
  return std::make_unique<catalogue::Library>(userFile, companyFile ? companyFile() : std::filesystem::path(), userAccess);
}

QPushButton* CatalogueActions::chooseButton(const std::string& kind) const {
  const auto it = choose_.find(kind);
  return it == choose_.end() ? nullptr : it->second;
}

QPushButton* CatalogueActions::saveButton(const std::string& kind) const {
  const auto it = save_.find(kind);
  return it == save_.end() ? nullptr : it->second;
}

std::string CatalogueActions::apply(const catalogue::Entry& e) {
  catalogue::Applied a;
  // Sealing before and after makes the applied entry a history step of its own: it merges neither
  // with the edits before it nor with those after it.
  w_.history().seal();
  w_.recordChange("выбор «" + e.type + "» из справочника",
                  [&] { a = catalogue::applyEntry(w_.model().form(), e, form::Origin::User); });
  w_.history().seal();
  // An error is returned to the caller without any status message.
  if (!a.error.empty()) return a.error;
  if (!a.skipped.empty())
    w_.showStatus(QString("Из справочника применено «%1»; недоступные для ввода поля оставлены как были: %2")
                      .arg(q(e.type), q(std::to_string(a.skipped.size()))));
  else
    w_.showStatus("Из справочника применено «" + q(e.type) + "»");
  return "";
}

void CatalogueActions::choose(const catalogue::KindDef& k) {
  const std::unique_ptr<catalogue::Library> lib = open(catalogue::Store::Access::Read);
  // The chooser holds the library, and d is destroyed before lib because it is declared after it.
  CatalogueChooser d(*lib, k, w_.model().form(), &w_);
  // Nothing happens when the chooser is cancelled or closed without a found entry.
  if (!runChooser(d) || !d.selected()) return;
  if (const std::string error = apply(*d.selected()); !error.empty())
    tell("Запись справочника не применена: " + q(error));
}

void CatalogueActions::save(const catalogue::KindDef& k) {
  const catalogue::Entry made = catalogue::entryFromForm(w_.model().form(), k);
  CatalogueEntryDialog d(made, w_.model().form(), "Сохранить в справочник — " + q(std::string(k.title)), &w_);
  // After a failed check or write, the same dialog reopens with the user's texts still in it;
  // cancelling leaves the loop with nothing saved.
  while (runSave(d)) {
    catalogue::Entry e = d.entry();
    catalogue::ValueChecker checker;
    std::string error = checker.check(e);
    if (error.empty()) {
      // The store is opened for writing only after the checker passes, so a rejected entry never
      // touches the file.
      catalogue::Store store(userFile, catalogue::Store::Access::Write);
      error = store.add(e);
      if (error.empty()) {
        w_.showStatus("Тип «" + q(e.type) + "» сохранен в справочнике под номером " + q(e.idText()));
        return;
      }
    }
    tell("Запись не сохранена: " + q(error));
  }
}

void CatalogueActions::showCatalogue() {
  // The window gets a factory instead of a library, so each refill reopens the files and shows
  // entries written since.
  CatalogueWindow d([this] { return open(catalogue::Store::Access::Read); }, w_.model().form(), &w_);
  // The file picker is parented to the catalogue window: saving proposes справочник.csv, and
  // opening starts with no name.
  d.pickFile = [&d](bool saving) {
    return saving ? chooseSaveFile(&d, "Экспорт справочника", "справочник.csv", "CSV (*.csv)")
                  : chooseOpenFile(&d, "Импорт в справочник", {}, "CSV (*.csv)");
  };
  runCatalogue(d);
}

}  // namespace tarikon::gui
