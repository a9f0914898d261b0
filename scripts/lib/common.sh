# Shared by every script: install what is missing, configure and build, and run inside a
# private X session.
# shellcheck shell=bash

ZQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Debian packages: to build and run (with a Song-style CJK face for the instruction label);
# the virtual display (Xvfb and openbox, xdotool to press the button, xwininfo to find the
# window, ImageMagick's import for the capture); then what only the tests need.
ZQ_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libjpeg-dev libxcb1-dev
  libglib2.0-dev
  fonts-arphic-uming)
ZQ_SESSION_PACKAGES=(xvfb openbox xdotool x11-utils imagemagick)
# dbus-launch, so that the tests would see a session bus started where none should be; a real
# screen-reader client (AT-SPI) and the accessibility bus; strace, to count the program's
# connections; the DejaVu faces, the only fonts of the label's test without a Song face; wmctrl,
# to ask a window manager for a window's state or its close.
ZQ_TEST_PACKAGES=(dbus-x11 dbus-daemon python3-pyatspi at-spi2-core strace fonts-dejavu-core wmctrl)
# The desktops of the end-to-end table (tests/e2e/with-desktop): X11 window managers and
# compositors, Wayland compositors with Xwayland, the toolkit's Wayland platform; xhost to let
# the test's user onto Xwayland; xtrace, to see the requests that wait for the X server.
ZQ_DESKTOP_PACKAGES=(picom xfwm4 mutter weston sway cage xwayland qt6-wayland x11-xserver-utils
  xtrace)
# A real default handler and a small real browser, for the link's end-to-end test.
ZQ_BROWSER_PACKAGES=(xdg-utils dillo)
# The fuzzing run's compiler and its sanitizer runtime.
ZQ_FUZZ_PACKAGES=(clang libclang-rt-dev)
# To check the installed files, build the Debian package and check it as a distribution would;
# locales, to read the store's text in Chinese.
ZQ_PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev file lintian devscripts man-db
  librsvg2-bin git locales)

zq_say() { printf '==> %s\n' "$*" >&2; }

zq_ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  zq_say "installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  # The package lists once a run: a second install in the same run finds them fresh.
  if [ -z "${ZQ_APT_UPDATED:-}" ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    export ZQ_APT_UPDATED=1
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# zq_build DIR [--target TARGET] [cmake options...]: configures DIR once, then builds
# everything, or only TARGET and what it needs.
zq_build() {
  local dir=$1 target=()
  shift
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    zq_say "configuring $dir"
    cmake -S "$ZQ_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  zq_say "building ${target[1]:-everything} in $dir"
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
}

# zq_prepare_headless [PACKAGE...]: what every script that runs the program headless does
# first: installs the build and session packages (and any named), builds build/, and forgets
# the caller's display so that nothing lands on it.
zq_prepare_headless() {
  zq_ensure_packages "${ZQ_BUILD_PACKAGES[@]}" "${ZQ_SESSION_PACKAGES[@]}" "$@"
  zq_build "$ZQ_ROOT/build"
  unset DISPLAY WAYLAND_DISPLAY
}

# zq_in_xsession COMMAND...: runs COMMAND in a private Xvfb + openbox session, in place of the
# script.
zq_in_xsession() {
  exec "$ZQ_ROOT/tests/e2e/with-xsession" "$@"
}
