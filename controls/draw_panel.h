#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "controls/jpeg_decode.h"

namespace zq {

// The picture panel control: no border, a background colour (or the panel default, the
// desktop's button-face colour looked up at each fill), a JPEG picture and a placement. The
// picture is decoded at the first paint and kept for the panel's life in the form the screen
// takes (32-bit RGB), so that a repaint only copies pixels; a picture that cannot be decoded
// is dropped for good and the panel shows its background.
// A panel takes no input of its own; the main window creates every panel disabled.
//
// Whether the panel shows is its own flag, not the toolkit's visibility: hiding or showing a
// widget under the pointer's last window makes the toolkit ask the X server where the pointer
// is (a synthetic enter/leave), one blocking round trip per step of the ring. A panel that
// does not show draws nothing, so the window's grey shows through.
class DrawPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Placement { Tiled, Centred };

  explicit DrawPanel(QWidget* parent);

  // nullopt is the panel default.
  void setBackground(std::optional<QColor> colour);
  std::optional<QColor> background() const { return background_; }
  void setPlacement(Placement placement);
  Placement placement() const { return placement_; }

  // Whether the panel shows; the caller repaints the area (see MainWindow::setShown).
  void setShown(bool shown) { shown_ = shown; }
  bool isShown() const { return shown_; }

  // A JPEG stream; the panel keeps a reference to the bytes (resource data is never copied).
  void setPicture(const QByteArray& jpeg);

  // For tests and benchmarks: whether the panel still has a picture, whether it is decoded,
  // and how often decoding was tried.
  bool hasPicture() const { return !picture_.isEmpty(); }
  bool isDecoded() const { return !image_.isNull(); }
  int decodeAttempts() const { return decodeAttempts_; }

  // Where a picture of `picture` size goes in a panel of `panel` size when centred: at its
  // natural size if it fits, else shrunk by one common factor; offsets truncated.
  static QRect centredRect(QSize panel, QSize picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fillColour() const;
  void ensureDecoded();

  std::optional<QColor> background_;
  Placement placement_ = Placement::Tiled;
  QByteArray picture_;
  QImage image_;
  int decodeAttempts_ = 0;
  bool shown_ = true;
};

}  // namespace zq
