// Opens its one argument with the application registered for web pages, as the link's
// fallback does, and says what came of it on stdout: "answering" when the event loop turns
// while the answer is still out, then "started" or "not started". Run once per desktop
// fixture: the registry reads the XDG folders once per process. Before asking, it sets
// ZQ_OWN_SETTING and ZQ_PROBE=own in its own environment, as the program sets its toolkit's:
// what it starts must not see either.
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>

#include "desktop/xdg_desktop.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: web_browser_probe TARGET\n", stderr);
    return 2;
  }
  zq::XdgDesktop desktop(QProcessEnvironment::systemEnvironment());
  qputenv("ZQ_OWN_SETTING", "1");
  qputenv("ZQ_PROBE", "own");
  bool answered = false;
  desktop.openWithWebBrowser(argv[1], [&](bool started) {
    answered = true;
    std::puts(started ? "started" : "not started");
    std::fflush(stdout);
    app.quit();
  });
  QTimer::singleShot(0, &app, [&] {
    if (!answered) {
      std::puts("answering");
      std::fflush(stdout);
    }
  });
  return app.exec();
}
