// Draws the application icon: one large black brush-style character, 幻 ("illusion"), with
// thickened strokes and faint grey concentric arcs over the upper part of the strokes, on a
// white outline that follows the character, edged in grey; transparent around it, so that it
// reads as a shape on a dark panel as on a light one. The brush face is AR PL UKai from Debian's
// fonts-arphic-ukai (Arphic Public License, which allows this use with a notice of the change
// in every changed file). The one drawing is written as an SVG for desktops that scale icons,
// and painted at each size the icon theme and the window use, from the same outline.
// Usage: make_icon ASSETS-DIR [FONT-FILE]   (writes icon.svg and icons/icon-SIZE.png)
//        (run through: cmake --build build --target assets)
#include <QDir>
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
constexpr int kSize = 128;  // the drawing's own units
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr double kStrokeWidth = 3.5;  // thickens the brush strokes
constexpr double kOutlineWidth = 15;  // the white around them
constexpr double kEdgeWidth = 18;     // the grey edge of the white
constexpr double kArcWidth = 1.4;
constexpr auto kArcColour = "#4a4a4a";
constexpr auto kEdgeColour = "#707070";
const QPointF kArcCentre(kSize * 0.5, kSize * 0.08);

// What the Arphic licence asks of a changed file: how and when it was changed.
constexpr auto kNotice =
    "Copyright 1999 Arphic Technology Co., Ltd.; changes copyright 2026 Zembrolt. "
    "Changed by Zembrolt in December 2026 from the glyph of U+5E7B in the AR PL UKai font "
    "(ukai.ttc, Debian package fonts-arphic-ukai): its outline thickened, overlaid with grey "
    "arcs, set on a white outline with a grey edge, and drawn as this icon by "
    "tools/make_icon.cpp. Distributed under the Arphic Public License; see the copyright file "
    "(/usr/share/doc/zembroltquorvane/copyright).";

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

// The glyph filled and outlined with a round pen of `width`, in `colour`: one layer of the
// drawing, in the PNGs as in the SVG.
struct Layer {
  const char* colour;
  double width;
};
constexpr Layer kLayers[] = {
    {kEdgeColour, kEdgeWidth}, {"#ffffff", kOutlineWidth}, {"#000000", kStrokeWidth}};

// The same drawing as the PNGs: the layers, then the arcs clipped to the strokes' upper part.
QByteArray iconSvg(const QPainterPath& glyph, const QPainterPath& arcArea) {
  QByteArray svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<!-- " + QByteArray(kNotice) + " -->\n";
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n";
  svg += "<defs><clipPath id=\"arcs\"><path clip-rule=\"" + fillRule(arcArea) + "\" d=\"" +
         svgPathData(arcArea) + "\"/></clipPath>\n";
  svg += "<path id=\"glyph\" fill-rule=\"" + fillRule(glyph) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"" + svgPathData(glyph) +
         "\"/></defs>\n";
  for (const Layer& layer : kLayers) {
    svg += "<use xlink:href=\"#glyph\" fill=\"" + QByteArray(layer.colour) + "\" stroke=\"" +
           QByteArray(layer.colour) + "\" stroke-width=\"" + QByteArray::number(layer.width) +
           "\"/>\n";
  }
  svg += "<g clip-path=\"url(#arcs)\" fill=\"none\" stroke=\"" + QByteArray(kArcColour) +
         "\" stroke-width=\"" + QByteArray::number(kArcWidth) + "\">\n";
  for (int r : arcRadii()) {
    svg += "<circle cx=\"" + QByteArray::number(kArcCentre.x()) + "\" cy=\"" +
           QByteArray::number(kArcCentre.y()) + "\" r=\"" + QByteArray::number(r) + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

// The drawing painted at `size` px, from the same outline and in the same order as the SVG.
QImage iconImage(int size, const QPainterPath& glyph, const QPainterPath& arcArea) {
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(double(size) / kSize, double(size) / kSize);
  for (const Layer& layer : kLayers) {
    const QColor colour{QLatin1String(layer.colour)};
    painter.setPen(QPen(colour, layer.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(glyph);
  }
  painter.setClipPath(arcArea);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(QLatin1String(kArcColour)), kArcWidth));
  for (int r : arcRadii()) {
    painter.drawEllipse(kArcCentre, r, r);
  }
  painter.end();
  icon.setText(QStringLiteral("Copyright"), QString::fromLatin1(kNotice));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon ASSETS-DIR [FONT-FILE]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString fontFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(kDefaultFont);
  const int id = QFontDatabase::addApplicationFont(fontFile);
  if (id < 0) {
    std::fprintf(stderr, "make_icon: cannot load %s (apt-get install fonts-arphic-ukai)\n",
                 qPrintable(fontFile));
    return 1;
  }
  QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
  font.setPixelSize(118);
  font.setHintingPreference(QFont::PreferNoHinting);

  // The glyph as a path, scaled so that its grey edge fits the square, and centred.
  QPainterPath glyph;
  glyph.addText(0, 0, font, QStringLiteral(u"幻"));
  const QRectF box = glyph.boundingRect();
  const double room = kSize - kEdgeWidth - 2;
  const double scale = room / std::max(box.width(), box.height());
  glyph = QTransform()
              .translate(kSize / 2.0, kSize / 2.0)
              .scale(scale, scale)
              .translate(-box.center().x(), -box.center().y())
              .map(glyph);

  // Concentric arcs, only where the strokes are, only in the upper part.
  const QPainterPath strokes =
      QPainterPathStroker(QPen(Qt::black, kStrokeWidth)).createStroke(glyph) + glyph;
  QPainterPath upper;
  upper.addRect(0, 0, kSize, kSize * 0.45);
  const QPainterPath arcArea = strokes.intersected(upper);

  const QDir assets(QString::fromLocal8Bit(argv[1]));
  if (!assets.mkpath(QStringLiteral("icons"))) {
    std::fprintf(stderr, "make_icon: cannot make %s/icons\n", argv[1]);
    return 1;
  }
  for (int size : kSizes) {
    const QString png = assets.filePath(QStringLiteral("icons/icon-%1.png").arg(size));
    if (!iconImage(size, glyph, arcArea).save(png, "PNG")) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(png));
      return 1;
    }
  }
  QFile svg(assets.filePath(QStringLiteral("icon.svg")));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg(glyph, arcArea)) < 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(svg.fileName()));
    return 1;
  }
  return 0;
}
