// The property accessors: typed reads and writes by name, text ownership, and what happens
// with names, properties or windows that are not there.
#include <QtTest>

#include <cstring>

#include "program/chaser.h"
#include "program/control_access.h"
#include "support/fake_control_host.h"

using namespace zq;
using zq::testing::FakeControlHost;

// Each test installs a FakeControlHost through ScopedControlHost so that the free accessor
// functions reach it. The scope is declared after the host, so it is destroyed first and never
// points at a host that is already gone.
class ControlAccessTest : public QObject {
  Q_OBJECT

 private slots:
  void readsAndWritesReachTheNamedControl() {
    FakeControlHost host;
    ScopedControlHost scope(host);
    SetControlProperty(names::kPanel4, BoolProperty::Visible, false);
    QVERIFY(!GetControlProperty(names::kPanel4, BoolProperty::Visible));
    QVERIFY(GetControlProperty(names::kPanel3, BoolProperty::Visible));
    SetControlProperty(names::kTimer, IntProperty::Period, 100);
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 100);
    // The write reaches only the named timer; kTimer8 keeps 0.
    QCOMPARE(host.periodOf(names::kTimer8), 0);
  }

  void captionReadIsAnOwnedCopy() {
    FakeControlHost host;
    ScopedControlHost scope(host);
    host.putCaption(names::kButton1, kCaptionStart);

    OwnedText copy = GetControlProperty(names::kButton1, TextProperty::Caption);
    QVERIFY(copy);
    QCOMPARE(copy.size(), std::size_t{4});
    // Reading five bytes also checks that a terminating zero follows the four bytes of text.
    QCOMPARE(QByteArray(copy.get(), 5), QByteArray("\xBF\xAA\xCA\xBC\0", 5));
    QCOMPARE(OwnedText::liveCopies(), 1L);

    // The copy is separate storage: writing into it leaves the host's caption unchanged.
    copy.data()[0] = 'X';
    QCOMPARE(host.captionOf(names::kButton1), std::string(kCaptionStart));

    // ReleaseText frees the buffer and leaves the moved-from variable empty. liveCopies counts
    // OwnedText buffers that have not yet been freed.
    ReleaseText(std::move(copy));
    QVERIFY(!copy);  // NOLINT(bugprone-use-after-move): released means empty
    QCOMPARE(OwnedText::liveCopies(), 0L);
    ReleaseText(std::move(copy));  // a second release of the same variable is harmless
    QCOMPARE(OwnedText::liveCopies(), 0L);
  }

  void emptyCaptionReadsAsNoText() {
    FakeControlHost host;
    ScopedControlHost scope(host);
    // Null and "" both store nothing readable. Either way a read gives an empty OwnedText with a
    // null pointer and allocates no copy.
    SetControlProperty(names::kButton1, TextProperty::Caption, nullptr);
    const OwnedText none = GetControlProperty(names::kButton1, TextProperty::Caption);
    QVERIFY(!none);
    QCOMPARE(none.get(), nullptr);
    SetControlProperty(names::kButton1, TextProperty::Caption, "");
    QVERIFY(!GetControlProperty(names::kButton1, TextProperty::Caption));
    QCOMPARE(OwnedText::liveCopies(), 0L);
  }

  void captionWriteCopiesTheCallersBytes() {
    FakeControlHost host;
    ScopedControlHost scope(host);
    char buffer[] = "\xCD\xA3\xD6\xB9";
    SetControlProperty(names::kButton1, TextProperty::Caption, buffer);
    // Overwriting the buffer after the call must not reach the stored caption, which still equals
    // kCaptionStop.
    std::memset(buffer, 'x', 4);
    QCOMPARE(host.captionOf(names::kButton1), std::string(kCaptionStop));
  }

  void copiesLiveUntilReleasedOrDropped() {
    FakeControlHost host;
    ScopedControlHost scope(host);
    host.putCaption(names::kButton1, "abc");
    {
      OwnedText a = GetControlProperty(names::kButton1, TextProperty::Caption);
      // A move hands over the one buffer without making another, so the count stays at 1.
      OwnedText b = std::move(a);
      QCOMPARE(OwnedText::liveCopies(), 1L);
      a = GetControlProperty(names::kButton1, TextProperty::Caption);
      QCOMPARE(OwnedText::liveCopies(), 2L);
      a = std::move(b);  // the copy a held is released, not leaked
      QCOMPARE(OwnedText::liveCopies(), 1L);
    }
    // Leaving the block destroys both variables, and the last buffer with them.
    QCOMPARE(OwnedText::liveCopies(), 0L);
  }

  // Requests that name no control, or a property the control does not have, read as false, 0
  // or no text and reach no control at all.
  void requestsThatFitNoControl_data() {
    // The rows cover names that match no control exactly (a trailing blank, a class name without
    // its number) and properties that a given kind of control lacks.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::newRow("unknown name, visible") << "画板10"
                                           << "visible";
    QTest::newRow("empty name, visible") << ""
                                         << "visible";
    QTest::newRow("class name, not a control") << "按钮"
                                               << "caption";
    QTest::newRow("name with trailing blank") << "画板1 "
                                              << "visible";
    QTest::newRow("caption of a panel") << "画板1"
                                        << "caption";
    QTest::newRow("caption of the label") << "标签1"
                                          << "caption";
    QTest::newRow("period of the button") << "按钮1"
                                          << "period";
    QTest::newRow("visible of a timer") << "时钟"
                                        << "visible";
    QTest::newRow("unknown name, period") << "时钟9"
                                          << "period";
  }

  void requestsThatFitNoControl() {
    QFETCH(QString, control);
    QFETCH(QString, property);
    // The UTF-8 bytes are passed as a string_view with an explicit length and no terminator, so
    // the accessors must not read past its size.
    const QByteArray name = control.toUtf8();
    const std::string_view n(name.constData(), std::size_t(name.size()));
    FakeControlHost host;
    ScopedControlHost scope(host);
    host.putCaption(names::kButton1, kCaptionStart);
    host.putPeriod(names::kTimer, 100);

    // Each branch both reads and writes. Afterwards the host must have seen no call at all, and
    // the captions and periods set above must be unchanged.
    if (property == "visible") {
      QCOMPARE(GetControlProperty(n, BoolProperty::Visible), false);
      SetControlProperty(n, BoolProperty::Visible, false);
      SetControlProperty(n, BoolProperty::Visible, true);
    } else if (property == "caption") {
      QVERIFY(!GetControlProperty(n, TextProperty::Caption));
      SetControlProperty(n, TextProperty::Caption, "x");
    } else {
      QCOMPARE(GetControlProperty(n, IntProperty::Period), 0);
      SetControlProperty(n, IntProperty::Period, 5);
    }
    QCOMPARE(host.callCount(), std::size_t{0});
    QCOMPARE(host.hiddenRing(), std::string());
    QCOMPARE(host.captionOf(names::kButton1), std::string(kCaptionStart));
    QCOMPARE(host.periodOf(names::kTimer), 100);
  }

  // No host is installed here. Reads give false, 0 and no text, and writes return without effect;
  // the test passes if every call returns.
  void withoutAWindowNothingHappens() {
    QCOMPARE(GetControlProperty(names::kPanel1, BoolProperty::Visible), false);
    QCOMPARE(GetControlProperty(names::kTimer, IntProperty::Period), 0);
    QVERIFY(!GetControlProperty(names::kButton1, TextProperty::Caption));
    SetControlProperty(names::kPanel1, BoolProperty::Visible, true);
    SetControlProperty(names::kTimer, IntProperty::Period, 100);
    SetControlProperty(names::kButton1, TextProperty::Caption, "x");
  }

  // An inner scope stands in for the outer one while it lives and restores it when destroyed.
  // Panel 2 is hidden only in the inner host, so outer reports only "3".
  void scopesNest() {
    FakeControlHost outer;
    ScopedControlHost outerScope(outer);
    {
      FakeControlHost inner;
      ScopedControlHost innerScope(inner);
      SetControlProperty(names::kPanel2, BoolProperty::Visible, false);
      QVERIFY(!inner.isShown(names::kPanel2));
    }
    SetControlProperty(names::kPanel3, BoolProperty::Visible, false);
    QCOMPARE(outer.hiddenRing(), std::string("3"));
  }
};

// The fake host stands in for the window, so no application object is needed.
QTEST_APPLESS_MAIN(ControlAccessTest)
#include "test_control_access.moc"
