# Shared by the scripts that drive the program inside an X session.
# shellcheck shell=bash

# Client-area points the scripts press: the centres of 按钮1 (284,148 180x52) and 超级链接框1
# (284,224 180x24); and a point beside the window to park the pointer at.
ZQ_BUTTON_X=374 ZQ_BUTTON_Y=174
ZQ_LINK_X=374 ZQ_LINK_Y=236
ZQ_AWAY_X=600 ZQ_AWAY_Y=300

# zq_click_client X Y: one left click at client point (X, Y), after zq_wait_for_window.
zq_click_client() {
  xdotool mousemove "$((x + $1))" "$((y + $2))" click 1
}

# zq_park_pointer: moves the pointer off the window, out of captures and off the link.
zq_park_pointer() {
  xdotool mousemove "$((x + ZQ_AWAY_X))" "$((y + ZQ_AWAY_Y))"
}

# zq_wait_for_window [SECONDS=10]: waits for the program's window to be shown, activates it
# and sets `window` to its id and `x` and `y` to its client area's top-left on screen.
# Fails when no window appears in time.
zq_wait_for_window() {
  local tries=$((${1:-10} * 10))
  window=""
  for _ in $(seq 1 "$tries"); do
    window=$(xdotool search --onlyvisible --name ZembroltQuorvane 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "the window did not appear" >&2
    return 1
  fi
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  read -r x y < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
}
