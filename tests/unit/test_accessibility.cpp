// What a screen reader learns of the window through the toolkit's accessibility interface:
// every control a person can reach has a role and a name, and the link can be pressed.
#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "controls/hyper_linker.h"
#include "program/control_table.h"
#include "program/main_window.h"
#include "support/window_fixture.h"

using namespace Qt::StringLiterals;

using namespace zq;

namespace {

QAccessibleInterface* accessible(MainWindow& window, std::string_view control) {
  return QAccessible::queryAccessibleInterface(window.widget(control));
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::ShownWindow> shown_;
  MainWindow* window_ = nullptr;

 private slots:
  void init() {
    shown_ = std::make_unique<testing::ShownWindow>();
    window_ = &shown_->window;
    QVERIFY(shown_->created && QTest::qWaitForWindowExposed(window_));
  }
  void cleanup() { shown_.reset(); }

  void everyControlHasARoleAndAName() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    QVERIFY(window != nullptr);
    QCOMPARE(window->text(QAccessible::Name), mainWindowTitle());
    QCOMPARE(window->childCount(), 12);  // the timers are no widgets
    QSet<QString> names;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      const QString name = child->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(child->object()->objectName()));
      QVERIFY2(child->role() != QAccessible::Client, qPrintable(child->object()->objectName()));
      names.insert(name);
    }
    QCOMPARE(names.size(), 12);  // no two alike
  }

  void roles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");  // null: not checked
    QTest::newRow("button") << u"按钮1"_s << QAccessible::PushButton << u"开始"_s << QString();
    QTest::newRow("link") << u"超级链接框1"_s << QAccessible::Link << "Zembrolt www.zembrolt.com"
                          << "https://www.baidu.com/s?wd=Zembrolt";
    QTest::newRow("first ring cell") << u"画板1"_s << QAccessible::Graphic << u"紫色圆点 1"_s
                                     << u"圆环上从左上角起顺时针第 1 个圆点"_s;
    QTest::newRow("last ring cell") << u"画板8"_s << QAccessible::Graphic << u"紫色圆点 8"_s
                                    << u"圆环上从左上角起顺时针第 8 个圆点"_s;
    QTest::newRow("cross") << u"画板9"_s << QAccessible::Graphic << u"注视十字"_s
                           << u"看图时一直盯着这个十字"_s;
  }
  void roles() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* a = accessible(*window_, control.toStdString());
    QVERIFY(a != nullptr);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    if (!description.isNull()) {
      QCOMPARE(a->text(QAccessible::Description), description);
    }
  }

  // The label is one static text, read as a whole: both paragraphs, the line break between
  // them, nothing cut at the lines it wraps into.
  void labelIsReadAsAWhole() {
    QAccessibleInterface* label = accessible(*window_, names::kLabel1);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->childCount(), 0);
    const QString whole = QStringLiteral(
        u"点击“开始”后一直盯着中间的十字的看，你会发现周围的紫色慢慢变淡，变为绿色，最后只剩下"
        u"一个绿色的点在那里转~~~\n如果没成功，那就注意是否你的视线出线了偏移，并未紧盯十字，如果"
        u"成功的可以去Zembrolt和大家一起交流哦~~");
    QCOMPARE(label->text(QAccessible::Name), whole);
    // Where the toolkit also offers the text by character, it is the same text.
    if (QAccessibleTextInterface* text = label->textInterface()) {
      QCOMPARE(text->text(0, text->characterCount()), whole);
    }
  }

  // The button's name follows its caption.
  void buttonNameFollowsTheCaption() {
    QTest::mouseClick(window_->widget(names::kButton1), Qt::LeftButton);
    QCOMPARE(accessible(*window_, names::kButton1)->text(QAccessible::Name), u"停止"_s);
  }

  void hiddenCellIsInvisible() {
    window_->widget(names::kPanel3)->hide();
    QVERIFY(accessible(*window_, names::kPanel3)->state().invisible);
    QVERIFY(!accessible(*window_, names::kPanel4)->state().invisible);
  }

  // The window is a frame named by its title; its controls come in reading order: the ring
  // clockwise from the top-left cell, the cross, the label, the button, the link.
  void windowIsAFrameWithItsControlsInReadingOrder() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"ZembroltQuorvane程序 - www.zembrolt.com"_s);
    QStringList order;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      order << child->object()->objectName();
      QCOMPARE(window->indexOfChild(child), i);
      QCOMPARE(child->parent()->object(), static_cast<QObject*>(window_));
    }
    QCOMPARE(order, (QStringList{u"画板1"_s, u"画板2"_s, u"画板3"_s, u"画板4"_s, u"画板5"_s,
                                 u"画板6"_s, u"画板7"_s, u"画板8"_s, u"画板9"_s, u"标签1"_s,
                                 u"按钮1"_s, u"超级链接框1"_s}));
  }

  void linkCanBePressed() {
    QAccessibleInterface* link = accessible(*window_, names::kLinker1);
    QVERIFY(link->state().linked);
    QVERIFY(!link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(shown_->desktop.opened,
             std::vector<std::string>{"https://www.baidu.com/s?wd=Zembrolt"});
    QVERIFY(link->state().traversed);
  }

  // A change to visited is announced (the screen-reader side is checked end to end), and only
  // a change: again after a failed press, which clears it, but not after a second press that
  // launches.
  void visitedChangesAreAnnounced() {
    auto* widget = qobject_cast<HyperLinker*>(window_->widget(names::kLinker1));
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(widget);
    QSignalSpy visited(widget, &HyperLinker::visitedChanged);
    shown_->desktop.browserStarts = false;  // a refused press launches nothing
    auto press = [&](testing::FakeDesktop::Handler handler) {
      shown_->desktop.handler = handler;
      link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(testing::FakeDesktop::Handler::Opens);
    press(testing::FakeDesktop::Handler::Opens);
    press(testing::FakeDesktop::Handler::Refuses);
    QCOMPARE(visited.size(), 2);
    QCOMPARE(visited[0][0].toBool(), true);
    QCOMPARE(visited[1][0].toBool(), false);
    QVERIFY(!link->state().traversed);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
