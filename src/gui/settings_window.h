#pragma once
// TForm1 "Настройка": the program-wide options and the users. Its files live in Kvoc under the
// start directory (io/settings.h); the window edits a Settings record the main window owns.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "io/settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tarikon::gui {

class SettingsWindow : public QDialog {
  Q_OBJECT
 public:
  SettingsWindow(std::filesystem::path startDir, io::Settings& settings, QWidget* parent = nullptr);

  // LoadSettings: the settings file and the users file into the window; a problem of the
  // settings file is returned ("" when none).
  std::string LoadSettings();
  // SaveSettings: the window's controls into the record and the file; "" or the reason.
  std::string SaveSettings();
  void DefaultSettings();
  // The window into the record (without writing).
  void collect();
  // The record into the window's controls.
  void present();

  // Messages for the user (a refused user name, a file that cannot be written).
  std::function<void(const QString&)> showMessage;
  // Tells the main window the numbering mode (NomerR shown and editable only for "Произвольная").
  std::function<void(int numer)> onNumer;

  // Handlers named after their controls.
  void TipZapClick();
  void NumerChange();
  void NamePolChange();
  void Button5Click();    // "Добавить нового пользователя"
  void NameNewPolChange();
  void Button6Click();    // "Сохранить" the new user
  void Button9Click();    // "Отмена"
  void Button1Click();    // "Сохранить настройки"
  void Button2Click();    // "Закрыть"
  void Button4Click();    // "По умолчанию"
  void RenameUserClick(); // "Переименовать…"
  void DeleteUserClick(); // "Удалить…"

  // Questions and new names for the users; dialogs by default, tests answer them.
  std::function<bool(const QString& question)> confirm;
  std::function<QString(const QString& current)> askName;

  const std::vector<std::string>& users() const { return users_; }
  // Who signs the report: the saved card of the user selected ("" and "" when none is).
  io::UserCard signatory() const;
  // An edited position or name of the user shown is saved, or, when `ask` and the user answers
  // "Нет", dropped (the saved texts come back). False only when saving failed (told).
  bool keepCard(bool ask = true);
  // The users file or a user's card that exists but could not be read, while there was no one
  // to tell yet (the window reads them when it is made): the start-up shows these.
  std::vector<std::string> takeUnreadFiles() { return std::exchange(unreadFiles_, {}); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // A file that could not be read: told at once, or kept for takeUnreadFiles.
  void tellUnread(const std::string& message);
  std::vector<std::string> unreadFiles_;
  std::filesystem::path startDir_;
  io::Settings& s_;
  std::vector<std::string> users_;
  // The user whose card Edit1 and Edit2 show, and whether those texts were edited since.
  QString shownUser_;
  bool cardEdited_ = false;
  QCheckBox* tipZap_;
  QLineEdit* nameFileZap_;
  QPushButton* button3_;
  QLineEdit* companyCatalogue_;
  QPushButton* companyBrowse_;
  QCheckBox* tipPos_;
  QCheckBox* tipSavePath_;
  QComboBox* numer_;
  QComboBox* separator_;
  // The page "Отчет": the organisation, who signs, the sections.
  QLineEdit* orgName_;
  QLineEdit* orgDepartment_;
  QLineEdit* orgAddress_;
  QComboBox* author_;
  QComboBox* checker_;
  QComboBox* approver_;
  std::vector<QCheckBox*> sections_;  // in the order of report::kSectionNames
  // The signers' lists: the users, after the first item ("по умолчанию" or "нет"); a name the
  // settings hold that is no longer a user stays shown, marked, until another is chosen.
  // With `keepShown` the choices shown stay (a renamed user follows its new name).
  void fillSigners(bool keepShown = false, const std::string& renamedFrom = {}, const std::string& renamedTo = {});
  QPushButton* renameUser_;
  QPushButton* deleteUser_;
  QComboBox* namePol_;
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QCheckBox* nameUmolch_;
  QPushButton* button5_;
  QGroupBox* polBox_;
  QLineEdit* nameNewPol_;
  QLineEdit* edit3_;
  QLineEdit* edit4_;
  QPushButton* button6_;
  QPushButton* button9_;
};

}  // namespace tarikon::gui
