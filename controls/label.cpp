#include "controls/label.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

#include "controls/colours.h"
#include "controls/gbk.h"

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

QLabel* createLabel(QWidget* parent, std::string_view gbk) {
  auto* label = new QLabel(parent);
  label->setFont(labelFont(label->devicePixelRatioF(), label->depth()));
  QPalette colours = label->palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(kWindowGrey));
  colours.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(colours);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  // Never read as markup, whatever the text looks like.
  label->setTextFormat(Qt::PlainText);
  QString text = fromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  label->setText(text);
  return label;
}

}  // namespace zq
