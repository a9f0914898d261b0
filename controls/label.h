#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

class QLabel;
class QWidget;

namespace zq {

// The face that draws the label's Song-style text: 宋体 itself where it is installed, else the
// first installed stand-in of the same style; nothing when there is none.
std::optional<QString> songFace(const QStringList& installedFamilies);

// Whether `face` carries a bitmap strike for a 13-px em.
bool hasStrike13(const QString& face);

// 宋体 (or its stand-in) at a 13-px em height and regular weight, drawn from the face's 13-px
// bitmap strike where it has one, the screen is not scaled and has 24 bits a pixel or more; the
// default GUI font at the same em height when no Song-style face is installed.
QFont labelFont(qreal devicePixelRatio = 1.0, int screenDepth = 24);

// The static text label control, a toolkit label: `gbk` as plain text in black on the window
// grey, left-aligned from the top-left corner and wrapped between words and CJK characters,
// each line break (CR LF) starting a new line. It never takes the focus or reacts to the mouse.
QLabel* createLabel(QWidget* parent, std::string_view gbk);

}  // namespace zq
