/*
 * Gives the program's own widgets accessible interfaces that the toolkit builds through a factory
 * keyed on class name: the main window lists its named children in a fixed order, the label
 * exposes its laid-out text, the link reports linked and visited states and a press action, and
 * the panel reports itself invisible when not shown. installAccessibility registers that factory
 * once. announceNameChange sends a name change over AT-SPI only while assistive technology is
 * active and the toolkit is older than 6.8. describeControl gives fixed names and descriptions to
 * the cross, the button and the ring cells.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLibraryInfo>
#include <QTextLayout>
#include <QVersionNumber>
#include <algorithm>

#include "app/atspi_events.h"
#include "illusion/draw_panel.h"
#include "ui/control_table.h"
#include "ui/hyper_linker.h"
#include "ui/label.h"

namespace zq {

namespace {

// The window: a frame named by its title, its controls in the order a person reads them:
// the ring clockwise from the top-left cell, the cross, then the label, the button and the
// link.
class AccessibleMainWindow : public QAccessibleWidget {
 public:
  explicit AccessibleMainWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return int(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> list = children();
    // An index outside the list gives nullptr rather than an interface.
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child whose widget is not in the list, such as an unnamed child, gives -1.
    return child != nullptr ? int(children().indexOf(child->object())) : -1;
  }

 private:
  // Rebuilt on each call by looking up direct children by name. A name with no matching widget is
  // skipped and later indexes close up: with one ring cell missing, the panel's index drops by
  // one. childCount, child and indexOfChild all read this list, so they agree.
  QList<QWidget*> children() const {
    QList<QWidget*> list;
    auto add = [&](std::string_view name) {
      if (auto* w =
              widget()->findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly)) {
        list << w;
      }
    };
    for (std::string_view name : kRing) {
      add(name);
    }
    for (std::string_view name :
         {names::kPanel9, names::kLabel1, names::kButton1, names::kLinker1}) {
      add(name);
    }
    return list;
  }
};

// The label as static text that a screen reader can also read by character, word or line:
// the lines are the label's own, as laid out.
class AccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget wins; only without one does the shown text serve as the
    // name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return shownText();
    }
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTextInterface
  QString text(int start, int end) const override { return shownText().mid(start, end - start); }
  // Offsets count characters of shownText, whose length equals the layout's text because each line
  // separator is swapped for one newline.
  int characterCount() const override { return int(shownText().size()); }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    // Lines are half-open ranges. An offset equal to the text's length falls in no line, so the
    // result is empty with start and end set to -1. Character and word boundaries go to the
    // default implementation, which works from text().
    if (boundary == QAccessible::LineBoundary) {
      const QTextLayout& layout = static_cast<const Label*>(widget())->textLayout();
      for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (offset >= line.textStart() && offset < line.textStart() + line.textLength()) {
          *start = line.textStart();
          *end = line.textStart() + line.textLength();
          return text(*start, *end);
        }
      }
      *start = *end = -1;
      return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
  }
  QRect characterRect(int offset) const override {
    const QTextLayout& layout = static_cast<const Label*>(widget())->textLayout();
    const QTextLine line = layout.lineForTextPosition(offset);
    if (!line.isValid()) {
      return {};
    }
    // The width comes from the next caret position and is at least 1, so a zero-width character
    // still gets a rectangle. For example, x 10.4 and next 17.6 give left 10 and width 7.
    const qreal x = line.cursorToX(offset);
    const qreal next = line.cursorToX(offset + 1);
    const QRect local(qRound(x), qRound(line.y()), qMax(1, qRound(next - x)),
                      qRound(line.height()));
    // Assistive technology works in screen coordinates, hence the map to global.
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QTextLayout& layout = static_cast<const Label*>(widget())->textLayout();
    // A point above or below every line gives -1.
    const QPoint local = widget()->mapFromGlobal(point);
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      if (local.y() >= line.y() && local.y() < line.y() + line.height()) {
        return line.xToCursor(local.x());
      }
    }
    return -1;
  }
  // Static text: no caret, no selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
  // One run over the whole text, with no attributes.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    Q_UNUSED(offset);
    return {};
  }

 private:
  QString shownText() const {
    QString text = static_cast<const Label*>(widget())->textLayout().text();
    // Readers see breaks the label itself inserted as ordinary newlines.
    return text.replace(QChar(QChar::LineSeparator), QChar(u'\n'));
  }
};

class AccessibleLink : public QAccessibleWidget {
 public:
  explicit AccessibleLink(HyperLinker* link) : QAccessibleWidget(link, QAccessible::Link) {
    // Screen readers on Linux hear of visited only through our own announcement.
    QObject::connect(link, &HyperLinker::visitedChanged, link, [link](bool visited) {
      announceStateOnAtSpi(QAccessible::queryAccessibleInterface(link), QStringLiteral("visited"),
                           visited);
    });
  }

  QString text(QAccessible::Text t) const override {
    const auto* link = static_cast<const HyperLinker*>(widget());
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return link->shownText();
    }
    // Without a set description, the link's target serves as the description.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
      return QString::fromStdString(link->target());
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    // traversed mirrors the link's own visited flag.
    s.traversed = static_cast<const HyperLinker*>(widget())->state().visited();
    return s;
  }

  // A screen-reader user has no pointer to press with; the press action does what a left
  // press does.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // Any other action name is ignored.
    if (action == pressAction()) {
      static_cast<HyperLinker*>(widget())->press();
    }
  }
};

// A panel that does not show is invisible to assistive technology too (the toolkit sees the
// widget, which stays shown).
class AccessiblePanel : public QAccessibleWidget {
 public:
  explicit AccessiblePanel(DrawPanel* panel) : QAccessibleWidget(panel, QAccessible::Graphic) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (!static_cast<const DrawPanel*>(widget())->isShown()) {
      state.invisible = true;
    }
    return state;
  }
};

// The static casts rely on the class name matching the object. Any other class gets nullptr,
// leaving it to the toolkit's own interfaces.
QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
  if (className == QLatin1String("zq::MainWindow")) {
    return new AccessibleMainWindow(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("zq::Label")) {
    return new AccessibleLabel(static_cast<Label*>(object));
  }
  if (className == QLatin1String("zq::HyperLinker")) {
    return new AccessibleLink(static_cast<HyperLinker*>(object));
  }
  if (className == QLatin1String("zq::DrawPanel")) {
    return new AccessiblePanel(static_cast<DrawPanel*>(object));
  }
  return nullptr;
}

}  // namespace

void installAccessibility() {
  // A function-local static runs its initialiser once, so repeated calls never install the factory
  // twice.
  static const bool installed = [] {
    QAccessible::installFactory(&accessibleControl);
    return true;
  }();
  (void)installed;
}

void announceNameChange(QWidget& control) {
  // Returns early when no assistive technology is active or the toolkit's runtime version is 6.8
  // or later.
  if (!QAccessible::isActive() || QLibraryInfo::version() >= QVersionNumber(6, 8)) {
    return;
  }
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&control);
  if (object != nullptr) {
    announceNameOnAtSpi(object, object->text(QAccessible::Name));
  }
}

void describeControl(QWidget& control, std::string_view name) {
  // Only these three cases set anything; any other name leaves the control as it is.
  if (name == names::kPanel9) {
    control.setAccessibleName(QStringLiteral(u"注视十字"));
    control.setAccessibleDescription(QStringLiteral(u"看图时一直盯着这个十字"));
  } else if (name == names::kButton1) {
    control.setAccessibleDescription(QStringLiteral(u"开始或停止圆点的轮转"));
  } else if (const auto ring = std::find(kRing.begin(), kRing.end(), name); ring != kRing.end()) {
    // The number is counted from 1, so the third entry of kRing gives "3".
    const QString position = QString::number(ring - kRing.begin() + 1);
    control.setAccessibleName(QStringLiteral(u"紫色圆点 ") + position);
    control.setAccessibleDescription(QStringLiteral(u"圆环上从左上角起顺时针第 ") + position +
                                     QStringLiteral(u" 个圆点"));
  }
}

}  // namespace zq
