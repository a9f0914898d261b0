#include "desktop/xdg_desktop.h"

#include <fcntl.h>
#include <unistd.h>
// GLib's headers name a member "signals", which the toolkit's keyword macro would rewrite;
// nothing below declares signals.
#undef signals
#include <gio/gdesktopappinfo.h>

#include <QLibrary>
#include <QProcess>
#include <QTimer>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "desktop/open_target.h"

namespace zq {

namespace {

// What the handler says, once: the first of its exit, its failure to start or the end of the
// grace period.
struct Verdict {
  Desktop::Outcome outcome;
  bool given = false;
  void give(bool opened) {
    if (!given) {
      given = true;
      outcome(opened);
    }
  }
};

// GIO, loaded when a browser is first looked for rather than with the program: linked, its
// libraries cost every start-up 5.3 M instructions (+5.7 %, measured), for a path most runs
// never take. Its GLib functions come through it too: naming GLib among the program's own
// libraries makes every symbol lookup at load search it as well.
struct Gio {
  decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
  decltype(&g_app_info_get_commandline) commandLine = nullptr;
  decltype(&g_app_info_supports_uris) supportsUris = nullptr;
  decltype(&g_desktop_app_info_get_filename) fileName = nullptr;
  decltype(&g_desktop_app_info_new_from_keyfile) fromKeyFile = nullptr;
  decltype(&g_desktop_app_info_launch_uris_as_manager_with_fds) launch = nullptr;
  decltype(&g_app_launch_context_new) newContext = nullptr;
  decltype(&g_app_launch_context_setenv) setEnv = nullptr;
  decltype(&g_app_launch_context_unsetenv) unsetEnv = nullptr;
  decltype(&g_object_ref) ref = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_key_file_new) newKeyFile = nullptr;
  decltype(&g_key_file_load_from_file) loadKeyFile = nullptr;
  decltype(&g_key_file_set_string) setString = nullptr;
  decltype(&g_key_file_unref) unrefKeyFile = nullptr;
  bool loaded = false;
};

template <class Function>
bool resolve(QLibrary& library, Function& function, const char* name) {
  function = reinterpret_cast<Function>(library.resolve(name));
  return function != nullptr;
}

const Gio& gio() {
  static const Gio loaded = [] {
    Gio gio;
    QLibrary library(QStringLiteral("gio-2.0"), 0);  // stays loaded
    gio.loaded =
        library.load() && resolve(library, gio.defaultForType, "g_app_info_get_default_for_type") &&
        resolve(library, gio.commandLine, "g_app_info_get_commandline") &&
        resolve(library, gio.supportsUris, "g_app_info_supports_uris") &&
        resolve(library, gio.fileName, "g_desktop_app_info_get_filename") &&
        resolve(library, gio.fromKeyFile, "g_desktop_app_info_new_from_keyfile") &&
        resolve(library, gio.launch, "g_desktop_app_info_launch_uris_as_manager_with_fds") &&
        resolve(library, gio.newContext, "g_app_launch_context_new") &&
        resolve(library, gio.setEnv, "g_app_launch_context_setenv") &&
        resolve(library, gio.unsetEnv, "g_app_launch_context_unsetenv") &&
        resolve(library, gio.ref, "g_object_ref") &&
        resolve(library, gio.unref, "g_object_unref") &&
        resolve(library, gio.newKeyFile, "g_key_file_new") &&
        resolve(library, gio.loadKeyFile, "g_key_file_load_from_file") &&
        resolve(library, gio.setString, "g_key_file_set_string") &&
        resolve(library, gio.unrefKeyFile, "g_key_file_unref");
    return gio;
  }();
  return loaded;
}

// GIO starts programs with its own environment, changed as the context says: here, into the
// user's.
void giveEnvironment(GAppLaunchContext* context, const QProcessEnvironment& wanted) {
  for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
    if (!wanted.contains(name)) {
      gio().unsetEnv(context, name.toLocal8Bit().constData());
    }
  }
  for (const QString& name : wanted.keys()) {
    gio().setEnv(context, name.toLocal8Bit().constData(),
                 wanted.value(name).toLocal8Bit().constData());
  }
}

// `app` as it can be handed an address. GIO gives a file code (%f, %F, or none at all) only
// a local path, and an address has none: it would start such a browser (dillo) with no
// argument, on its home page. That entry is read again with its file codes made URL codes.
// Every GIO object here is a desktop entry's: the only kind GIO has on this system.
GDesktopAppInfo* takingAddresses(GAppInfo* app) {
  if (gio().supportsUris(app)) {
    return static_cast<GDesktopAppInfo*>(gio().ref(app));
  }
  const char* file = gio().fileName(reinterpret_cast<GDesktopAppInfo*>(app));
  const char* exec = gio().commandLine(app);
  if (file == nullptr || exec == nullptr) {
    return nullptr;
  }
  GKeyFile* entry = gio().newKeyFile();
  GDesktopAppInfo* taking = nullptr;
  if (gio().loadKeyFile(entry, file, G_KEY_FILE_NONE, nullptr)) {
    gio().setString(entry, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                    execTakingAddresses(exec).c_str());
    taking = gio().fromKeyFile(entry);
  }
  gio().unrefKeyFile(entry);
  return taking;
}

// The registry's application for web pages, started on `target` as its desktop entry says.
bool startWebBrowser(const std::string& target, const QProcessEnvironment& environment) {
  if (!gio().loaded) {
    return false;
  }
  GAppInfo* registeredApp = gio().defaultForType("text/html", FALSE);
  if (registeredApp == nullptr) {
    return false;
  }
  const char* registered = gio().commandLine(registeredApp);
  GDesktopAppInfo* app = registered != nullptr && withinLaunchLimits(registered, target)
                             ? takingAddresses(registeredApp)
                             : nullptr;
  gio().unref(registeredApp);
  if (app == nullptr) {
    return false;
  }
  GAppLaunchContext* context = gio().newContext();
  giveEnvironment(context, environment);
  // Nothing of the browser's reaches our terminal.
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  GList uris{const_cast<char*>(target.c_str()), nullptr, nullptr};
  const bool started = gio().launch(app, &uris, context, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                    nullptr, nullptr, null, null, null, nullptr) != FALSE;
  if (null >= 0) {
    ::close(null);
  }
  gio().unref(context);
  gio().unref(app);
  return started;
}

}  // namespace

std::string execTakingAddresses(std::string_view exec) {
  std::string taking;
  bool takesOne = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '%' || i + 1 == exec.size()) {
      taking += exec[i];
      continue;
    }
    // A field code is the percent sign and the character after it, %% included.
    char code = exec[++i];
    if (code == 'f' || code == 'F') {
      code = code == 'f' ? 'u' : 'U';
    }
    takesOne = takesOne || code == 'u' || code == 'U';
    taking += '%';
    taking += code;
  }
  if (!takesOne) {
    taking += " %u";
  }
  return taking;
}

// Where a lookup's answer goes: the desktop's own object while it lives, nowhere after.
struct XdgDesktop::Answers {
  std::mutex mutex;
  QObject* receiver = nullptr;
};

XdgDesktop::XdgDesktop(QProcessEnvironment childEnvironment)
    : childEnvironment_(std::move(childEnvironment)), answers_(std::make_shared<Answers>()) {
  answers_->receiver = &handlers_;
}

XdgDesktop::~XdgDesktop() {
  {
    const std::lock_guard lock(answers_->mutex);
    answers_->receiver = nullptr;
  }
  // Nobody waits for a verdict any more. A handler still waiting for its browser is ended and
  // reaped (the browser lives on); one that has just ended is reaped.
  for (QProcess* process : handlers_.findChildren<QProcess*>()) {
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
      process->kill();
      process->waitForFinished(1000);
    }
  }
}

void XdgDesktop::openWithDefaultHandler(std::string_view target, Outcome outcome) {
  auto* process = new QProcess(&handlers_);
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({QString::fromUtf8(target.data(), qsizetype(target.size()))});
  process->setProcessEnvironment(childEnvironment_);
  // The handler and the browser it starts inherit these: nothing of theirs reaches our
  // terminal, and no pipe of ours can fill up and stall them.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());

  auto verdict = std::make_shared<Verdict>(Verdict{std::move(outcome)});
  QObject::connect(process, &QProcess::finished, process,
                   [process, verdict](int code, QProcess::ExitStatus status) {
                     verdict->give(status == QProcess::NormalExit && code == 0);
                     process->deleteLater();  // reaped: nothing is left of it
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, verdict](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) {
                       verdict->give(false);
                       process->deleteLater();
                     }
                   });
  QTimer::singleShot(kGracePeriodMs, process, [verdict] { verdict->give(true); });
  process->start(QIODevice::NotOpen);
}

void XdgDesktop::openWithWebBrowser(std::string_view target, Outcome outcome) {
  // GIO reads the registry's files as they come, and one that never answers (a FIFO where
  // mimeapps.list belongs) would hold the window: the lookup runs on a thread of its own, and
  // its answer comes back through the event loop.
  auto answer = std::make_shared<Outcome>(std::move(outcome));
  try {
    std::thread([answers = answers_, target = std::string(target), environment = childEnvironment_,
                 answer] {
      const bool started = startWebBrowser(target, environment);
      const std::lock_guard lock(answers->mutex);
      if (answers->receiver != nullptr) {
        QMetaObject::invokeMethod(
            answers->receiver, [answer, started] { (*answer)(started); }, Qt::QueuedConnection);
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had (the user's process limit is reached): nothing is started.
    QTimer::singleShot(0, &handlers_, [answer] { (*answer)(false); });
  }
}

}  // namespace zq
