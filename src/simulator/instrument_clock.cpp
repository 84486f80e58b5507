/*
 * Holds the last reading the clock was given and the PC moment it was given. Now adds the
 * milliseconds that have passed since then. SetDate keeps the current time of day, and SetTime
 * keeps the current date.
 */
#include "simulator/instrument_clock.h"

#include <QTimeZone>

namespace korvex {

QDateTime WallClock(const QDate& date, const QTime& time) {
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime InstrumentClock::Now() const {
    if (!setTo_) {
        // The PC's local date and time are labelled UTC as they stand, without any zone
        // conversion.
        const QDateTime local = QDateTime::currentDateTime();
        return WallClock(local.date(), local.time());
    }
    // Example: set to 12:00:00, and 90000 ms later it reads 12:01:30. If the PC clock is moved
    // back, the reading moves back too.
    return setTo_->addMSecs(QDateTime::currentMSecsSinceEpoch() - setAtMs_);
}

bool InstrumentClock::SetDate(int day, int month, int year) {
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return false;
    }
    // The new date is checked before Now() is read, so an invalid date leaves the clock as it was.
    Set(WallClock(date, Now().time()));
    return true;
}

bool InstrumentClock::SetTime(int hour, int minute, int second) {
    if (!QTime::isValid(hour, minute, second)) {
        return false;
    }
    Set(WallClock(Now().date(), QTime(hour, minute, second)));
    return true;
}

void InstrumentClock::Restore(const QDateTime& setTo, qint64 setAtMs) {
    setTo_ = WallClock(setTo.date(), setTo.time());
    setAtMs_ = setAtMs;
}

void InstrumentClock::Set(const QDateTime& reading) {
    setTo_ = reading;
    setAtMs_ = QDateTime::currentMSecsSinceEpoch();
}

}  // namespace korvex
