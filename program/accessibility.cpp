/*
 * Plugs a factory into the toolkit's accessibility layer so that three of the program's widget
 * classes get interfaces of their own, and labels single controls by their object names. The
 * window interface finds its children by fixed names each time it is asked, so its indices follow
 * reading order, not creation order. The link interface takes its name, description and traversed
 * state from the link and passes the press action on to it. The panel interface marks a panel
 * invisible when its own shown flag is off.
 */
#include "program/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "controls/draw_panel.h"
#include "controls/hyper_linker.h"
#include "desktop/atspi_events.h"
#include "program/control_table.h"

namespace zq {

namespace {

// The window: a frame named by its title, its controls in the order a person reads them:
// the ring clockwise from the top-left cell, the cross, then the label, the button and the
// link.
class AccessibleMainWindow : public QAccessibleWidget {
 public:
  explicit AccessibleMainWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  // Each call rebuilds the list by name, so the count is however many named children exist at that
  // moment.
  int childCount() const override { return int(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> list = children();
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child that is not among the named children gets -1.
    return child != nullptr ? int(children().indexOf(child->object())) : -1;
  }

 private:
  QList<QWidget*> children() const {
    QList<QWidget*> list;
    auto add = [&](std::string_view name) {
      // Only direct children of the window match; a name with no widget is skipped, which moves
      // every later index down by one.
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

class AccessibleLink : public QAccessibleWidget {
 public:
  // The link is the connection's context, so the announcements stop once the link is destroyed.
  explicit AccessibleLink(HyperLinker* link) : QAccessibleWidget(link, QAccessible::Link) {
    // Screen readers on Linux hear of visited only through our own announcement.
    QObject::connect(link, &HyperLinker::visitedChanged, link, [link](bool visited) {
      announceStateOnAtSpi(QAccessible::queryAccessibleInterface(link), QStringLiteral("visited"),
                           visited);
    });
  }

  QString text(QAccessible::Text t) const override {
    const auto* link = static_cast<const HyperLinker*>(widget());
    // Falls back to the link's shown text and target only when no explicit name or description has
    // been set.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return link->shownText();
    }
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
      return QString::fromStdString(link->target());
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    // Traversed follows the link's visited flag at the moment of the query.
    s.traversed = static_cast<const HyperLinker*>(widget())->state().visited();
    return s;
  }

  // A screen-reader user has no pointer to press with; the press action does what a left
  // press does.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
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
    // isShown is the panel's own flag, checked instead of the widget's visibility.
    if (!static_cast<const DrawPanel*>(widget())->isShown()) {
      state.invisible = true;
    }
    return state;
  }
};

QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
  // Class names are meta-object names with their namespace; any other class gets nullptr and keeps
  // the toolkit's default interface.
  if (className == QLatin1String("zq::MainWindow")) {
    return new AccessibleMainWindow(static_cast<QWidget*>(object));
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
  // The static's initialiser runs once, so repeated calls install the factory only a single time.
  static const bool installed = [] {
    QAccessible::installFactory(&accessibleControl);
    return true;
  }();
  (void)installed;
}

// Controls with other names are left untouched; the button gets only a description.
void describeControl(QWidget& control, std::string_view name) {
  if (name == names::kPanel9) {
    control.setAccessibleName(QStringLiteral(u"注视十字"));
    control.setAccessibleDescription(QStringLiteral(u"看图时一直盯着这个十字"));
  } else if (name == names::kButton1) {
    control.setAccessibleDescription(QStringLiteral(u"开始或停止圆点的轮转"));
  } else if (const auto ring = std::find(kRing.begin(), kRing.end(), name); ring != kRing.end()) {
    // Positions count from 1, so the third name in kRing gives 紫色圆点 3.
    const QString position = QString::number(ring - kRing.begin() + 1);
    control.setAccessibleName(QStringLiteral(u"紫色圆点 ") + position);
    control.setAccessibleDescription(QStringLiteral(u"圆环上从左上角起顺时针第 ") + position +
                                     QStringLiteral(u" 个圆点"));
  }
}

}  // namespace zq
