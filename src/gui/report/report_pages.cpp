/*
 * Lays out the composite report HTML once in a QTextDocument whose paint device is an 8×8 image
 * set to kLayoutDpi, and whose page size is the text area, so each document page is one body-high
 * slice. paintPage shifts and clips the layout to one slice and adds the heading and page number.
 * paintAll, pageImage and writePdf only scale that drawing to their device. find and pageOf map
 * search hits to pages, and placeFigures swaps marked images for objects drawn by the caller's
 * painter.
 */
#include "gui/report/report_pages.h"

#include <QBuffer>

#include "io/safe_file.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPen>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>
#include <QTextLayout>
#include <cmath>

namespace tarikon::gui {
namespace {

constexpr double kMmPerInch = 25.4;
// Millimetres to layout units: 25.4 mm gives 300 units, and the 210 mm A4 width gives about
// 2480.3.
double mm(double v) { return v * ReportPages::kLayoutDpi / kMmPerInch; }

// The content of <meta name="NAME" content="…"/> in the document's head, unescaped.
QString metaContent(const QString& html, const QString& name) {
  // The name must be followed by a double-quoted content attribute in that order; with no match
  // the result is an empty string.
  const QRegularExpression re(QStringLiteral("<meta name=\"%1\" content=\"([^\"]*)\"").arg(name));
  const QRegularExpressionMatch m = re.match(html);
  if (!m.hasMatch()) return {};
  QString v = m.captured(1);
  v.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  v.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  v.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  // &amp; is replaced last so that "&amp;lt;" becomes "&lt;" and not "<".
  v.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return v;
}

// 8 pt in layout units.
QFont smallFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  // 8 pt at 300 dpi is 8·300/72 ≈ 33.3, rounded to a 33-pixel font.
  f.setPixelSize(static_cast<int>(std::lround(8.0 * ReportPages::kLayoutDpi / 72)));
  return f;
}
// The object type and two properties that carry a figure's width and height in layout units.
constexpr int kFigureObject = QTextFormat::UserObject + 22;
constexpr int kFigureWidth = QTextFormat::UserProperty + 1, kFigureHeight = QTextFormat::UserProperty + 2;
const QString kFigureName = QStringLiteral("tarikon-figure:curves");

// A figure in the text: the size its format states, drawn by the painter function.
class FigureObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  explicit FigureObject(FigurePainter paint) : paint_(std::move(paint)) {}
  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& f) override {
    // The layout reserves exactly the size stored in the object's format.
    return {f.doubleProperty(kFigureWidth), f.doubleProperty(kFigureHeight)};
  }
  void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
    if (paint_) paint_(*p, rect);
  }

 private:
  FigurePainter paint_;
};

}  // namespace

QString reportStyleSheet() {
  return QStringLiteral(
      "body { font-family: 'DejaVu Sans', 'FreeSans', sans-serif; font-size: 10pt; color: black; }"
      "pre, .mono { font-family: 'DejaVu Sans Mono', 'FreeMono', monospace; font-size: 9.5pt; }"
      "table.kt { border-collapse: collapse; }"
      "table.kt td { border: 1px solid black; padding: 3px; text-align: center; vertical-align: middle; font-size: 9pt; }"
      // Rows of several lines may be split by a page break: their figures stand on the first line.
      "table.tall td { vertical-align: top; }");
}

ReportPages::ReportPages(const QString& compositeHtml, FigurePainter figure)
    : headerLeft_(metaContent(compositeHtml, QStringLiteral("page-header-left"))),
      headerRight_(metaContent(compositeHtml, QStringLiteral("page-header-right"))),
      device_(std::make_unique<QImage>(8, 8, QImage::Format_RGB32)),
      doc_(std::make_unique<QTextDocument>()) {
  // 300 dpi is about 11811 dots per metre; this is set before the device is given to the layout,
  // so fonts and lengths are measured at that resolution.
  const int dpm = static_cast<int>(std::lround(kLayoutDpi / kMmPerInch * 1000));
  device_->setDotsPerMeterX(dpm);
  device_->setDotsPerMeterY(dpm);
  doc_->documentLayout()->setPaintDevice(device_.get());
  // The default style sheet must be set before setHtml to apply to the parsed HTML.
  doc_->setDefaultStyleSheet(reportStyleSheet());
  QFont base(QStringLiteral("DejaVu Sans"));
  base.setPointSizeF(10);
  doc_->setDefaultFont(base);
  doc_->setDocumentMargin(0);
  doc_->setHtml(compositeHtml);
  // Pages of the document are body-sized, so page n covers y from n·3035.4 to (n+1)·3035.4 layout
  // units.
  doc_->setPageSize(bodyRect().size());
  if (figure) placeFigures(std::move(figure));
}

void ReportPages::placeFigures(FigurePainter figure) {
  // The figure's image becomes an object of the same place, as wide as the text and in the
  // chart's proportions.
  auto handler = std::make_unique<FigureObject>(std::move(figure));
  // The handler is registered by raw pointer; figureHandler_ keeps it alive with the document.
  doc_->documentLayout()->registerHandler(kFigureObject, handler.get());
  // A 2126-unit-wide body gives figures about 2083.5 wide and 1166.8 high.
  const double width = bodyRect().width() * 0.98;
  std::vector<std::pair<int, int>> places;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat f = frag.charFormat();
      // Places are only gathered here; formats are changed in a second loop so the walk is not
      // over fragments being rewritten.
      if (f.isImageFormat() && f.toImageFormat().name() == kFigureName) places.emplace_back(frag.position(), frag.length());
    }
  QTextCharFormat object;
  object.setObjectType(kFigureObject);
  object.setProperty(kFigureWidth, width);
  object.setProperty(kFigureHeight, width * 0.56);
  for (const auto& [at, length] : places) {
    QTextCursor c(doc_.get());
    c.setPosition(at);
    c.setPosition(at + length, QTextCursor::KeepAnchor);
    c.setCharFormat(object);
  }
  figureHandler_ = std::move(handler);
}

ReportPages::~ReportPages() = default;

QRectF ReportPages::bodyRect() const {
  return QRectF(mm(kLeftMm), mm(kTopMm + kHeaderMm), mm(kPageWidthMm - kLeftMm - kRightMm),
                mm(kPageHeightMm - kTopMm - kHeaderMm - kBottomMm));
}

QSizeF ReportPages::pageSize() const { return {mm(kPageWidthMm), mm(kPageHeightMm)}; }

// An empty document still counts as one page.
int ReportPages::pageCount() const { return std::max(1, doc_->pageCount()); }

void ReportPages::paintPage(QPainter& p, int page, const QTextCursor& found) const {
  const QRectF body = bodyRect();
  p.save();
  p.translate(body.topLeft());
  // After these two shifts, document y = page·bodyHeight lands at the body's top; for page 2 the
  // slice 6070.9–9106.3 is shown.
  p.translate(0, -page * body.height());
  const QRectF view(0, page * body.height(), body.width(), body.height());
  // The clip is given in document coordinates because the translation is already applied.
  p.setClipRect(view);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = view;
  ctx.palette.setColor(QPalette::Text, Qt::black);
  if (!found.isNull() && found.hasSelection()) {
    QAbstractTextDocumentLayout::Selection sel;
    sel.cursor = found;
    sel.format.setBackground(QColor(255, 230, 0));
    ctx.selections.append(sel);
  }
  doc_->documentLayout()->draw(&p, ctx);
  p.restore();
  // The heading line of every page, and the page number centred under the text.
  p.save();
  p.setFont(smallFont());
  p.setPen(Qt::black);
  const QRectF head(body.left(), mm(kTopMm), body.width(), mm(kHeaderMm - 2));
  p.drawText(head, Qt::AlignLeft | Qt::AlignTop, headerLeft_);
  p.drawText(head, Qt::AlignRight | Qt::AlignTop, headerRight_);
  p.setPen(QPen(Qt::black, mm(0.2)));
  // The rule under the heading lies 2 mm above the text area, at 20 mm from the top.
  p.drawLine(QPointF(body.left(), mm(kTopMm + kHeaderMm - 2)), QPointF(body.right(), mm(kTopMm + kHeaderMm - 2)));
  const QRectF foot(body.left(), body.bottom() + mm(4), body.width(), mm(6));
  // Text such as "Страница 1 из 3", 4 mm below the text area.
  p.drawText(foot, Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pageCount()));
  p.restore();
}

bool ReportPages::paintAll(QPagedPaintDevice& device) const {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter p;
  if (!p.begin(&device)) return false;
  // The device's page in its own units: the layout scaled to it.
  const QRect target = p.viewport();
  // The smaller ratio keeps A4 proportions; a page about 9921 device pixels wide, at 1200 dpi,
  // gives a scale of about 4.
  const double scale = std::min(target.width() / pageSize().width(), target.height() / pageSize().height());
  for (int i = 0; i < pageCount(); ++i) {
    // A new sheet is opened before every page but the first; a failed one stops the drawing.
    if (i > 0 && !device.newPage()) return false;
    p.save();
    p.scale(scale, scale);
    paintPage(p, i);
    p.restore();
  }
  return p.end();
}

QString ReportPages::writePdf(const std::filesystem::path& file, const QString& title) const {
  // Drawn in memory, then written as every file of the program is: the old file stays whole
  // until the new one is complete on disk.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own scope and is gone before the buffer's bytes are read.
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Тарикон"));
    // Returning here leaves any existing file untouched.
    if (!paintAll(pdf)) return QStringLiteral("отчет не удалось нарисовать");
  }
  const QByteArray& bytes = buffer.data();
  const io::SaveOutcome o =
      io::writeFileAtomic(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // An empty string means the file was saved; otherwise the save's reason is passed on.
  return o.status == io::SaveStatus::Saved ? QString() : QString::fromStdString(o.reason);
}

QImage ReportPages::pageImage(int page, double dpi, const QTextCursor& found) const {
  const double scale = dpi / kLayoutDpi;
  // At 150 dpi the scale is 0.5 and the image is 1241×1754, each side rounded up.
  QImage img(QSize(static_cast<int>(std::ceil(pageSize().width() * scale)),
                   static_cast<int>(std::ceil(pageSize().height() * scale))),
             QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(dpi / kMmPerInch * 1000));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale, scale);
  paintPage(p, page, found);
  return img;
}

QTextCursor ReportPages::find(const QString& text, const QTextCursor& from) const {
  if (text.isEmpty()) return {};
  // A null `from` searches from the document's start; otherwise the search continues from `from`.
  return from.isNull() ? doc_->find(text, 0) : doc_->find(text, from);
}

int ReportPages::pageOf(const QTextCursor& c) const {
  if (c.isNull()) return 0;
  const QTextBlock block = c.block();
  const QRectF br = doc_->documentLayout()->blockBoundingRect(block);
  double y = br.top();
  if (const QTextLayout* layout = block.layout()) {
    // The line is found from the hit's start offset inside its block, so a hit deep in a long
    // paragraph is placed by its own line.
    const QTextLine line = layout->lineForTextPosition(c.selectionStart() - block.position());
    if (line.isValid()) y += line.y();
  }
  // For example, y = 4000 over a body 3035.4 high gives page 1; the clamp keeps the result within
  // the existing pages.
  return std::clamp(static_cast<int>(y / bodyRect().height()), 0, pageCount() - 1);
}

}  // namespace tarikon::gui

#include "report_pages.moc"
