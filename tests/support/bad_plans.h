#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace korvex::test {

// A sound two-channel plan file (CR LF); its plan line is line 5, its channels lines 8 and 9.
QByteArray GoodPlanText();

// A plan file that must not reach the instrument, and the faults ReadPlan lists for it.
struct BadPlan {
    const char* name;
    QByteArray text;
    QStringList faults;
};

// Plans the editor, check-plan and the transmit merge once read three different ways.
QList<BadPlan> BadPlans();

}  // namespace korvex::test
