#include "controls/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "controls/gbk.h"

namespace zq {

Button::Button(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
}

void Button::setCaption(std::string_view gbk) {
  if (caption() == gbk) {
    return;
  }
  caption_ = QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
  setText(fromGbk(gbk));
}

// The style draws the button as it draws any push button, with no label; the caption is then
// drawn as the style draws a label, but allowed to wrap.
void Button::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (option.state & (QStyle::State_On | QStyle::State_Sunken)) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                       option.palette, isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace zq
