#pragma once
// The windows of the catalogue of instrument types: choosing an entry for a page (search as you
// type, the entry's fields shown before it is applied), saving a page as an entry, and the
// catalogue itself ("Справочник средств измерений": list, edit, delete, import, export). They
// show and edit what the core's catalogue holds; applying an entry is the caller's.
#include <QDialog>

#include <functional>
#include <optional>

#include "catalogue/kinds.h"
#include "catalogue/library.h"
#include "form/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tarikon::gui {

// "Выбрать из справочника…": the entries of one kind.
class CatalogueChooser : public QDialog {
  Q_OBJECT
 public:
  CatalogueChooser(const catalogue::Library& lib, const catalogue::KindDef& kind, const form::Form& f,
                   QWidget* parent = nullptr);
  // The entry selected, with its fields (nothing when none is).
  std::optional<catalogue::Entry> selected() const { return selected_; }

  QLineEdit* search() const { return search_; }
  QTableWidget* list() const { return list_; }
  QTableWidget* fields() const { return fields_; }
  QPushButton* applyButton() const { return apply_; }
  // Fills the list for the search text (called as it is typed).
  void refill();

 private:
  void showSelected();

  const catalogue::Library& lib_;
  const catalogue::KindDef& kind_;
  const form::Form& form_;
  std::vector<catalogue::Entry> entries_;
  std::optional<catalogue::Entry> selected_;
  QLineEdit* search_ = nullptr;
  QTableWidget* list_ = nullptr;
  QTableWidget* fields_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* apply_ = nullptr;
};

// "Сохранить в справочник…" and the editing of an entry: its texts and the fields it holds.
class CatalogueEntryDialog : public QDialog {
  Q_OBJECT
 public:
  CatalogueEntryDialog(catalogue::Entry entry, const form::Form& f, const QString& title, QWidget* parent = nullptr);
  // The entry with the texts as typed.
  catalogue::Entry entry() const;

  QLineEdit* type() const { return type_; }
  QLineEdit* registerNo() const { return register_; }
  QLineEdit* maker() const { return maker_; }
  QLineEdit* source() const { return source_; }
  QTableWidget* fields() const { return fields_; }

 private:
  catalogue::Entry entry_;
  QLineEdit *type_ = nullptr, *register_ = nullptr, *maker_ = nullptr, *source_ = nullptr;
  QTableWidget* fields_ = nullptr;
};

// "Справочник средств измерений".
class CatalogueWindow : public QDialog {
  Q_OBJECT
 public:
  // `open` opens the catalogues afresh (the user's for changes).
  CatalogueWindow(std::function<std::unique_ptr<catalogue::Library>()> open, const form::Form& f,
                  QWidget* parent = nullptr);
  ~CatalogueWindow() override;

  QComboBox* kind() const { return kind_; }
  QLineEdit* search() const { return search_; }
  QTableWidget* list() const { return list_; }
  QTableWidget* fields() const { return fields_; }
  QLabel* problems() const { return problems_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* removeButton() const { return remove_; }

  void refill();
  // The actions of the buttons; tests call them with their answers.
  void editSelected();
  void removeSelected();
  void importFrom(const QString& file);
  void exportTo(const QString& file);
  // Questions and messages: a message box by default, tests answer them.
  std::function<bool(const QString& question)> ask;
  std::function<void(const QString& text)> tell;
  std::function<bool(CatalogueEntryDialog&)> runEditor;
  // The file to import from (false) or export to (true); "" when none was chosen.
  std::function<QString(bool save)> pickFile;

 private:
  const catalogue::Entry* current() const;
  void showSelected();

  std::function<std::unique_ptr<catalogue::Library>()> open_;
  std::unique_ptr<catalogue::Library> lib_;
  const form::Form& form_;
  std::vector<catalogue::Entry> entries_;
  QComboBox* kind_ = nullptr;
  QLineEdit* search_ = nullptr;
  QTableWidget* list_ = nullptr;
  QTableWidget* fields_ = nullptr;
  QLabel* problems_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton *edit_ = nullptr, *remove_ = nullptr;
};

// The fields of an entry as rows "where on the page" and "value as the page shows it".
void fillFieldTable(QTableWidget* t, const catalogue::Entry& e, const form::Form& f, bool editable = false);

}  // namespace tarikon::gui
