#pragma once
// The control-point table inside GroupBox1: 7 × 10 cells and four headers at the places the
// window fixes for them (an upper row taller when its header needs it to be shown whole),
// filled from the latest pass.
#include <QLabel>
#include <QWidget>
#include <array>

#include "calc/result.h"

namespace tarikon::gui {

class ControlPointTable : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCols = calc::ControlPointCells::kCols;
  static constexpr int kRows = calc::ControlPointCells::kRows;

  explicit ControlPointTable(QWidget* parent = nullptr);

  void show(const calc::ControlPointCells& cells);
  QLabel* cell(int col, int row) const { return cells_[static_cast<std::size_t>(row * kCols + col)]; }
  QLabel* header(int i) const { return headers_[static_cast<std::size_t>(i)]; }

  // Ctrl+C: the table, tab-separated, to the clipboard.
  void copyToClipboard() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // The outer border of the table: a sunken cell draws its right and bottom edges light, which
  // vanish on the page at the last column and row.
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kUpperRows = 4;  // the condition values and the units
  QRect cellRect(int col, int row) const;
  QRect headerRect(int i) const;
  // Places the cells and headers, the upper rows as tall as their headers need.
  void layOut();

  std::array<int, kUpperRows> grow_{};  // pixels the upper rows are taller than their places
  std::array<QLabel*, kCols * kRows> cells_{};
  std::array<QLabel*, 4> headers_{};
  calc::ControlPointCells shown_;
};

}  // namespace tarikon::gui
