#include "program/control_access.h"

#include <cassert>
#include <optional>

#include "program/control_host.h"
#include "program/control_table.h"

namespace zq {
namespace {

ControlHost* gHost = nullptr;

// The row of `control` if it exists, is of class `cls` and there is a host to ask.
std::optional<std::size_t> resolve(std::string_view control, std::optional<ControlClass> cls) {
  if (gHost == nullptr) {
    return std::nullopt;
  }
  const std::optional<std::size_t> row = findControl(control);
  if (!row || (cls && kControls[*row].cls != *cls)) {
    return std::nullopt;
  }
  return row;
}

std::optional<std::size_t> showable(std::optional<std::size_t> row) {
  if (!row || kControls[*row].cls == ControlClass::Timer) {
    return std::nullopt;
  }
  return row;
}

std::optional<std::size_t> resolveShowable(std::string_view control) {
  return showable(resolve(control, std::nullopt));
}

std::optional<std::size_t> resolveShowable(ControlRef control) {
  return gHost != nullptr ? showable(control.row()) : std::nullopt;
}

// Visible, on a row resolved by name or by reference: false and no write when there is none.
bool shown(std::optional<std::size_t> row) {
  return row && gHost->shown(*row);
}

void setShown(std::optional<std::size_t> row, bool value) {
  if (row) {
    gHost->setShown(*row, value);
  }
}

}  // namespace

ScopedControlHost::ScopedControlHost(ControlHost& host) noexcept : host_(&host), previous_(gHost) {
  gHost = &host;
}

ScopedControlHost::~ScopedControlHost() {
  // Ending out of order would hand the accessors a host that may already be gone.
  assert(gHost == host_);
  gHost = previous_;
}

bool GetControlProperty(std::string_view control, BoolProperty /*Visible*/) {
  return shown(resolveShowable(control));
}

bool GetControlProperty(ControlRef control, BoolProperty /*Visible*/) {
  return shown(resolveShowable(control));
}

std::int32_t GetControlProperty(std::string_view control, IntProperty /*Period*/) {
  const std::optional<std::size_t> row = resolve(control, ControlClass::Timer);
  return row ? gHost->period(*row) : 0;
}

OwnedText GetControlProperty(std::string_view control, TextProperty /*Caption*/) {
  const std::optional<std::size_t> row = resolve(control, ControlClass::Button);
  return row ? OwnedText::copyOf(gHost->caption(*row)) : OwnedText{};
}

void SetControlProperty(std::string_view control, BoolProperty /*Visible*/, bool value) {
  setShown(resolveShowable(control), value);
}

void SetControlProperty(ControlRef control, BoolProperty /*Visible*/, bool value) {
  setShown(resolveShowable(control), value);
}

void SetControlProperty(std::string_view control, IntProperty /*Period*/, std::int32_t value) {
  if (const std::optional<std::size_t> row = resolve(control, ControlClass::Timer)) {
    gHost->setPeriod(*row, value);
  }
}

void SetControlProperty(std::string_view control, TextProperty /*Caption*/, const char* gbk) {
  if (const std::optional<std::size_t> row = resolve(control, ControlClass::Button)) {
    gHost->setCaption(*row, gbk != nullptr ? std::string_view(gbk) : std::string_view());
  }
}

void ReleaseText(OwnedText&& text) noexcept {
  text.reset();
}

}  // namespace zq
