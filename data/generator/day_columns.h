// Fills the hourly columns of freshly built tables the way the database would hand them over.
#pragma once

// Runs the day once so the hourly load/generation columns hold the daily profile and the flow
// columns the day's flows, clears the loading percentages (not stored in the database), keeps the
// hour and day statistics as they were, and totals the hourly demand as the loader does.
void settle_day_columns();
