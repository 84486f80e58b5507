#pragma once

#include <QString>
#include <string>
#include <vector>

#include "plans/channel_plan.h"

namespace korvex::test {

// Plan `number` of a full group: 140 channels whose fields take many values, each one the
// instrument's image holds exactly (frequency codes of 62.5 kHz, tenths of MHz of bandwidth,
// hundredths of MHz of offset), so what comes back can be compared field by field.
ChannelPlan FullPlan(int number);

// Writes `count` such plans into `folder` as "fullN.c12" (N from 0) and returns their names,
// or nothing when one could not be written.
std::vector<QString> WriteFullPlans(const QString& folder, int count);

// Empty when `received` holds the plan `sent` up to the resolution of the instrument's image
// (numbers compared as numbers, to the hundredth); otherwise the first difference, said as
// "channel 12, F.Dig: 55.50 sent, 55.45 received".
std::string PlanDifference(const ChannelPlan& sent, const ChannelPlan& received);

// A small loader in Intel HEX (CR LF) for the simulated instrument: a few data records and
// the end record. False when it could not be written.
bool WriteTestLoader(const QString& path);

}  // namespace korvex::test
