/*
 * Sends both atom requests while the object is built and reads the replies only when the first
 * client message arrives, so construction never waits on the server. Every XCB event passes
 * through the filter. A sync request for this window sets asked_, and the next configure notify
 * for the same window clears it and schedules a repaint. The filter always returns false, so the
 * toolkit still handles every event itself.
 */
#include "desktop/sync_request_answer.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string_view>

namespace zq {

namespace {

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name) {
  // With only_if_exists set to 1 the server creates no atom, and an unknown name comes back as
  // XCB_NONE.
  return xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.data());
}

xcb_atom_t readAtom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  // A failed request yields a null reply, which becomes XCB_NONE; freeing null does nothing.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

}  // namespace

SyncRequestAnswer::SyncRequestAnswer(QWidget& window) : window_(window) {
  // The offscreen platform may offer the interface without a connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  connection_ = x11 != nullptr ? x11->connection() : nullptr;
  if (connection_ == nullptr) {
    return;
  }
  id_ = static_cast<xcb_window_t>(window.winId());
  protocolsCookie_ = askAtom(connection_, "WM_PROTOCOLS");
  syncCookie_ = askAtom(connection_, "_NET_WM_SYNC_REQUEST");
}

bool SyncRequestAnswer::isSyncRequest(const xcb_client_message_event_t& event) {
  // The blocking reads happen once, on the first client message, and not on every event.
  if (!atomsRead_) {
    protocols_ = readAtom(connection_, protocolsCookie_);
    sync_ = readAtom(connection_, syncCookie_);
    atomsRead_ = true;
  }
  // The XCB_NONE check keeps an unknown sync atom from matching a message whose first word is 0.
  return event.window == id_ && event.format == 32 && event.type == protocols_ &&
         sync_ != XCB_NONE && event.data.data32[0] == sync_;
}

bool SyncRequestAnswer::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (connection_ == nullptr || type != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // Masking off the top bit also matches events that another client delivered with SendEvent,
  // which is how client messages reach the window.
  switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE:
      // Once set, asked_ stays set until the configure arrives, and the short-circuit skips the
      // atom check.
      asked_ = asked_ || isSyncRequest(*static_cast<const xcb_client_message_event_t*>(message));
      break;
    case XCB_CONFIGURE_NOTIFY:
      // The toolkit takes this configure as the one the request announced once this filter
      // has let it through; the paint comes after that.
      if (asked_ && static_cast<const xcb_configure_notify_event_t*>(message)->window == id_) {
        asked_ = false;
        window_.update();
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace zq
