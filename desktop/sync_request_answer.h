#pragma once

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace zq {

// A window manager may ask a window to say when it has drawn itself after a configure
// (_NET_WM_SYNC_REQUEST), and a compositing one (mutter) shows nothing new of the window until
// it has. The toolkit answers only with the window's next paint, and a configure that changes
// nothing brings none: the window stayed frozen, black when first shown, until something
// repainted it. This repaints the window after each configure that follows such a request.
class SyncRequestAnswer : public QAbstractNativeEventFilter {
 public:
  // Does nothing where the window is not an X11 window.
  explicit SyncRequestAnswer(QWidget& window);

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  bool isSyncRequest(const xcb_client_message_event_t& event);

  QWidget& window_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t id_ = XCB_NONE;
  // The two atoms, asked for at once and read when the first client message comes.
  xcb_intern_atom_cookie_t protocolsCookie_{};
  xcb_intern_atom_cookie_t syncCookie_{};
  bool atomsRead_ = false;
  xcb_atom_t protocols_ = XCB_NONE;
  xcb_atom_t sync_ = XCB_NONE;
  bool asked_ = false;  // a request came, its configure not yet
};

}  // namespace zq
