// One day of a year of hourly factors (model/year_profile.h) as the importer's day, so that the
// viewer can open a day of the year exactly as gridday-report year computed it.
#pragma once

#include <string>

#include "import/day_profile.h"
#include "model/year_profile.h"

// The factors of `date` (YYYY-MM-DD) in the profile. Throws Import_Error when the profile lacks it.
Day_Factors day_of_year(const Year_Profile& profile, const std::string& date);
