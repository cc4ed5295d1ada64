/*
 * Ties every input's widget, and all its descendants, to the input's name and filters their
 * events. A tooltip request over any of them shows that input's tooltip, which is built afresh
 * from the current marks, the hint and the help text. setMarks compares the new marks with the
 * shown ones, so only the fields whose marked state changes gain or lose their frame, and the page
 * marks are passed on to the view.
 */
#include "gui/field_guide.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include "gui/form_view.h"
#include "help/help.h"

namespace tarikon::gui {

FieldGuide::FieldGuide(FormView& view, const form::Form& form, char sep, QObject* parent)
    : QObject(parent), view_(view), form_(form), sep_(sep) {}

void FieldGuide::attach() {
  for (const auto& cp : form_.controls()) {
    if (!form::isInput(cp->kind())) continue;
    QWidget* w = view_.widget(cp->name());
    if (!w) continue;
    const QString name = QString::fromStdString(cp->name());
    // The widget and its parts: the radio buttons of a choice, the cells (viewport) of a grid.
    QList<QWidget*> parts = w->findChildren<QWidget*>();
    parts.prepend(w);
    for (QWidget* p : parts) {
      owner_.insert(p, name);
      p->installEventFilter(this);
    }
  }
}

std::string FieldGuide::controlOf(const QWidget* w) const {
  // Walks up through the parents, so a widget created after attach still resolves through its
  // nearest registered ancestor.
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    auto it = owner_.find(p);
    if (it != owner_.end()) return it.value().toStdString();
  }
  return {};
}

QString FieldGuide::toolTip(const std::string& name) const {
  QString tip;
  // The mark lines come first, then a blank line. For marks A and B with hint H the text is
  // "A\nB\n\nH\n" followed by the help.
  if (auto it = marks_.fields.find(name); it != marks_.fields.end()) {
    for (const std::string& line : it->second) tip += QString::fromStdString(line) + "\n";
    tip += "\n";
  }
  const form::Control& c = form_.at(name);
  if (!c.hint.empty()) tip += QString::fromStdString(c.hint) + "\n";
  return tip + QString::fromStdString(help::controlTip(form_, name, sep_));
}

bool FieldGuide::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto it = owner_.find(watched);
    if (it != owner_.end()) {
      auto* he = static_cast<QHelpEvent*>(event);
      QToolTip::showText(he->globalPos(), toolTipHtml(toolTip(it.value().toStdString())),
                         static_cast<QWidget*>(watched));
      // Returning true stops Qt's own tooltip from showing over the composed one.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QString FieldGuide::toolTipHtml(const QString& tip) {
  // Rich text, so that the tooltip wraps its long lines instead of running off the screen.
  QString html = "<div style='max-width: 460px'>";
  const QStringList lines = tip.split('\n');
  // Each line is escaped, then joined with <br>: "a\n<b" becomes "a<br>&lt;b".
  for (int i = 0; i < lines.size(); ++i) html += (i ? "<br>" : "") + lines[i].toHtmlEscaped();
  return html + "</div>";
}

QString FieldGuide::frameStyle(const QWidget* w) {
  return QString("#%1 { border: 2px solid #d00000; }").arg(w->objectName());
}

void FieldGuide::frame(const std::string& name, bool on) {
  QWidget* w = view_.widget(name);
  if (!w) return;
  // Taking the style sheet away again leaves the widget (and its parts, a grid's heading) with
  // the application's font instead of the window's: the font it had is given back.
  constexpr const char* kOwnFont = "tarikonFontBeforeFrame";
  if (on) {
    // The font is saved only on the first framing, so framing again never records the style
    // sheet's font in its place.
    if (!w->property(kOwnFont).isValid())
      w->setProperty(kOwnFont, w->testAttribute(Qt::WA_SetFont) ? QVariant(w->font()) : QVariant(QFont()));
    w->setStyleSheet(frameStyle(w));
    return;
  }
  w->setStyleSheet(QString());
  if (const QVariant font = w->property(kOwnFont); font.isValid()) {
    w->setFont(font.value<QFont>());
    // The property is cleared so that the next framing saves the font anew.
    w->setProperty(kOwnFont, QVariant());
  }
}

void FieldGuide::setMarks(window::FieldMarks marks) {
  if (marks == marks_) return;
  // With old marks {A, B} and new marks {B, C}, A loses its frame, C gains one, and B is left
  // alone. B's tooltip still shows its new lines, because it reads marks_.
  for (const auto& [name, lines] : marks_.fields)
    if (!marks.fields.contains(name)) frame(name, false);
  for (const auto& [name, lines] : marks.fields)
    if (!marks_.fields.contains(name)) frame(name, true);
  view_.setPageMarks(marks.pages);
  // The assignment comes last because both loops compare against the old marks.
  marks_ = std::move(marks);
}

}  // namespace tarikon::gui
