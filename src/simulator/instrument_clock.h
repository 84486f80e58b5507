#pragma once

#include <QDateTime>
#include <optional>

namespace korvex {

// The instrument's own clock: the date and time it was last given, running on from the PC
// moment it got them. Until it is set it shows the PC's local time. Readings are wall-clock
// values without a time zone (held as UTC so no daylight-saving rule bends them).
class InstrumentClock {
  public:
    QDateTime Now() const;

    // False (and the clock unchanged) for a date or time that does not exist.
    bool SetDate(int day, int month, int year);
    bool SetTime(int hour, int minute, int second);

    // What is kept between runs: the reading given and the PC moment (ms since the epoch).
    std::optional<QDateTime> SetTo() const { return setTo_; }
    qint64 SetAtMs() const { return setAtMs_; }
    void Restore(const QDateTime& setTo, qint64 setAtMs);

  private:
    void Set(const QDateTime& reading);

    std::optional<QDateTime> setTo_;
    qint64 setAtMs_ = 0;
};

// `date` and `time` as a wall-clock reading of the kind InstrumentClock gives.
QDateTime WallClock(const QDate& date, const QTime& time);

}  // namespace korvex
