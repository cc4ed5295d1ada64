#pragma once
// The catalogue of instrument types in the main window: on every instrument page
// "Выбрать из справочника…" and "Сохранить в справочник…", and the menu item
// "Справочник средств измерений…". Applying an entry is one step of the history, named by the
// type, made of user edits of the page's fields (their rules run as if typed).
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "catalogue/kinds.h"
#include "catalogue/library.h"

class QAction;
class QDialog;
class QPushButton;

namespace tarikon::gui {

class MainWindow;
class CatalogueChooser;
class CatalogueEntryDialog;
class CatalogueWindow;

class CatalogueActions : public QObject {
  Q_OBJECT
 public:
  explicit CatalogueActions(MainWindow& w);

  // The user's catalogue (by default in the user's data folder) and the company's ("" none): by
  // default the one the settings of the start directory name, read each time the catalogue is
  // opened, so that a file named in "Настройка" serves at once.
  std::filesystem::path userFile;
  std::function<std::filesystem::path()> companyFile;
  std::unique_ptr<catalogue::Library> open(catalogue::Store::Access userAccess) const;

  // Applies the entry to its page as one step of the history; "" or why nothing changed.
  std::string apply(const catalogue::Entry& e);
  // "Выбрать из справочника…", "Сохранить в справочник…" of the kind's page.
  void choose(const catalogue::KindDef& k);
  void save(const catalogue::KindDef& k);
  // "Справочник средств измерений…".
  void showCatalogue();

  QPushButton* chooseButton(const std::string& kind) const;
  QPushButton* saveButton(const std::string& kind) const;
  QAction* menuItem() const { return menuItem_; }

  // How the dialogs run (modal by default); tests look at them and answer.
  std::function<bool(CatalogueChooser&)> runChooser;
  std::function<bool(CatalogueEntryDialog&)> runSave;
  std::function<void(CatalogueWindow&)> runCatalogue;
  std::function<void(const QString&)> tell;

 private:
  MainWindow& w_;
  std::map<std::string, QPushButton*> choose_, save_;
  QAction* menuItem_ = nullptr;
};

}  // namespace tarikon::gui
