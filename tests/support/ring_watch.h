#pragma once
// Judging a running ring from looks at it taken one after another on one connection: at what
// the program itself drew (its own window) or at what a desktop presented. A busy machine makes
// both the watcher and the desktop late; neither may pass for a fault of the program, and no
// fault of the program's (two gaps, a step skipped, a step backwards) may pass for lateness.

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zq::testing {

// One look at the ring: when its request left and when its answer came back (ms, one clock),
// so that the moment it shows lies between the two; and the positions that showed no disc.
struct RingLook {
  double sent = 0;
  double received = 0;
  QString hidden;  // "3", "3,4" or ""
};

struct RingVerdict {
  int looks = 0;
  int steps = 0;      // changes of one place clockwise
  QStringList wrong;  // what no late machine explains

  // A running ring with nothing wrong: looked at, and at least `minSteps` steps seen.
  bool runs(int minSteps) const { return looks > 0 && wrong.isEmpty() && steps >= minSteps; }
  QString summary() const {
    return QString("%1 steps in %2 looks; %3 wrong: %4")
        .arg(steps)
        .arg(looks)
        .arg(wrong.size())
        .arg(wrong.mid(0, 10).join("; "));
  }
};

inline constexpr double kStepMs = 100;

namespace detail {

// The one gap's position, or 0 when there is none or more than one.
inline int gapOf(const RingLook& look) {
  bool single = false;
  const int position = look.hidden.toInt(&single);
  return single && position >= 1 && position <= 8 ? position : 0;
}

inline QString gapsWrong(const RingLook& look) {
  return QString("%1 ms: gaps '%2'").arg(qRound(look.received)).arg(look.hidden);
}

}  // namespace detail

// What the program drew, read from its own window: nothing comes between it and the look. Every
// look shows exactly one gap, and a change between two looks that lie less than 90 ms apart
// (no second step can fall between them, wherever the watcher was held up) moves the gap one
// place clockwise; or n places where the program was held up: then its ticks come together
// and one paint shows them all, and the state before was drawn for more than n - 1 periods.
// A step skipped on time (the state before drawn for one period) or a step back is a fault.
inline RingVerdict judgeDrawn(const QList<RingLook>& looks) {
  RingVerdict verdict;
  verdict.looks = int(looks.size());
  double shownSince = 0;  // when the current state was first looked for
  for (qsizetype i = 0; i < looks.size(); ++i) {
    const int gap = detail::gapOf(looks[i]);
    if (gap == 0) {
      verdict.wrong << detail::gapsWrong(looks[i]);
      continue;
    }
    const int before = i > 0 ? detail::gapOf(looks[i - 1]) : 0;
    if (before != gap) {
      const double shown = looks[i].received - shownSince;
      shownSince = looks[i].sent;
      if (before == 0 || looks[i].received - looks[i - 1].sent >= 90) {
        continue;
      }
      const int places = (gap - before + 8) % 8;
      if (places == 1) {
        ++verdict.steps;
      } else if (shown < (places - 1) * kStepMs + 5) {
        verdict.wrong << QString("%1 ms: %2 after %3, shown %4 ms")
                             .arg(qRound(looks[i].received))
                             .arg(gap)
                             .arg(before)
                             .arg(qRound(shown));
      }
    }
  }
  return verdict;
}

// What a desktop presented. A compositor held up shows a state for longer and then the current
// one, skipping those between, and may show a stale state once more before the current one;
// what it shows is a late copy of the program's ring, never ahead of it. So: every look shows
// exactly one gap; a move is read as the number of places that fits the time its previous state
// was shown (about one a step: a state shown for 600 ms that gives way to one three places on
// went five places on, not three back); from the first change on, the gap never gets ahead of
// a clock of one place a step (five more: two for the ends, where a tick may come late, three
// for a state already late when the first change was seen), nor falls
// behind by half; and a move back is undone within 500 ms, as a stale frame is, before any
// other move back.
//
// Where what the program drew was looked at in the same moments (`drawn`, one look for each
// look at the screen), a screen without a gap while the program's window showed exactly one is
// a stale frame of the compositor's too (from before the ring started): it is passed over; and
// the ring's pace is the drawn one's to judge, not the pace of a compositor that caught up.
inline RingVerdict judgePresented(const QList<RingLook>& looks, const QList<RingLook>& drawn = {}) {
  RingVerdict verdict;
  verdict.looks = int(looks.size());
  int position = 0;  // places moved since the first look with one gap
  int previousGap = 0;
  double shownSince = 0;    // when the current state was first looked for (a request's leaving)
  double firstChange = -1;  // the leaving of the look that saw the first change
  int atFirstChange = 0;
  struct Back {
    int undoneAt;  // the position that undoes it
    double by;     // the time by which it must be
    QString what;
  };
  QList<Back> backs;
  bool aheadReported = false;
  for (qsizetype i = 0; i < looks.size(); ++i) {
    const RingLook& look = looks[i];
    const int gap = detail::gapOf(look);
    if (gap == 0) {
      const bool stale = look.hidden.isEmpty() && i < drawn.size() && detail::gapOf(drawn[i]) != 0;
      if (!stale) {
        verdict.wrong << detail::gapsWrong(look);
      }
      continue;
    }
    if (previousGap == 0) {
      previousGap = gap;
      shownSince = look.sent;
      continue;
    }
    if (gap != previousGap) {
      // Of the moves that give this gap (n, n - 8, n + 8, ...), the one nearest to the steps
      // that fell while the previous state was shown, one at least.
      const double steps = std::max((look.received - shownSince) / kStepMs, 1.0);
      int move = (gap - previousGap + 8) % 8;
      while (move > steps + 4) {
        move -= 8;
      }
      while (move <= steps - 4) {
        move += 8;
      }
      if (move == 1) {
        ++verdict.steps;
      }
      if (move < 0 && !backs.isEmpty()) {
        // A stale frame comes once; a second move back before the first is undone is the ring
        // going backwards.
        verdict.wrong << QString("%1 ms: %2 after %3, a second move back")
                             .arg(qRound(look.received))
                             .arg(gap)
                             .arg(previousGap);
      } else if (move < 0) {
        backs << Back{position, look.sent + 500,
                      QString("%1 ms: %2 after %3, not undone within 500 ms")
                          .arg(qRound(look.received))
                          .arg(gap)
                          .arg(previousGap)};
      }
      position += move;
      if (firstChange < 0) {
        firstChange = look.sent;
        atFirstChange = position;
      }
      previousGap = gap;
      shownSince = look.sent;
    }
    for (qsizetype b = backs.size() - 1; b >= 0; --b) {
      if (position >= backs[b].undoneAt) {
        backs.removeAt(b);
      } else if (look.received > backs[b].by) {
        verdict.wrong << backs[b].what;
        backs.removeAt(b);
      }
    }
    if (drawn.isEmpty() && firstChange >= 0 && !aheadReported) {
      const int clock = int(std::floor((look.received - firstChange) / kStepMs)) + 5;
      if (position - atFirstChange > clock) {
        verdict.wrong << QString("%1 ms: %2 places in %3 ms, ahead of the program's clock")
                             .arg(qRound(look.received))
                             .arg(position - atFirstChange)
                             .arg(qRound(look.received - firstChange));
        aheadReported = true;
      }
    }
  }
  // And it went round: at least half a place a step from the first change on (a program may
  // lose a tick that comes over a period late, not every other one).
  if (drawn.isEmpty() && firstChange >= 0 && !looks.isEmpty()) {
    const double ms = looks.last().sent - firstChange;
    const int least = int(std::floor(ms / kStepMs / 2)) - 2;
    if (position - atFirstChange < least) {
      verdict.wrong << QString("%1 places in %2 ms, less than half a place a step")
                           .arg(position - atFirstChange)
                           .arg(qRound(ms));
    }
  }
  return verdict;
}

}  // namespace zq::testing
