#pragma once
// Looking at processes through /proc: what a test started, and whether anything was left
// unreaped.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zq::testing {

// Children of process `parent` that have ended but were not reaped.
inline int zombieChildren(qint64 parent) {
  int zombies = 0;
  const QString wanted = QString::number(parent);
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QString line = QString::fromUtf8(stat.readAll());
    const QStringList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    zombies += fields.size() > 1 && fields[0] == "Z" && fields[1] == wanted;
  }
  return zombies;
}

// The processes whose environment holds HOME=`home`, by PID, with their arguments: those whose
// executable is `name` (started under any other name, such as x-www-browser), or all of them
// when `name` is empty.
inline QMap<qint64, QStringList> processesWithHome(const QString& home, const QString& name = {}) {
  QMap<qint64, QStringList> found;
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile comm("/proc/" + pid + "/comm");
    QFile environ("/proc/" + pid + "/environ");
    QFile cmdline("/proc/" + pid + "/cmdline");
    const QString executable = QFileInfo("/proc/" + pid + "/exe").symLinkTarget();
    if (!comm.open(QIODevice::ReadOnly) ||
        (!name.isEmpty() && comm.readAll().trimmed() != name.toUtf8() &&
         QFileInfo(executable).fileName() != name) ||
        !environ.open(QIODevice::ReadOnly) ||
        !environ.readAll().split('\0').contains("HOME=" + home.toUtf8()) ||
        !cmdline.open(QIODevice::ReadOnly)) {
      continue;
    }
    QStringList args;
    for (const QByteArray& arg : cmdline.readAll().split('\0')) {
      args << QString::fromUtf8(arg);
    }
    if (!args.isEmpty() && args.last().isEmpty()) {
      args.removeLast();
    }
    found.insert(pid.toLongLong(), args);
  }
  return found;
}

}  // namespace zq::testing
