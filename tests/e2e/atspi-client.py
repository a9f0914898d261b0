"""A screen reader's view of the running program, through AT-SPI (pyatspi from Debian).

Walks the program's accessible tree and prints it, checks roles, names and reading order,
reads the label as one text, and presses the button and the link through their
actions; the link then reads as visited, and says so with an event. Exits non-zero on the first
failure.
Usage: atspi-client.py APP-NAME LAUNCH-LOG
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP, LAUNCH_LOG = sys.argv[1], sys.argv[2]
ADDRESS = "https://www.baidu.com/s?wd=Zembrolt"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def find_app(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP and app.childCount > 0:
                return app
        time.sleep(0.2)
    fail("the program never appeared on the accessibility bus")


def walk(node, depth=0):
    print("  " * depth + f"{node.getRoleName()} '{node.name}'".replace("\n", "\\n"))
    for child in node:
        walk(child, depth + 1)


def wait_for(predicate, what, timeout=10):
    # Events reach the listeners only while the main context runs.
    context = GLib.MainContext.default()
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return
        while context.iteration(False):
            pass
        time.sleep(0.05)
    fail(what)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names or "press" in names, f"{node.name}: no press action in {names}")
    action.doAction(names.index("Press" if "Press" in names else "press"))


app = find_app()
walk(app)
check(app.childCount == 1, "one window")
frame = app[0]
check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a {frame.getRoleName()}")
check(frame.name == "ZembroltQuorvane程序 - www.zembrolt.com", f"window name {frame.name!r}")

expected = [(pyatspi.ROLE_IMAGE, f"紫色圆点 {k}") for k in range(1, 9)]
expected += [(pyatspi.ROLE_IMAGE, "注视十字"), (pyatspi.ROLE_LABEL, None),
             (pyatspi.ROLE_PUSH_BUTTON, "开始"), (pyatspi.ROLE_LINK, "Zembrolt www.zembrolt.com")]
children = list(frame)
check(len(children) == len(expected), f"{len(children)} controls")
for child, (role, name) in zip(children, expected):
    check(child.getRole() == role, f"{child.name}: role {child.getRoleName()}")
    if name is not None:
        check(child.name == name, f"name {child.name!r}, expected {name!r}")

# The label is one text, read as a whole: both paragraphs and the break between them.
label = children[9]
WHOLE = ("点击“开始”后一直盯着中间的十字的看，你会发现周围的紫色慢慢变淡，变为绿色，最后只剩下一个"
         "绿色的点在那里转~~~\n如果没成功，那就注意是否你的视线出线了偏移，并未紧盯十字，如果成功"
         "的可以去Zembrolt和大家一起交流哦~~")
check(label.name == WHOLE, f"the label reads {label.name!r}")
check(label.childCount == 0, "the label has no parts")
if "Text" in pyatspi.utils.listInterfaces(label):
    text = label.queryText()
    check(text.getText(0, -1) == WHOLE, "the label's text is its name")
print("label:", label.name.replace("\n", "\\n"))

# A screen reader speaks the value of the name-change event: it must be the new caption, once.
button = children[10]
names_heard = []


def on_name_change(event):
    if event.source == button and isinstance(event.any_data, str):
        names_heard.append(event.any_data)


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
press(button)
wait_for(lambda: button.name == "停止", "the button's name did not follow its caption")
wait_for(lambda: names_heard, "no name-change event carried the new caption")
press(button)
wait_for(lambda: button.name == "开始", "the button's name did not come back")
wait_for(lambda: len(names_heard) >= 2, "no name-change event carried the caption back")
check(names_heard == ["停止", "开始"], f"name changes heard: {names_heard}")

link = children[11]
check(not link.getState().contains(pyatspi.STATE_VISITED), "the link is visited before a press")
heard = []


def on_state_change(event):
    heard.append((event.source.name, event.type, event.detail1))


pyatspi.Registry.registerEventListener(on_state_change, "object:state-changed:visited")
press(link)


def launches():
    with open(LAUNCH_LOG, encoding="utf-8") as log:
        return log.read().split()


wait_for(lambda: launches() == [ADDRESS], "the link's press opened nothing")
wait_for(lambda: link.getState().contains(pyatspi.STATE_VISITED), "the link is not visited")
wait_for(lambda: heard, "no event said the link turned visited")
check(heard == [(link.name, "object:state-changed:visited", 1)], f"heard {heard}")
print("heard:", heard[0])
print("pressed through the accessibility bus: button 开始 -> 停止 -> 开始 (heard", names_heard,
      "), link opened", ADDRESS)
print("1 passed, 0 failed")
