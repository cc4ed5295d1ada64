#pragma once
// "Справка": one window for the help of a field, of a numbered message and the guide shipped in
// share/tarikon/help (contents and search). The texts come from the core's help (help/help.h); a
// message number in a field's help leads to the message's help, a field in a message's help to
// the field itself.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace tarikon::gui {

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  HelpWindow(const form::Form& form, char sep, QWidget* parent = nullptr);

  // Where the guide is looked for (help/guide.html in the first folder holding it).
  void setFolders(std::vector<std::filesystem::path> folders);

  void showControl(const std::string& name);
  void showMessage(int n);
  // The guide, at the section of `anchor` ("" for its top).
  void showGuide(const QString& anchor = {});

  // What is shown: "field:NAME", "message:N" or "guide".
  const QString& subject() const { return subject_; }
  QTextBrowser* text() const { return text_; }
  // Finds `what` in the shown text after the cursor (wrapping round); false when it is not there.
  bool find(const QString& what);

 signals:
  // A field named in a message's help was chosen.
  void fieldRequested(const QString& name);

 private:
  void present();
  void followLink(const QUrl& url);
  void fillContents();

  const form::Form& form_;
  char sep_;
  std::vector<std::filesystem::path> folders_;
  std::optional<QString> guideHtml_;  // read once
  QString subject_;
  QListWidget* contents_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* searchNote_ = nullptr;
  QTextBrowser* text_ = nullptr;
};

// The guide's text, or nullopt when no folder holds it.
std::optional<QString> readGuide(const std::vector<std::filesystem::path>& folders);

}  // namespace tarikon::gui
