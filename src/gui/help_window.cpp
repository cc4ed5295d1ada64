/*
 * Builds the help dialog: a search row over a splitter holding a contents list and a text browser.
 * Help for fields and messages comes from the core as plain text, which helpHtml turns into HTML
 * with "message:", "field:" and "guide:" links that followLink routes back into this class or out
 * through fieldRequested. The guide is read lazily from the first folder that holds it and cached
 * in guideHtml_ until setFolders drops it, and its second-level headings fill the contents list.
 * subject_ records what is shown, so showGuide reloads the guide only when another subject was
 * displayed.
 */
#include "gui/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "calc/messages.h"
#include "help/help.h"
#include "io/safe_file.h"

namespace tarikon::gui {

namespace {

// Joined to each folder given to readGuide.
constexpr const char* kGuideFile = "help/guide.html";
// Put in place of the guide when no folder holds it; it has no second-level heading, so the
// contents list stays empty.
constexpr const char* kNoGuide =
    "<p>Руководство не найдено (share/tarikon/help/guide.html). Необходимо переустановить программу.</p>";

// The core's plain text as HTML: paragraphs, the first line as the heading, "N. …" lines of the
// checks linked to their message, "(Name)" at the end of a line linked to its field.
QString helpHtml(const std::string& text) {
  const QStringList lines = QString::fromStdString(text).split('\n');
  // A check line is two spaces, a number, ". " and text: "  12. Text" becomes a link to
  // "message:12" whose caption is the number.
  static const QRegularExpression check(R"(^  (\d+)\. (.*)$)");
  // A trailing space and a parenthesised identifier end a field line: "  Pressure (Pabs)" links
  // "field:Pabs" with the trimmed caption "Pressure".
  static const QRegularExpression field(R"(^(.*) \(([A-Za-z_][A-Za-z0-9_]*)\)$)");
  QString html;
  bool first = true;
  for (const QString& line : lines) {
    // Blank lines are dropped and do not use up the heading, so the heading is the first non-empty
    // line.
    if (line.isEmpty()) continue;
    if (first) {
      // Escaping makes any "<" or "&" in the core's text show literally instead of being read as
      // markup.
      html += "<h3>" + line.toHtmlEscaped() + "</h3>";
      first = false;
      continue;
    }
    if (const auto m = check.match(line); m.hasMatch()) {
      html += QString("<div style='margin-left:16px'><a href='message:%1'>%1</a>. %2</div>")
                  .arg(m.captured(1), m.captured(2).toHtmlEscaped());
    } else if (const auto f = field.match(line); f.hasMatch() && line.startsWith("  ")) {
      html += QString("<div style='margin-left:16px'><a href='field:%1'>%2</a></div>")
                  .arg(f.captured(2), f.captured(1).trimmed().toHtmlEscaped());
    } else {
      html += "<p>" + line.toHtmlEscaped() + "</p>";
    }
  }
  return html;
}

}  // namespace

std::optional<QString> readGuide(const std::vector<std::filesystem::path>& folders) {
  for (const auto& dir : folders) {
    std::string bytes;
    // A zero result counts as a successful read. The first folder that yields one wins, later
    // folders are not tried, and the bytes are decoded as UTF-8.
    if (io::readWholeFile(dir / kGuideFile, bytes) == 0) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  return std::nullopt;
}

HelpWindow::HelpWindow(const form::Form& form, char sep, QWidget* parent)
    : QDialog(parent), form_(form), sep_(sep) {
  setObjectName("HelpWindow");
  setWindowTitle("Справка — Тарикон");
  resize(900, 620);
  auto* lay = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout();
  search_ = new QLineEdit(this);
  search_->setObjectName("HelpSearch");
  search_->setPlaceholderText("Поиск (Enter — следующее)");
  search_->setClearButtonEnabled(true);
  searchNote_ = new QLabel(this);
  searchNote_->setObjectName("HelpSearchNote");
  searchRow->addWidget(new QLabel("Найти:", this));
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchNote_);
  lay->addLayout(searchRow);

  auto* split = new QSplitter(Qt::Horizontal, this);
  contents_ = new QListWidget(split);
  contents_->setObjectName("HelpContents");
  contents_->setWordWrap(true);
  text_ = new QTextBrowser(split);
  text_->setObjectName("HelpText");
  // The browser does not follow links itself: anchorClicked goes to followLink, which understands
  // the custom schemes.
  text_->setOpenLinks(false);
  split->setStretchFactor(1, 1);
  split->setSizes({260, 640});
  lay->addWidget(split, 1);

  // Enter searches on from the current cursor, so pressing it again steps to the next match.
  connect(search_, &QLineEdit::returnPressed, this, [this] { find(search_->text()); });
  // Each edit restarts from the top, so the first match of the new text is found. Emptying the
  // field only clears the note.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) {
    text_->moveCursor(QTextCursor::Start);
    if (!t.isEmpty()) find(t);
    else searchNote_->clear();
  });
  connect(text_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
  // Activation (keyboard or double-click) and a single click both open the section whose anchor id
  // is kept under Qt::UserRole.
  connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    showGuide(item->data(Qt::UserRole).toString());
  });
  connect(contents_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    showGuide(item->data(Qt::UserRole).toString());
  });
}

void HelpWindow::setFolders(std::vector<std::filesystem::path> folders) {
  folders_ = std::move(folders);
  // Clearing both the cache and the list makes the next fillContents read the guide again from the
  // new folders.
  guideHtml_.reset();
  contents_->clear();
}

void HelpWindow::fillContents() {
  // A filled list means the guide was already read and parsed.
  if (contents_->count() > 0) return;
  if (!guideHtml_) guideHtml_ = readGuide(folders_).value_or(QString(kNoGuide));
  // The guide's sections: its headings of the second level, each with its anchor.
  static const QRegularExpression heading(R"re(<h2 id="([^"]+)">(.*?)</h2>)re");
  for (auto it = heading.globalMatch(*guideHtml_); it.hasNext();) {
    const auto m = it.next();
    // A throwaway document turns the caption's inline markup and entities into plain text for the
    // list item.
    QTextDocument plain;
    plain.setHtml(m.captured(2));
    auto* item = new QListWidgetItem(plain.toPlainText(), contents_);
    item->setData(Qt::UserRole, m.captured(1));
  }
}

void HelpWindow::present() {
  fillContents();
  searchNote_->clear();
  // raise and activateWindow bring the dialog forward when it is already open behind the main
  // window.
  show();
  raise();
  activateWindow();
}

void HelpWindow::showControl(const std::string& name) {
  subject_ = "field:" + QString::fromStdString(name);
  // The appended link has an empty anchor, so it opens the guide at its top.
  text_->setHtml(helpHtml(help::controlHelp(form_, name, sep_)) +
                 "<p><a href='guide:'>Руководство</a></p>");
  present();
}

void HelpWindow::showMessage(int n) {
  // Numbers out of range are ignored without showing the window. A link such as "message:x"
  // reaches here as 0 through toInt.
  if (n < 1 || n > calc::kMessageCount) return;
  subject_ = "message:" + QString::number(n);
  text_->setHtml(helpHtml(help::messageHelp(form_, n, sep_)) + "<p><a href='guide:'>Руководство</a></p>");
  present();
}

void HelpWindow::showGuide(const QString& anchor) {
  fillContents();
  // The guide's HTML is set only when another subject is shown, so jumping between sections does
  // not parse it again.
  if (subject_ != "guide") {
    subject_ = "guide";
    text_->setHtml(*guideHtml_);
  }
  if (anchor.isEmpty()) text_->moveCursor(QTextCursor::Start);
  else text_->scrollToAnchor(anchor);
  present();
}

bool HelpWindow::find(const QString& what) {
  if (what.isEmpty()) return false;
  // find searches forward from the cursor and selects the match, leaving the cursor after it.
  bool found = text_->find(what);
  if (!found) {
    // After a miss the search restarts at the top, so it wraps round once. A second miss means the
    // text is absent.
    text_->moveCursor(QTextCursor::Start);  // from the top again
    found = text_->find(what);
  }
  searchNote_->setText(found ? QString() : "не найдено");
  return found;
}

void HelpWindow::followLink(const QUrl& url) {
  // The prefixes are stripped by length: 8 characters for "message:", 6 for "field:" and "guide:".
  // For example, "message:12" shows message 12. Any other scheme is ignored.
  const QString s = url.toString();
  if (s.startsWith("message:")) showMessage(s.mid(8).toInt());
  else if (s.startsWith("field:")) emit fieldRequested(s.mid(6));
  else if (s.startsWith("guide:")) showGuide(s.mid(6));
}

}  // namespace tarikon::gui
