// Draws the application icon, 128 x 128 and opaque: one large black brush-style character,
// 幻 ("illusion"), with thickened strokes on white, and faint grey concentric arcs over the upper
// part of the strokes. The brush face is AR PL UKai from Debian's fonts-arphic-ukai (Arphic
// Public License, which allows this use). The same outline is written twice: painted into a
// PNG, and as an SVG for desktops that scale icons.
// Usage: make_icon OUTPUT.png OUTPUT.svg [FONT-FILE]
//        (run through: cmake --build build --target assets)
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
constexpr auto kDefaultFont = "/usr/share/fonts/truetype/arphic/ukai.ttc";
constexpr int kSize = 128;
constexpr double kStrokeWidth = 3.5;
constexpr double kArcWidth = 1.4;
constexpr auto kArcColour = "#4a4a4a";
const QPointF kArcCentre(kSize * 0.5, kSize * 0.08);

// The arcs' radii, shared by both pictures.
QList<int> arcRadii() {
  QList<int> radii;
  for (int r = 8; r < 120; r += 7) {
    radii << r;
  }
  return radii;
}

// A path as SVG path data, with coordinates to two decimals: stable text for the same outline.
QByteArray svgPathData(const QPainterPath& path) {
  QByteArray d;
  auto number = [](double v) { return QByteArray::number(v, 'f', 2); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      d += 'M' + number(e.x) + ' ' + number(e.y);
    } else if (e.isLineTo()) {
      d += 'L' + number(e.x) + ' ' + number(e.y);
    } else if (e.isCurveTo()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      d += 'C' + number(e.x) + ' ' + number(e.y) + ' ' + number(c2.x) + ' ' + number(c2.y) + ' ' +
           number(end.x) + ' ' + number(end.y);
      i += 2;
    }
  }
  return d;
}

QByteArray fillRule(const QPainterPath& path) {
  return path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd";
}

// The same drawing as the PNG: white field, the glyph filled and outlined with a round pen,
// and the arcs clipped to the strokes' upper part.
QByteArray iconSvg(const QPainterPath& glyph, const QPainterPath& arcArea) {
  QByteArray svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
      "viewBox=\"0 0 128 128\">\n";
  svg += "<defs><clipPath id=\"arcs\"><path clip-rule=\"" + fillRule(arcArea) + "\" d=\"" +
         svgPathData(arcArea) + "\"/></clipPath></defs>\n";
  svg += "<rect width=\"128\" height=\"128\" fill=\"#ffffff\"/>\n";
  svg += "<path fill=\"#000000\" fill-rule=\"" + fillRule(glyph) +
         "\" stroke=\"#000000\" stroke-width=\"" + QByteArray::number(kStrokeWidth) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"" + svgPathData(glyph) +
         "\"/>\n";
  svg += "<g clip-path=\"url(#arcs)\" fill=\"none\" stroke=\"" + QByteArray(kArcColour) +
         "\" stroke-width=\"" + QByteArray::number(kArcWidth) + "\">\n";
  for (int r : arcRadii()) {
    svg += "<circle cx=\"" + QByteArray::number(kArcCentre.x()) + "\" cy=\"" +
           QByteArray::number(kArcCentre.y()) + "\" r=\"" + QByteArray::number(r) + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.png OUTPUT.svg [FONT-FILE]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString fontFile = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(kDefaultFont);
  const int id = QFontDatabase::addApplicationFont(fontFile);
  if (id < 0) {
    std::fprintf(stderr, "make_icon: cannot load %s (apt-get install fonts-arphic-ukai)\n",
                 qPrintable(fontFile));
    return 1;
  }
  QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
  font.setPixelSize(118);
  font.setHintingPreference(QFont::PreferNoHinting);

  // The glyph as a path, centred on its own bounding box.
  QPainterPath glyph;
  glyph.addText(0, 0, font, QStringLiteral(u"幻"));
  const QRectF box = glyph.boundingRect();
  glyph.translate(QPointF(kSize / 2.0, kSize / 2.0) - box.center());

  QImage icon(kSize, kSize, QImage::Format_RGB32);
  icon.fill(Qt::white);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen along the outline thickens the brush strokes.
  painter.setPen(QPen(Qt::black, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::black);
  painter.drawPath(glyph);

  // Concentric arcs, only where the strokes are, only in the upper part.
  QPainterPath strokes =
      QPainterPathStroker(QPen(Qt::black, kStrokeWidth)).createStroke(glyph) + glyph;
  QPainterPath upper;
  upper.addRect(0, 0, kSize, kSize * 0.45);
  const QPainterPath arcArea = strokes.intersected(upper);
  painter.setClipPath(arcArea);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(QLatin1String(kArcColour)), kArcWidth));
  for (int r : arcRadii()) {
    painter.drawEllipse(kArcCentre, r, r);
  }
  painter.end();

  if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  QFile svg(QString::fromLocal8Bit(argv[2]));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg(glyph, arcArea)) < 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
