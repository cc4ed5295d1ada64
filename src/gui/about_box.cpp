/*
 * Builds the fixed-size, always-on-top About dialog: a sunken panel holding the emblem at twice
 * its size, the bold enlarged name and a version row, spaced by stretches. Each time the dialog is
 * shown, the interface font is applied and the version label is filled from TARIKON_VERSION.
 * showOver centres the dialog over another window, then shows, raises and activates it.
 */
#include "gui/about_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/emblem.h"
#include "gui/interface_font.h"

namespace tarikon::gui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm3");
  setWindowTitle("О программе");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  setFixedSize(412, 359);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  outer->addWidget(panel);

  auto* lay = new QVBoxLayout(panel);
  lay->setContentsMargins(16, 24, 16, 24);
  lay->setSpacing(10);
  // A stretch of 2 above and 3 below keeps the content a little above the middle of the panel.
  lay->addStretch(2);
  auto* image = new EmblemView(panel);
  image->setFixedSize(2 * kEmblemWidth, 2 * kEmblemHeight);
  lay->addWidget(image, 0, Qt::AlignHCenter);
  lay->addSpacing(8);

  auto* name = new QLabel("\"Тарикон\"", panel);
  name->setObjectName("Label1");
  QFont bold = name->font();
  bold.setBold(true);
  // Scales whatever point size the label inherits by 1.8 rather than setting a fixed size.
  bold.setPointSizeF(bold.pointSizeF() * 1.8);
  name->setFont(bold);
  lay->addWidget(name, 0, Qt::AlignHCenter);

  auto* versionRow = new QHBoxLayout();
  versionRow->setSpacing(0);
  versionRow->addStretch(1);
  auto* label2 = new QLabel("Версия ", panel);
  label2->setObjectName("Label2");
  label3_ = new QLabel("Номер", panel);
  label3_->setObjectName("Label3");
  versionRow->addWidget(label2);
  versionRow->addWidget(label3_);
  versionRow->addStretch(1);
  lay->addLayout(versionRow);
  lay->addStretch(3);
}

void AboutBox::showEvent(QShowEvent* e) {
  // The font is applied on every show, before the version text is set.
  applyInterfaceFont(this);
  label3_->setText(TARIKON_VERSION);
  QDialog::showEvent(e);
}

void AboutBox::showOver(QWidget* over) {
  // Centring uses the dialog's current fixed size; with a null `over` the dialog keeps its
  // position.
  if (over) move(over->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}

}  // namespace tarikon::gui
