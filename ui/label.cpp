#include "ui/label.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include "ui/colours.h"
#include "ui/gbk.h"

namespace zq {

namespace {

constexpr int kLabelEmPixels = 13;

struct SongFace {
  const char16_t* name;
  // Carries glyphs drawn by hand for a 13-px em (an embedded bitmap strike): at that size they
  // are what the face's makers meant to be seen, crisp black, one pixel a stroke.
  bool strike13;
};

// 宋体 by its two names, then Song/Ming-style serif faces from free font packages: the
// simplified-Chinese cut of each first.
constexpr SongFace kSongFaces[] = {
    {u"宋体", true},
    {u"SimSun", true},
    {u"AR PL UMing CN", true},
    {u"AR PL SungtiL GB", false},
    {u"Noto Serif CJK SC", false},
    {u"Source Han Serif SC", false},
    {u"AR PL UMing TW", true},
    {u"AR PL UMing HK", true},
};

// Line breaks of the stored text become the layout's own line separator.
QString displayText(std::string_view gbk) {
  QString text = fromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
  text.replace(QChar(u'\r'), QChar(QChar::LineSeparator));
  text.replace(QChar(u'\n'), QChar(QChar::LineSeparator));
  return text;
}

}  // namespace

std::optional<QString> songFace(const QStringList& installedFamilies) {
  for (const SongFace& face : kSongFaces) {
    const QString name = QString::fromUtf16(face.name);
    if (installedFamilies.contains(name, Qt::CaseInsensitive)) {
      return name;
    }
  }
  return std::nullopt;
}

bool hasStrike13(const QString& face) {
  for (const SongFace& known : kSongFaces) {
    if (face.compare(QString::fromUtf16(known.name), Qt::CaseInsensitive) == 0) {
      return known.strike13;
    }
  }
  return false;
}

QFont labelFont(qreal devicePixelRatio, int screenDepth) {
  const std::optional<QString> face = songFace(QFontDatabase::families());
  // Without a Song-style face, the default GUI font, at the label's size all the same.
  QFont font = face ? QFont(*face) : QApplication::font();
  font.setPixelSize(kLabelEmPixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  // Unsmoothed, the face's own 13-px strike is drawn; on a denser screen the em is more
  // pixels than any strike, and smooth outlines look best there. Below 24 bits a pixel the
  // toolkit's unsmoothed glyphs land garbled, away from their places; smoothed ones do not.
  if (face && hasStrike13(*face) && devicePixelRatio == 1.0 && screenDepth >= 24) {
    font.setStyleStrategy(QFont::NoAntialias);
  }
  return font;
}

Label::Label(QWidget* parent) : QWidget(parent) {
  // Not marked opaque although a repaint fills the whole area: an opaque child makes the
  // toolkit recompute the window's opaque region after every show and hide of a ring panel.
  setFocusPolicy(Qt::NoFocus);
  setFont(labelFont(devicePixelRatioF(), depth()));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  // Between words or CJK characters; a word wider than the label is broken anywhere rather
  // than crossing the right edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
}

void Label::setText(std::string_view gbk) {
  text_.assign(gbk);
  invalidateLayout();
}

void Label::invalidateLayout() {
  laidOut_ = false;
  update();
}

const QTextLayout& Label::textLayout() const {
  if (laidOut_) {
    return layout_;
  }
  laidOut_ = true;
  layout_.clearLayout();
  layout_.setText(displayText(text_));
  layout_.setFont(font());
  layout_.beginLayout();
  qreal y = 0;
  while (true) {
    QTextLine line = layout_.createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width());
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout_.endLayout();
  return layout_;
}

void Label::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), QColor::fromRgb(kWindowGrey));
  if (text_.empty()) {
    return;
  }
  // Only the glyphs are drawn; the fill shows between them. The painter clips at the label's
  // edges.
  painter.setPen(Qt::black);
  textLayout().draw(&painter, QPointF(0, 0));
}

void Label::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    invalidateLayout();
  }
  QWidget::changeEvent(event);
}

void Label::resizeEvent(QResizeEvent* event) {
  invalidateLayout();
  QWidget::resizeEvent(event);
}

}  // namespace zq
