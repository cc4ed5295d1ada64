/*
 * Fits Qt's file dialog to the program's layout and picks files or folders through it. The three
 * choosers share one helper that builds a modal dialog, sizes it with fitFileList, and returns the
 * first selected path or an empty string.
 */
#include "gui/file_choice.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace tarikon::gui {

// Qt's own dialog would list the files with a narrow name column and cut the names and dates.
// The kind column goes: the list shows points (*.dU) and folders, told apart by their icons.
void fitFileList(QFileDialog& d) {
  constexpr int kWidth = 1000, kHeight = 540;
  constexpr int kKindColumn = 2;
  QRect room(0, 0, kWidth, kHeight);
  if (const QScreen* s = QGuiApplication::primaryScreen()) room = s->availableGeometry();
  // The dialog grows to at least 1000×540 but never past the screen's free area: on a 1280×720
  // screen a 600×400 dialog becomes 1000×540, and on an 800×600 screen it becomes 800×540.
  d.resize(std::min(std::max(d.width(), kWidth), room.width()), std::min(std::max(d.height(), kHeight), room.height()));
  if (auto* tree = d.findChild<QTreeView*>("treeView")) {
    QHeaderView* h = tree->header();
    h->setStretchLastSection(false);
    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // Set after the loop, so the name column takes whatever width the content-sized columns leave.
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    if (h->count() > kKindColumn) h->hideSection(kKindColumn);
  }
  auto* places = d.findChild<QListView*>("sidebar");
  auto* split = d.findChild<QSplitter*>("splitter");
  if (places && split && split->count() == 2) {
    // The places list needs its widest entry, its frame on both sides and room for a scroll bar,
    // so no name is cut when one appears.
    const int need = places->sizeHintForColumn(0) + 2 * places->frameWidth() + places->verticalScrollBar()->sizeHint().width();
    // The file pane gets the rest, but never less than the places list.
    split->setSizes({need, std::max(d.width() - need, need)});
  }
}

namespace {

QString chosen(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
               QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
  QFileDialog d(parent, title, dir, filter);
  d.setAcceptMode(mode);
  d.setFileMode(files);
  if (files == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
  fitFileList(d);
  // A cancelled dialog, or one with nothing selected, gives an empty string.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().front();
}

}  // namespace

QString chooseOpenFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
  return chosen(parent, title, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString chooseSaveFile(QWidget* parent, const QString& title, const QString& proposed, const QString& filter) {
  return chosen(parent, title, proposed, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) {
  return chosen(parent, title, dir, {}, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

}  // namespace tarikon::gui
