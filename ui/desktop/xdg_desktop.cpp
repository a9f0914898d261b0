#include "ui/desktop/xdg_desktop.h"

#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "ui/desktop/command_line.h"
#include "ui/desktop/mime_apps.h"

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

QStringList arguments(const std::vector<std::string>& words) {
  QStringList list;
  for (std::size_t i = 1; i < words.size(); ++i) {
    list << QString::fromStdString(words[i]);
  }
  return list;
}

}  // namespace

XdgDesktop::XdgDesktop(QProcessEnvironment childEnvironment)
    : childEnvironment_(std::move(childEnvironment)) {}

XdgDesktop::~XdgDesktop() {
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

std::optional<std::string> XdgDesktop::registeredWebCommand() {
  return registeredWebCommand(xdgDirs([](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }));
}

std::optional<std::string> XdgDesktop::registeredWebCommand(const XdgDirs& dirs) {
  return preferredCommand(dirs, "text/html");
}

bool XdgDesktop::runCommandLine(std::string_view commandLine) {
  const std::optional<std::vector<std::string>> words = splitCommandLine(commandLine);
  if (!words) {
    return false;
  }
  QProcess process;
  process.setProgram(QString::fromStdString(words->front()));
  process.setArguments(arguments(*words));
  process.setProcessEnvironment(childEnvironment_);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // Detached: the browser belongs to the desktop session, not to this program.
  return process.startDetached();
}

}  // namespace zq
